#pragma once

#include "base/Data.h"
#include "engine/runtime/Signal.h"
#include "engine/ui/Control.h"

namespace QFN {

/// Answers a tap on its node or on anything below it.
class Button : public Control, public IClickHandler {
public:
    static void Describe(TypeBuilder<Button>& type);

    /// Does all that a tap does, interactable or not, but for the sound.
    void Click();

    void OnPointerClick(const PointerEvent& event) override;

    Signal<> onClick;
    /// The player tapped it: for feedback, which stays when the listeners of `onClick` are replaced.
    Signal<> onTapped;

    /// A described method for a tap to call, before `onClick`: that of the nearest component which has it, from
    /// `target` or else the button's node upwards.
    std::string call;
    Data argument;
    Ref<Node> target;

protected:
    void OnStart() override;
};

}  // namespace QFN
