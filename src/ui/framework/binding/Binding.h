// Views that follow view models by name: a context holder carries a model, and the setters below it read one of its
// values through a binding and change the view whenever that value changes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Data.h"
#include "engine/runtime/Signal.h"
#include "engine/runtime/TypeInfo.h"
#include "engine/runtime/ValueTraits.h"
#include "engine/scene/Component.h"

namespace QFN {

class Node;

/// A view model that views read by the names of its described fields and properties. Shared by its holders.
class BindingContext : public Object {
public:
    /// After a value was set, with its name.
    Signal<std::string_view> PropertyChanged;

    /// The value of a described field or property; null for a name that the model does not describe.
    [[nodiscard]] Data GetValue(std::string_view name) const;
    /// Tells the views that read `name`.
    void Notify(std::string_view name) { PropertyChanged(name); }

protected:
    [[nodiscard]] virtual const TypeInfo& ContextType() const = 0;
    [[nodiscard]] virtual const void* ContextObject() const = 0;
};

/// The base of a model `T` whose Describe lists what views may read.
template <class T>
class DescribedContext : public BindingContext {
protected:
    [[nodiscard]] const TypeInfo& ContextType() const override { return TypeOf<T>(); }
    [[nodiscard]] const void* ContextObject() const override { return static_cast<const T*>(this); }
};

/// Carries the model that the bindings of its branch read. Code sets it; a new one reaches every binding below.
class ContextHolder final : public Component {
public:
    static void Describe(TypeBuilder<ContextHolder>& type);

    void SetContext(std::shared_ptr<BindingContext> context);
    [[nodiscard]] const std::shared_ptr<BindingContext>& Context() const { return _context; }
    template <class T>
    [[nodiscard]] T* ContextAs() const {
        return dynamic_cast<T*>(_context.get());
    }

    /// After another model was set.
    Signal<> ContextChanged;

    /// The holder on `node` or the nearest above it.
    [[nodiscard]] static ContextHolder* Nearest(const Node& node);

private:
    std::shared_ptr<BindingContext> _context;
};

/// A template's link to one value of the nearest context holder: its name, as `Status`. It calls back whenever that
/// value, or the holder's model, changes, from Register until Unregister.
class Binding {
public:
    Binding() = default;
    explicit Binding(std::string path) : path(std::move(path)) {}
    /// A copy takes the path only, and follows nothing until it is registered.
    Binding(const Binding& other) : path(other.path) {}
    Binding& operator=(const Binding& other);
    ~Binding() { Unregister(); }

    [[nodiscard]] static Binding FromData(const Data& data) { return Binding(data.ToText()); }

    /// `changed` may be empty, for a value that is read only when asked.
    void Register(const Node& node, std::function<void()> changed);
    void Unregister();
    /// Finds the holder and its model again.
    void Refresh(const Node& node);

    /// Whether a model is there and describes the value.
    [[nodiscard]] bool HasValue() const;
    [[nodiscard]] Data Value() const;
    /// The value as a field of type `T` would read it, or nothing.
    template <class T>
    [[nodiscard]] std::optional<T> ValueAs() const;

    std::string path;

private:
    void Follow();
    void Unfollow();

    Ref<ContextHolder> _holder;
    std::weak_ptr<BindingContext> _context;
    /// Whose callbacks end with this binding.
    std::shared_ptr<const char> _token = std::make_shared<const char>();
    std::function<void()> _changed;
};

template <class T>
std::optional<T> Binding::ValueAs() const {
    if (!HasValue()) return std::nullopt;
    try {
        T value{};
        Detail::ReadValue(value, Value(), nullptr);
        return value;
    } catch (const DataError&) {
        return std::nullopt;
    }
}

/// The base of the framework's setters: a component whose bindings follow their values from its start to its end.
class BindingOperator : public Component {
protected:
    void OnStart() override { OnInitialize(); }
    void OnDestroy() override { OnDeinitialize(); }
    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;
};

/// The framework's enum group setter: of a group of objects it shows the one of the bound value and hides the others,
/// whenever the value changes.
class EnumGroupSetterBase : public BindingOperator {
public:
    static void Describe(TypeBuilder<EnumGroupSetterBase>& type);

    virtual void Apply();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override { _binding.Unregister(); }
    /// None when no object stands for the value.
    [[nodiscard]] virtual Node* ObjectFor(const Data& value) const = 0;
    /// In list order.
    [[nodiscard]] virtual std::vector<Node*> GroupObjects() const = 0;

    Binding _binding;
};

/// Over pairs of a value of `E`, `EventStatus`, and an `Object`.
template <class E, class Pair>
class EnumGroupSetter : public EnumGroupSetterBase {
protected:
    [[nodiscard]] Node* ObjectFor(const Data& value) const override {
        E wanted{};
        try {
            Detail::ReadValue(wanted, value, nullptr);
        } catch (const DataError&) {
            return nullptr;
        }
        for (const Pair& pair : _states) {
            if (pair.EventStatus == wanted) return pair.Object.Get();
        }
        return nullptr;
    }
    [[nodiscard]] std::vector<Node*> GroupObjects() const override {
        std::vector<Node*> objects;
        for (const Pair& pair : _states) objects.push_back(pair.Object.Get());
        return objects;
    }

    std::vector<Pair> _states;
};

/// The framework's single-value setter: acts on each change of one bound value.
class SingleValueSetterBase : public BindingOperator {
public:
    static void Describe(TypeBuilder<SingleValueSetterBase>& type);

protected:
    void OnInitialize() override;
    void OnDeinitialize() override { _binding.Unregister(); }
    virtual void OnValueChanged() = 0;

    Binding _binding;
};

}  // namespace QFN
