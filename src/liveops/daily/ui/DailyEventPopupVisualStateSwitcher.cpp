/*
 * Drives the daily tour pop-up. The switcher subscribes to its view model, copies the tour's
 * levels and letters into lists, and signals the view parts found beneath it to redraw from them.
 * A refresh broadcasts the old level states first, then advances the record and broadcasts again,
 * so a part can show the change. Most parts subscribe for their whole life, because a part may
 * switch off its own node and must still hear the update that turns it back on. The info panel and
 * the rewards row are called directly, once the level states have settled.
 */
#include "liveops/daily/ui/DailyEventPopupVisualStateSwitcher.h"

#include "account/level/ILocation.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Random.h"
#include "base/Strings.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/daily/DailyEventManager.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/StringTimeFormat.h"

namespace QFN {
namespace {

/// 100-nanosecond ticks since the start of the year 1.
constexpr int64_t TicksAtUnixEpoch = 621'355'968'000'000'000;

// The factor 10,000 turns a count in milliseconds into 100-nanosecond ticks. The cast keeps only
// the low 32 bits, which is enough for a seed: start times one millisecond apart give seeds 10,000
// apart, modulo 2^32.
std::uint32_t LowTicks(DateTime time) {
    return static_cast<std::uint32_t>(time.time_since_epoch().count() * 10'000 + TicksAtUnixEpoch);
}

// Replaces the first occurrence only; a text without the placeholder comes back unchanged.
std::string Replaced(std::string text, std::string_view placeholder, std::string_view value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

void DailyEventRandomSystem::Reset(std::uint32_t seed) {
    // A non-zero Seed already stored wins over the argument, so a later tour doesn't change it. An
    // argument of 0 asks for a random seed instead.
    if (Seed == 0) Seed = seed != 0 ? seed : static_cast<std::uint32_t>(Random::Range(0, 999'999'999));
    // The generator is rebuilt even when the seed is kept, so each call restarts the same
    // sequence. If the random pick was itself 0, the generator gets 1 while Seed stays 0, and the
    // next call chooses again.
    _random = Match3::RandomSystem(Seed == 0 ? 1 : Seed);
}

int DailyEventRandomSystem::Next(int to) { return _random.Next(to); }

void DailyEventPopupVisualStateSwitcher::Describe(TypeBuilder<DailyEventPopupVisualStateSwitcher>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(NameText, _levelsCountLeftText, _levelsCountLeftLocKey, _speechBubbleInfoTextLocKey,
                _speechBubbleLoseMessageLocKey, _completeAnimTrigger, _animator, _infoPanelAutoOpenDelay, _infoPanel,
                _infoPanelText, _rewardsPanel, _textGoButton, ToggleNextTourEnabled, CallToAction);
    type.Optional({"NameText", "_levelsCountLeftText", "_animator", "_infoPanel", "_infoPanelText", "_rewardsPanel",
                   "_textGoButton"});
}

void DailyEventPopupVisualStateSwitcher::InitWithContextInternal(IContext& context) {
    _iconsLoader = context.Link<CurrencyIconsLoader>();
    _localizationManager = context.Link<ILocalizationManager>();
    // The timers have no other source for their localization here, and their Update does nothing
    // until it is set.
    for (auto* timer : GetNode().GetAllInChildren<DailyEventTimerSetter>(true))
        timer->SetLocalization(_localizationManager);
    _dailyEventManager = context.Link<DailyEventManager>();
    _locationManager = context.Link<ILocationProgress>();
    _dailyEventManager->SetDailyEventPopupVisualStateSwitcherReference(this);
}

void DailyEventPopupVisualStateSwitcher::OnStart() {
    // An animator assigned in the template takes precedence over the one on this node.
    if (!_animator) _animator = GetNode().Get<Animator>();
}

void DailyEventPopupVisualStateSwitcher::OnDisable() {
    // Ends the subscription but keeps the model pointer. Updates arrive again only after another
    // InitDailyEventView.
    if (_model) _model->OnDailyEventUpdatedEvent.RemoveAll(this);
}

void DailyEventPopupVisualStateSwitcher::InitDailyEventView(DailyEventPopupViewModel& model) {
    LazyInit();
    _model = &model;
    // Removing before adding keeps a single subscription when the same model is initialised twice;
    // otherwise one update would refresh the view twice.
    _model->OnDailyEventUpdatedEvent.Remove(this, &DailyEventPopupVisualStateSwitcher::OnDailyEventUpdated);
    _model->OnDailyEventUpdatedEvent.Add(this, &DailyEventPopupVisualStateSwitcher::OnDailyEventUpdated);
    // Remembered now because the state may have moved on from BrandNew by the time UpdateInfoPanel
    // decides whether to introduce the tour.
    _wasBrandNewOnInit = model.DailyEvent && model.DailyEvent->Record().State() == DailyEventRecordState::BrandNew;
}

void DailyEventPopupVisualStateSwitcher::OnDailyEventUpdated() {
    IDailyEvent* tour = DailyEvent();
    const std::uint64_t serial = tour ? tour->Serial() : 0;
    // A new tour, or none, rebuilds the lists. The invalid last state differs from any real one,
    // so RefreshView announces the new tour's state even if it equals the old tour's.
    if (tour != _lastDailyEvent || serial != _lastDailyEventSerial) {
        _lastDailyEventState = INVALID_STATE;
        _lastDailyEvent = tour;
        _lastDailyEventSerial = serial;
        InitLevelViewStates();
    }
    // Must come before RefreshView: parts that draw random numbers while refreshing then get the
    // same sequence at each update, and the picture stays the same.
    if (tour) DailyEventRandomSystem::Reset(LowTicks(tour->Interval().StartDateTime));
    RefreshView();
}

void DailyEventPopupVisualStateSwitcher::InitLevelViewStates() {
    LevelList.clear();
    CharacterList.clear();
    IDailyEvent* tour = DailyEvent();
    if (!tour) return;
    const auto& record = tour->Record();
    if (NameText) NameText->SetText(record.LocalizedName());
    // The list keeps the record's order, which SetLevelStates relies on when it matches levels by
    // index.
    for (const auto& level : record.LevelProgress)
        LevelList.push_back({level.LevelHashCode(), level.Char(), level.State()});
    for (const char16_t character : DailyEventRecord::ToUtf16(tour->Word())) {
        const char16_t lower = DailyEventRecord::ToLower(character);
        // Letters are compared in lower case, but the word's own case is kept for display.
        const auto found = std::ranges::find_if(LevelList, [lower](const LevelProgressData& level) {
            return DailyEventRecord::ToLower(level.Character) == lower;
        });
        const bool isPuzzle = found != LevelList.end();
        // A letter without a level is complete from the start. In "Paris" with levels for P and R
        // only, the a, i and s show at once, while P and R wait for their levels to be won.
        CharacterList.push_back({!isPuzzle || IsWon(found->Status), character, isPuzzle});
    }
}

void DailyEventPopupVisualStateSwitcher::SetLevelStates() {
    if (!DailyEvent()) return;
    const auto& levels = DailyEvent()->Record().LevelProgress;
    // Copies the states alone, by index, and stops at the shorter list, so a record whose level
    // count has changed can't lead past the end.
    for (size_t i = 0; i < LevelList.size() && i < levels.size(); ++i) LevelList[i].Status = levels[i].State();
}

// Moves the record one step on from what was just drawn and brings the letters into line.
// RefreshView repeats for as long as this returns true, so each change made here has to lead to a
// state that needs no further change.
bool DailyEventPopupVisualStateSwitcher::UpdateWordCharsAndLevelStatus() {
    IDailyEvent* tour = DailyEvent();
    if (!tour) return false;
    auto& record = tour->Record();
    // Gathered before the loop below advances the levels, so the letters in this pass follow the
    // states just drawn. A letter shared by two levels stays hidden until both are won.
    std::u16string hidden;
    for (const auto& level : record.LevelProgress)
        if (!level.IsWon()) hidden.push_back(DailyEventRecord::ToLower(level.Char()));
    bool changed = false;
    for (auto& level : record.LevelProgress) {
        std::optional<DailyEventLevelState> next;
        // Locked and reset levels become Current, all of them in one pass, and a freshly unlocked
        // level becomes Collected. Neither Current nor Collected has a successor here, which lets
        // the repeated refreshes come to an end.
        switch (level.State()) {
            case DailyEventLevelState::Locked:
            case DailyEventLevelState::ResetFromCollected: next = DailyEventLevelState::Current; break;
            case DailyEventLevelState::CurrentUnlocked: next = DailyEventLevelState::Collected; break;
            default: break;
        }
        if (!next) continue;
        record.UpdateProgressState(level, *next);
        changed = true;
    }
    const std::u16string word = DailyEventRecord::ToUtf16(tour->Word());
    for (size_t i = 0; i < word.size() && i < CharacterList.size(); ++i) {
        const bool complete = hidden.find(DailyEventRecord::ToLower(word[i])) == std::u16string::npos;
        if (CharacterList[i].IsComplete == complete) continue;
        CharacterList[i].IsComplete = complete;
        changed = true;
    }
    return changed;
}

void DailyEventPopupVisualStateSwitcher::RefreshView() {
    // The lists must match the record before the signal, since the parts read them while they
    // redraw.
    SetLevelStates();
    OnDailyEventStateUpdated();
    // With a level at CurrentUnlocked, the first pass broadcasts that state, the update makes it
    // Collected, and the nested call broadcasts Collected. The nested call also does the rest of
    // the work, hence the return: the steps below run once, on the settled state.
    if (UpdateWordCharsAndLevelStatus()) {
        RefreshView();
        return;
    }
    IDailyEvent* tour = DailyEvent();
    if (!tour) return;
    const auto state = tour->Record().State();
    if (state != _lastDailyEventState) {
        _lastDailyEventState = state;
        OnDailyEventStateChangedEvent(state);
        // Leaving POIVisited rearms the animation, so it plays once for each entry into that state
        // and not on every refresh while the tour stays there.
        if (state != DailyEventRecordState::POIVisited) {
            _isCompleteAnimPlayed = false;
        } else if (_animator && !_isCompleteAnimPlayed) {
            _animator->SetTrigger(_completeAnimTrigger);
            _isCompleteAnimPlayed = true;
        }
    }
    UpdateInfoPanel();
    if (_rewardsPanel) _rewardsPanel->Init(_iconsLoader, &tour->Record().EventConfig().Reward);
    UpdateTexts();
}

void DailyEventPopupVisualStateSwitcher::UpdateInfoPanel() {
    if (!_infoPanel || !_infoPanel->IsActiveAndEnabled()) return;
    // An empty key leaves the panel's present text alone.
    const auto setText = [this](const std::string& id) {
        if (_infoPanelText && !id.empty()) _infoPanelText->SetTextId(id);
    };
    // The model is set here, because RefreshView returns early without a tour and a tour comes
    // only from the model. A lost streak takes precedence and leaves the brand-new flag untouched,
    // so the introduction can still follow on a later refresh.
    if (_model->IsLostCurrentStreak) {
        setText(_speechBubbleLoseMessageLocKey);
        _infoPanel->Show(_infoPanelAutoOpenDelay);
    } else if (_wasBrandNewOnInit && _model->AllowInfoPanel) {
        setText(_speechBubbleInfoTextLocKey);
        _infoPanel->Show(_infoPanelAutoOpenDelay);
        // Clearing the flag keeps later refreshes from opening the introduction again.
        _wasBrandNewOnInit = false;
    } else {
        // Only the text is set, so that a player who opens the panel with its button finds the
        // usual message.
        setText(_speechBubbleInfoTextLocKey);
    }
}

void DailyEventPopupVisualStateSwitcher::UpdateTexts() {
    if (!DailyEvent()) return;
    if (_levelsCountLeftText) {
        // Never shows less than 1, even when no unfinished level is left.
        const int left = std::max(DailyEvent()->Record().UnfinishedLevelsCount(), 1);
        _levelsCountLeftText->SetText(
            Replaced(_localizationManager->getLocalizedText(_levelsCountLeftLocKey), "{0}", std::to_string(left)));
    }
    if (!_textGoButton) return;
    if (_dailyEventManager->IsDailyTourAvailableForVisitFromCurrentLocation()) {
        _textGoButton->SetText(_localizationManager->getLocalizedText("DAILY_EVENT_POPUP_BUTTON_GO"));
        return;
    }
    // Without a location manager or a matching city, the placeholder is replaced by nothing.
    const auto city = _locationManager
                          ? _locationManager->GetLocationByUid(_dailyEventManager->GetNextDailyEventStartLocationUid())
                          : nullptr;
    // The caption may take two lines, but the city's name keeps to one: "Play in" over "New York".
    _textGoButton->SetText(Replaced(_localizationManager->getLocalizedText("MENU_DAILYEVENT_PLAY_IN"), "{0}",
                                    city ? ReplaceAll(city->LocalizedName(), " ", "\u00A0") : std::string()));
}

void DailyEventPopupVisualStateSwitcher::OnLevelSelected(int levelHash) {
    if (_model) _model->OnLevelClicked(levelHash);
}

void DailyEventPopupVisualStateSwitcher::CallToAction() {
    // The button type is worked out at the click, so it reflects the tour's state at that moment
    // and not at the last redraw.
    if (_model) _model->CallToActionButtonClicked(ButtonType());
}

void DailyEventPopupVisualStateSwitcher::ToggleNextTourEnabled(bool toggle) {
    _dailyEventManager->ShouldMoveToNextTour = toggle;
}

// Not the opposite of GetIsCurrentEventTimerActive: Completed counts as over here and yet keeps
// the running tour's countdown, while POIVisited belongs to neither.
bool DailyEventPopupVisualStateSwitcher::GetIsEventOver(DailyEventRecordState state) {
    return state == DailyEventRecordState::Completed || state == DailyEventRecordState::EventIsOverPlayerSuccess ||
           state == DailyEventRecordState::EventIsOverPlayerFail;
}

bool DailyEventPopupVisualStateSwitcher::GetIsCurrentEventTimerActive() const {
    if (!DailyEvent()) return false;
    const auto state = DailyEvent()->Record().State();
    return state == DailyEventRecordState::BrandNew || state == DailyEventRecordState::InProgress ||
           state == DailyEventRecordState::Completed;
}

// Follows the button type rather than the record's state, so it agrees with
// CTAButtonsActiveSetter, which hides the main button for the same two types.
bool DailyEventPopupVisualStateSwitcher::GetIsNextEventStartTimerActive() const {
    const auto button = ButtonType();
    return button == DailyEventButtonType::NoButton || button == DailyEventButtonType::KnowMoreSmall;
}

bool DailyEventPopupVisualStateSwitcher::IsCurrentEventHasPendingRevealLevelState() const {
    return DailyEvent() && DailyEvent()->Record().HasCurrentUnlockedLevel();
}

// The parts of the view

void DailyEventStateView::Describe(TypeBuilder<DailyEventStateView>& type) { type.Extends<Component>(); }

// Subscribed from wake to destruction, not from enable to disable. DailyEventTimerSetter
// deactivates its own node and could never return if that ended the subscription.
void DailyEventStateView::OnWake() {
    _context = GetNode().GetInParents<DailyEventPopupVisualStateSwitcher>();
    if (_context) _context->OnDailyEventStateUpdated.Add(this, &DailyEventStateView::RefreshView);
}

void DailyEventStateView::OnDestroy() {
    if (_context) _context->OnDailyEventStateUpdated.RemoveAll(this);
}

void DailyEventButtonState::Describe(TypeBuilder<DailyEventButtonState>& type) { QFN_MEMBERS(ButtonStatus, Object); }

void CTAButtonsActiveSetter::Describe(TypeBuilder<CTAButtonsActiveSetter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(ButtonStates, MainCTAButtonRoot);
    type.Optional({"MainCTAButtonRoot"});
}

void CTAButtonsActiveSetter::OnWake() {
    _context = GetNode().GetInParents<DailyEventPopupVisualStateSwitcher>();
    if (!MainCTAButtonRoot) return;
    if (auto* button = MainCTAButtonRoot->Get<Button>()) {
        button->onClick.Add(this, [this] {
            // A click on the main button withdraws any request to move to the next tour.
            if (_context) _context->ToggleNextTourEnabled(false);
        });
    }
}

void CTAButtonsActiveSetter::OnEnable() {
    if (!_context) return;
    _context->OnDailyEventStateUpdated.Add(this, &CTAButtonsActiveSetter::RefreshView);
    // This part listens only while enabled, so it redraws here to catch up on updates it missed.
    if (_context->DailyEvent()) RefreshView();
}

void CTAButtonsActiveSetter::OnDisable() {
    if (_context) _context->OnDailyEventStateUpdated.RemoveAll(this);
}

void CTAButtonsActiveSetter::RefreshView() {
    const auto button = _context ? _context->ButtonType() : DailyEventButtonType::NoButton;
    // Each entry is compared on its own: several objects may share one button type and appear
    // together, and a type without an entry shows none.
    for (const auto& state : ButtonStates)
        if (state.Object) state.Object->SetActive(state.ButtonStatus == button);
    if (MainCTAButtonRoot)
        MainCTAButtonRoot->SetActive(button != DailyEventButtonType::NoButton &&
                                     button != DailyEventButtonType::KnowMoreSmall);
}

void CTATextsActiveSetter::Describe(TypeBuilder<CTATextsActiveSetter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(PlayLevelsCTAState, KnowMoreState, CollectRewardCTAState, RewardCollectedCTAState,
                InProgressActiveState);
    type.Optional({"PlayLevelsCTAState", "KnowMoreState", "CollectRewardCTAState", "RewardCollectedCTAState",
                   "InProgressActiveState"});
}

void CTATextsActiveSetter::RefreshView() {
    if (!_context || !_context->DailyEvent()) return;
    using enum DailyEventRecordState;
    const auto state = _context->DailyEvent()->Record().State();
    const auto show = [](const Ref<Node>& node, bool active) {
        if (node) node->SetActive(active);
    };
    show(PlayLevelsCTAState, state == BrandNew || state == InProgress);
    show(KnowMoreState, state == Completed);
    show(CollectRewardCTAState, state == POIVisited);
    show(RewardCollectedCTAState, state == EventIsOverPlayerSuccess);
    // Relies on the enum's order: the states from BrandNew to POIVisited must stay contiguous.
    // This node appears alongside one of the captions above, not instead of it.
    show(InProgressActiveState, state >= BrandNew && state <= POIVisited);
}

void CallToActionButtonSetter::Describe(TypeBuilder<CallToActionButtonSetter>& type) { type.Extends<Component>(); }

void CallToActionButtonSetter::OnStart() {
    auto* button = GetNode().Get<Button>();
    if (!button) return;
    button->onClick.Add(this, [this] {
        // The switcher is looked up at each click, so the button needs no reference to it at
        // start.
        if (auto* switcher = GetNode().GetInParents<DailyEventPopupVisualStateSwitcher>()) switcher->CallToAction();
    });
}

void CallToActionButtonAnimatorSetter::Describe(TypeBuilder<CallToActionButtonAnimatorSetter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(_activationDelay);
    type.NeedsParameters("", {"Show"});
}

void CallToActionButtonAnimatorSetter::RefreshView() {
    if (!GetNode().IsActiveInTree() || !_context || !_context->DailyEvent()) return;
    auto* animator = GetNode().Get<Animator>();
    if (!animator) return;
    // Cancels a reveal still waiting from an earlier refresh; otherwise it could show the button
    // after a later state had hidden it. It also restarts the wait: with a delay of 4 seconds,
    // refreshes at 0 and 3 seconds bring the button in at 7.
    StopRoutines();
    switch (_context->ButtonType()) {
        case DailyEventButtonType::Collect:
        case DailyEventButtonType::KnowMoreSmall: animator->SetBool("Show", true); break;
        case DailyEventButtonType::KnowMore: StartRoutine(ShowAfter(_activationDelay)); break;
        default: animator->SetBool("Show", false); break;
    }
}

Routine CallToActionButtonAnimatorSetter::ShowAfter(float seconds) {
    co_await Seconds(seconds);
    // The animator is fetched again because it may have gone during the wait.
    if (auto* animator = GetNode().Get<Animator>()) animator->SetBool("Show", true);
}

void DailyEventTimerSetter::Describe(TypeBuilder<DailyEventTimerSetter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(TimerText, TimerType);
}

void DailyEventTimerSetter::Update() {
    if (!TimerText || !_localization) return;
    const IDailyEvent* tour = _context ? _context->DailyEvent() : nullptr;
    TimeSpan span{};
    if (tour)
        span = TimerType == DailyEventTimerType::CurrentEventEnding ? tour->RemainingTime()
                                                                    : tour->RemainingTimeUntilNextEvent();
    // A missing tour or a time already past shows as zero, never as a negative countdown.
    const std::string text = ToLocalizedTimeFormat(std::max(span, TimeSpan::zero()), *_localization);
    // Runs every frame, so the text is set only when its wording has changed.
    if (text != TimerText->GetText()) TimerText->SetText(text);
}

void DailyEventTimerSetter::RefreshView() {
    if (!_context) return;
    // May switch off this very node, which also stops Update. The base class's subscription stays
    // and brings it back.
    GetNode().SetActive(TimerType == DailyEventTimerType::CurrentEventEnding
                            ? _context->GetIsCurrentEventTimerActive()
                            : _context->GetIsNextEventStartTimerActive());
}

void NextEventTimerActiveSetter::Describe(TypeBuilder<NextEventTimerActiveSetter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(_timerStates, _dailyEventSuccessState, _dailyEventFailState);
    type.Optional({"_dailyEventSuccessState", "_dailyEventFailState"});
}

void NextEventTimerActiveSetter::RefreshView() {
    const IDailyEvent* tour = _context ? _context->DailyEvent() : nullptr;
    if (!tour) return;
    // A failed tour shows the wait for the next one whatever its button type is. Without a tour
    // the nodes keep their last state, because of the return above.
    const bool waits = _context->ButtonType() == DailyEventButtonType::KnowMoreSmall || tour->IsOverWithFail();
    for (const auto& node : _timerStates)
        if (node) node->SetActive(waits);
    if (_dailyEventSuccessState) _dailyEventSuccessState->SetActive(tour->IsOverWithSuccess());
    if (_dailyEventFailState) _dailyEventFailState->SetActive(tour->IsOverWithFail());
}

void GenericInfoPanel::Describe(TypeBuilder<GenericInfoPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_showHideAnimator, _invokeButton, Switch);
    type.Optional({"_invokeButton"});
    type.NeedsParameters("_showHideAnimator", {"Visible"});
}

void GenericInfoPanel::OnWake() {
    if (_invokeButton) ReplaceOnClick(_invokeButton.Get(), this, &GenericInfoPanel::Switch);
}

// Every touch that ends counts, also one on a pop-up, which the gestures leave to the interface where it asks so.
void GenericInfoPanel::LateUpdate() {
    // The release that clicks the panel's button also counts as a touch. Show sets _justShown,
    // OnTouchUp then ignores that release, and the flag is cleared only afterwards, so the next
    // release closes the panel. Clearing it first would close the panel in the frame it opened.
    if (System<Input>().WasPointerReleased()) OnTouchUp();
    _justShown = false;
}

void GenericInfoPanel::Show() {
    // Only a panel that was closed gets this protection; showing an open one again doesn't keep a
    // touch from closing it.
    if (!_shown) _justShown = true;
    _shown = true;
    if (_showHideAnimator) _showHideAnimator->SetBool("Visible", true);
}

void GenericInfoPanel::Hide() {
    _justShown = _shown = false;
    if (_showHideAnimator) _showHideAnimator->SetBool("Visible", false);
}

void GenericInfoPanel::Show(float delay) {
    // Each call starts its own wait and cancels none, which matters because UpdateInfoPanel may
    // call this on several refreshes.
    if (GetNode().IsActiveInTree()) StartRoutine(ShowAfter(delay));
}

Routine GenericInfoPanel::ShowAfter(float delay) {
    co_await Seconds(delay);
    // Skips a panel that is already open, so overlapping waits don't set _justShown again. If the
    // animator no longer has "Visible" set, the panel is shown anew even though _shown is true.
    if (!(_shown && _showHideAnimator && _showHideAnimator->GetBool("Visible"))) Show();
}

void GenericInfoPanel::OnTouchUp() {
    if (!GetNode().IsActiveInTree() || _justShown) return;
    _shown = false;
    if (_showHideAnimator) _showHideAnimator->SetBool("Visible", false);
}

void DailyEventRewardPreviewIcon::Describe(TypeBuilder<DailyEventRewardPreviewIcon>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _countText, _showCountForCurrencies, _plusObject);
    type.Optional({"_plusObject"});
}

void DailyEventRewardPreviewIcon::Setup(const std::shared_ptr<const Sprite>& sprite, std::string_view currencyUid,
                                        int count, bool enablePlusObject) {
    _icon->sprite = Asset<Sprite>(sprite);
    // Only the listed currencies reveal their amount, as "x3" for three; others show "?".
    const bool counted = std::ranges::find(_showCountForCurrencies, currencyUid) != _showCountForCurrencies.end();
    _countText->SetText(counted ? fmt::format("x{}", count) : "?");
    if (_plusObject) _plusObject->SetActive(enablePlusObject);
}

void DailyEventRewardsPanel::Describe(TypeBuilder<DailyEventRewardsPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_iconTemplate, _staticGiftIcon, _contentRoot, _spacing);
    type.Optional({"_staticGiftIcon"});
}

void DailyEventRewardsPanel::OnWake() {
    // The template serves only as a source for copies, so it stays hidden and Init activates each
    // copy.
    if (_iconTemplate) _iconTemplate->SetActive(false);
}

void DailyEventRewardsPanel::Init(CurrencyIconsLoader* iconsLoader, const RewardMap* reward) {
    // A missing reward map is logged and then treated as empty, which removes the icons left from
    // an earlier call.
    if (!reward) BDebug::LogError(LogCat::DailyEvent, "Reward is null!");
    const int count = reward ? static_cast<int>(reward->size()) : 0;
    // Existing icons are reused, and only the difference in number is destroyed or cloned. Going
    // from three rewards to two drops the last icon and sets up the other two again.
    while (std::ssize(_iconsInstances) > count) {
        if (_iconsInstances.back()) _iconsInstances.back()->GetNode().Destroy();
        _iconsInstances.pop_back();
    }
    while (std::ssize(_iconsInstances) < count) {
        Node& copy = _iconTemplate->GetNode().Clone(_contentRoot.Get());
        copy.SetActive(true);
        _iconsInstances.push_back(copy.Get<DailyEventRewardPreviewIcon>());
    }
    // Lays the icons out from left to right, starting after the gift. With a gift 10 wide, spacing
    // 2 and two icons 8 wide, the icons are placed at 16 and 26 and the row ends at 30.
    float x = _staticGiftIcon ? _staticGiftIcon->Size().x : 0;
    int i = 0;
    // The conditional yields a temporary map, a copy of the reward or an empty one, which lives
    // until the loop ends. The loops above have made the number of icons equal to its size, so the
    // index stays in range.
    for (const auto& [uid, amount] : reward ? *reward : RewardMap()) {
        auto& icon = *_iconsInstances[i];
        // The plus sign goes on every icon but the last, so it stands only between rewards.
        icon.Setup(iconsLoader ? iconsLoader->GetCurrencySprite(uid) : nullptr, uid, amount, i < count - 1);
        icon.SetActive(true);
        x += _spacing;
        icon.GetNode().SetX(x + icon.GetNode().Size().x / 2);
        x += icon.GetNode().Size().x;
        ++i;
    }
    // The root takes the row's full width, gift included, and keeps its height.
    _contentRoot->SetSize({x, _contentRoot->Size().y});
}

}  // namespace QFN
