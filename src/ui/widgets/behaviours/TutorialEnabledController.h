#pragma once

#include "core/ui/SettingButtons.h"

namespace QFN {

/// Switches the tutorial on and off.
class TutorialEnabledController : public StoredSwitchButton {
public:
    static void Describe(TypeBuilder<TutorialEnabledController>& type);

    TutorialEnabledController();
    void SwitchTutorialState() { Switch(); }
};

}  // namespace QFN
