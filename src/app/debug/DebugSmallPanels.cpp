/*
 * Holds small debug panels that pass clicks on to the local player settings or copy the account's
 * profile into labels, and a component that sets the scale of the runtime's clocks. The panels
 * keep no state of their own: settings are written straight through PlayerProfileLocal, and the
 * profile is read afresh on each refresh.
 */
#include "app/debug/DebugSmallPanels.h"

#include "account/login/IAccountManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "app/debug/DebugScreenController.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"

namespace QFN {

void DebugTutorialPanelController::Describe(TypeBuilder<DebugTutorialPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(OnEnableTutorialClicked, OnDisableTutorialClicked, OnEnableNarrativeClicked, OnDisableNarrativeClicked,
                OnRestartTutorialClicked, OnCompleteTutorialClicked);
}

void DebugTutorialPanelController::OnEnableTutorialClicked() { PlayerProfileLocal::SetTutorialEnabled(true); }
void DebugTutorialPanelController::OnDisableTutorialClicked() { PlayerProfileLocal::SetTutorialEnabled(false); }
void DebugTutorialPanelController::OnEnableNarrativeClicked() { PlayerProfileLocal::SetNarrativeEnabled(true); }
void DebugTutorialPanelController::OnDisableNarrativeClicked() { PlayerProfileLocal::SetNarrativeEnabled(false); }

void DebugNarrativePanelController::Describe(TypeBuilder<DebugNarrativePanelController>& type) {
    type.Extends<DebugPanelController>();
}

void DebugProfileDataPanelController::Describe(TypeBuilder<DebugProfileDataPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_name, _email, _providedEmail, _phone, _country, _highestLevel, _lastUnlockedLocation, _trophies,
                RefreshData);
}

// Shows the profile as it is at the moment of the call; later changes appear after the next
// refresh. Without an account manager it returns early and the labels keep their former text.
void DebugProfileDataPanelController::RefreshData() {
    IAccountManager* account = Screen().accountManager;
    if (!account) return;
    const TamSprigProfile& profile = account->Profile();
    _name->SetText(profile.Name());
    _email->SetText(profile.FacebookEmail());
    _providedEmail->SetText(profile.ProvidedEmail());
    _phone->SetText(profile.PhoneNumber());
    _country->SetText(profile.Country());
    _highestLevel->SetText(profile.HighestPassedLevelId());
    _lastUnlockedLocation->SetText(profile.LastUnlockedLocationId());
    _trophies->SetText(std::to_string(profile.Trophies));
}

void TimeScaleHack::Describe(TypeBuilder<TimeScaleHack>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_multiplier);
}

// Assigns the scale instead of multiplying it, so two such components with a multiplier of 10
// leave the scale at 10, not 100. With different multipliers, the last to wake decides.
void TimeScaleHack::OnWake() { Runtime::Current().clocks.scale = _multiplier; }

}  // namespace QFN
