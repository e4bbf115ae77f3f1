/*
 * Turns a collection event into a snapshot of scores, prizes and texts, and draws it in the daily
 * collection window. The controller builds the snapshot in Setup and hands it to the view's
 * Refresh once the view is ready; Refresh stores it first, then finds the live event through its
 * uid to read the current step. The target decides the look: a colour tile gives the colour party,
 * anything else the rocket fest with a picture of its power-up. When the opening animation ends,
 * the bar fills again from zero. A tap on Play travels by signal to the controller, whose _go flag
 * is passed to the close callback after hiding.
 */
#include "liveops/events/ui/popups/DailyCollectGameEventModal.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "assets/resources/GenericResourceProvider.h"
#include "base/Strings.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/IGameEventManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/effects/MeshEffects.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

std::string Hex(Color color) {
    // The clamp keeps each channel to two digits: 0.75 gives 191.25, rounded to 191 and written
    // BF, whereas an unclamped 1.2 would give 306, which needs three digits. Alpha is left out.
    const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

}  // namespace

DailyCollectGameEventViewModel DailyCollectGameEventViewModel::CreateViewModel(CollectionGameEvent& gameEvent) {
    DailyCollectGameEventViewModel model;
    model.GameEventUid = gameEvent.Uid();
    const CollectionMilestone& milestone = gameEvent.Milestone(gameEvent.GetCurrentMilestoneIndex());
    model.CurrentScore = milestone.GetRelativeScore(gameEvent.CurrentScore());
    model.ScoreGoal = milestone.GetGoal();
    const CollectionMilestone* last = gameEvent.GetLastMilestone();
    // An event without a last step shows a grand prize of 0.
    model.GrandPrizeAmount = last ? last->RewardNumber : 0;
    model.CurrentRewardAmount = milestone.RewardNumber;
    // A score of 3 towards a goal of 10 reads "3/10". Text and numbers are fixed at this moment,
    // while TimeLeftGetter is a function that can be asked again as time passes.
    model.CurrentProgressText = fmt::format("{}/{}", model.CurrentScore, model.ScoreGoal);
    model.NameText = gameEvent.NameText();
    model.TimeLeftGetter = GameEventUtils::CountdownOf(gameEvent);
    return model;
}

void GradientRecord::Describe(TypeBuilder<GradientRecord>& type) { QFN_MEMBERS(TileKind, Color1, Color2); }

// The view

void DailyCollectGameEventViewPresenter::Describe(TypeBuilder<DailyCollectGameEventViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_playButton, _nameTexts, _topGradient, _mainGradient, _grandPrizeImage, _progressGoalImage,
                _progressRewardImage, _mainGoalImage, _grandPrizeAmount, _progressText, _rewardAmount, _progressBar,
                _progressRewardRibbon, _colorPartyCharacter, _rocketFestCharacter, _doneMark, _countdown, _goalText,
                _defaultWhiteColorMultiplier, _colorTable, OnShowAnimationFinished);
    type.NeedsSounds({"GenericButtonTap", "GameEventProgressBar"});
    type.NeedsTexts({ColorPartyTextLocId, RocketFestTextLocId, DailyCollectTargetTiles, DailyCollectDetails});
}

void DailyCollectGameEventViewPresenter::OnContextInitialized(IContext& context) {
    _iconsLoader = context.Link<CurrencyIconsLoader>();
    _genericResources = context.Link<QFN::GenericResourceProvider>();
    _gameEventManager = context.Link<IGameEventManager>();
    ReplaceOnClick(_playButton, this, &DailyCollectGameEventViewPresenter::OnPlay);
}

CollectionGameEvent* DailyCollectGameEventViewPresenter::Event() const {
    // There is no model before the first Refresh and after OnHide. The cast also gives null for an
    // event of another type, so callers have to test the result.
    if (!_viewModel) return nullptr;
    return dynamic_cast<CollectionGameEvent*>(_gameEventManager->FindGameEventByUid(_viewModel->GameEventUid));
}

std::pair<Color, Color> DailyCollectGameEventViewPresenter::GetEventColors(const CollectionGameEvent& gameEvent) const {
    const Match3::TileKinds kind = CollectionGameEventExtensions::ToTileKind(gameEvent.GetCurrentMilestoneTarget());
    // The outer loop is the order of preference: the whole table is searched for the exact kind
    // before the Undefined row is considered. With the loops swapped, an Undefined row placed
    // early would win over an exact match further down.
    for (const Match3::TileKinds wanted : {kind, Match3::TileKinds::Undefined})
        for (const GradientRecord& record : _colorTable)
            if (record.TileKind == wanted) return {record.Color1, record.Color2};
    const float m = _defaultWhiteColorMultiplier;
    return {Color(m, m, m, m), Color(0.5f, 0.5f, 0.5f, 1)};
}

void DailyCollectGameEventViewPresenter::Refresh(const DailyCollectGameEventViewModel& viewModel) {
    // Must come before Event(), which takes the uid from the stored model. If no event is found,
    // the model stays stored but the window's contents are left as they were.
    _viewModel = viewModel;
    CollectionGameEvent* gameEvent = Event();
    if (!gameEvent) return;
    const CollectionMilestone& milestone = gameEvent->Milestone(gameEvent->GetCurrentMilestoneIndex());
    const CollectionMilestone* last = gameEvent->GetLastMilestone();

    // Once the last step is reached the day's collection is done: Play, which would send the player after it again,
    // gives way to the mark that says so, beside the prize that the step pays.
    const bool done = IsDone(*gameEvent);
    // CreateViewModel leaves ViewMode at its default, Active, so for such a model the done state
    // alone decides whether Play shows.
    _playButton->GetNode().SetActive(
        !done && (viewModel.ViewMode == GameEventViewMode::Active || viewModel.ViewMode == GameEventViewMode::Failure));
    _doneMark->SetActive(done);
    _progressRewardRibbon->SetActive(!milestone.IsGiftBoxReward());
    const bool colorGoal = CollectionGameEventExtensions::IsGoalColorTile(gameEvent->GetCurrentMilestoneTarget());
    for (const Ref<LocalizedTextPro>& name : _nameTexts)
        if (name) name->SetTextId(colorGoal ? ColorPartyTextLocId : RocketFestTextLocId);
    _colorPartyCharacter->SetActive(colorGoal);
    _rocketFestCharacter->SetActive(!colorGoal);
    // The fest's pictures need choosing only when their parent is shown; for a colour goal the
    // parent has just been hidden.
    if (!colorGoal) ShowFestPicture(milestone.GoalName);

    _grandPrizeAmount->SetText(std::to_string(viewModel.GrandPrizeAmount));
    _rewardAmount->SetText(milestone.RewardAmountText(Localization.Get()));
    const auto [color1, color2] = GetEventColors(*gameEvent);
    for (GradientEffect* gradient : {_topGradient.Get(), _mainGradient.Get()})
        if (gradient) gradient->gradient = {color1, color2};

    _countdown->Init(*Localization, this, viewModel.TimeLeftGetter);
    // The cast forces a fractional division: 3 of 10 gives 0.3, where whole numbers would give 0.
    // A goal of 0 shows an empty bar instead of dividing by zero.
    _progressBar->SetProgress(viewModel.ScoreGoal > 0 ? static_cast<float>(viewModel.CurrentScore) / viewModel.ScoreGoal
                                                      : 0);
    _progressText->SetText(viewModel.CurrentProgressText);

    if (_iconsLoader) {
        _grandPrizeImage->sprite = _iconsLoader->GetCurrencySprite(last ? last->RewardSpriteName() : std::string());
        _progressRewardImage->sprite = _iconsLoader->GetCurrencySprite(milestone.RewardSpriteName());
    }
    if (_genericResources) {
        const auto goal = _genericResources->GetGenericEventsAtlas().GetSprite(milestone.ScoreSpriteName());
        _progressGoalImage->sprite = goal;
        _mainGoalImage->sprite = goal;
    }
    // The first gradient colour goes along so that the description can use the same colour as the
    // window.
    RefreshGoalDescription(*gameEvent, color1);
}

bool DailyCollectGameEventViewPresenter::IsDone(const CollectionGameEvent& gameEvent) {
    // Without the first test an event whose steps add up to 0 would count as done at a score of 0.
    // With a total of 100, a score of 99 is not done and 100 is.
    return gameEvent.TotalMilestoneScores() > 0 && gameEvent.CurrentScore() >= gameEvent.TotalMilestoneScores();
}

void DailyCollectGameEventViewPresenter::ShowFestPicture(std::string_view goalName) {
    // Each power-up's picture is named as the goal that collects it; a goal without one shows the rocket.
    const Node* shown = _rocketFestCharacter->Find(goalName.empty() ? FallbackFestPicture : goalName);
    if (!shown) shown = _rocketFestCharacter->Find(FallbackFestPicture);
    // If the fallback picture is not found either, shown is null, no child matches it and all of
    // them are hidden.
    for (Node* picture : _rocketFestCharacter->Children()) picture->SetActive(picture == shown);
}

void DailyCollectGameEventViewPresenter::RefreshGoalDescription(const CollectionGameEvent& gameEvent, Color color) {
    const CollectionMilestone& milestone = gameEvent.Milestone(gameEvent.GetCurrentMilestoneIndex());
    // The text keys are in capitals, so a goal named "red" becomes TILE_COLOR_RED, and
    // "linebreaker" becomes GE_DAILYCOLLECT_TARGET_LINEBREAKERS.
    const std::string goalName = ToUpper(milestone.GoalName);
    std::string target;
    if (CollectionGameEventExtensions::IsGoalColorTile(gameEvent.GetCurrentMilestoneTarget())) {
        const std::string colorName = Localization->getLocalizedText(fmt::format("TILE_COLOR_{}", goalName));
        // The colour's name is translated first and then placed into the sentence about tiles, so
        // one sentence serves every colour.
        target = Localization->getLocalizedTextWithArgs(DailyCollectTargetTiles, colorName);
    } else {
        target = Localization->getLocalizedText(fmt::format("GE_DAILYCOLLECT_TARGET_{}S", goalName));
    }
    const std::string reward = Localization->getLocalizedTextWithArgs(
        fmt::format("GE_DAILYCOLLECT_REWARD_{}", ToUpper(milestone.RewardUid)), milestone.RewardNumber);
    // The order of the arguments is a contract with the translated text: colour in hex, goal,
    // target, reward. Changing it here means changing the text in each language.
    _goalText->SetTextId(DailyCollectDetails,
                         {Data(Hex(color)), Data(_viewModel ? _viewModel->ScoreGoal : 0), Data(target), Data(reward)});
}

void DailyCollectGameEventViewPresenter::OnShowAnimationFinished() {
    // A score of 0 leaves the bar as Refresh drew it and plays no sound, since there is nothing to
    // fill. The goal test also guards the division below.
    if (!_viewModel || _viewModel->CurrentScore <= 0 || _viewModel->ScoreGoal <= 0) return;
    // Refresh has already put the bar at its final value, so it goes back to zero first; otherwise
    // there would be no way left to animate.
    _progressBar->SetProgress(0);
    _progressBar->AnimateProgressTo(static_cast<float>(_viewModel->CurrentScore) / _viewModel->ScoreGoal, 0.2f,
                                    Ease::Linear);
    _progressText->SetText(_viewModel->CurrentProgressText);
    AudioProxy::PlaySound("GameEventProgressBar");
}

void DailyCollectGameEventViewPresenter::OnPlay() {
    AudioProxy::PlaySound("GenericButtonTap");
    OkButtonPressedEvent();
}

void DailyCollectGameEventViewPresenter::OnHide() {
    _countdown->Uninit();
    _progressBar->Clean();
    // Dropping the model makes a late OnShowAnimationFinished return at once.
    _viewModel.reset();
}

// The controller

void DailyCollectGameEventModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_gameEventManager, _playerManager);
}

void DailyCollectGameEventModalController::Setup(GameEventBase& gameEvent, CloseCallback closeCallback) {
    _eventUid = gameEvent.Uid();
    _closeCallback = std::move(closeCallback);
    auto* collection = dynamic_cast<CollectionGameEvent*>(&gameEvent);
    // An event that is not a collection yields a default model with an empty uid and zero scores.
    _viewModel =
        collection ? DailyCollectGameEventViewModel::CreateViewModel(*collection) : DailyCollectGameEventViewModel{};
    // The lambda reads the field when it runs, so if Setup is called twice before the view is
    // ready, the newer model is shown.
    DoWhenReady([this] { View->Refresh(_viewModel); });
}

void DailyCollectGameEventModalController::PlayOpenningSound() { AudioProxy::PlaySound("GameEventModalOpenning"); }

void DailyCollectGameEventModalController::OnShow() {
    // Cleared on each showing so that a Play tap from an earlier one is not reported to this one's
    // close callback.
    _go = false;
    if (_playerManager->HasPlayer()) _playerManager->Player().MarkAsVisited(ModalsType::GameEvent);
    // Removing before adding keeps a single subscription even if OnShow runs twice without an
    // OnHide between; two would handle one tap twice.
    View->OkButtonPressedEvent.Remove(this, &DailyCollectGameEventModalController::OkButtonHandler);
    View->OkButtonPressedEvent.Add(this, &DailyCollectGameEventModalController::OkButtonHandler);
}

void DailyCollectGameEventModalController::OnHide() {
    if (View) View->OkButtonPressedEvent.Remove(this, &DailyCollectGameEventModalController::OkButtonHandler);
}

void DailyCollectGameEventModalController::OkButtonHandler() { GoOn(); }

void DailyCollectGameEventModalController::OnPostHide() {
    CallCloseCallback(_go);
    // EventAs takes no uid and so has to work from the controller's own state, which is why
    // _eventUid is cleared after this line and not before.
    if (GameEventBase* gameEvent = EventAs<GameEventBase>()) gameEvent->MarkClean();
    _eventUid.clear();
}

}  // namespace QFN
