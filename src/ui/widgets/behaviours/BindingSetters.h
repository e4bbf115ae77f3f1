#pragma once

// Data binding: a setter writes the values of an Observable into a component.

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "util/DateTime.h"

namespace QFN {

/// The target is the one on the setter's own node, unless the template links another.
template <class TTarget, class TValue>
class SingleValueSetter : public Component {
public:
    static void Describe(TypeBuilder<SingleValueSetter>& type) {
        type.template Extends<Component>();
        QFN_MEMBERS(Target);
        type.Optional({"Target"});
    }

    /// Shows the present value, and each later one for as long as both exist.
    void BindTo(Observable<TValue>& source) {
        _binding = std::make_shared<char>();
        source.Subscribe(_binding, Bind(this, &SingleValueSetter::SetValue));
    }

    void SetValue(const TValue& value) {
        if constexpr (std::same_as<TTarget, Node>) {
            UpdateTargetValue(Target ? *Target : GetNode(), value);
        } else {
            UpdateTargetValue(Target ? *Target : GetNode().template Require<TTarget>(), value);
        }
    }

    Ref<TTarget> Target;

private:
    virtual void UpdateTargetValue(TTarget& target, const TValue& value) = 0;

    /// Owns the subscription, so that a new one ends the old.
    std::shared_ptr<char> _binding;
};

class AnimatorTriggerByNameSetter : public SingleValueSetter<Animator, std::string> {
    void UpdateTargetValue(Animator& target, const std::string& value) override;
};

class ColorSwitchSetter : public SingleValueSetter<Drawable, bool> {
public:
    static void Describe(TypeBuilder<ColorSwitchSetter>& type);

    Color colorOnFalse, colorOnTrue;

private:
    void UpdateTargetValue(Drawable& target, const bool& value) override;
};

class InteractableButtonSetter : public SingleValueSetter<Button, bool> {
    void UpdateTargetValue(Button& target, const bool& value) override { target.SetInteractable(value); }
};

class MaterialSwitchSetter : public SingleValueSetter<Drawable, bool> {
public:
    static void Describe(TypeBuilder<MaterialSwitchSetter>& type);

    Material materialOnFalse, materialOnTrue;

private:
    void UpdateTargetValue(Drawable& target, const bool& value) override;
};

/// Lays its target over the child of `parent` that has the bound index, once the frame's layout is done.
class SyncTransformAsChildrenSetter : public SingleValueSetter<Node, int> {
public:
    static void Describe(TypeBuilder<SyncTransformAsChildrenSetter>& type);

    Ref<Node> parent;
    int positionOffset = 0;

private:
    void UpdateTargetValue(Node& target, const int& value) override;
    static Routine Cover(Ref<Node> target, Ref<Node> child);
};

/// "01:02:03"; whole days are not shown.
class CountDownTextSetter : public SingleValueSetter<Text, TimeSpan> {
    void UpdateTargetValue(Text& target, const TimeSpan& value) override;

    int64_t _lastSecond = -1;
};

/// Offers a number of the template, or of a clip, to bindings.
class FloatValueProvider : public Component {
public:
    static void Describe(TypeBuilder<FloatValueProvider>& type);

    [[nodiscard]] float ConstantValue() const { return Value.Value(); }
    void SetConstantValue(float value) { Value.SetValue(value); }

    Observable<float> Value;

private:
    void OnEnable() override { Value.changed(Value.Value()); }
};

/// Passes the number of a provider on.
class FloatSetter : public Component {
public:
    static void Describe(TypeBuilder<FloatSetter>& type);

    Ref<FloatValueProvider> FloatValue;
    Observable<float> Value;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace QFN
