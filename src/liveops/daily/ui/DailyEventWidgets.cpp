/*
 * Drives the parts of the daily tour that live outside its pop-up. The map widget copies the
 * manager's state into a view model, once when shown and then on a timer, and pushes that model to
 * its text, animator and listeners; taps travel back through the model's click signal to the
 * manager. The menu entry asks the same manager whether it is locked and which city to name. The
 * streak row lays out reusable numbered items, and the intro replayer compares the latest state it
 * was told with one remembered for the run. Init must link the services before the widget can be
 * shown.
 */
#include "liveops/daily/ui/DailyEventWidgets.h"

#include "account/level/ILocation.h"
#include "core/Util.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "liveops/daily/DailyEventManager.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/StringTimeFormat.h"

namespace QFN {
namespace {

// Replaces the first occurrence only and returns the text unchanged when the placeholder is
// absent: "Play in {0}" with "Paris" gives "Play in Paris".
std::string WithPlaceholder(std::string text, std::string_view placeholder, std::string_view value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

// The map's widget

void DailyEventWidgetVM::Describe(TypeBuilder<DailyEventWidgetVM>& type) {
    QFN_MEMBERS(Status, IsInPreview, IsVisible, OnButtonClick);
}

void DailyEventWidgetController::Describe(TypeBuilder<DailyEventWidgetController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_speechBubbleAnimator, _animator, _content, _button, _timerText, ShowSpeechBubble, HideSpeechBubble);
    // These three are tested before each use. _content is not among them because Show uses it
    // without a test.
    type.Optional({"_speechBubbleAnimator", "_animator", "_timerText"});
    // The trigger names repeat ANIMATOR_TRIGGER_SHOW and ANIMATOR_TRIGGER_HIDE, so a rename has to
    // be made in both places.
    type.NeedsTriggers("_speechBubbleAnimator", {"Show", "Hide"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
}

// Written so that it can run again on the same widget: earlier handlers are removed before they
// are added, which keeps one tap or one state change from being handled twice.
void DailyEventWidgetController::Init(IContext& context) {
    _tickSystem = context.Link<ITickSystem>();
    _dailyEventManager = context.Link<DailyEventManager>();
    _localizationManager = context.Link<ILocalizationManager>();
    if (!_viewModel) _viewModel = std::make_shared<DailyEventWidgetVM>();
    if (auto* holder = GetNode().Get<ContextHolder>(); holder && holder->Context() != _viewModel)
        holder->SetContext(_viewModel);
    // Show returns early for a widget already marked visible, so the flag is cleared for the call
    // at the end of Init to do its full work.
    _viewModel->IsVisible = false;
    _viewModel->OnClick.RemoveAll(this);
    _viewModel->OnClick.Add(this, &DailyEventWidgetController::OnWidgetClick);
    if (_dailyEventManager) {
        _dailyEventManager->OnDailyEventStateChangedEvent.RemoveAll(this);
        _dailyEventManager->OnDailyEventStateChangedEvent.Add(
            this, &DailyEventWidgetController::OnDailyEventStateChangedEventHandler);
    }
    // A tap takes the route of the view model: OnButtonClick raises OnClick, which OnWidgetClick
    // is subscribed to above. Anything else that invokes the model's OnButtonClick gets the same
    // behaviour.
    if (_button) ReplaceOnClick(_button.Get(), this, [this] { _viewModel->OnButtonClick(); });
    // OnEnable does nothing before initialization, so a node that was already active by now has to
    // be shown from here.
    if (GetNode().IsActiveInTree()) Show();
}

void DailyEventWidgetController::OnEnable() {
    if (Initialized()) Show();
}

void DailyEventWidgetController::OnDisable() { Hide(); }

// Does nothing when already visible. Below the preview level it hides the content and leaves
// IsVisible false, so a later call, such as the next OnEnable, tests the level again.
void DailyEventWidgetController::Show() {
    if (!_viewModel) return;
    if (_viewModel->IsVisible || !_dailyEventManager->HasReachedRequiredPreviewLevel()) {
        if (!_viewModel->IsVisible) _content->SetActive(false);
        return;
    }
    _content->SetActive(true);
    // Fills the model before ApplyViewModel below, so that the first text and status shown are
    // current instead of waiting for a tick.
    UpdateState();
    _viewModel->IsVisible = true;
    _tickSystem->Add(this);
    _viewModel->AnimatorTrigger = ANIMATOR_TRIGGER_SHOW;
    // Removing first leaves a single subscription. It has to be in place before TryToSuggestToPlay
    // at the end, or a suggestion raised during that call would not reach the bubble.
    _dailyEventManager->SuggestedToPlay.Remove(this, &DailyEventWidgetController::SuggestedToPlayHandler);
    _dailyEventManager->SuggestedToPlay.Add(this, &DailyEventWidgetController::SuggestedToPlayHandler);
    ApplyViewModel();
    // Back on a map clear of pop-ups, a tour in progress calls the player to its levels.
    _dailyEventManager->TryToSuggestToPlay();
}

// May be called repeatedly: the trigger and the tick removal are tied to IsVisible, while the
// unsubscription runs each time. The content node stays active here, and only the animator is told
// to hide it. The services are tested because they may be gone by the time the node is disabled.
void DailyEventWidgetController::Hide() {
    if (_viewModel && _viewModel->IsVisible) {
        _viewModel->AnimatorTrigger = ANIMATOR_TRIGGER_HIDE;
        if (_tickSystem) _tickSystem->Remove(this);
        _viewModel->IsVisible = false;
        ApplyViewModel();
    }
    if (_dailyEventManager) _dailyEventManager->SuggestedToPlay.RemoveAll(this);
}

// Refreshes when the countdown has run out, otherwise only takes off the elapsed time. With ticks
// of 0.5 s, a refresh sets 1, the next two ticks bring it to 0.5 and 0, and the one after
// refreshes again. The timer starts at 0, so the first tick refreshes at once.
void DailyEventWidgetController::Tick() {
    if (_timer > 0) {
        _timer -= Time::RealDelta();
        return;
    }
    _timer = TICK_DURATION;
    UpdateState();
    ApplyViewModel();
}

void DailyEventWidgetController::UpdateState() {
    if (!_viewModel) return;
    auto& model = *_viewModel;
    const IDailyEvent* tour = _dailyEventManager->CurrentDailyEvent();
    // Below the required level the status is None whatever tour exists, so preview takes
    // precedence over the tour's own state.
    model.IsInPreview = !_dailyEventManager->IsReachedRequiredLevel();
    model.Status = model.IsInPreview ? DailyEventRecordState::None
                   : tour            ? tour->Record().State()
                                     : DailyEventRecordState::BrandNew;
    // A tour whose days ran out counts down to the next one, as one that the player finished does.
    const bool over = model.Status == DailyEventRecordState::EventIsOverPlayerSuccess ||
                      model.Status == DailyEventRecordState::EventIsOverPlayerFail || (tour && tour->IsFinished());
    TimeSpan span = !tour ? TimeSpan{} : over ? tour->RemainingTimeUntilNextEvent() : tour->RemainingTime();
    if (!tour) {
        // No tour made yet: the schedule's window tells the time, to its end while it runs and to the next one
        // between two of them.
        const Interval window = _dailyEventManager->GetInterval();
        const DateTime now = _dailyEventManager->GetCurrentUtcDateTime();
        // Both ends of the window count as running. For a window from 10:00 to 18:00, 15:00 gives
        // 3 hours to its end; at 20:00 with the next start at 10:00 tomorrow the span is 14 hours.
        const bool running = now >= window.StartDateTime && now <= window.EndDateTime;
        span = (running ? window.EndDateTime : window.StartDateTimeForNextEvent) - now;
    }
    // A moment that has already passed gives a negative span, which is shown as zero until the
    // state moves on.
    model.RemainingTime = std::max(span, TimeSpan::zero());
}

void DailyEventWidgetController::ApplyViewModel() {
    auto& model = *_viewModel;
    if (_timerText) {
        // The text is compared first, so the label is only set when the formatted time differs
        // from what it shows.
        const std::string text = ToLocalizedTimeFormat(model.RemainingTime, *_localizationManager);
        if (text != _timerText->GetText()) _timerText->SetText(text);
    }
    // The exchange empties the trigger as it is handed over, so each Show or Hide fires once and
    // later refreshes do not replay it.
    if (_animator && !model.AnimatorTrigger.empty()) _animator->SetTrigger(std::exchange(model.AnimatorTrigger, {}));
    // Both notifications go out on every pass, including timer refreshes that changed nothing, so
    // listeners must tolerate repeats.
    model.Changed();
    model.Notify("Status");
}

// The tap is logged before any level test, so ignored taps are counted too. Below the preview
// level nothing follows, between the preview and the required level the player continues the level
// flow, and from the required level on the modal is asked for.
void DailyEventWidgetController::OnWidgetClick() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "daily_event", ""));
    if (!_dailyEventManager->HasReachedRequiredPreviewLevel()) return;
    if (_dailyEventManager->IsReachedRequiredLevel()) {
        _dailyEventManager->ShowDailyEventModal(false, {}, true, ShowMode::Delayed);
    } else {
        _dailyEventManager->ContinueLevelFlow();
    }
}

void DailyEventWidgetController::SuggestedToPlayHandler() {
    if (!IsAlive()) {
        BDebug::LogError(LogCat::DailyEvent,
                         "Missing unsubscribtion from: _dailyEventManager.OnDailyEventStateChangedEvent");
        return;
    }
    // One suggestion per showing: the subscription is dropped here and comes back the next time
    // Show runs in full.
    if (_dailyEventManager) _dailyEventManager->SuggestedToPlay.RemoveAll(this);
    ShowSpeechBubble();
}

void DailyEventWidgetController::ShowSpeechBubble() {
    if (_speechBubbleShown || !_speechBubbleAnimator) return;
    // Clears the opposite trigger first, so that a Hide still pending cannot close the bubble just
    // after it opens. HideSpeechBubble mirrors this, and the flag turns a repeated call of either
    // into a no-op.
    _speechBubbleAnimator->ResetTrigger(ANIMATOR_TRIGGER_HIDE);
    _speechBubbleAnimator->SetTrigger(ANIMATOR_TRIGGER_SHOW);
    _speechBubbleShown = true;
}

void DailyEventWidgetController::HideSpeechBubble() {
    if (!_speechBubbleShown || !_speechBubbleAnimator) return;
    _speechBubbleAnimator->ResetTrigger(ANIMATOR_TRIGGER_SHOW);
    _speechBubbleAnimator->SetTrigger(ANIMATOR_TRIGGER_HIDE);
    _speechBubbleShown = false;
}

// The manager and the tick system hold this widget as a listener, so it must leave them before it
// is gone. Either may already have been freed with the app context, hence the tests.
void DailyEventWidgetController::OnDestroy() {
    if (_viewModel) _viewModel->OnClick.RemoveAll(this);
    if (_dailyEventManager) {
        _dailyEventManager->OnDailyEventStateChangedEvent.RemoveAll(this);
        _dailyEventManager->SuggestedToPlay.RemoveAll(this);
    }
    if (_tickSystem) _tickSystem->Remove(this);
    ContextedUiBehaviour::OnDestroy();
}

void DailyEventWidgetState::Describe(TypeBuilder<DailyEventWidgetState>& type) {
    QFN_MEMBERS(EventStatus, Object, IsGoButtonEnabled);
}

void DailyEventWidgetGroupSetter::Describe(TypeBuilder<DailyEventWidgetGroupSetter>& type) {
    type.Extends<EnumGroupSetterBase>();
    type.Field("_states", &DailyEventWidgetGroupSetter::_states);
    QFN_MEMBERS(_goButton);
    type.Optional({"_goButton"});
}

// The base class runs first, then the button is adjusted. A button that was not assigned is looked
// up on the own node and kept for later calls.
void DailyEventWidgetGroupSetter::Apply() {
    EnumGroupSetterBase::Apply();
    if (!_goButton) _goButton = GetNode().Get<Button>();
    if (!_goButton || !_binding.HasValue()) return;
    const auto status = _binding.ValueAs<DailyEventRecordState>();
    const auto found =
        std::ranges::find(_states, status, [](const auto& state) { return std::optional(state.EventStatus); });
    // The first entry with the bound status decides. A status without an entry leaves the button
    // as it was.
    if (found != _states.end()) _goButton->SetInteractable(found->IsGoButtonEnabled);
}

// The HUD menu's entry

void DailyEventMenuItem::Describe(TypeBuilder<DailyEventMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void DailyEventMenuItem::Init(IContext& context) {
    HudMenuItemBase::Init(context);
    _locationManager = context.Link<ILocationProgress>();
    _dailyEventManager = context.Link<DailyEventManager>();
    _localizationManager = context.Link<ILocalizationManager>();
}

bool DailyEventMenuItem::IsLocked() { return !_dailyEventManager->IsReachedRequiredLevel(); }

// Handles two layouts. If the text's parent is a strip apart from "lockFrame", the two are
// switched so that just one is visible, and a locked row writes its reason into the frame's own
// label. If the text sits directly in the frame, or there is no frame, that switch is skipped.
void DailyEventMenuItem::Refresh() {
    HudMenuItemBase::Refresh();
    LocalizedTextPro* text = LockReasonText();
    if (!text) return;
    const bool locked = IsLocked();
    // Where the tour is played stands in a strip of its own; why it is locked stands in the padlock's frame, as on
    // every other locked row.
    Node* frame = GetNode().Find("lockFrame");
    Node* strip = text->GetNode().Parent();
    if (frame && strip != frame) {
        frame->SetActive(locked);
        if (strip) strip->SetActive(!locked);
        if (auto* reason = locked && frame->Find("reason") ? frame->Find("reason")->Get<LocalizedTextPro>() : nullptr)
            reason->SetRawText(GetLocalizedLockReason());
    }
    if (locked) return;
    text->SetRawText(GetLocalizedLockReason());
    // Needed for the layouts that skipped the switch above: there the parent, which may be the
    // padlock's frame itself, must be active for the city to be seen.
    if (strip) strip->SetActive(true);
    text->GetNode().SetActive(true);
}

// "Play in {0}" and "Play in" both give "Play in Paris": without a placeholder the city is
// appended, with a space added only if the format lacks one at its end. An empty format gives the
// city alone.
std::string DailyEventMenuItem::PlaceCity(std::string format, std::string_view city) {
    if (format.find("{0}") != std::string::npos) return WithPlaceholder(std::move(format), "{0}", city);
    if (!format.empty() && format.back() != ' ') format += ' ';
    return format + std::string(city);
}

// Answers in order: the lock reason, the city of a tour already begun, then the city where the
// next tour starts. Despite its name it therefore also supplies the text of an unlocked row.
std::string DailyEventMenuItem::GetLocalizedLockReason() {
    const auto localized = [this](std::string_view id) {
        return _localizationManager ? _localizationManager->getLocalizedText(id) : std::string(id);
    };
    if (IsLocked()) return localized(DAILY_EVENT_LOCK_REASON);
    const auto nameOf = [](const std::shared_ptr<ILocation>& city) { return city ? city->LocalizedName() : ""; };
    const std::string current = _dailyEventManager->GetCurrentDailyEventLocationUid();
    const IDailyEvent* tour = _dailyEventManager->CurrentDailyEvent();
    if (!current.empty() && tour && tour->Record().State() != DailyEventRecordState::BrandNew) {
        auto city = _locationManager->GetLocationByUid(current);
        // A uid that no longer resolves to a city falls back to the last unlocked one; if that is
        // missing too, nameOf yields an empty name.
        if (!city) city = _locationManager->GetLocationByUid(_locationManager->GetLastUnlockedLocation());
        return PlaceCity(localized(PLAY_IN_LOC_KEY), nameOf(city));
    }
    // The number of unlocked cities serves as the order of the newest one: with 5 unlocked, the
    // city of order 5 is looked up.
    const auto newest = _locationManager->GetLocationByUid(
        _locationManager->GetLocationUidByOrder(_locationManager->GetUnlockedLocationsCount()));
    auto start = _locationManager->GetLocationByUid(_dailyEventManager->GetNextDailyEventStartLocationUid());
    if (!start) start = newest;
    const std::string startName = nameOf(start);
    // Compares the pointers, so it also holds when the start was just replaced by the newest city.
    // Otherwise the newest city needs more first stages completed than the minimum; exactly the
    // minimum is not enough.
    if (newest == start ||
        (newest && newest->GetFirstStagesCompletedCount() > IDailyEventManager::MIN_PASSED_LEVELS_COUNT_IN_LOCATION))
        return PlaceCity(localized(PLAY_IN_LOC_KEY), startName);
    std::string format = localized(UNLOCK_OR_PLAY_IN_LOC_KEY);
    // Here {1} is the city and {0} takes the fixed text, so "{0} / {1}" becomes "11 / Paris". A
    // format lacking either slot goes to PlaceCity, where {0} would be the city.
    if (format.find("{0}") != std::string::npos && format.find("{1}") != std::string::npos)
        return WithPlaceholder(WithPlaceholder(std::move(format), "{0}", "11"), "{1}", startName);
    return PlaceCity(std::move(format), startName);
}

void DailyEventMenuItem::OnClickAction() {
    // A locked row only plays its click animation; no tap is logged and no modal is asked for.
    if (IsLocked()) return InvokeOnClickAnimator();
    LogTap(MenuItems::DailyEvent);
    HudMenuItemBase::OnClickAction();
    _dailyEventManager->ShowDailyEventModal(false, {}, true, ShowMode::Delayed);
}

// The streak's row

void DailyEventStreakListItem::Describe(TypeBuilder<DailyEventStreakListItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_completedIcon, _notCompletedIcon, _checkmarkIcon, _closeIcon, _numberText);
}

// Sets every part on or off explicitly because the panel reuses its items, and one may have shown
// another state before. Completion outranks being current: a completed item shows no close icon
// even if isCurrent is true.
void DailyEventStreakListItem::Setup(std::string_view levelName, bool isCompleted, bool isCurrent) {
    _completedIcon->SetActive(isCompleted);
    _checkmarkIcon->SetActive(isCompleted);
    _notCompletedIcon->SetActive(!isCompleted);
    _numberText->SetActive(!isCompleted);
    _closeIcon->SetActive(!isCompleted && isCurrent);
    if (!isCompleted) _numberText->SetText(levelName);
}

void DailyEventStreakPanel::Describe(TypeBuilder<DailyEventStreakPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_layoutHolder, _listItemTemplate, _spacing, SetupStreaksIcons);
}

// The template only serves as the pattern for the items, so it must not show up as a row itself.
void DailyEventStreakPanel::OnWake() { _listItemTemplate->SetActive(false); }

// Numbers start at 1 while indices start at 0: with 5 levels and currentIndex 2, items 1 and 2 are
// done and item 3 is current. An index at or beyond the count marks all as done and none as
// current.
void DailyEventStreakPanel::SetupStreaksIcons(int totalCount, int currentIndex) {
    totalCount = std::max(totalCount, 0);
    Util::SetListItemInstancesExactCount(_listInstances, totalCount, _listItemTemplate, _layoutHolder.Get());
    float x = 0, width = 0;
    for (int i = 0; i < totalCount; ++i) {
        auto& item = *_listInstances[i];
        item.Setup(std::to_string(i + 1), i < currentIndex, i == currentIndex);
        Node& rect = item.RectTransformRef();
        rect.SetX(x);
        x += rect.Size().x + _spacing;
        // Spacing counts between items only. Three items 40 wide with spacing 10 stand at 0, 50
        // and 100, and the width is 140, whereas x ends at 150.
        width += rect.Size().x + (i > 0 ? _spacing : 0);
    }
    _layoutHolder->SetSize({width, _layoutHolder->Size().y});
}

// The replay of an intro

void DailyEventAnimatorResetter::Describe(TypeBuilder<DailyEventAnimatorResetter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animatorResetTrigger, RefreshView);
}

void DailyEventAnimatorResetter::OnWake() {
    if (!_anim) _anim = GetNode().Get<Animator>();
    // Keeps an entry that is already there, so a recreated object resumes from what was last
    // shown. The key is the node's name, which means nodes with equal names share one entry.
    _lastDailyEventStateThisSession.try_emplace(GetNode().name, _lastDailyEventState);
    // Looks through the ancestors from the nearest upwards, leaving out the own node, and stops at
    // the first live component that provides state changes.
    for (Node* node = GetNode().Parent(); node && !_provider; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            if (auto* provider = dynamic_cast<IDailyEventStateChangeEventProvider*>(component.get());
                provider && component->IsAlive()) {
                _provider = provider;
                _providerComponent = component.get();
                break;
            }
        }
    }
    if (_provider) _provider->OnDailyEventStateChangedEvent.Add(this, &DailyEventAnimatorResetter::OnStateChange);
}

void DailyEventAnimatorResetter::OnDestroy() {
    // The provider may have been destroyed first. The raw pointer cannot tell, so the component
    // reference is tested before it is used.
    if (_providerComponent && _provider) _provider->OnDailyEventStateChangedEvent.RemoveAll(this);
}

DailyEventRecordState DailyEventAnimatorResetter::Stored() const {
    return _lastDailyEventStateThisSession.contains(GetNode().name) ? _lastDailyEventStateThisSession.at(GetNode().name)
                                                                    : DailyEventRecordState::BrandNew;
}

// Accepts a state only while nothing is waiting to be replayed. If BrandNew is stored and two
// changes arrive before the replay, the first is kept and the second ignored; once the replay has
// stored the first, changes are accepted again.
void DailyEventAnimatorResetter::OnStateChange(DailyEventRecordState state) {
    if (Stored() == _current) _current = state;
}

void DailyEventAnimatorResetter::RefreshView() {
    if (GetNode().IsActiveInTree()) StartRoutine(ResetAfterTwoFrames());
}

Routine DailyEventAnimatorResetter::ResetAfterTwoFrames() {
    co_await NextFrame();
    co_await NextFrame();
    // Compared after the wait, so a change that arrived during the two frames still counts. If two
    // refreshes overlap, the first stores the state and the second ends here without a second
    // intro.
    if (_current == Stored()) co_return;
    _lastDailyEventStateThisSession[GetNode().name] = _current;
    if (_anim) _anim->SetTrigger(_animatorResetTrigger);
}

}  // namespace QFN
