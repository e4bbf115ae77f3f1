#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "economy/store/offers/IStoreBadges.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

// The badge counters of the HUD: counters that features raise and clear, sums of counters for the buttons that stand
// for several, and the widgets that show either.
namespace QFN {

class Animator;
class IContext;
class Text;

/// What a badge reads.
class INotifierStatus {
public:
    virtual ~INotifierStatus() = default;
    [[nodiscard]] virtual int GetStatus() const = 0;
    /// When the visible value changes.
    Signal<> StatusUpdated;
};

/// What a feature changes.
class INotifier : public INotifierStatus {
public:
    virtual void SetNotifier(int status) = 0;
    virtual void IncrementNotifier() = 0;
    virtual void DecrementNotifier() = 0;
    virtual void ResetNotifier() = 0;
};

class INotifierAggregator : public INotifierStatus {
public:
    virtual void AddDependency(INotifierStatus& notifier) = 0;
};

/// A count that reads 0 while hidden, and tells only when what it reads changes.
class BaseNotifier : public Object, public INotifier {
public:
    void SetNotifier(int status) override;
    void IncrementNotifier() override;
    void DecrementNotifier() override;
    void ResetNotifier() override;
    [[nodiscard]] int GetStatus() const override { return _hidden ? 0 : _internalStatus; }

    void Hide(bool hide);
    void CheckForStatusUpdate();
    virtual void Init(IContext& context) {}
    virtual void DeInit() {}

protected:
    virtual void UpdateStatus(int status);
    /// The count, also while hidden.
    [[nodiscard]] int InternalStatus() const { return _internalStatus; }

private:
    int _internalStatus = 0, _previousStatus = 0;
    bool _hidden = false;
};

/// The sum of what its dependencies read, worked out afresh on every read.
class BaseNotifierAggregator : public Object, public INotifierAggregator {
public:
    void AddDependency(INotifierStatus& notifier) override;
    [[nodiscard]] int GetStatus() const override;
    void CheckForStatusUpdate();

private:
    std::vector<INotifierStatus*> _dependentNotifiers;
    int _previousStatus = 0;
};

QFN_ENUM(NotifierType, int, MapScreenNotifier = 0, POINotifier = 1, AllLeaderboardsNotifier = 2,
         TeamsLeaderboardsNotifier = 3, PlayerLeaderboardsNotifier = 4, WeeklyLeaderboardsNotifier = 5, HudMenu = 6,
         HudStore = 7, InstagramNotifier = 8, FacebookNotifier = 9, HelpDeskNotifier = 10, PassportNotifier = 11,
         SelfieNotifier = 12, VaduNotifier = 13);

/// The kinds of leaderboard counter.
QFN_ENUM(LeaderboardNotifierType, int, TeamsWorld = 0, TeamsCountry = 1, PlayersWorld = 2, PlayersCountry = 3,
         PlayersWeekly = 4);

/// Counts the help desk's new answers.
class HelpDeskNotifier : public BaseNotifier {
public:
    void Init(IContext& context) override;
    void OnTicketRespondedStateChanged(bool responded);

private:
    bool _ticketRespondedState = false;
};

/// The counters that the features above the HUD make of their own kinds, each at its place in the HUD's sums.
QFN_ENUM(NotifierSlot, int, PoiUnlocked, OtherQuests, BadgeQuests, CityExplored, PassportEvents, TeamsWorld,
         TeamsCountry, PlayersWorld, PlayersCountry, PlayersWeekly);

/// Makes every HUD counter and sum, wires the tree of sums, and hands them out. A global service: made at start-up,
/// initialised with the app context at login, just before the HUD manager, and released by a restart. The counters of
/// the features' own kinds are registered with it at start-up; it knows them only by their slots.
class NotifierAggregator : public Object, public IStoreBadges {
public:
    using Maker = std::function<std::shared_ptr<BaseNotifier>()>;

    /// Has each Init make the slot's counter with `make`, and initialise it with the context; a slot without a maker
    /// has a plain counter. A second maker of a slot replaces the first.
    void Register(NotifierSlot slot, Maker make) { _makers[slot] = std::move(make); }
    void Init(IContext& context);
    void DeInit();
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }

    /// Before Init, a counter of nobody's that stays 0.
    [[nodiscard]] INotifierStatus& GetNotifierByType(NotifierType type);
    /// Throws std::out_of_range, naming "type", outside the five kinds.
    [[nodiscard]] INotifier& GetLeaderboardNotifier(LeaderboardNotifierType type);
    /// Made on the first request.
    [[nodiscard]] INotifier& GetRaceEventNotifier(const std::string& raceEventUid);
    void ResetPoiUnlockerNotifier();
    void SetBasketBadge(int readyBaskets) override { _basketNotifier->SetNotifier(readyBaskets); }
    void SetTipJarBadge(bool shown) override {
        shown ? _tipJarNotifier->SetNotifier(1) : _tipJarNotifier->ResetNotifier();
    }

    [[nodiscard]] INotifier& GetOtherQuestNotifier() { return *_otherQuestCompletionNotifier; }
    [[nodiscard]] INotifier& GetBadgeQuestNotifier() { return *_badgeQuestCompletionNotifier; }
    [[nodiscard]] INotifier& GetCityExploredQuestNotifier() { return *_cityExploredNotifier; }
    [[nodiscard]] INotifier& GetVaduNotifier() { return *_vaduNotifier; }
    [[nodiscard]] INotifier& GetFurryPalsNotifier() { return *_furryPalsNotifier; }
    [[nodiscard]] INotifier& GetFacebookNotifier() { return *_facebookNotifier; }
    [[nodiscard]] INotifier& GetInstagramNotifier() { return *_instagramNotifier; }
    [[nodiscard]] INotifier& GetDailyTriviaNotifier() { return *_dailyTriviaNotifier; }
    [[nodiscard]] INotifier& GetBasketNotifier() { return *_basketNotifier; }
    [[nodiscard]] INotifier& GetTipJarNotifierNotifier() { return *_tipJarNotifier; }
    /// The passport events' counter, not the passport's sum.
    [[nodiscard]] BaseNotifier& GetPassportNotifier() { return *_passportEventNotifier; }
    [[nodiscard]] BaseNotifier& GetSelfieNotifier() { return *_selfieNotifier; }
    [[nodiscard]] BaseNotifier& GetChatNotifier() { return *_chatNotifier; }

private:
    template <class T = BaseNotifierAggregator, class... Args>
    std::shared_ptr<T> Make(Args... args);
    std::shared_ptr<BaseNotifier> MakeListed(IContext& context, NotifierSlot slot);
    std::shared_ptr<BaseNotifierAggregator> Sum(std::initializer_list<INotifierStatus*> dependencies);

    std::map<NotifierSlot, Maker> _makers;
    std::map<NotifierType, std::shared_ptr<INotifierStatus>> _notifierByType;
    std::vector<std::shared_ptr<BaseNotifier>> _allBaseNotifiers;
    std::map<std::string, std::shared_ptr<BaseNotifier>> _raceEventNotifiers;
    /// What was made by the last Init, which the sums point into.
    std::vector<std::shared_ptr<Object>> _owned, _retired;
    std::vector<std::shared_ptr<BaseNotifier>> _strays;

    std::shared_ptr<BaseNotifier> _poiUnlockedNotifier, _otherQuestCompletionNotifier, _badgeQuestCompletionNotifier,
        _cityExploredNotifier, _passportEventNotifier;
    std::shared_ptr<BaseNotifier> _teamsWorldLeaderboardNotifier, _teamsCountryLeaderboardNotifier,
        _playersWorldLeaderboardNotifier, _playersCountryLeaderboardNotifier, _weeklyLeaderboardNotifier;
    std::shared_ptr<BaseNotifier> _facebookNotifier, _instagramNotifier, _selfieNotifier, _vaduNotifier,
        _furryPalsNotifier, _dailyTriviaNotifier, _basketNotifier, _tipJarNotifier, _chatNotifier;
    std::shared_ptr<HelpDeskNotifier> _helpDeskNotifier;
    bool _isInitialized = false;
};

/// A badge bound to a counter or a sum, which it follows while it is enabled.
class BaseNotifierWidget : public Component {
public:
    static void Describe(TypeBuilder<BaseNotifierWidget>& type);

    void Init(INotifierStatus& notifier);
    virtual void UpdateStatus() {}
    void SetEnabledChangeToActiveStatus(bool enabled) { IsAllowedEnabling = enabled; }
    [[nodiscard]] INotifierStatus* Notifier() const { return Bound() ? _notifier : nullptr; }

    /// When false, a rise does not switch the badge on; 0 still switches it off.
    bool IsAllowedEnabling = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] int Value() const { return Bound() ? _notifier->GetStatus() : 0; }
    [[nodiscard]] bool Bound() const { return _notifier && _alive; }

private:
    void Listen();
    void StopListening();

    /// Owned by the registry or a feature; `_alive` turns false with it, and the badge then reads 0.
    INotifierStatus* _notifier = nullptr;
    Ref<Object> _alive;
};

/// A count, "9+" above nine when limited to one digit.
class NumberWidget : public BaseNotifierWidget {
public:
    static void Describe(TypeBuilder<NumberWidget>& type);
    void UpdateStatus() override;

private:
    Ref<Text> _textCounter;
    Ref<Node> _rootObject;
    Ref<Animator> _optionalAnimator;
    bool _limitWithOneDigit = true;
};

/// A dot while the value is above 0.
class BoolWidget : public BaseNotifierWidget {
public:
    static void Describe(TypeBuilder<BoolWidget>& type);
    void UpdateStatus() override;

private:
    Ref<Node> _objectToActive;
};

/// A count that pops in, and plays its outro before it goes.
class AnimatedNotificationNumberWidget : public BaseNotifierWidget {
public:
    static void Describe(TypeBuilder<AnimatedNotificationNumberWidget>& type);
    void UpdateStatus() override;

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    Ref<Node> _rootObject;
    Ref<Animator> _animator;
    Ref<Text> _textCounter;
    std::string _outroAnimTrigger = "outro";
    float _rootObjectDisableDelay = 2;
    bool _lastIsActive = false;
    Tween _disable;
};

}  // namespace QFN
