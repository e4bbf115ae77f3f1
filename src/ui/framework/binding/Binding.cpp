/*
 * Links view components to named values of a model through two subscriptions: one to the holder,
 * for a change of model, and one to the model, for a change of a value. Refresh makes the first
 * and Follow the second, both under the binding's own token, so that they can be removed again.
 * Registering does not call back, so the setters at the end apply the present value themselves.
 */
#include "ui/framework/binding/Binding.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

Data BindingContext::GetValue(std::string_view name) const {
    const FieldInfo* field = ContextType().FindField(name);
    return field ? field->Get(ContextObject()) : Data();
}

void ContextHolder::Describe(TypeBuilder<ContextHolder>& type) { type.Extends<Component>(); }

void ContextHolder::SetContext(std::shared_ptr<BindingContext> context) {
    // Stored before the signal, because the bindings read the new model from the holder while it
    // is being sent.
    _context = std::move(context);
    ContextChanged();
}

ContextHolder* ContextHolder::Nearest(const Node& node) {
    if (auto* own = node.Get<ContextHolder>()) return own;
    return node.GetInParents<ContextHolder>();
}

Binding& Binding::operator=(const Binding& other) {
    if (this != &other) {
        // The target drops its old registration and stays silent until it is registered again;
        // assigning a binding to itself keeps it.
        Unregister();
        path = other.path;
    }
    return *this;
}

void Binding::Register(const Node& node, std::function<void()> changed) {
    Unregister();
    _changed = std::move(changed);
    Refresh(node);
}

void Binding::Unregister() {
    Unfollow();
    if (_holder) _holder->ContextChanged.RemoveAll(_token);
    _holder = nullptr;
    _changed = nullptr;
}

void Binding::Refresh(const Node& node) {
    if (_holder) _holder->ContextChanged.RemoveAll(_token);
    _holder = ContextHolder::Nearest(node);
    if (_holder && _changed) {
        _holder->ContextChanged.Add(_token, [this] {
            // Moves to the new model first, so that the callback reads its values and not those of
            // the old one.
            Follow();
            if (_changed) _changed();
        });
    }
    Follow();
}

void Binding::Follow() {
    Unfollow();
    if (!_holder || !_holder->Context()) return;
    const std::shared_ptr<BindingContext>& context = _holder->Context();
    _context = context;
    // The model is remembered before this return, so a binding without a callback can still be
    // read.
    if (!_changed) return;
    context->PropertyChanged.Add(_token, [this](std::string_view name) {
        if (name == path && _changed) _changed();
    });
}

void Binding::Unfollow() {
    // The binding does not keep the model alive; if it is gone, its signal went with it.
    if (const auto context = _context.lock()) context->PropertyChanged.RemoveAll(_token);
    _context.reset();
}

bool Binding::HasValue() const {
    const auto context = _context.lock();
    return context && !context->GetValue(path).IsNull();
}

Data Binding::Value() const {
    const auto context = _context.lock();
    return context ? context->GetValue(path) : Data();
}

void EnumGroupSetterBase::Describe(TypeBuilder<EnumGroupSetterBase>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_binding);
}

void EnumGroupSetterBase::OnInitialize() {
    _binding.Register(GetNode(), [this] { Apply(); });
    Apply();
}

void EnumGroupSetterBase::Apply() {
    // Without a value the group stays as it is, whereas a value that no object stands for hides
    // them all.
    if (!_binding.HasValue()) return;
    Node* shown = ObjectFor(_binding.Value());
    // Skipping the shown object spares it a switch off and on, and keeps it visible when it is
    // listed for several values.
    for (Node* object : GroupObjects()) {
        if (object && object != shown) object->SetActive(false);
    }
    if (shown) shown->SetActive(true);
}

void SingleValueSetterBase::Describe(TypeBuilder<SingleValueSetterBase>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_binding);
}

void SingleValueSetterBase::OnInitialize() {
    _binding.Register(GetNode(), [this] { OnValueChanged(); });
    if (_binding.HasValue()) OnValueChanged();
}

}  // namespace QFN
