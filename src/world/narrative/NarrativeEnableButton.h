#pragma once

#include "core/ui/SettingButtons.h"

namespace QFN {

/// Switches the stored "NarrativeEnabled" setting; the dialogs are shown whatever the setting says.
class NarrativeEnableButton : public StoredSwitchButton {
public:
    static void Describe(TypeBuilder<NarrativeEnableButton>& type);

    NarrativeEnableButton();
    void SwitchButtonState() { Switch(); }
};

}  // namespace QFN
