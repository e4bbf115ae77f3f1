#pragma once

#include "engine/runtime/TypeInfo.h"

namespace QFN {

class LivesManager;

/// What conditions know as "lives".
class ILivesLuaBindings : public Object {
public:
    static void Describe(TypeBuilder<ILivesLuaBindings>& type);

    /// Raises the maximum by the config's extra lives, and fills up.
    virtual void applyLifeLifter() = 0;
    [[nodiscard]] virtual bool alreadyAppliedLifeLifter() const = 0;
    [[nodiscard]] bool notAppliedLifeLifter() const { return !alreadyAppliedLifeLifter(); }

private:
    void ApplyIgnoringArgument(int newMaxLives) { applyLifeLifter(); }
};

/// Made by the app object at login.
class LivesLuaBindings : public ILivesLuaBindings {
public:
    explicit LivesLuaBindings(LivesManager& lives);

    void applyLifeLifter() override;
    [[nodiscard]] bool alreadyAppliedLifeLifter() const override;

private:
    Ref<LivesManager> _lives;
};

/// For checking configs, where a condition must change nothing.
class FakeLivesLuaBindings : public ILivesLuaBindings {
public:
    void applyLifeLifter() override {}
    [[nodiscard]] bool alreadyAppliedLifeLifter() const override { return true; }
};

}  // namespace QFN
