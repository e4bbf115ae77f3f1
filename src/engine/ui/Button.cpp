/*
 * Turns a tap into a call of a described method, found by its name, and then raises the button's
 * signals. A tap must pass the interactable check, plays the sound and raises `onTapped` before it
 * joins the path that `Click` takes from code. The method is looked up anew at each click.
 */
#include "engine/ui/Button.h"

#include "base/Log.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

struct Callee {
    void* object;
    const MethodInfo* method;
};

std::optional<Callee> FindCallee(const Button& button) {
    if (button.call.empty()) return std::nullopt;
    for (Node* node = button.target ? button.target.Get() : &button.GetNode(); node; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            const Instance instance = component->IsAlive() ? Instance::Of(*component) : Instance{};
            const MethodInfo* method = instance ? instance.type->FindMethod(button.call) : nullptr;
            // The first match wins, so a component nearer to the starting node hides those above
            // it.
            if (method) return Callee{instance.object, method};
        }
    }
    Log::Error("The button {} calls {}, which no component at or above it describes", button.GetNode().Path(),
               button.call);
    return std::nullopt;
}

}  // namespace

void Button::Describe(TypeBuilder<Button>& type) {
    type.Extends<Control>();
    QFN_MEMBERS(call, argument, target, Click);
    type.Optional({"target"});
}

// A misspelt name shows when the view opens, not only when somebody taps.
void Button::OnStart() { FindCallee(*this); }

void Button::Click() {
    if (const auto callee = FindCallee(*this)) {
        // A null argument becomes an empty span: the method is then called with no arguments.
        callee->method->Call(callee->object, std::span(&argument, argument.IsNull() ? 0 : 1));
    }
    onClick();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!CanInteract()) return;
    PlaySound();
    onTapped();
    Click();
}

}  // namespace QFN
