/*
 * Writes bound values into components: SingleValueSetter::SetValue picks the target and calls the
 * override here. FloatSetter instead relays a provider's number to its own Observable while it is
 * enabled.
 */
#include "ui/widgets/behaviours/BindingSetters.h"

#include "base/Log.h"

namespace QFN {

void AnimatorTriggerByNameSetter::UpdateTargetValue(Animator& target, const std::string& value) {
    // An empty name fires nothing, so a binding can start out empty.
    if (!value.empty()) target.SetTrigger(value);
}

void ColorSwitchSetter::Describe(TypeBuilder<ColorSwitchSetter>& type) {
    type.Extends<SingleValueSetter>();
    QFN_MEMBERS(colorOnFalse, colorOnTrue);
}

void ColorSwitchSetter::UpdateTargetValue(Drawable& target, const bool& value) {
    target.color = value ? colorOnTrue : colorOnFalse;
}

void MaterialSwitchSetter::Describe(TypeBuilder<MaterialSwitchSetter>& type) {
    type.Extends<SingleValueSetter>();
    QFN_MEMBERS(materialOnFalse, materialOnTrue);
}

void MaterialSwitchSetter::UpdateTargetValue(Drawable& target, const bool& value) {
    target.material = value ? materialOnTrue : materialOnFalse;
}

void SyncTransformAsChildrenSetter::Describe(TypeBuilder<SyncTransformAsChildrenSetter>& type) {
    type.Extends<SingleValueSetter>();
    QFN_MEMBERS(parent, positionOffset);
}

void SyncTransformAsChildrenSetter::UpdateTargetValue(Node& target, const int& value) {
    // With an offset of -1, value 2 picks child 1, while value 0 gives -1, which only logs a
    // warning and leaves the target where it was.
    const int index = value + positionOffset;
    if (index < 0 || index >= parent->ChildCount())
        return Log::Warning("can't find proper children with siblin index = {}", index);
    StartRoutine(Cover(&target, &parent->Child(index)));
}

Routine SyncTransformAsChildrenSetter::Cover(Ref<Node> target, Ref<Node> child) {
    co_await EndOfFrame();
    // Either node may have been destroyed during the wait.
    if (!target || !child) co_return;
    target->SetSize(child->Size());
    target->SetWorldPosition(child->WorldPosition());
}

void CountDownTextSetter::UpdateTargetValue(Text& target, const TimeSpan& value) {
    // One day, 1 hour, 2 minutes and 3 seconds leaves 3723 seconds, shown as "01:02:03".
    const int64_t second = std::chrono::duration_cast<std::chrono::seconds>(value % std::chrono::days(1)).count();
    // Rewrites the text only when the second changes; the initial -1 lets a first value of zero
    // through.
    if (std::exchange(_lastSecond, second) == second) return;
    target.SetText(fmt::format("{:02}:{:02}:{:02}", second / 3600, second / 60 % 60, second % 60));
}

void FloatValueProvider::Describe(TypeBuilder<FloatValueProvider>& type) {
    // Goes through the setter, so that a clip's writes reach the Observable's subscribers.
    type.Extends<Component>().Property("currentValue", &FloatValueProvider::ConstantValue,
                                       &FloatValueProvider::SetConstantValue);
}

void FloatSetter::Describe(TypeBuilder<FloatSetter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(FloatValue);
}

void FloatSetter::OnEnable() {
    FloatValue->Value.Subscribe(this, [this](float value) { Value.SetValue(value); });
}

void FloatSetter::OnDisable() {
    // Without this, each further enable would add another subscription. The provider may already
    // be gone by now.
    if (FloatValue) FloatValue->Value.changed.RemoveAll(this);
}

}  // namespace QFN
