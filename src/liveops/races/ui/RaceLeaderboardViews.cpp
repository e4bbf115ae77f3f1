/*
 * Draws a race's leaderboard in two steps: first the scores the player saw last, then a move to
 * the current ones. Refresh fills rows and prizes from LastScore, and
 * TryStartTransitionToActualState afterwards animates the rows toward CurrentScore. In the usual
 * leaderboard a row's progress renderer runs first and the prize beside it follows from the
 * finishing action. The disco rush has simpler rows with a counted number and a reward icon for
 * the first place only. InitWithContext must come before Refresh, since the rows take their
 * services from the context there, and Hide switches the rows off again.
 */
#include "liveops/races/ui/RaceLeaderboardViews.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "core/context/IContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "liveops/races/ui/RaceProgressRenderers.h"
#include "liveops/races/ui/RaceViewModels.h"
#include "social/teams/ISocialManager.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"

namespace QFN {

// --- a row ---

void RaceCompetitionPlayerView::Describe(TypeBuilder<RaceCompetitionPlayerView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_nameText, _asyncAvatar, _rectProgressRendererHolder, _canvasToShowHide, _ownPlayerAvatarBgCanvas,
                _otherPlayerAvatarBgCanvas, _friendPlayerAvatarBgCanvas, _normalNicknameColor, _friendNickNameColor);
}

// Refresh uses both services without a check, so this has to run first.
void RaceCompetitionPlayerView::InitWithContext(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
    _socialManager = context.Link<ISocialManager>();
}

void RaceCompetitionPlayerView::SetEnabled(bool enabled) { _canvasToShowHide->SetActive(enabled); }

// Can be called again for another player or race. The renderer is chosen by race, so one row can
// serve several races in turn; the unnamed stage uid is there for overrides that need it.
void RaceCompetitionPlayerView::Refresh(const PlayerRowViewData& row, int index, int scoreGoal,
                                        const std::string& raceEventUid, const std::string&, bool displayScores) {
    _nameText->SetText(row.Name());
    _asyncAvatar->Setup(AvatarInfo(row.Avatar, row.Country));
    // Renderers of races shown earlier stay in the row's map, so they are switched off before this
    // race's one is switched on; otherwise two could lie over each other.
    for (const auto& [uid, renderer] : _progressRenderers)
        if (renderer) renderer->SetEnabled(false);
    ProgressRenderer = GetOrCreateProgressRenderer(raceEventUid);
    if (ProgressRenderer) {
        ProgressRenderer->Refresh(row, index, scoreGoal, displayScores);
        ProgressRenderer->SetEnabled(true);
    }
    _ownPlayerAvatarBgCanvas->SetActive(row.IsOwn);
    _otherPlayerAvatarBgCanvas->SetActive(!row.IsOwn);
    // The player's own row never counts as a team mate's, so it keeps its own background and the
    // normal name colour.
    const bool mate = !row.IsOwn && _socialManager->IsTeamMate(row.Uid);
    // A team mate's background lies over the plain one.
    _friendPlayerAvatarBgCanvas->SetActive(mate);
    _nameText->color = mate ? _friendNickNameColor : _normalNicknameColor;
}

// Returns the race's renderer from the map, or makes it from the prefab in the race's visual
// config. It returns null when the config, the prefab or the renderer inside it is missing. Such a
// miss is not stored, so the next Refresh tries again, for example once the race's assets have
// been loaded.
IRacePlayerProgressRenderer* RaceCompetitionPlayerView::GetOrCreateProgressRenderer(const std::string& raceEventUid) {
    // A stored reference that has become empty does not count as known, and a new renderer takes
    // its place.
    if (const Ref<RaceProgressBarRenderer>* known = _progressRenderers.Find(raceEventUid); known && *known)
        return known->Get();
    const auto config =
        _resourceManager->GetGenericAsset<RaceEventVisualConfig>(raceEventUid, EventPictureRenderer::SettingsAssetName);
    const auto prefab = config ? config->FindPrefabByName(RaceProgressRenderer) : nullptr;
    if (!prefab) return nullptr;
    auto* renderer = prefab->Instantiate(_rectProgressRendererHolder).GetInChildren<RaceProgressBarRenderer>(true);
    if (renderer) _progressRenderers[raceEventUid] = renderer;
    return renderer;
}

Tween RaceCompetitionPlayerView::StartTransitionToActualState(const PlayerRowViewData& row, int index, int scoreGoal,
                                                              std::function<void()> action) {
    // Without a renderer there is nothing to animate, but the action still runs, at once, because
    // the prize's own transition hangs on it. The caller gets an empty tween.
    if (!ProgressRenderer) {
        if (action) action();
        return {};
    }
    return ProgressRenderer->StartTransitionToActualState(row, index, scoreGoal, std::move(action));
}

void RaceCompetitionPlayerView::Hide() {
    if (ProgressRenderer) ProgressRenderer->Hide();
}

void FoodCarnivalPlayerView::Describe(TypeBuilder<FoodCarnivalPlayerView>& type) {
    type.Extends<RaceCompetitionPlayerView>();
}

void FoodCarnivalPlayerView::InitWithContext(IContext& context) {
    RaceCompetitionPlayerView::InitWithContext(context);
    _currencyIconsLoader = context.Link<CurrencyIconsLoader>();
}

// The base call has to come first, as it selects the ProgressRenderer whose image is changed here.
void FoodCarnivalPlayerView::Refresh(const PlayerRowViewData& row, int index, int scoreGoal,
                                     const std::string& raceEventUid, const std::string& raceStageUid,
                                     bool displayScores) {
    RaceCompetitionPlayerView::Refresh(row, index, scoreGoal, raceEventUid, raceStageUid, displayScores);
    // Each stage has its own food.
    if (raceEventUid.empty() || !ProgressRenderer) return;
    // The sprite is looked up by stage, not by race: a stage uid of "pie" asks for
    // "race_event_pie". A renderer without an image is left alone.
    if (Image* image = ProgressRenderer->GetImage())
        image->sprite = Asset<Sprite>(_currencyIconsLoader->GetCurrencySprite("race_event_" + raceStageUid));
}

// --- a prize ---

void RaceCompetitionPrizeWidget::Describe(TypeBuilder<RaceCompetitionPrizeWidget>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _claimButton, _claimButtonCanvas, _raceOverStateCanvas, _hideStateCanvas, _showRewardButtons,
                _rewardInfoTargetForHiddenState, _rewardInfoTargetForRaceOverState, _finishImageGo,
                OnClaimTransitionFinished, OnShowTransitionFinished);
    // These are the state and triggers the methods below play and set by name, so an animator used
    // with this widget has to have them.
    type.NeedsStates("_animator", {HiddenHash});
    type.NeedsTriggers("_animator", {ClaimTrigger, ShowTrigger});
}

// Puts the prize into one of three states by the score seen last: hidden, claimable by the player,
// or taken by another. With a goal of 10, a LastScore of 7 and a CurrentScore of 10 it starts
// hidden, and StartTransitionToActualState reveals it later.
void RaceCompetitionPrizeWidget::Refresh(const PlayerRowViewData& row, int index, int scoreGoal,
                                         RaceClaimCallback claimCallback, RaceShowRewardCallback showRewardCallback) {
    _finishImageGo->SetActive(index == 0);
    Index = index;
    // All three canvases go off first, so that just the one chosen below is on, whatever the
    // widget showed before.
    _claimButtonCanvas->SetActive(false);
    _raceOverStateCanvas->SetActive(false);
    _hideStateCanvas->SetActive(false);
    // Cleared so that a prize already won by another player can play its reveal once more after
    // this Refresh.
    AlreadyShown = false;
    if (row.LastScore < scoreGoal || !CanReveal(index)) {
        _hideStateCanvas->SetActive(true);
        OnHideStateEnter();
    } else if (row.IsOwn) {
        _claimButtonCanvas->SetActive(true);
        OnClaimStateEnter();
    } else {
        _raceOverStateCanvas->SetActive(true);
        OnShowStateEnter();
    }
    ClaimButtonCallback = std::move(claimCallback);
    ShowRewardButtonCallback = std::move(showRewardCallback);
    // Refresh runs many times on the same widget, so the click handlers are replaced, not added.
    ReplaceOnClick(_claimButton, this, &RaceCompetitionPrizeWidget::OnClaimButton);
    ReplaceOnClick(_showRewardButtons, this, &RaceCompetitionPrizeWidget::OnShowRewardButton);
}

// The animator stays on here, unlike in the other two states, and the button cannot be pressed
// while the prize is hidden.
void RaceCompetitionPrizeWidget::OnHideStateEnter() {
    _animator->SetEnabled(true);
    _claimButton->SetInteractable(false);
    _animator->Play(HiddenHash);
}

void RaceCompetitionPrizeWidget::OnClaimStateEnter() {
    _hideStateCanvas->SetActive(false);
    _animator->Play(HiddenHash);
    // Switched off only after it has been sent to the hidden state. StartTransitionToActualState
    // switches it on again before it sets a trigger.
    _animator->SetEnabled(false);
    _claimButton->SetInteractable(true);
}

void RaceCompetitionPrizeWidget::OnShowStateEnter() {
    _hideStateCanvas->SetActive(false);
    _claimButton->SetInteractable(false);
    _animator->Play(HiddenHash);
    _animator->SetEnabled(false);
}

// Moves the prize to the state that CurrentScore calls for. The leaderboard calls it when the
// row's progress has finished, so the prize does not appear before the score gets there.
void RaceCompetitionPrizeWidget::StartTransitionToActualState(const PlayerRowViewData& row, int scoreGoal, int index) {
    // An unchanged score matters only at the goal. With a goal of 10, 7 and 7 stop here, while 10
    // and 10 go on, unless the reveal has already been shown.
    if (row.CurrentScore == row.LastScore && (row.LastScore < scoreGoal || AlreadyShown)) return;
    // Goal not reached, or this place may not be revealed yet: the mark is cleared, so a later
    // call can still play the reveal.
    if (row.CurrentScore < scoreGoal || !CanReveal(index)) {
        AlreadyShown = false;
        return;
    }
    _animator->SetEnabled(true);
    _animator->Play(HiddenHash);
    // Only another player's prize sets AlreadyShown. The own prize leaves it false, so its claim
    // animation can play again on a later call with the same scores.
    if (row.IsOwn) {
        _claimButtonCanvas->SetActive(true);
        _claimButton->SetInteractable(true);
        _animator->SetTrigger(ClaimTrigger);
    } else {
        AlreadyShown = true;
        _raceOverStateCanvas->SetActive(true);
        _animator->SetTrigger(ShowTrigger);
    }
}

void RaceCompetitionPrizeWidget::OnClaimButton() {
    if (ClaimButtonCallback) ClaimButtonCallback();
}

void RaceCompetitionPrizeWidget::OnShowRewardButton() {
    if (!ShowRewardButtonCallback) return;
    // The reward info opens at a point that suits the visible state: one target for a prize taken
    // by another player, the other for both remaining states.
    const Node& target =
        _raceOverStateCanvas->IsActive() ? *_rewardInfoTargetForRaceOverState : *_rewardInfoTargetForHiddenState;
    ShowRewardButtonCallback(Index, target.WorldPosition());
}

// The animator has to be on while it is reset and goes off last. Both triggers are dropped so that
// one set shortly before does not fire when the animator is next switched on.
void RaceCompetitionPrizeWidget::Hide() {
    _animator->SetEnabled(true);
    _animator->Play(HiddenHash);
    _animator->ResetTrigger(ClaimTrigger);
    _animator->ResetTrigger(ShowTrigger);
    _animator->SetEnabled(false);
    _claimButtonCanvas->SetActive(false);
    _hideStateCanvas->SetActive(false);
    _claimButton->SetInteractable(false);
}

// --- the block ---

void RaceCompetitionLeaderboardView::Describe(TypeBuilder<RaceCompetitionLeaderboardView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_playerViews, _prizeWidgets);
}

// The rows start switched off; Refresh switches on those that have a player.
void RaceCompetitionLeaderboardView::InitWithContext(IContext& context) {
    for (RaceCompetitionPlayerView* row : _playerViews) row->InitWithContext(context);
    for (RaceCompetitionPlayerView* row : _playerViews) row->SetEnabled(false);
}

// Players, rows and prizes are matched by position, and their numbers may differ: players beyond
// the last row or prize are skipped. A row beyond the last player is not touched, so it stays off
// after InitWithContext or Hide.
void RaceCompetitionLeaderboardView::Refresh(const RaceCompetitionViewModel& viewModel, RaceClaimCallback claimCallback,
                                             RaceShowRewardCallback showRewardCallback) {
    const auto finishers = std::ranges::count_if(
        viewModel.PlayersList, [&](const PlayerRowViewData& row) { return row.CurrentScore >= viewModel.ScoreGoal; });
    // Once every prize place is taken the scores no longer matter.
    const bool displayScores = finishers < viewModel.RewardCount;
    for (size_t i = 0; i < viewModel.PlayersList.size(); ++i) {
        const PlayerRowViewData& row = viewModel.PlayersList[i];
        const int index = static_cast<int>(i);
        if (i < _playerViews.size()) {
            _playerViews[i]->Refresh(row, index, viewModel.ScoreGoal, viewModel.RaceEventUid, viewModel.RaceStageUid,
                                     displayScores);
            _playerViews[i]->SetEnabled(true);
        }
        // The callbacks are copied to each prize, not moved, because the next prize in the loop
        // needs them too.
        if (i < _prizeWidgets.size())
            _prizeWidgets[i]->Refresh(row, index, viewModel.ScoreGoal, claimCallback, showRewardCallback);
    }
}

// Expects Refresh to have run with the same view model, as the rows animate from what it drew.
void RaceCompetitionLeaderboardView::TryStartTransitionToActualState(const RaceCompetitionViewModel& viewModel) {
    const size_t rows = std::min(viewModel.PlayersList.size(), _playerViews.size());
    for (size_t i = 0; i < rows; ++i) {
        const PlayerRowViewData& row = viewModel.PlayersList[i];
        // Rows whose score did not change have nothing to play, except one standing exactly at the
        // goal, whose prize may still need its reveal. With a goal of 10, 6 and 6 are skipped,
        // while 10 and 10, or 6 and 8, go on.
        if (row.CurrentScore == row.LastScore && row.CurrentScore != viewModel.ScoreGoal) continue;
        const int index = static_cast<int>(i);
        // There may be fewer prizes than rows; a row without one animates just its progress.
        Ref<RaceCompetitionPrizeWidget> prize = i < _prizeWidgets.size() ? _prizeWidgets[i] : nullptr;
        _transitionTweener = _playerViews[i]->StartTransitionToActualState(
            row, index, viewModel.ScoreGoal, [this, prize, row, goal = viewModel.ScoreGoal, index] {
                _transitionTweener = {};
                if (prize) prize->StartTransitionToActualState(row, goal, index);
            });
    }
}

void RaceCompetitionLeaderboardView::Hide() {
    for (RaceCompetitionPlayerView* row : _playerViews) row->SetEnabled(false);
    if (_transitionTweener) _transitionTweener.Kill();
    for (RaceCompetitionPlayerView* row : _playerViews) row->Hide();
    for (RaceCompetitionPrizeWidget* prize : _prizeWidgets) prize->Hide();
}

// --- the disco rush ---

void DiscoRushPlayerView::Describe(TypeBuilder<DiscoRushPlayerView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_nameText, _asyncAvatar, _canvasToShowHide, _ownPlayerAvatarBgCanvas, _friendPlayerAvatarBgCanvas,
                _progressText);
}

void DiscoRushPlayerView::InitWithContext(IContext& context) { _socialManager = context.Link<ISocialManager>(); }

void DiscoRushPlayerView::SetEnabled(bool enabled) { _canvasToShowHide->SetActive(enabled); }

void DiscoRushPlayerView::Refresh(const PlayerRowViewData& row) {
    _nameText->SetText(row.Name());
    _asyncAvatar->Setup(AvatarInfo(row.Avatar, row.Country));
    for (Node* background : _ownPlayerAvatarBgCanvas) background->SetActive(row.IsOwn);
    _friendPlayerAvatarBgCanvas->SetActive(!row.IsOwn && _socialManager->IsTeamMate(row.Uid));
    // Shows the last seen score, which is where StartCounter begins to count.
    _progressText->SetText(fmt::format("{0}", row.LastScore));
}

// Counts the shown number from LastScore up to the current score, stopping at the goal for
// everyone but the first row. With a goal of 50 and a move from 40 to 60, the first row ends at 60
// and another at 50. Values in between are cut to whole numbers.
void DiscoRushPlayerView::StartCounter(const PlayerRowViewData& row, int scoreGoal, bool isFirst) {
    const int end = row.CurrentScore >= scoreGoal && !isFirst ? scoreGoal : row.CurrentScore;
    Tweens::Value(this, static_cast<float>(row.LastScore), static_cast<float>(end), 1.0f,
                  [this](float shown) { _progressText->SetText(fmt::format("{0}", static_cast<int>(shown))); });
}

void DiscoRushPrizeWidget::Describe(TypeBuilder<DiscoRushPrizeWidget>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rewardInfoTarget, _rewardIcon, _showRewardButtons);
}

void DiscoRushPrizeWidget::Refresh(int index, RaceShowRewardCallback showRewardCallback) {
    _rewardIcon->SetActive(index == 0);
    // Only the first place has a reward to show, so the other places get no click handler.
    if (index != 0) return;
    ReplaceOnClick(_showRewardButtons, this, [this, index, callback = std::move(showRewardCallback)] {
        // The position is read at the tap, not at Refresh, so the info opens where the target is
        // by then.
        if (callback) callback(index, _rewardInfoTarget->WorldPosition());
    });
}

void DiscoRushPrizeWidget::StartTransitionToActualState(int index) { _rewardIcon->SetActive(index == 0); }

void DiscoRushLeaderboardView::Describe(TypeBuilder<DiscoRushLeaderboardView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_discoRushPlayerView, _discoRushPrizeWidgets);
}

void DiscoRushLeaderboardView::InitWithContext(IContext& context) {
    for (DiscoRushPlayerView* row : _discoRushPlayerView) row->InitWithContext(context);
    for (DiscoRushPlayerView* row : _discoRushPlayerView) row->SetEnabled(false);
}

// Works by position, as the usual leaderboard does, but takes no claim callback: a tap here can
// only show the reward.
void DiscoRushLeaderboardView::Refresh(const RaceCompetitionViewModel& viewModel,
                                       RaceShowRewardCallback showRewardCallback) {
    for (size_t i = 0; i < viewModel.PlayersList.size(); ++i) {
        if (i < _discoRushPlayerView.size()) {
            _discoRushPlayerView[i]->Refresh(viewModel.PlayersList[i]);
            _discoRushPlayerView[i]->SetEnabled(true);
        }
        if (i < _discoRushPrizeWidgets.size())
            _discoRushPrizeWidgets[i]->Refresh(static_cast<int>(i), showRewardCallback);
    }
}

void DiscoRushLeaderboardView::TryStartTransitionToActualState(const RaceCompetitionViewModel& viewModel) {
    const size_t rows = std::min(viewModel.PlayersList.size(), _discoRushPlayerView.size());
    for (size_t i = 0; i < rows; ++i) {
        const PlayerRowViewData& row = viewModel.PlayersList[i];
        // The same rule as in the usual leaderboard: an unchanged score is skipped unless it
        // equals the goal, and a skipped row keeps the number Refresh gave it.
        if (row.CurrentScore == row.LastScore && row.CurrentScore != viewModel.ScoreGoal) continue;
        _discoRushPlayerView[i]->StartCounter(row, viewModel.ScoreGoal, i == 0);
        if (i >= _discoRushPrizeWidgets.size()) return;
        _discoRushPrizeWidgets[i]->StartTransitionToActualState(static_cast<int>(i));
    }
}

void DiscoRushLeaderboardView::Hide() {
    for (DiscoRushPlayerView* row : _discoRushPlayerView) row->SetEnabled(false);
}

}  // namespace QFN
