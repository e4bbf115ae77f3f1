/*
 * Counts what waits for the player and shows it on badges. Single notifiers hold a count and raise
 * StatusUpdated when the visible value changes; sums listen to them and pass the change up, so
 * that one leaf can reach the menu button's badge. NotifierAggregator owns them all and hands them
 * out by type, and its Init builds them from the leaves upwards. The widgets listen to one
 * notifier at a time, and only while they are enabled.
 */
#include "hud/Notifiers.h"

#include <stdexcept>

#include "core/context/IContext.h"
#include "core/routines/Rx.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "platform/helpdesk/IHelpDeskManager.h"

namespace QFN {

void BaseNotifier::SetNotifier(int status) {
    _internalStatus = status;
    CheckForStatusUpdate();
}

void BaseNotifier::IncrementNotifier() { SetNotifier(_internalStatus + 1); }

// The count does not fall below zero, so a surplus call changes nothing and raises no event.
void BaseNotifier::DecrementNotifier() {
    if (_internalStatus < 1) return;
    SetNotifier(_internalStatus - 1);
}

void BaseNotifier::ResetNotifier() {
    _internalStatus = 0;
    // Compared with the value last announced, so listeners hear of the reset only if they were
    // told of something other than 0.
    if (_previousStatus != 0) UpdateStatus(0);
}

// `_internalStatus` is left alone, so a count set while hidden is there when the notifier is shown
// again.
void BaseNotifier::Hide(bool hide) {
    _hidden = hide;
    CheckForStatusUpdate();
}

void BaseNotifier::CheckForStatusUpdate() {
    if (const int visible = GetStatus(); visible != _previousStatus) UpdateStatus(visible);
}

void BaseNotifier::UpdateStatus(int status) {
    // Stored before the event goes out, so that a listener that causes another check compares with
    // the new value.
    _previousStatus = status;
    StatusUpdated();
}

void BaseNotifierAggregator::AddDependency(INotifierStatus& notifier) {
    // A notifier added twice would be counted twice in the sum.
    if (std::ranges::find(_dependentNotifiers, &notifier) != _dependentNotifiers.end()) return;
    _dependentNotifiers.push_back(&notifier);
    notifier.StatusUpdated.Add(this, &BaseNotifierAggregator::CheckForStatusUpdate);
}

// Adds up the dependencies afresh at each call, and a dependency may itself be a sum. With 1 on
// the points of interest and 2 on the tip jar, the store gives 2 and the HUD menu 3. The pointers
// do not own, so the dependencies must live as long as the sum is used.
int BaseNotifierAggregator::GetStatus() const {
    int sum = 0;
    for (const INotifierStatus* notifier : _dependentNotifiers) sum += notifier->GetStatus();
    return sum;
}

void BaseNotifierAggregator::CheckForStatusUpdate() {
    const int status = GetStatus();
    // Changes below that leave the total as it was stop here and go no further up.
    if (status == _previousStatus) return;
    _previousStatus = status;
    StatusUpdated();
}

// Takes the present state first, since the event tells only of later changes. Without a help desk
// the notifier stays as it was made.
void HelpDeskNotifier::Init(IContext& context) {
    const auto helpDesk = context.TryResolve<IHelpDeskManager>();
    if (!helpDesk) return;
    OnTicketRespondedStateChanged(helpDesk->HasNewTicketResponse());
    // Dropping an earlier subscription keeps a repeated Init from handling each event twice.
    helpDesk->TicketRespondedStateChanged.RemoveAll(this);
    helpDesk->TicketRespondedStateChanged.Add(this, &HelpDeskNotifier::OnTicketRespondedStateChanged);
}

// Each report of an answer adds one, while a single report of none clears the whole count.
void HelpDeskNotifier::OnTicketRespondedStateChanged(bool responded) {
    _ticketRespondedState = responded;
    if (responded)
        IncrementNotifier();
    else
        ResetNotifier();
}

template <class T, class... Args>
std::shared_ptr<T> NotifierAggregator::Make(Args... args) {
    auto made = std::make_shared<T>(args...);
    _owned.push_back(made);
    return made;
}

// Makes the notifier with the maker listed for the slot, or a plain one where there is none or it
// is empty. Unlike those from Make, it also goes into `_allBaseNotifiers`, through which DeInit
// reaches it.
std::shared_ptr<BaseNotifier> NotifierAggregator::MakeListed(IContext& context, NotifierSlot slot) {
    const auto found = _makers.find(slot);
    std::shared_ptr<BaseNotifier> notifier =
        found != _makers.end() && found->second ? found->second() : std::make_shared<BaseNotifier>();
    _owned.push_back(notifier);
    notifier->Init(context);
    _allBaseNotifiers.push_back(notifier);
    return notifier;
}

// The sum is kept in `_owned`, so it outlives the local pointers that Init holds. Its dependencies
// must exist before the call.
std::shared_ptr<BaseNotifierAggregator> NotifierAggregator::Sum(std::initializer_list<INotifierStatus*> dependencies) {
    auto sum = Make<BaseNotifierAggregator>();
    for (INotifierStatus* dependency : dependencies) sum->AddDependency(*dependency);
    return sum;
}

// May be called again: the old notifiers are retired rather than destroyed, and a new set is
// built. Whoever holds a reference from before has to ask again to follow the new counts.
void NotifierAggregator::Init(IContext& context) {
    _notifierByType.clear();
    DeInit();
    for (auto& [uid, notifier] : _raceEventNotifiers) _retired.push_back(std::move(notifier));
    _raceEventNotifiers.clear();
    // Badges bound by an earlier Init may still read these until they are bound again.
    std::ranges::move(_owned, std::back_inserter(_retired));
    _owned.clear();

    // Starts with no dependencies, so it gives 0 unless one is added later.
    const auto map = Sum({});
    _poiUnlockedNotifier = MakeListed(context, NotifierSlot::PoiUnlocked);
    const auto poi = Sum({_poiUnlockedNotifier.get()});
    _otherQuestCompletionNotifier = MakeListed(context, NotifierSlot::OtherQuests);
    _badgeQuestCompletionNotifier = MakeListed(context, NotifierSlot::BadgeQuests);
    _cityExploredNotifier = MakeListed(context, NotifierSlot::CityExplored);
    // A race's counter is made when its badge first asks for it.
    _passportEventNotifier = MakeListed(context, NotifierSlot::PassportEvents);
    const auto passport = Sum({_passportEventNotifier.get(), _otherQuestCompletionNotifier.get(),
                               _badgeQuestCompletionNotifier.get(), _cityExploredNotifier.get()});

    _teamsWorldLeaderboardNotifier = MakeListed(context, NotifierSlot::TeamsWorld);
    _teamsCountryLeaderboardNotifier = MakeListed(context, NotifierSlot::TeamsCountry);
    _playersWorldLeaderboardNotifier = MakeListed(context, NotifierSlot::PlayersWorld);
    _playersCountryLeaderboardNotifier = MakeListed(context, NotifierSlot::PlayersCountry);
    _weeklyLeaderboardNotifier = MakeListed(context, NotifierSlot::PlayersWeekly);
    const auto teams = Sum({_teamsWorldLeaderboardNotifier.get(), _teamsCountryLeaderboardNotifier.get()});
    const auto players = Sum({_playersWorldLeaderboardNotifier.get(), _playersCountryLeaderboardNotifier.get()});
    const auto weekly = Sum({_weeklyLeaderboardNotifier.get()});
    const auto allLeaderboards = Sum({teams.get(), players.get(), weekly.get()});

    _notifierByType[NotifierType::MapScreenNotifier] = map;
    _notifierByType[NotifierType::POINotifier] = poi;
    _notifierByType[NotifierType::PassportNotifier] = passport;
    _notifierByType[NotifierType::AllLeaderboardsNotifier] = allLeaderboards;
    _notifierByType[NotifierType::TeamsLeaderboardsNotifier] = teams;
    _notifierByType[NotifierType::PlayerLeaderboardsNotifier] = players;
    _notifierByType[NotifierType::WeeklyLeaderboardsNotifier] = weekly;

    _facebookNotifier = Make<BaseNotifier>();
    _instagramNotifier = Make<BaseNotifier>();
    _selfieNotifier = Make<BaseNotifier>();
    _vaduNotifier = Make<BaseNotifier>();
    _furryPalsNotifier = Make<BaseNotifier>();
    _dailyTriviaNotifier = Make<BaseNotifier>();
    _basketNotifier = Make<BaseNotifier>();
    _helpDeskNotifier = Make<HelpDeskNotifier>();
    _helpDeskNotifier->Init(context);
    _notifierByType[NotifierType::FacebookNotifier] = _facebookNotifier;
    _notifierByType[NotifierType::InstagramNotifier] = _instagramNotifier;
    _notifierByType[NotifierType::HelpDeskNotifier] = _helpDeskNotifier;
    _notifierByType[NotifierType::SelfieNotifier] = _selfieNotifier;
    _notifierByType[NotifierType::VaduNotifier] = _vaduNotifier;

    _tipJarNotifier = Make<BaseNotifier>();
    const auto store = Sum({_tipJarNotifier.get(), _dailyTriviaNotifier.get(), _basketNotifier.get()});
    _notifierByType[NotifierType::HudStore] = store;

    // The leaderboards, Facebook, Instagram, pals and chat have notifiers too but are not part of
    // this sum, so they do not raise the menu's count.
    _notifierByType[NotifierType::HudMenu] = Sum(
        {poi.get(), passport.get(), _helpDeskNotifier.get(), _selfieNotifier.get(), _vaduNotifier.get(), store.get()});
    _chatNotifier = Make<BaseNotifier>();
    _isInitialized = true;
}

// Only empties the list of notifiers to shut down. `_owned` still holds them, so references to
// them stay valid.
void NotifierAggregator::DeInit() {
    for (const auto& notifier : _allBaseNotifiers) notifier->DeInit();
    _allBaseNotifiers.clear();
}

INotifierStatus& NotifierAggregator::GetNotifierByType(NotifierType type) {
    if (const auto found = _notifierByType.find(type); found != _notifierByType.end()) return *found->second;
    // An unknown type, or any type before Init, gets a new notifier of its own at each call.
    // `_strays` keeps it alive for the reference, but nothing here connects it to the real count
    // later.
    return *_strays.emplace_back(std::make_shared<BaseNotifier>());
}

INotifier& NotifierAggregator::GetLeaderboardNotifier(LeaderboardNotifierType type) {
    const std::shared_ptr<BaseNotifier>* notifier = nullptr;
    switch (type) {
        case LeaderboardNotifierType::TeamsWorld: notifier = &_teamsWorldLeaderboardNotifier; break;
        case LeaderboardNotifierType::TeamsCountry: notifier = &_teamsCountryLeaderboardNotifier; break;
        case LeaderboardNotifierType::PlayersWorld: notifier = &_playersWorldLeaderboardNotifier; break;
        case LeaderboardNotifierType::PlayersCountry: notifier = &_playersCountryLeaderboardNotifier; break;
        case LeaderboardNotifierType::PlayersWeekly: notifier = &_weeklyLeaderboardNotifier; break;
    }
    // Reached with a null pointer before Init has made the notifiers, or with a value outside the
    // enum.
    if (!notifier || !*notifier) throw std::out_of_range("type");
    return **notifier;
}

// The first call for a uid makes its counter, and later calls return the same one until Init runs
// again.
INotifier& NotifierAggregator::GetRaceEventNotifier(const std::string& raceEventUid) {
    auto& notifier = _raceEventNotifiers[raceEventUid];
    if (!notifier) notifier = std::make_shared<BaseNotifier>();
    return *notifier;
}

void NotifierAggregator::ResetPoiUnlockerNotifier() {
    if (_poiUnlockedNotifier) _poiUnlockedNotifier->ResetNotifier();
}

void BaseNotifierWidget::Describe(TypeBuilder<BaseNotifierWidget>& type) { type.Extends<Component>(); }

void BaseNotifierWidget::Init(INotifierStatus& notifier) {
    // Must come before `_notifier` is replaced, or the widget would stay subscribed to the old
    // one.
    StopListening();
    _notifier = &notifier;
    // The cast gives null for a notifier that is not an Object.
    _alive = dynamic_cast<Object*>(&notifier);
    if (IsActiveAndEnabled()) Listen();
    UpdateStatus();
}

void BaseNotifierWidget::Listen() {
    // Leaves a single subscription however often this is called. The widget must already have a
    // notifier.
    StopListening();
    _notifier->StatusUpdated.Add(this, &BaseNotifierWidget::UpdateStatus);
}

void BaseNotifierWidget::StopListening() {
    if (Bound()) _notifier->StatusUpdated.RemoveAll(this);
}

void BaseNotifierWidget::OnEnable() {
    if (!Bound()) return;
    Listen();
    // Changes made while the widget was disabled were not heard, so the badge catches up here.
    UpdateStatus();
}

void BaseNotifierWidget::OnDisable() { StopListening(); }

void NumberWidget::Describe(TypeBuilder<NumberWidget>& type) {
    type.Extends<BaseNotifierWidget>();
    QFN_MEMBERS(_textCounter, _rootObject, _optionalAnimator, _limitWithOneDigit);
    type.Optional({"_textCounter", "_rootObject", "_optionalAnimator"});
}

void NumberWidget::UpdateStatus() {
    const int status = Value();
    // While enabling is not allowed, a positive count leaves the badge as it is, but 0 still
    // passes and hides it.
    if (status >= 1 && !IsAllowedEnabling) return;
    // With the limit, 9 is written as "9" and 10 as "9+"; without it, 10 stays "10".
    if (_textCounter) _textCounter->SetText(_limitWithOneDigit && status > 9 ? "9+" : std::to_string(status));
    if (_rootObject) _rootObject->SetActive(status > 0);
    if (_optionalAnimator) _optionalAnimator->SetBool("Highlighted", status > 0);
}

void BoolWidget::Describe(TypeBuilder<BoolWidget>& type) {
    type.Extends<BaseNotifierWidget>();
    QFN_MEMBERS(_objectToActive);
}

void BoolWidget::UpdateStatus() {
    const int status = Value();
    // As in NumberWidget, switching off is always let through and switching on needs permission.
    if (status < 1 || IsAllowedEnabling) _objectToActive->SetActive(status > 0);
}

void AnimatedNotificationNumberWidget::Describe(TypeBuilder<AnimatedNotificationNumberWidget>& type) {
    type.Extends<BaseNotifierWidget>();
    QFN_MEMBERS(_rootObject, _animator, _textCounter, _outroAnimTrigger, _rootObjectDisableDelay);
    type.Optional({"_animator", "_textCounter"});
}

void AnimatedNotificationNumberWidget::OnWake() {
    if (!_animator) _animator = GetNode().GetInChildren<Animator>(true);
}

void AnimatedNotificationNumberWidget::UpdateStatus() {
    // Init calls this on a disabled widget too; OnEnable then repeats it once the widget can show
    // the change.
    if (!IsActiveAndEnabled()) return;
    const int status = Value();
    if (status > 0) {
        if (!IsAllowedEnabling) return;
        // A count that returns during the outro must stop the delayed call, which would otherwise
        // switch the root off again under the new number.
        _disable.Kill();
        if (_textCounter) _textCounter->SetText(std::to_string(status));
        if (_animator) _animator->ResetTrigger(_outroAnimTrigger);
        // The root may still be active from an unfinished outro, and activating it again would
        // then change nothing. Switching it off first makes it start anew.
        if (!_lastIsActive) _rootObject->SetActive(false);
        _rootObject->SetActive(true);
        _lastIsActive = true;
        return;
    }
    // The outro plays only on the step from shown to empty, as when 2 becomes 0, and the root goes
    // off after the delay. A further 0 finds `_lastIsActive` false and hides the root at once.
    if (_lastIsActive && _rootObject->IsActiveInTree() && _animator) {
        _animator->SetTrigger(_outroAnimTrigger);
        _disable.Kill();
        _disable = Rx::Invoke(this, _rootObjectDisableDelay, [this] { _rootObject->SetActive(false); });
    } else {
        _rootObject->SetActive(false);
    }
    _lastIsActive = false;
}

void AnimatedNotificationNumberWidget::OnDisable() {
    BaseNotifierWidget::OnDisable();
    // `_lastIsActive` stays true, so if the count is 0 when the widget is enabled again, the
    // inactive root is simply left off without an outro.
    if (_lastIsActive && _rootObject && _rootObject->IsActiveInTree()) _rootObject->SetActive(false);
}

}  // namespace QFN
