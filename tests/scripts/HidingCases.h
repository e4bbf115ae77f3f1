// What the check of hidden virtual functions must list: each line that ends in "hides", and no other.
#pragma once

#include <string>

struct Controller {
    virtual ~Controller() = default;
    [[nodiscard]] virtual int DisplayPriority() const { return 0; }
    virtual void Show() {}
    virtual void Refresh(const std::string& text) {}
    virtual void Hit(int times = 1) {}
    virtual void Setup(int) {}
};

template <class T>
struct ControllerOf : Controller {};

struct Hidden final : ControllerOf<int> {
    static constexpr int DisplayPriority = 1650;  // hides
    void Show() const {}                          // hides
    void Refresh(std::string text) {}             // hides
    void Hit(int times = 2) override {}           // hides
};

struct Kept final : ControllerOf<int> {
    [[nodiscard]] int DisplayPriority() const override { return 1650; }
    void Show() override {}
    void Refresh(const std::string& text) override {}
    void Hit(int times = 1) override {}
    // Another overload, which hides nothing that a call through the base would mean.
    void Setup(const std::string& name, int count) {}
    using Controller::Setup;
};

struct Defaulted final : Controller {
    void Setup(int, bool loud = false) {}  // hides
};

template <class Base>
struct Shown : Base {};

struct ThroughAParameter final : Shown<Controller> {
    int Show = 0;  // hides
};
