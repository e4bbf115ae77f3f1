/*
 * Turns a competition event and an opening mode into a pop-up, then plays its bars and buttons.
 * Setup takes a snapshot of the event as a view model, and OnShow hands it to the view, so Setup
 * has to come first for there to be something to draw. The view's Refresh puts bars and counters
 * at their starting values, OnShowAnimationFinished runs the pending fills, and
 * OnAnimationComplete gives the buttons back. Taps return to the controller as signals. The
 * event's own state is marked once the pop-up has closed.
 */
#include "liveops/events/ui/popups/CompetitionEventGenericModal.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/Strings.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/localization/TextFormat.h"
#include "core/ui/SmallComponents.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"
#include "log/BDebug.h"
#include "social/ranks/LeagueExtensions.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/text/AnimatableNumberText.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

// Bounds the icon loop in Refresh. An icon's index is read as the league's number, so the list's
// order has to follow the enum.
constexpr int LeagueCount = 5;
// Fades the leagues that are still ahead: for league number 2, icons 0 to 2 stay opaque and icons
// 3 and 4 get this alpha.
constexpr float AboveLeagueAlpha = 0.4f;

void SetShown(const Ref<Button>& button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

// Fire has a text of its own that takes no argument, so it is answered first and GetNextLeague is
// never asked about it.
std::string GoalLine(League league, const ILocalizationManager& localization) {
    using Model = CompetitionEventViewModel;
    if (league == League::Fire) return localization.getLocalizedText(Model::YourGoalInFireLocKey);
    // The next league's name is translated before it goes into the sentence, because the argument
    // is inserted as ready text, not as a key.
    const std::string next =
        localization.getLocalizedText(LeagueExtensions::ToShortNameLoc(LeagueExtensions::GetNextLeague(league)));
    return localization.getLocalizedTextWithArgs(Model::YourGoalBeforeFireLocKey, next);
}

/// A body that has no placeholder, or a malformed one, is shown as it is.
std::string FormatBody(const std::string& body, const Data& argument) {
    // Only a formatting complaint is absorbed; an exception of another type still reaches the
    // caller of Refresh.
    try {
        return FormatText(body, {argument});
    } catch (const std::invalid_argument&) {
        return body;
    }
}

}  // namespace

// The view model

CompetitionEventViewModel CompetitionEventViewModel::CreateViewModel(CompetitionEventOpeningMode mode,
                                                                     CompetitionGameEvent& gameEvent,
                                                                     const ILocalizationManager& localization) {
    // Each mode fills just the fields it needs and the rest keep the model's defaults. The deltas
    // matter most: the view starts a fill only for a delta above zero.
    CompetitionEventViewModel model;
    model.GameEventUid = gameEvent.Uid();
    model.QualificationTarget = gameEvent.QualificationTarget();
    // Without a leaderboard there is no league to read yet, so the event counts as being in the
    // lowest look, Stone.
    model.League = gameEvent.EventLeaderboard() ? gameEvent.EventLeaderboard()->CurrentLeague() : League::Stone;
    model.LeagueNameLoc = LeagueExtensions::ToNameLoc(model.League);
    model.TimeLeftGetter = GameEventUtils::CountdownOf(gameEvent);
    // The league's number times the width of one league on the bar: with a width of 0.2, league
    // number 2 gives 0.4.
    const float leagueShare = static_cast<float>(ToUnderlying(model.League)) * OneLeagueRatio;
    const int score = gameEvent.CurrentScore();
    const auto eventTexts = [&] {
        model.NameText = gameEvent.NameText();
        model.DescriptionText = gameEvent.DescriptionText();
    };
    // The text is stored with its placeholder; the view puts the translated league name into it
    // later, through FormatBody.
    const auto leagueBody = [&] { model.LongText = localization.getLocalizedText(YourCurrentLeagueLocKey); };

    switch (mode) {
        case CompetitionEventOpeningMode::Qualification:
            eventTexts();
            model.LongText = gameEvent.DetailsText();
            // The bar starts where it stood before the last gain. With a ratio of 0.7 and a last
            // delta of 0.2 it is set to 0.5 and then filled by 0.2.
            model.ProgressToSet = gameEvent.ProgressRatio() - gameEvent.ProgressRatioLastDelta();
            model.ProgressDeltaToAnimate = gameEvent.ProgressRatioLastDelta();
            // Same idea for the number: a score of 70 with 20 just added counts from 50 to 70.
            model.CurScoreToSet = score - gameEvent.LastAddedScoreDelta();
            model.TargetScoreToAnimate = score;
            // The other modes leave this field alone. The view treats whatever is not
            // Qualification as the league layout.
            model.ViewMode = CompetitionEventViewMode::Qualification;
            break;
        case CompetitionEventOpeningMode::Intro:
            eventTexts();
            leagueBody();
            model.BottomDescriptionText = GoalLine(model.League, localization);
            model.ProgressToSet = leagueShare;
            model.TargetScoreToAnimate = score;
            // The forecast starts level with the current league and grows by one league, showing
            // what the player can reach.
            model.ForecastProgressToSet = leagueShare;
            model.ForecastProgressDeltaToAnimate = OneLeagueRatio;
            break;
        case CompetitionEventOpeningMode::Promotion:
        case CompetitionEventOpeningMode::Demotion: {
            const bool promoted = mode == CompetitionEventOpeningMode::Promotion;
            model.NameText =
                localization.getLocalizedText(promoted ? YouArePromotedNameLocText : YouAreDemotedNameLocText);
            model.DescriptionText =
                localization.getLocalizedText(promoted ? YouArePromotedDescLocText : YouAreDemotedDescLocText);
            leagueBody();
            model.ProgressToSet = leagueShare;
            model.ProgressDeltaToAnimate = promoted ? OneLeagueRatio : -OneLeagueRatio;
            model.CurScoreToSet = score;
            break;
        }
        case CompetitionEventOpeningMode::Information:
            eventTexts();
            leagueBody();
            model.BottomDescriptionText = GoalLine(model.League, localization);
            model.ProgressToSet = leagueShare;
            model.CurScoreToSet = score;
            // There is no forecast delta here, so the forecast stands one league ahead from the
            // start instead of growing there.
            model.ForecastProgressToSet = leagueShare + OneLeagueRatio;
            break;
        // A number outside the enum is refused, so a half-filled model is never returned.
        default: throw std::out_of_range(fmt::format("mode: {} is no opening mode", ToUnderlying(mode)));
    }
    return model;
}

// The palette applier

void CompetitionEventGenericModalPaletteApplier::Describe(
    TypeBuilder<CompetitionEventGenericModalPaletteApplier>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_titleTexts, _frameOutlineImages, _frameBackgroundImages, _gradients);
    // An empty list simply gives its loop in Setup nothing to do.
    type.Optional({"_titleTexts", "_frameOutlineImages", "_frameBackgroundImages", "_gradients"});
}

// Overwrites the colours in place and skips empty entries. Nothing here puts the earlier colours
// back, so they last until the next Setup.
void CompetitionEventGenericModalPaletteApplier::Setup(const EventGenericModalPaletteSettings& settings) {
    for (Text* title : _titleTexts)
        if (title) title->color = settings.TitleColor;
    for (Image* outline : _frameOutlineImages)
        if (outline) outline->color = settings.FrameOutlineColor;
    for (Image* background : _frameBackgroundImages)
        if (background) background->color = settings.FrameBackgroundBaseColor;
    for (GradientEffect* gradient : _gradients)
        if (gradient) gradient->gradient = settings.FrameBackgroundGradient;
}

// The event's picture

void CompetitionEventView::Describe(TypeBuilder<CompetitionEventView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_background, _compositionSlots);
}

// Has to run before Refresh, which takes its sprites from the manager linked here.
void CompetitionEventView::Init(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
    for (GameEventReplaceableGo* slot : _compositionSlots)
        if (slot) slot->Init(_resourceManager);
}

void CompetitionEventView::Refresh(const CompetitionEventViewModel& viewModel) {
    // If the event has no such sprite, the background keeps the picture it already shows.
    if (_background)
        if (auto sprite = _resourceManager->GetSprite(viewModel.GameEventUid, "mainbackground"))
            _background->sprite = sprite;
    // A qualification has no league to show yet, so its composition gets the Stone look whatever
    // league the model holds.
    const League look = viewModel.ViewMode == CompetitionEventViewMode::League ? viewModel.League : League::Stone;
    for (GameEventReplaceableGo* slot : _compositionSlots) {
        if (!slot) continue;
        slot->Refresh(viewModel.GameEventUid, "animated_composition");
        // The look is captured by value, so the callback does not depend on this function's
        // locals. A composition without an applier stays as it is.
        slot->InvokeOnGo([look](Node& composition) {
            if (auto* applier = composition.GetInChildren<ILeagueViewApplier>()) applier->Apply(look);
        });
    }
}

// The view

void CompetitionEventGenericViewPresenter::Describe(TypeBuilder<CompetitionEventGenericViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_backgroundButton, _goButton, _collectButton, _rewardInfoButtons, _leagueRewardButtons,
                _qualificationBar, _leagueBar, _leagueForecastBar, _leagueIcons, _nameText, _descriptionText, _longText,
                _targetScoreText, _goalText, _leagueNameText, _leagueNameShadowText, _qualificationCounter,
                _leagueCounter, _countdown, _barFillAnimator, _eventView, _arrows, _qualificationHolders,
                _leagueHolders, _paletteApplier, _firstPlaceRewardImage, _eventIcon, _firstPlaceRewardTitle,
                _scoreIcons, _barAnimationSpeed, _barEase, OnShowAnimationFinished);
    // These five may be absent from a layout, which is why the code tests each of them before use.
    type.Optional(
        {"_backgroundButton", "_leagueForecastBar", "_barFillAnimator", "_paletteApplier", "_leagueNameShadowText"});
    // The name has to match the string that Refresh and OnAnimationComplete pass to SetTrigger.
    type.NeedsTriggers("_barFillAnimator", {"JustFilled"});
    type.NeedsSounds({"GenericButtonTap", "GameEventProgressBar", "Placeables_ConstructionCompleted"});
    type.NeedsTexts({WellDoneBuddyLoc, YouAreQualifiedDescLoc, YouAreQualifiedLoc,
                     CompetitionEventViewModel::YourCurrentLeagueLocKey,
                     CompetitionEventViewModel::YourGoalBeforeFireLocKey,
                     CompetitionEventViewModel::YourGoalInFireLocKey});
}

void CompetitionEventGenericViewPresenter::OnContextInitialized(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
    _eventView->Init(context);
    // Kept before the first Refresh can swap in an event's own sprites; OnHide puts this set back.
    _defaultBodySprites = _longText->sprites;
    ReplaceOnClick(_goButton, this, [this] { Raise(OkayButtonPressedEvent); });
    ReplaceOnClick(_collectButton, this, [this] { Raise(CollectButtonPressedEvent); });
    ReplaceOnClick(_rewardInfoButtons, this, [this] { Raise(RewardButtonPressedEvent); });
    ReplaceOnClick(_leagueRewardButtons, this, [this] { Raise(LeagueRewardButtonPressedEvent); });
    // The background skips the signals and the tap sound in Raise and takes the same way out as
    // the close button.
    if (_backgroundButton) ReplaceOnClick(_backgroundButton, this, [this] { HideFromCloseButton(); });
}

// The sound comes before the handlers, since a handler may hide this view during the call.
void CompetitionEventGenericViewPresenter::Raise(Signal<>& signal) {
    AudioProxy::PlaySound("GenericButtonTap");
    signal();
}

// Gives null when no model is set or the event lacks the sprite. Callers then leave the present
// picture alone.
std::shared_ptr<const Sprite> CompetitionEventGenericViewPresenter::EventSprite(const std::string& name) const {
    return _viewModel ? _resourceManager->GetSprite(_viewModel->GameEventUid, name) : nullptr;
}

// Without a model this is false, so ModeBar and ModeCounter fall back to the league's widgets.
bool CompetitionEventGenericViewPresenter::IsQualification() const {
    return _viewModel && _viewModel->ViewMode == CompetitionEventViewMode::Qualification;
}

ProgressBar* CompetitionEventGenericViewPresenter::ModeBar() const {
    return IsQualification() ? _qualificationBar.Get() : _leagueBar.Get();
}

AnimatableNumberText* CompetitionEventGenericViewPresenter::ModeCounter() const {
    return IsQualification() ? _qualificationCounter.Get() : _leagueCounter.Get();
}

void CompetitionEventGenericViewPresenter::SetListedButtonsInteractable(bool interactable) {
    std::vector<Button*> listed;
    for (Button* button : _rewardInfoButtons) listed.push_back(button);
    for (Button* button : _leagueRewardButtons) listed.push_back(button);
    listed.insert(listed.end(), {_goButton.Get(), _collectButton.Get(), CloseButton.Get(), _backgroundButton.Get()});
    for (Button* button : listed) {
        if (!button) break;
        button->SetInteractable(interactable);
    }
}

// Draws the state before any animation. It can run again on a view that is already filled, so it
// sets both layouts' visibility each time.
void CompetitionEventGenericViewPresenter::Refresh(const CompetitionEventViewModel& viewModel) {
    // Stored first because EventSprite, ModeBar and ModeCounter below all read this copy, not the
    // parameter.
    _viewModel = viewModel;
    // Back to the plain state; SwitchToCollect further down swaps the two buttons if the bar is
    // already full.
    SetShown(_goButton, true);
    SetShown(_collectButton, false);
    const std::string& uid = viewModel.GameEventUid;
    const bool qualification = viewModel.ViewMode == CompetitionEventViewMode::Qualification;

    // A title colour with zero alpha is taken to mean that the event has no palette, and the
    // present colours stay.
    if (_paletteApplier)
        if (const auto settings = _resourceManager->GetSettings(uid);
            settings && settings->EventGenericModalPaletteSettings.TitleColor.a > 0)
            _paletteApplier->Setup(settings->EventGenericModalPaletteSettings);

    if (_resourceManager)
        if (const auto inline_ = _resourceManager->GetGenericAsset<TextSpriteAsset>(uid, "sprite_asset"))
            _longText->sprites = inline_->sprites;

    if (auto prize = EventSprite("place1_reward")) _firstPlaceRewardImage->sprite = prize;
    // The key uses the event's uid in capitals: "spring" gives
    // GAMEEVENT_SPRING_PLACE1_REWARD_TITLE.
    _firstPlaceRewardTitle->SetTextId(fmt::format("GAMEEVENT_{}_PLACE{}_REWARD_TITLE", ToUpper(uid), 1));
    if (auto icon = EventSprite("icon")) _eventIcon->sprite = icon;
    if (const auto scoreIcon = EventSprite("score_icon_outline"))
        for (Image* image : _scoreIcons)
            if (image) image->sprite = scoreIcon;

    // What fills the body's placeholder: the target score in a qualification, the translated
    // league name otherwise.
    Data bodyArgument;
    if (qualification) {
        _targetScoreText->SetText(std::to_string(viewModel.QualificationTarget));
        _goalText->GetNode().SetActive(false);
        bodyArgument = viewModel.QualificationTarget;
    } else {
        const std::string leagueName = Localization->getLocalizedText(viewModel.LeagueNameLoc);
        _leagueNameText->SetText(leagueName);
        if (_leagueNameShadowText) _leagueNameShadowText->SetText(leagueName);
        const int league = ToUnderlying(viewModel.League);
        // Bounded by the list as well as by the league count, so a layout with fewer icons is not
        // read past its end.
        for (int index = 0; index < LeagueCount && index < static_cast<int>(_leagueIcons.size()); ++index) {
            Image* icon = _leagueIcons[index];
            if (!icon) continue;
            if (auto sprite = EventSprite(LeagueExtensions::ToSpriteName(static_cast<League>(index))))
                icon->sprite = sprite;
            icon->color.a = index > league ? AboveLeagueAlpha : 1;
        }
        // One arrow for each step already climbed: league number 2 shows arrows 0 and 1.
        for (int index = 0; index < static_cast<int>(_arrows.size()); ++index)
            if (Node* arrow = _arrows[index]) arrow->SetActive(index < league);
        _goalText->SetText(viewModel.BottomDescriptionText);
        _goalText->GetNode().SetActive(true);
        bodyArgument = leagueName;
    }
    for (Node* holder : _qualificationHolders)
        if (holder) holder->SetActive(qualification);
    for (Node* holder : _leagueHolders)
        if (holder) holder->SetActive(!qualification);

    _nameText->SetText(viewModel.NameText);
    _descriptionText->SetText(viewModel.DescriptionText);
    _longText->SetText(FormatBody(viewModel.LongText, bodyArgument));

    // Both counters are hidden before the mode's own is shown, so one left over from another mode
    // cannot stay visible.
    _qualificationCounter->GetNode().SetActive(false);
    _leagueCounter->GetNode().SetActive(false);
    ModeCounter()->GetNode().SetActive(true);
    ModeCounter()->SetScoreInstant(viewModel.CurScoreToSet);
    ModeBar()->SetProgress(viewModel.ProgressToSet);
    if (!qualification && _leagueForecastBar) _leagueForecastBar->SetProgress(viewModel.ForecastProgressToSet);
    // A bar that is full from the start has no fill to wait for, so the collect state is set here.
    // This must follow the texts above, because SwitchToCollect overwrites them.
    if (viewModel.ProgressToSet >= 1 && qualification) {
        if (_barFillAnimator) _barFillAnimator->SetTrigger("JustFilled");
        SwitchToCollect();
    }

    _countdown->Init(*Localization, this, viewModel.TimeLeftGetter);
    _eventView->Refresh(viewModel);

    // A qualification gain is about to be played. The go button stays hidden until
    // OnAnimationComplete decides between go and collect.
    if (viewModel.ProgressDeltaToAnimate > 0 && qualification) {
        SetListedButtonsInteractable(false);
        SetShown(_goButton, false);
        // The close button is in the list just switched off; it is given back so the player can
        // leave during the opening animation.
        if (CloseButton) CloseButton->SetInteractable(true);
    }
}

// Replaces three texts that Refresh wrote and swaps go for collect. Outside a qualification it
// does nothing.
void CompetitionEventGenericViewPresenter::SwitchToCollect() {
    if (!IsQualification()) return;
    _nameText->SetText(Localization->getLocalizedText(WellDoneBuddyLoc));
    _descriptionText->SetText(Localization->getLocalizedText(YouAreQualifiedDescLoc));
    _longText->SetText(Localization->getLocalizedText(YouAreQualifiedLoc));
    SetShown(_goButton, false);
    SetShown(_collectButton, true);
}

// Unlocks the buttons first, so a pop-up with nothing to animate ends up usable. Each fill that
// starts below locks them again.
void CompetitionEventGenericViewPresenter::OnShowAnimationFinished() {
    SetListedButtonsInteractable(true);
    if (!_viewModel) return;
    const CompetitionEventViewModel& model = *_viewModel;
    if (model.ProgressDeltaToAnimate > 0) {
        SetListedButtonsInteractable(false);
        // Speed is in bar widths per second, so it must be above zero: a delta of 0.2 at speed 0.5
        // takes 0.4 seconds.
        const float duration = model.ProgressDeltaToAnimate / _barAnimationSpeed;
        ModeBar()->AnimateProgressTo(model.ProgressToSet + model.ProgressDeltaToAnimate, duration, _barEase,
                                     Bind(this, &CompetitionEventGenericViewPresenter::OnAnimationComplete));
        // Shares the bar's duration so that number and bar finish together.
        ModeCounter()->SetScoreAnimated(model.CurScoreToSet, model.TargetScoreToAnimate, duration);
        AudioProxy::PlaySound("GameEventProgressBar");
    }
    // Applies to the league layout alone. The bar is set to its start again so that the fill
    // begins from the model's value.
    if (model.ForecastProgressDeltaToAnimate > 0 && !IsQualification() && _leagueForecastBar) {
        SetListedButtonsInteractable(false);
        _leagueForecastBar->SetProgress(model.ForecastProgressToSet);
        _leagueForecastBar->AnimateProgressTo(model.ForecastProgressToSet + model.ForecastProgressDeltaToAnimate,
                                              model.ForecastProgressDeltaToAnimate / _barAnimationSpeed, _barEase,
                                              Bind(this, &CompetitionEventGenericViewPresenter::OnAnimationComplete));
    }
}

// Ends the fills of the mode's bar and of the forecast. The go button is shown first and
// SwitchToCollect hides it again if a qualification is full; a fill of 0.7 leaves it visible. A
// full forecast does not lead to collect.
void CompetitionEventGenericViewPresenter::OnAnimationComplete(float fill) {
    SetListedButtonsInteractable(true);
    SetShown(_goButton, true);
    if (fill >= 1 && IsQualification()) {
        if (_barFillAnimator) _barFillAnimator->SetTrigger("JustFilled");
        SwitchToCollect();
    }
}

// Cleans up the widgets of both layouts, so it need not know which mode was shown.
void CompetitionEventGenericViewPresenter::OnHide() {
    _countdown->Uninit();
    // Otherwise the next event without a sprite asset would show this event's inline pictures in
    // its text.
    _longText->sprites = _defaultBodySprites;
    _qualificationBar->Clean();
    _leagueBar->Clean();
    if (_leagueForecastBar) _leagueForecastBar->Clean();
    _qualificationCounter->KillIfNeeded();
    _leagueCounter->KillIfNeeded();
    // From here on EventSprite returns null, and a late OnShowAnimationFinished stops before it
    // touches a bar.
    _viewModel.reset();
}

// The controller

void CompetitionEventGenericModalController::OnInitializeByContext(IContext& context) {
    // Setup translates its texts through the localization injected here, so this has to run before
    // it.
    context.Inject(_playerManager, _localization, _gameEventManager);
}

// Can be null, so the handlers test the result before using it.
CompetitionGameEvent* CompetitionEventGenericModalController::Event() const { return EventAs<CompetitionGameEvent>(); }

// An event of another type clears the earlier model, uid and callback, so OnShow cannot draw the
// previous event. The callback passed in is then not kept.
void CompetitionEventGenericModalController::Setup(CompetitionEventOpeningMode mode, GameEventBase& gameEvent,
                                                   CloseCallback closeCallback) {
    auto* competition = dynamic_cast<CompetitionGameEvent*>(&gameEvent);
    if (!competition) {
        BDebug::LogError(LogCat::General, "Game event {} is no competition", gameEvent.Uid());
        _viewModel.reset();
        _eventUid.clear();
        _closeCallback = nullptr;
        return;
    }
    // Built before the other fields are touched: if an unknown mode throws, the controller still
    // holds its former state as a whole.
    _viewModel = CompetitionEventViewModel::CreateViewModel(mode, *competition, *_localization);
    _mode = mode;
    _eventUid = gameEvent.Uid();
    _closeCallback = std::move(closeCallback);
}

void CompetitionEventGenericModalController::PlayOpenningSound() {
    AudioProxy::PlaySound("Placeables_ConstructionCompleted");
}

void CompetitionEventGenericModalController::OnShow() {
    if (_viewModel) View->Refresh(*_viewModel);
    _isShown = true;
    // Reset at each showing, because OnPostHide passes it to the close callback and a value from
    // last time would be reported again.
    _go = false;
    if (_playerManager->HasPlayer()) _playerManager->Player().MarkAsVisited(ModalsType::CompetitionEventGeneric);
    // Removing the handlers first keeps a second OnShow without an OnHide from handling one tap
    // twice.
    Unsubscribe();
    View->OkayButtonPressedEvent.Add(this, &CompetitionEventGenericModalController::OkayButtonHandler);
    View->CollectButtonPressedEvent.Add(this, &CompetitionEventGenericModalController::CollectButtonHandler);
    View->RewardButtonPressedEvent.Add(this, &CompetitionEventGenericModalController::RewardButtonHandler);
    View->LeagueRewardButtonPressedEvent.Add(this, &CompetitionEventGenericModalController::LeagueRewardButtonHandler);
}

// There may be no view yet, in which case there is nothing to remove.
void CompetitionEventGenericModalController::Unsubscribe() {
    if (!View) return;
    View->OkayButtonPressedEvent.Remove(this, &CompetitionEventGenericModalController::OkayButtonHandler);
    View->CollectButtonPressedEvent.Remove(this, &CompetitionEventGenericModalController::CollectButtonHandler);
    View->RewardButtonPressedEvent.Remove(this, &CompetitionEventGenericModalController::RewardButtonHandler);
    View->LeagueRewardButtonPressedEvent.Remove(this,
                                                &CompetitionEventGenericModalController::LeagueRewardButtonHandler);
}

void CompetitionEventGenericModalController::OnHide() {
    // Cleared so that ShowViewAgain, called later by a pop-up above, leaves this view alone.
    _isShown = false;
    Unsubscribe();
}

void CompetitionEventGenericModalController::OkayButtonHandler() { GoOn(); }

// Qualifies first and claims afterwards. The pop-up is hidden even if the event is gone, so the
// tap is not left without an answer.
void CompetitionEventGenericModalController::CollectButtonHandler() {
    if (CompetitionGameEvent* competition = Event()) {
        competition->TryQualify();
        _gameEventManager->ClaimRewardsFor(*competition);
    }
    HideModal();
}

void CompetitionEventGenericModalController::ShowViewAgain() {
    // Closing all pop-ups at once closes this one before the pop-up over it, whose goodbye calls here.
    if (!View || !_isShown) return;
    // Draws the snapshot made in Setup, so scores gained since then do not appear here.
    if (_viewModel) View->Refresh(*_viewModel);
    View->SetGoActive(true);
}

void CompetitionEventGenericModalController::RewardButtonHandler() {
    CompetitionGameEvent* competition = Event();
    const auto info =
        ModalsBuilder->CreateModalView<CompetitionEventInfoModalController>(ModalsType::CompetitionEventInfo);
    if (!competition || !info) return;
    // Hidden only after both checks, because it is ShowViewAgain, passed to the info pop-up below,
    // that brings this view back.
    View->SetGoActive(false);
    info->Setup(*competition, CompetitionInfoType::Main,
                Bind(this, &CompetitionEventGenericModalController::ShowViewAgain));
    info->ShowModal(ShowMode::Immediate);
}

void CompetitionEventGenericModalController::LeagueRewardButtonHandler() {
    const auto rewards =
        ModalsBuilder->CreateModalView<CompetitionEventLeagueRewardsModalController>(ModalsType::LeagueRewards);
    // The uid is empty when Setup refused the event. Leaving here keeps the view visible.
    if (_eventUid.empty() || !rewards) return;
    View->SetGoActive(false);
    rewards->Setup(_eventUid, Bind(this, &CompetitionEventGenericModalController::ShowViewAgain));
    rewards->ShowModal(ShowMode::Immediate);
}

// The close callback runs before the event is marked, so it still sees the event as it was while
// the pop-up was open. Only an Intro opening marks the intro as done.
void CompetitionEventGenericModalController::OnPostHide() {
    CallCloseCallback(_go);
    if (CompetitionGameEvent* competition = Event()) {
        competition->MarkClean();
        if (_mode == CompetitionEventOpeningMode::Intro) competition->MarkIntroDone();
    }
}

}  // namespace QFN
