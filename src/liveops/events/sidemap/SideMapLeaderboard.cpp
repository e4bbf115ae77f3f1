/*
 * Dresses the shared event leaderboard for side-map and mayor events and decides where its okay
 * button leads. The presenter lets the base class lay out the board, then puts the event's
 * palette, texts, background and chest on top, looked up by the event's uid. Refresh stores
 * whether the event has ended, and EnableButtons reads it to choose between the subtitle and the
 * okay button. The controller handles the press by starting a round on the open map or by showing
 * the event's home screen, and then runs the base handling.
 */
#include "liveops/events/sidemap/SideMapLeaderboard.h"

#include "account/player/IPlayerManager.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/ILevelMapScreens.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {
namespace {

/// The chest of the event's prizes, among the event's generic assets.
constexpr auto ChestAssetName = "leaderboard_reward_prefab";

}  // namespace

void SideMapLeaderboardViewPresenter::Describe(TypeBuilder<SideMapLeaderboardViewPresenter>& type) {
    type.Extends<EventLeaderboardViewPresenter>();
    QFN_MEMBERS(_bgImage, _chestHolder, _eventName, _subtitleText, _infoButton);
    // Side maps have no leagues, and show no score to submit.
    type.Optional({"_currentScoreTexts", "_headerPanels"});
}

void SideMapLeaderboardViewPresenter::OnContextInitialized(IContext& context) {
    EventLeaderboardViewPresenter::OnContextInitialized(context);
    _gameEventResourceManager = context.Link<IGameEventResourceManager>();
    ReplaceOnClick(_infoButton, this, &SideMapLeaderboardViewPresenter::InfoButtonHandler);
    AddButton(*_infoButton);
}

// Works by override: the base fills the common board first, and what the event's resources provide
// replaces the look. Resources that are not available leave the palette, background or chest as
// they were, while name and description come from the view model and are set regardless.
void SideMapLeaderboardViewPresenter::Refresh(const EventLeaderboardViewModel& viewModel) {
    // Stored before the base refresh, so an EnableButtons call made during it would already see
    // this event's state.
    _isEnded = viewModel.IsEnded;
    EventLeaderboardViewPresenter::Refresh(viewModel);
    // Stays hidden, though its text is filled in below, until EnableButtons shows it for an event
    // that has not ended.
    _subtitleText->GetNode().SetActive(false);
    const std::string& uid = viewModel.EventUid;
    if (_gameEventResourceManager)
        if (const auto settings = _gameEventResourceManager->GetSettings(uid)) ApplyPalette(settings->Palette.Get());
    _eventName->SetText(viewModel.EventName);
    _subtitleText->SetText(viewModel.EventDescription);
    if (_gameEventResourceManager)
        if (auto background = _gameEventResourceManager->GetSprite(uid, "modal_background"))
            _bgImage->sprite = std::move(background);
    RefreshChest(uid);
}

// The same chest is kept across refreshes; another event's replaces it.
void SideMapLeaderboardViewPresenter::RefreshChest(const std::string& eventUid) {
    const auto chest = _gameEventResourceManager
                           ? _gameEventResourceManager->GetGenericAsset<Template>(eventUid, ChestAssetName)
                           : nullptr;
    if (!chest) return;
    const auto& children = _chestHolder->Children();
    // Compares the first child's name by prefix with the template's. The new chest gets the
    // template's exact name below, which is what lets the next refresh recognise it.
    if (!children.empty() && children.front()->name.starts_with(chest->Name())) return;
    // Goes through a copy of the child list, so that destroying a child cannot disturb the
    // iteration.
    for (Node* child : std::vector(children.begin(), children.end())) child->Destroy();
    chest->Instantiate(_chestHolder.Get()).name = chest->Name();
}

// The base runs first, so the choices here have the last word: an ended event loses its central
// okay button and its subtitle, a running one shows the subtitle.
void SideMapLeaderboardViewPresenter::EnableButtons() {
    EventLeaderboardViewPresenter::EnableButtons();
    if (_isEnded)
        if (Button* okay = CentralOkayButton()) okay->GetNode().SetActive(false);
    _subtitleText->GetNode().SetActive(!_isEnded);
}

void SideMapLeaderboardModalController::OnInitializeByContext(IContext& context) {
    EventLeaderboardModalController::OnInitializeByContext(context);
    _screensManager = context.Link<IScreensManager>();
    _screensBuilder = context.Link<IScreensBuilder>();
    _playerManager = context.Link<IPlayerManager>();
}

void SideMapLeaderboardModalController::OnOkayButtonPressed() {
    // The controller on screen is asked first: if it can start rounds itself, the player is
    // already on the map and needs no change of screen.
    if (auto* sideMap =
            _screensManager ? dynamic_cast<ISideMapRoundStart*>(_screensManager->GetCurrentController()) : nullptr) {
        sideMap->TryToOpenStartRoundModal("");
    } else if (const auto* gameEvent = dynamic_cast<const SideMapGameEvent*>(Event());
               gameEvent && gameEvent->Status() == GameEventStatus::Active) {
        // HomeScreen is virtual, so a mayor event leads to MayorScreen and a plain side map to
        // SideMapScreen. An event that is not Active opens neither.
        _screensBuilder->ShowScreen(gameEvent->HomeScreen());
    }
    EventLeaderboardModalController::OnOkayButtonPressed();
}

}  // namespace QFN
