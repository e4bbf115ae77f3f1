/*
 * Turns one promotion's config into answers: whether it may start, when it expires, whether it
 * must end, and which prefabs it shows. The constructor parses dates, weekdays, screens and
 * actions; Setup then finds the bundles and the level bounds, and has to run before bundles can be
 * preloaded. When the promotion was activated is not kept here but asked of the PromotionManager,
 * so the time checks combine the fixed config with the manager's record. Loading fills the three
 * view templates one by one, and the prefab getters return null with a logged error until their
 * template is there.
 */
#include "economy/promotions/Promotion.h"

#include <cmath>

#include "account/level/ILocationProgress.h"
#include "account/level/LevelsOrderingManager.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "base/Strings.h"
#include "core/Util.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/promotions/PromotionModal.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "expr/LuaManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"

namespace QFN {
namespace {

using namespace std::chrono;

// The first message is for a bundle not found during Setup. The other three are for GetPrefab,
// which picks one by how far the loading has come.
constexpr Promotion::ViewMessages HudMessages{
    "Couldn't find hud prefab ", "Hud is still loading: ", "Hud prefab was not loaded and is not being loaded ",
    "Attempt to load empty hud bundle info "};
constexpr Promotion::ViewMessages ModalMessages{
    "Couldn't find modal prefab ", "Modal is still loading: ", "Modal prefab was not loaded and is not being loaded ",
    "Attempt to load empty modal bundle info "};
constexpr Promotion::ViewMessages BannerMessages{"Couldn't find banner prefab ", "Banner is still loading: ",
                                                 "Banner prefab was not loaded and is not being loaded ",
                                                 "Attempt to load empty banner bundle info "};

// Stands for "no end". ToUtc leaves it unshifted, and GetCurrentCycleDateTime compares against it
// to tell whether an end time was configured.
constexpr DateTime MaxDateTime = sys_days{year{9999} / 12 / 31} + hours(23) + minutes(59) + seconds(59);

/// The bound of a window, or none for a date that is no date.
std::optional<PromotionDateTime> ToDateTime(const FBConfig::DayMonthYear& date, std::string_view uid) {
    const year_month_day day{year{date.Year()}, month{static_cast<unsigned>(date.Month())},
                             std::chrono::day{static_cast<unsigned>(date.Day())}};
    // A date such as 30 February fails here, and so does hour 24: the end of a day has to be
    // written as 0:00 of the next. The constructor then keeps its open bound for that side.
    if (!day.ok() || date.Hour() < 0 || date.Hour() > 23 || date.Minute() < 0 || date.Minute() > 59) {
        BDebug::LogWarning(LogCat::Config, "Promotion {} has an invalid date: {}-{}-{} {}:{}", uid, date.Year(),
                           date.Month(), date.Day(), date.Hour(), date.Minute());
        return std::nullopt;
    }
    return PromotionDateTime{sys_days{day} + hours(date.Hour()) + minutes(date.Minute()), date.UseLocalTime()};
}

/// Sunday 0 to Saturday 6.
int DayOfWeek(DateTime time) { return static_cast<int>(weekday{floor<days>(time)}.c_encoding()); }

/// The calendar date of `date` at the hour and minute of `clock`, moved by a number of days.
PromotionDateTime AtTimeOfDay(DateTime date, const PromotionDateTime& clock, int moveDays) {
    // For a date of 10 May 15:20, a clock of 09:30 and a move of 2 days this gives 12 May 09:30.
    // Seconds of the clock are dropped, and its local flag is carried over.
    const DateTime midnight = floor<days>(date);
    const TimeSpan timeOfDay = floor<minutes>(clock.Time - floor<days>(clock.Time));
    return {midnight + timeOfDay + days(moveDays), clock.IsLocal};
}

// The result is never null, only empty, so the constructor can look into it without a check. It is
// shared because several action lists may point to the same one.
std::shared_ptr<std::vector<PromotionAction>> ActionsOf(const FBConfig::Vector<FBConfig::ActionItem>& items) {
    auto actions = std::make_shared<std::vector<PromotionAction>>();
    for (const FBConfig::ActionItem item : items)
        if (item) actions->emplace_back(item);
    return actions;
}

}  // namespace

// With no parameters the map stays unset rather than empty. Pairs without a key are skipped, and a
// repeated key keeps its last value.
PromotionAction::PromotionAction(const FBConfig::ActionItem& item) : ActionUid(item.Action()) {
    if (item.Params().empty()) return;
    ActionParams.emplace();
    for (const FBConfig::DictStringString pair : item.Params())
        if (pair && pair.HasKey()) (*ActionParams)[pair.Key()] = pair.Value();
}

DateTime PromotionDateTime::ToUtc() const {
    // The open bounds are not real clock times, so a time zone must not move them. Any other local
    // time loses the offset: 10:00 with an offset of 7200 seconds becomes 08:00.
    if (!IsLocal || Time <= MinDateTime || Time >= MaxDateTime) return Time;
    return Time - seconds(Util::GetTimeZoneOffset());
}

double PromotionDateTime::ToUnixSeconds() const { return static_cast<double>(ToUnixTimeSeconds(ToUtc())); }

Promotion::Promotion(FBConfig::UnifiedPromotionConfig config) : _promotionConfig(std::move(config)) {
    const std::string uid = Uid();
    if (const std::string schedule = _promotionConfig.WeeklySchedule(); !schedule.empty()) {
        _activeWeekDays.emplace();
        // The order of the names matters: GetCurrentCycleDateTime takes the first as the start of
        // the window and the last as its end, and the days between belong to it whether listed or
        // not. A name that can't be parsed counts as Sunday.
        for (const std::string_view piece : Split(schedule, ',')) {
            const std::string_view name = Trim(piece);
            if (name.empty()) BDebug::LogWarning(LogCat::Config, "Trying to parse null string to Enum");
            _activeWeekDays->push_back(ParseEnum<PromotionDayOfWeek>(name, true).value_or(PromotionDayOfWeek::Sunday));
        }
    }
    IsCycled = _activeWeekDays && !_activeWeekDays->empty();
    // A weekly promotion is expirable even without an end time or a duration, since each of its
    // windows ends. The comparison with the smallest positive float keeps a duration of zero from
    // counting.
    IsExpirable = static_cast<bool>(_promotionConfig.EndTime()) ||
                  _promotionConfig.Duration() > std::numeric_limits<float>::denorm_min() || IsCycled;

    // Both bounds begin open, and a configured date replaces one only if it converts.
    _startDateTime = {MinDateTime, true};
    _endDateTime = {MaxDateTime, true};
    if (const auto start = _promotionConfig.StartTime())
        if (const auto converted = ToDateTime(start, uid)) _startDateTime = *converted;
    if (const auto end = _promotionConfig.EndTime())
        if (const auto converted = ToDateTime(end, uid)) _endDateTime = *converted;

    // The map is the default only for an empty list. A list that names just modals leaves the
    // promotion with no screens.
    if (_promotionConfig.ActiveScreens().empty()) ActiveScreens.insert(ScreenType::MapScreen);
    for (const std::string name : _promotionConfig.ActiveScreens()) {
        // Screens are tried before modals, so a name that both enums know counts as a screen.
        if (const auto screen = ParseEnum<ScreenType>(name, true))
            ActiveScreens.insert(*screen);
        else if (const auto modal = ParseEnum<ModalsType>(name, true))
            ActiveModals.insert(*modal);
        else
            BDebug::LogWarning(LogCat::Config, "Couldn't parse: {}", name);
    }

    if (const std::string priority = _promotionConfig.AutoshowPriority(); !priority.empty()) {
        if (const auto parsed = ParseEnum<PromotionAutoShowPriority>(priority, true))
            AutoShowPriority = *parsed;
        else
            BDebug::LogWarning(LogCat::Config, "Couldn't parse: {}", priority);
    }

    AutoShowActions = ActionsOf(_promotionConfig.AutoshowActions());
    // A promotion with a modal but no actions of its own gets one that opens that modal by the
    // promotion's uid.
    if (AutoShowActions->empty() && !_promotionConfig.ModalPrefab().empty())
        AutoShowActions->emplace_back("show_promotion", OrderedMap<std::string, std::string>{{"promotion_uid", uid}});
    // All three point to one list until the config gives the HUD or the banner its own, so a
    // change made in place through one would show in the others.
    HudActions = BannerActions = AutoShowActions;
    if (!_promotionConfig.HudActions().empty()) HudActions = ActionsOf(_promotionConfig.HudActions());
    if (!_promotionConfig.BannerActions().empty()) BannerActions = ActionsOf(_promotionConfig.BannerActions());

    _hud.assetName = _promotionConfig.HudPrefab();
    _modal.assetName = _promotionConfig.ModalPrefab();
    _banner.assetName = _promotionConfig.BannerPrefab();
}

Promotion::~Promotion() = default;

std::optional<std::string> Promotion::Category() const {
    const auto params = _promotionConfig.CategoryParams();
    if (!params) return std::nullopt;
    return params.Category();
}

int Promotion::Priority() const {
    const auto params = _promotionConfig.CategoryParams();
    // Without category parameters the promotion gets the largest number, so it comes after every
    // smaller one in ascending order.
    return params ? params.Priority() : std::numeric_limits<int>::max();
}

bool Promotion::AllowMultipleWithinCategory() const {
    const auto params = _promotionConfig.CategoryParams();
    return params && params.AllowMultiple();
}

void Promotion::FindBundle(ViewTemplate& view, const ViewMessages& messages, IBundleInfoProvider* provider) const {
    if (view.assetName.empty()) return;
    // Only the lookup uses the trimmed, lower-case name. The view keeps the name as configured,
    // which Load later passes to the bundle.
    const std::string name = ToLower(Trim(view.assetName));
    if (provider && provider->ContainsAssetName(name)) view.bundleInfo = provider->GetBundleFromAsset(name);
    if (!view.bundleInfo)
        BDebug::LogWarning(LogCat::Resources, "{}{} of promotion {}", messages.missingBundle, view.assetName, Uid());
}

// Levels come as a list: the first entry must be won to start, the second ends the promotion once
// won. With no entries the level checks always pass, but ShouldPreloadBundles then always refuses,
// as it needs a level to begin at.
void Promotion::Setup(IBundleInfoProvider* bundleInfoProvider, IBundleManager* bundleManager,
                      const LevelsOrderingManager* levelsOrdering) {
    _bundleManager = bundleManager ? Service<IBundleManager>(bundleManager) : Service<IBundleManager>();
    FindBundle(_hud, HudMessages, bundleInfoProvider);
    FindBundle(_modal, ModalMessages, bundleInfoProvider);
    FindBundle(_banner, BannerMessages, bundleInfoProvider);
    const auto levels = _promotionConfig.StartLevelCondition();
    if (levels.size() >= 1) {
        _startLevelUid = levels[0];
        // Loading may begin one level early so the prefabs can be ready in time. If the promotion
        // starts after the fifth level, winning the fourth already permits it. Where no previous
        // level is found, the start level itself is used.
        const std::string previous =
            levelsOrdering ? levelsOrdering->GetPreviousLevelUid(_startLevelUid, false, false) : std::string();
        _minLevelToLoadBundles = previous.empty() ? _startLevelUid : previous;
    }
    if (levels.size() >= 2) _endLevelUid = _maxLevelToLoadBundles = levels[1];
}

// Gives the fixed bounds for a promotion without a weekly schedule. Otherwise it gives the first
// weekly window that has not ended yet, which may still lie ahead, so callers check the start on
// their own.
void Promotion::GetCurrentCycleDateTime(const TimeManager& time, PromotionDateTime& start,
                                        PromotionDateTime& end) const {
    if (!IsCycled) {
        start = _startDateTime;
        end = _endDateTime;
        return;
    }
    const DateTime now = time.GetCurrentDateTime();
    const int today = DayOfWeek(now);
    const int first = static_cast<int>(_activeWeekDays->front()), last = static_cast<int>(_activeWeekDays->back());
    // A last day that is not after the first belongs to the next week. For Friday to Sunday, asked
    // on a Wednesday, first is 5, last is 0 and today is 3: the start is 2 days ahead and the end
    // 0 + 7 - 3 = 4 days ahead.
    const int lastDay = (last > first ? last : last + 7) - today;
    start = AtTimeOfDay(now, _startDateTime, first - today);
    // Without an end time the window runs to the end of its last day: the midnight that begins the next one, where
    // the latest time of day would give up that day's last minute.
    end = _endDateTime.Time >= MaxDateTime ? AtTimeOfDay(now, {MinDateTime, _endDateTime.IsLocal}, lastDay + 1)
                                           : AtTimeOfDay(now, _endDateTime, lastDay);
    // Going back two weeks first catches a window that began last week and still runs. On the
    // Sunday of a Friday to Sunday window without an end time, the first try starts 5 days ahead
    // and ends at the midnight 8 days ahead. Back 14 days and forward 7, it starts 2 days ago and
    // ends at the coming midnight.
    start.Time -= days(14);
    end.Time -= days(14);
    // At most three weeks ahead of the first try.
    for (int week = 0; week < 8 && end.ToUtc() <= now; ++week) {
        start.Time += days(7);
        end.Time += days(7);
    }
}

bool Promotion::IsTimestampInCurrentCycle(double timestamp, const TimeManager& time) const {
    if (!IsCycled) return false;
    PromotionDateTime start, end;
    GetCurrentCycleDateTime(time, start, end);
    // Both ends count as inside the window.
    return timestamp >= start.ToUnixSeconds() && timestamp <= end.ToUnixSeconds();
}

// The earliest of the fixed end, the activation plus the duration, and the end of the current
// window. Activated at 2000 with a duration of 3600 and an end at 10000, it expires at 5600. The
// duration plays no part until the promotion has been active.
double Promotion::GetExpirationTime(const TimeManager& time, const PromotionManager& manager) const {
    if (!IsExpirable) return Never;
    double byDuration = Never;
    if (Duration() > 0 && manager.WasActive(Uid())) {
        // A weekly promotion lasts from its activation in this week's window; last week's does not keep it away.
        const double activated = manager.GetPromotionActivationTime(Uid());
        if (!IsCycled || IsTimestampInCurrentCycle(activated, time)) byDuration = activated + Duration();
    }
    PromotionDateTime start, end;
    GetCurrentCycleDateTime(time, start, end);
    return std::min({_endDateTime.ToUnixSeconds(), byDuration, end.ToUnixSeconds()});
}

bool Promotion::IsExpired(const TimeManager& time, const PromotionManager& manager) const {
    // Strictly after: at the very second of the end the promotion still runs.
    return time.CurrentTimeStamp() > GetExpirationTime(time, manager);
}

bool Promotion::IsLevelWon(ILocationProgress& locations, const std::string& levelUid) {
    return locations.GetLevelStage(levelUid) > 0;
}

bool Promotion::CanStartByLevel(ILocationProgress& locations) const {
    if (!_startLevelUid.empty() && !IsLevelWon(locations, _startLevelUid)) return false;
    return _endLevelUid.empty() || !IsLevelWon(locations, _endLevelUid);
}

bool Promotion::CanStartByDate(const TimeManager& time) const {
    // Only the start is checked here; the end is left to IsExpired.
    return time.GetCurrentDateTime() >= _startDateTime.ToUtc();
}

bool Promotion::CanStartByCycle(const TimeManager& time) const {
    if (!IsCycled) return true;
    PromotionDateTime start, end;
    GetCurrentCycleDateTime(time, start, end);
    return time.GetCurrentDateTime() >= start.ToUtc();
}

// Covers levels, dates and expiry but not the configured conditions, which
// CanBeActivatedByPredicates evaluates in Lua and which have to be asked separately.
bool Promotion::CanBeActivated(ILocationProgress& locations, const TimeManager& time,
                               const PromotionManager& manager) const {
    return CanStartByLevel(locations) && CanStartByDate(time) && CanStartByCycle(time) && !IsExpired(time, manager);
}

bool Promotion::CanStartByPredicate(LuaManager& lua) const {
    const std::string condition = _promotionConfig.StartCondition();
    // An empty start condition allows the start, while an empty end condition never ends anything.
    return condition.empty() || lua.EvaluateExpression(condition);
}

bool Promotion::ShouldEndByPredicate(LuaManager& lua) const {
    const std::string condition = _promotionConfig.EndCondition();
    return !condition.empty() && lua.EvaluateExpression(condition);
}

bool Promotion::CanBeActivatedByPredicates(LuaManager& lua) const {
    return CanStartByPredicate(lua) && !ShouldEndByPredicate(lua);
}

// This is what ends a weekly promotion when its window closes. From then on
// GetCurrentCycleDateTime returns next week's window, so IsExpired looks at an end that is again
// ahead, while the activation now lies before the new start. Once the manager has a newer
// activation from inside that window, the check no longer holds.
bool Promotion::ShouldEndByCycle(const TimeManager& time, const PromotionManager& manager) const {
    if (!IsCycled || !manager.WasActive(Uid())) return false;
    PromotionDateTime start, end;
    GetCurrentCycleDateTime(time, start, end);
    return manager.GetPromotionActivationTime(Uid()) < start.ToUnixSeconds();
}

bool Promotion::ShouldEndByLevel(ILocationProgress& locations) const {
    return !_endLevelUid.empty() && IsLevelWon(locations, _endLevelUid);
}

bool Promotion::ShouldBeDeactivated(ILocationProgress& locations, LuaManager& lua, const TimeManager& time,
                                    const PromotionManager& manager) const {
    // The Lua condition stands last, so it is evaluated only when none of the other checks has
    // already ended the promotion.
    return IsExpired(time, manager) || ShouldEndByCycle(time, manager) || ShouldEndByLevel(locations) ||
           ShouldEndByPredicate(lua);
}

bool Promotion::CanAutoShow(LuaManager& lua) const {
    const std::string condition = _promotionConfig.AutoshowCondition();
    // Unlike the start condition, an empty one here means no: a promotion shows by itself only
    // when its config asks for it.
    if (condition.empty()) return false;
    // A modal that is configured but not loaded would have nothing to show, so the condition isn't
    // even evaluated. A promotion without a modal passes on to it.
    if (!_modal.assetName.empty() && !_modal.prefab) {
        BDebug::LogWarning(LogCat::General,
                           "Can't auto-show promotion {} because modal prefab is configured but not loaded", Uid());
        return false;
    }
    return lua.EvaluateExpression(condition);
}

void Promotion::ExecuteResetCall(LuaManager& lua) const {
    const std::string call = _promotionConfig.ActivationCall();
    // An empty statement, as a trailing semicolon leaves, has nothing to run.
    for (const std::string_view piece : Split(call, ';'))
        if (const std::string_view statement = Trim(piece); !statement.empty()) lua.Evaluate(statement);
}

// Start dates and the weekly start are not asked, so bundles may load before the promotion can
// begin. The level bounds come from Setup; without a minimum level nothing is preloaded.
bool Promotion::ShouldPreloadBundles(ILocationProgress& locations, LuaManager& lua, const TimeManager& time,
                                     const PromotionManager& manager) const {
    if (!ShouldPreloadHudBundle() && !ShouldPreloadModalBundle() && !ShouldPreloadBannerBundle()) return false;
    if (_minLevelToLoadBundles.empty() || !IsLevelWon(locations, _minLevelToLoadBundles)) return false;
    if (!_maxLevelToLoadBundles.empty() && IsLevelWon(locations, _maxLevelToLoadBundles)) return false;
    if (IsExpired(time, manager)) return false;
    return !ShouldEndByPredicate(lua);
}

void Promotion::Load(ViewTemplate& view) {
    if (!view.ShouldPreload() || !_bundleManager) return;
    // Set before the load starts, because GetPrefab reads it to tell "still loading" from "not
    // loaded", and the callbacks clear it when they finish.
    view.loadPromise.emplace();
    // Points to one of this promotion's own members, so the promotion must stay alive and in place
    // while the callbacks can still run.
    ViewTemplate* loading = &view;
    const std::string uid = Uid();
    const auto failed = [loading, uid](const std::exception& error) {
        BDebug::LogWarning(LogCat::Resources, "Promotion {} couldn't load {}: {}", uid, loading->assetName,
                           error.what());
        // With the promise cleared, GetPrefab reports the view as not loaded instead of still
        // loading.
        loading->loadPromise.reset();
    };
    _bundleManager->Load(view.bundleInfo, LoadPriority::Immediate)
        .Then(this,
              [this, loading, failed](const std::shared_ptr<ILoadedBundle>& bundle) {
                  // A load that ends without a bundle takes the same path as one that fails with
                  // an error.
                  if (!bundle) return failed(std::runtime_error("no such bundle"));
                  bundle->GetAsset<Template>(loading->assetName)
                      .Then(this,
                            [this, loading](const std::shared_ptr<const Template>& prefab) {
                                loading->prefab = prefab;
                                // The show mode is read before the promise resolves, so whoever
                                // waits for the modal finds GetShowMode already answering for it.
                                if (loading == &_modal && prefab) ReadShowMode(*prefab);
                                if (loading->loadPromise) loading->loadPromise->Resolve();
                                loading->loadPromise.reset();
                            })
                      .Catch(this, failed);
              })
        .Catch(this, failed);
}

void Promotion::ReadShowMode(const Template& prefab) {
    // The view decides how its pop-up is queued; a copy that never wakes tells.
    Node& probe = prefab.InstantiateInactive();
    // The search has to include inactive nodes, as the copy itself is inactive. A prefab without a
    // PromotionView leaves the mode as it was.
    if (const PromotionView* view = probe.GetInChildren<PromotionView>(true)) _modalShowMode = view->ShowMode();
    probe.Destroy();
}

void Promotion::PreloadBundles() {
    Load(_modal);
    Load(_hud);
    Load(_banner);
}

// A missing prefab is logged with the reason and comes back as null, so callers must check. The
// promise is looked at first, since a view that is loading has its bundle info too.
std::shared_ptr<const Template> Promotion::GetPrefab(const ViewTemplate& view, const ViewMessages& messages) const {
    if (view.prefab) return view.prefab;
    const char* message = view.loadPromise  ? messages.loading
                          : view.bundleInfo ? messages.notLoaded
                                            : messages.noBundle;
    BDebug::LogError(LogCat::Resources, "{}{}", message, Uid());
    return nullptr;
}

std::shared_ptr<const Template> Promotion::GetHudPrefab() const { return GetPrefab(_hud, HudMessages); }
std::shared_ptr<const Template> Promotion::GetModalPrefab() const { return GetPrefab(_modal, ModalMessages); }
std::shared_ptr<const Template> Promotion::GetBannerPrefab() const { return GetPrefab(_banner, BannerMessages); }

// A promotion without a modal counts as ready, so waiting on this never blocks one that has only a
// HUD or a banner.
bool Promotion::IsModalNullOrReady() const { return _modal.assetName.empty() || _modal.prefab; }

// Until the modal is loaded its own mode is not known, and Delayed is the answer.
ShowMode Promotion::GetShowMode() const { return _modal.prefab ? _modalShowMode : ShowMode::Delayed; }

}  // namespace QFN
