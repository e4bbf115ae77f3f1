/*
 * Connects a set of unrelated debug controls to the services they exercise. OnInit shows the
 * present state in each control and attaches the handlers; from then on a handler reads its
 * controls at the moment of the tap and writes straight to the player, the event manager, the
 * recording settings or the basket flag. The event name field and the league list belong together,
 * since a league is read and written for the event named there.
 */
#include "app/debug/DebugExtraPanelController.h"

#include "account/login/IAccountManager.h"
#include "account/player/GameEventStateProxy.h"
#include "account/player/GameEventTypes.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "app/AppController.h"
#include "app/debug/DebugScreenController.h"
#include "config/IConfigsLoader.h"
#include "core/AppDefinesConverter.h"
#include "core/context/IContext.h"
#include "core/ui/UiExtensions.h"
#include "economy/store/offers/Baskets.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Settings.h"
#include "engine/text/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "level/replay/DebugMatch3Settings.h"
#include "liveops/events/GameEventManager.h"
#include "ui/deeplink/DeepLinkFactory.h"
#include "ui/deeplink/IDeepLinkManager.h"

namespace QFN {

void DebugExtraPanelController::Describe(TypeBuilder<DebugExtraPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_eventNameInputField, _leagueDropdown, _toggleMatch3Recording, _toggleMatch3RecordingText,
                _enableBasketDebug, _disableBasketDebug, _fetchConfig, _lowMemoryTrigger, _gameEventsOverrideToggles,
                _deepLinkText, _deepLinkExecution);
}

void DebugExtraPanelController::OnInit() {
    ReplaceOnClick(_toggleMatch3Recording, this, &DebugExtraPanelController::ToggleMatch3Recording);
    ReplaceOnClick(_deepLinkExecution, this, &DebugExtraPanelController::TestDeepLink);
    UpdateMatch3Recording();

    // Filled in before the league is looked up below, because that lookup takes the event's name
    // from this field.
    _eventNameInputField->SetText("fennecoscars");
    std::vector<std::string> leagues;
    // A league's place in the list is cast to and from League, so the enum's values must run from
    // 0 without gaps in the order listed here.
    for (const League league : EnumValues<League>()) leagues.push_back(ToString(league));
    _leagueDropdown->SetOptions(leagues);
    // Set silently, as a listener from an earlier OnInit may still be attached here; showing a
    // league must not write it back to the player.
    _leagueDropdown->SetValueSilently(static_cast<int>(
        Screen().playerManager->Player().GameEventStateProxy().GetCurrentLeague(_eventNameInputField->GetText())));
    _leagueDropdown->onValueChanged.Clear();
    _leagueDropdown->onValueChanged.Add(this, &DebugExtraPanelController::OnLeagueValueChanged);

    const std::string current = OverrideGameEvent();
    // Stops at the shorter of the two lists, so a toggle without a name stays unbound.
    for (size_t i = 0; i < _gameEventsOverrideToggles.size() && i < GameEventsOverrideUidsSubstrings.size(); ++i) {
        Toggle& toggle = *_gameEventsOverrideToggles[i];
        toggle.onValueChanged.Clear();
        // Only an exact match switches a toggle on. An empty override therefore leaves them all
        // off, "-none-" included, since that is a text of its own.
        toggle.SetOnSilently(current == GameEventsOverrideUidsSubstrings[i]);
        toggle.onValueChanged.Add(this, &DebugExtraPanelController::OnToggleChanged);
    }

    // The flag is static and the panel does not reset it on closing.
    ReplaceOnClick(_enableBasketDebug, this, [] { IAPBasket::Debug = true; });
    ReplaceOnClick(_disableBasketDebug, this, [] { IAPBasket::Debug = false; });
    ReplaceOnClick(_fetchConfig, this, [this] {
        // The two steps are independent: without a loader the login is still sent.
        if (IConfigsLoader* loader = Screen().configLoader) loader->SendLoadConfigsCommand();
        if (IAccountManager* account = Screen().accountManager) account->SendLoginCommand(false);
    });
    ReplaceOnClick(_lowMemoryTrigger, this, [this] {
        // Calls the app's own low-memory handler directly, without a warning from the system. If
        // the container or the controller is missing, the tap does nothing.
        const auto scene = Screen().Context().TryResolve<ISceneContainer>();
        if (AppController* app = scene ? scene->SceneObject().Get<AppController>() : nullptr) app->OnLowMemoryHandler();
    });
}

void DebugExtraPanelController::UpdateMatch3Recording() {
    // The label names what the next tap will do, not the present state, so it says "Disable" while
    // recording is on.
    _toggleMatch3RecordingText->SetText(DebugMatch3Settings::IsDebugRecording() ? "Disable Match3 Video Recording"
                                                                                : "Enable Match3 Video Recording");
}

void DebugExtraPanelController::ToggleMatch3Recording() {
    DebugMatch3Settings::SetDebugRecording(!DebugMatch3Settings::IsDebugRecording());
    UpdateMatch3Recording();
}

std::string DebugExtraPanelController::OverrideGameEvent() const {
    // A missing manager reads the same as no override.
    const auto events = Screen().Context().TryResolve<GameEventManager>();
    return events ? events->GetOverrideGameEvent() : "";
}

void DebugExtraPanelController::SetOverrideGameEvent(const std::string& value) {
    if (IGameEventManager* events = Screen().gameEventManager) events->SetOverrideGameEvent(value);
}

// The argument is ignored and the toggles are read afresh in their order. With "koala" and "oscar"
// both on, the loop stops at "koala"; switching that off makes "oscar" the override.
void DebugExtraPanelController::OnToggleChanged(bool) {
    std::string chosen;
    for (size_t i = 0; i < _gameEventsOverrideToggles.size() && i < GameEventsOverrideUidsSubstrings.size(); ++i)
        if (_gameEventsOverrideToggles[i]->IsOn()) {
            chosen = GameEventsOverrideUidsSubstrings[i];
            break;
        }
    SetOverrideGameEvent(chosen);
    // Saved after the override is handed over, so that anything this call puts into the settings
    // is included.
    System<Settings>().Save();
}

void DebugExtraPanelController::OnLeagueValueChanged(int newValue) {
    // The league goes to the event named in the field at this moment. Editing the name alone
    // neither loads nor stores a league.
    Screen().playerManager->Player().GameEventStateProxy().SetCurrentLeague(_eventNameInputField->GetText(),
                                                                            static_cast<League>(newValue));
}

void DebugExtraPanelController::TestDeepLink() {
    if (_deepLinkText->GetText().empty()) return;
    const auto links = Screen().Context().TryResolve<Deeplink::IDeepLinkNotifier>();
    if (!links) return;
    try {
        links->Notify(Deeplink::DeepLinkFactory::GenerateFromUrl(_deepLinkText->GetText()));
    } catch (const std::invalid_argument& error) {
        // A link rejected with invalid_argument ends as a warning in the log; other exceptions
        // pass through to the caller.
        Log::Warning("{}", error.what());
    }
}

}  // namespace QFN
