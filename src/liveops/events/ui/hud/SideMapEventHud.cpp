/*
 * Runs a HUD button that follows one event of a configured gameplay kind, from the choice of the
 * event to the tap on it. ShouldBeShown brings the chosen event up to date and decides whether the
 * button appears; OnShow then stores its uid and fills the clock, badge and picture. From there
 * the clock, the timer and the tap look the event up by that uid. The listener on the event and
 * the refresh timer start in OnShow and end in OnHide, and a new show first drops the earlier
 * ones.
 */
#include "liveops/events/ui/hud/SideMapEventHud.h"

#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/events/ui/hud/GameEventDebugPanel.h"
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

/// Seconds after the event's window, when its state has settled.
constexpr float RefreshAfterEnd = 1;
/// The animated picture of the button in an event's resource pack.
constexpr auto AnimatedPictureName = "hud_icon_spine_anim";

}  // namespace

void SideMapEventHud::Describe(TypeBuilder<SideMapEventHud>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_gameplayType, _notifierWidget, _clockText, _button, _idleAnimName, _eventPictureRenderer, _eventImage,
                _debugButton, _gameEventDebugPanel, OnTap);
    type.Optional({"_notifierWidget", "_eventPictureRenderer", "_eventImage", "_debugButton", "_gameEventDebugPanel"});
}

void SideMapEventHud::Init(IContext& context) {
    _localizationManager = context.Link<ILocalizationManager>();
    _gameEventManager = context.Link<IGameEventManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _screensBuilder = context.Link<IScreensBuilder>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _gameEventResourceManager = context.Link<IGameEventResourceManager>();
    if (_eventPictureRenderer) _eventPictureRenderer->InitWithContext(context);
    const bool debug = AppDefinesConverter::Cheats;
    if (_gameEventDebugPanel) {
        _gameEventDebugPanel->GetNode().SetActive(false);
        if (debug) _gameEventDebugPanel->Init(context);
    }
    if (_debugButton) {
        // Without a panel to toggle, the button stays hidden even with cheats on.
        _debugButton->GetNode().SetActive(debug && _gameEventDebugPanel);
        if (debug && _gameEventDebugPanel)
            ReplaceOnClick(_debugButton, this, [this] {
                _gameEventDebugPanel->GetNode().SetActive(!_gameEventDebugPanel->GetNode().IsActive());
            });
    }
    ReplaceOnClick(_button, this, &SideMapEventHud::OnTap);
    GenericHudDrivenHudComponent::Init(context);
}

void SideMapEventHud::Subscribe() {
    GenericHudDrivenHudComponent::Subscribe();
    if (_screensManager) _screensManager->OnScreenChanged.Add(this, [this] { OnScreenChanged(); });
}

void SideMapEventHud::Unsubscribe() {
    GenericHudDrivenHudComponent::Unsubscribe();
    // The listener was added as a lambda, so it is removed by its owner and not by a method
    // pointer.
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
    StopFollowingEvent();
}

// The HUD stays up between the map and the side map, so the button asks again itself.
void SideMapEventHud::OnScreenChanged() {
    ForceShow = false;
    // A hidden HUD decides nothing here, though ForceShow has already been reset for the new
    // screen.
    if (!_genericHudManager || !_genericHudManager->IsHudVisible()) return;
    ShouldBeShown() ? TryToShow() : TryToHide();
}

SideMapGameEvent* SideMapEventHud::ChooseEvent() const {
    const GameEventGameplayType kind = _gameplayType;
    // Ended events stay eligible, so that their leaderboard can still be reached from the button.
    // The result is null when nothing matches or the match is not a SideMapGameEvent.
    return dynamic_cast<SideMapGameEvent*>(_gameEventManager->GetHighestPriorityEvent([kind](GameEventBase& event) {
        return (event.Status() == GameEventStatus::Active || event.Status() == GameEventStatus::Ended) &&
               event.GameplayType() == kind;
    }));
}

SideMapGameEvent* SideMapEventHud::CurrentGameEvent() const {
    if (_currentGameEventUid.empty()) return nullptr;
    return dynamic_cast<SideMapGameEvent*>(_gameEventManager->FindGameEventByUid(_currentGameEventUid));
}

bool SideMapEventHud::ShouldBeShown() {
    // The screen and the network are checked first, so off the map or offline the event is not
    // touched at all.
    if (!_screensManager || _screensManager->GetCurrentScreenType() != ScreenType::MapScreen) return false;
    if (!_networkObserver || !_networkObserver->IsNetworkReachable()) return false;
    SideMapGameEvent* gameEvent = ChooseEvent();
    if (!gameEvent) return false;
    // Asking has side effects: both calls may move the event on, and they run before
    // ShouldShowHudIcon so that its answer fits the state they leave.
    gameEvent->TryCompleteRelativeEvent();
    gameEvent->TryProcessSpecialEvent();
    return gameEvent->ShouldShowHudIcon();
}

void SideMapEventHud::OnShow() {
    _autoRefreshTweener.Kill();
    // Must run before the uid changes, because it finds the old event by that uid; later on, the
    // old event would keep its listener.
    StopFollowingEvent();
    SideMapGameEvent* gameEvent = ChooseEvent();
    _currentGameEventUid = gameEvent ? gameEvent->Uid() : std::string();
    if (gameEvent) {
        gameEvent->TryCompleteRelativeEvent();
        if (_notifierWidget) _notifierWidget->Init(const_cast<INotifierStatus&>(gameEvent->GetNotifier()));
        if (gameEvent->Status() == GameEventStatus::Active) {
            // The clock looks the event up at each call and keeps no pointer to it, and shows a
            // zero span once the uid leads nowhere.
            _clockText->Init(*_localizationManager, this, [this](const std::string& argument) {
                const SideMapGameEvent* shown = CurrentGameEvent();
                return shown ? shown->GetTimeLeft(argument) : TimeSpan{};
            });
            // Ninety seconds left arm the timer for 91, so it fires after the window has closed
            // and not on its edge.
            const double seconds = std::chrono::duration<double>(gameEvent->GetTimeLeft()).count();
            _autoRefreshTweener =
                Rx::Invoke(this, static_cast<float>(seconds) + RefreshAfterEnd, &SideMapEventHud::OnDelayedRefresh);
        } else if (_localizationManager) {
            _clockText->SetAsFinished(*_localizationManager);
        }
        // New remote data repeats the full check before showing again. The removal at the top of
        // this method keeps listeners from piling up when the same event is shown repeatedly.
        gameEvent->OnRemoteDataUpdated.Add(this, [this](SideMapGameEvent&) {
            if (ShouldBeShown()) TryToShow();
        });
    }
    if (_gameEventDebugPanel) _gameEventDebugPanel->Refresh(_currentGameEventUid);
    if (_eventPictureRenderer) {
        if (gameEvent) {
            _eventPictureRenderer->Refresh(_currentGameEventUid, AnimatedPictureName);
            _eventPictureRenderer->SetSpineAnimClipIfCan(_currentGameEventUid, AnimatedPictureName, _idleAnimName);
        }
        // With a renderer set, the still image is hidden even if no event was found.
        if (_eventImage) _eventImage->GetNode().SetActive(false);
    } else if (_eventImage && _gameEventResourceManager && gameEvent) {
        // Without a sprite in the event's resources the image keeps what it had.
        if (auto sprite = _gameEventResourceManager->GetSprite(_currentGameEventUid, "hud_icon"))
            _eventImage->sprite = std::move(sprite);
    }
}

void SideMapEventHud::OnDelayedRefresh() {
    SideMapGameEvent* gameEvent = CurrentGameEvent();
    // Lets go of the timer that has just fired, so that the Kill at the start of OnShow does not
    // act on the tween whose callback is still running.
    _autoRefreshTweener = {};
    if (!gameEvent) return TryToHide();
    gameEvent->TryCompleteRelativeEvent();
    gameEvent->TryProcessSpecialEvent();
    // An ended event keeps its button and changes only the clock, since a tap can still lead to
    // the leaderboard.
    if (gameEvent->Status() == GameEventStatus::Ended) return _clockText->SetAsFinished(*_localizationManager);
    // If the event still runs, for instance because its end was moved, OnShow reads the new time
    // left and arms another timer.
    if (gameEvent->Status() == GameEventStatus::Active) return OnShow();
    TryToHide();
}

void SideMapEventHud::OnHide() {
    if (_clockText) _clockText->Uninit();
    StopFollowingEvent();
    _autoRefreshTweener.Kill();
}

void SideMapEventHud::StopFollowingEvent() {
    // Depends on the stored uid; if the manager no longer has that event, there is nothing to
    // remove the listener from.
    if (SideMapGameEvent* gameEvent = CurrentGameEvent()) gameEvent->OnRemoteDataUpdated.RemoveAll(this);
}

void SideMapEventHud::OnTap() {
    SideMapGameEvent* gameEvent = CurrentGameEvent();
    if (!gameEvent) return;
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "event", gameEvent->Uid()));
    // Completion is tried before the status is read, so that an event whose time ran out since the
    // last refresh is treated by its new state.
    gameEvent->TryCompleteRelativeEvent();
    if (gameEvent->Status() == GameEventStatus::Missing) return;
    // Until the info counts as shown, a tap falls through to the info modal below, even for an
    // event that has already ended.
    if (gameEvent->InfoAlreadyShown()) {
        if (gameEvent->Status() != GameEventStatus::Active)
            return _gameEventManager->ShowLeaderboardModal(*gameEvent, ShowMode::Delayed);
        return _screensBuilder->ShowScreen(gameEvent->HomeScreen());
    }
    auto info = _modalsBuilder->CreateModalView<CompetitionEventInfoModalController>(ModalsType::CompetitionEventInfo);
    info->Setup(*gameEvent, CompetitionInfoType::Main, {});
    info->ShowModal(ShowMode::Immediate);
}

}  // namespace QFN
