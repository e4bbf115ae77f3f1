/*
 * Delivers the animal pals day by day and decides which pal stands on which animal level. Passing
 * the configured start level starts the delivery clock, or Preprocess backdates it for a player
 * already beyond that level; ProcessFurryPals then opens the pals that are due. Clock, pal states
 * and the waiting pal live in the player's saved data, while the level mapping is rebuilt in
 * memory. That mapping holds positions in _furryPalsList, so list and mapping must be renewed
 * together.
 */
#include "world/pals/FurryPalsManager.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "base/Random.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/popups/AnimalRewardModal.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "world/cities/LocationManager.h"
#include "world/pals/FurryPalsModal.h"

namespace QFN {
namespace {

using namespace PBConfig;

constexpr int Day = 86400;

// Shifts the time by the device's UTC offset and cuts it to the day, giving local midnight written
// as if it were UTC. With an offset of 7200, second 82800 (23:00 UTC) becomes 90000 and is cut to
// 86400, the next day.
DateTime LocalDate(int unixTime) {
    return std::chrono::floor<std::chrono::days>(
        FromUnixTimeSecondsUtc(static_cast<double>(unixTime) + System<Device>().utcOffsetSeconds));
}

}  // namespace

// The config is followed last, because its handler uses the services injected above. The notifiers
// are tested for null wherever they are used.
void FurryPalsManager::InitializeByContext(IContext& context) {
    context.Inject(_accountManager, _timeController, _localizationManager, _playerManager, _locationManager, _config,
                   _modalsBuilder);
    context.Inject(_notifiers);
    FollowConfig(*_config, this, &FurryPalsManager::SetupFurryPalsConfig);
}

// Both events can outlive this manager's context, so the handlers are taken off here; otherwise
// they would go on calling it.
void FurryPalsManager::ReleaseByContext(IContext&) {
    if (_locationManager) _locationManager->LevelPassed.RemoveAll(this);
    IConfig::OnConfigUpdated.RemoveAll(this);
}

// Creates the record on first access, so even the const readers may add it to the player's data.
// Ask again rather than keep the reference, since it points into the current player's record.
PBGame::PBFurryPalsPersistentData& FurryPalsManager::Saved() const {
    auto& saved = _playerManager->Player().PlayerDO().FurryPalsData;
    return saved ? *saved : saved.emplace();
}

int FurryPalsManager::Now() const { return static_cast<int>(_timeController->CurrentTimeStamp()); }

float FurryPalsManager::SortOrderOf(std::string_view levelUid) const {
    return _config->Get<FBConfig::LevelConfig>().Find(levelUid).SortOrder();
}

// A level without a positive sort order ranks behind all others instead of in front of them.
float FurryPalsManager::RankOf(std::string_view levelUid) const {
    const float order = SortOrderOf(levelUid);
    return order > 0 ? order : std::numeric_limits<float>::max();
}

// Ignores updates that touch none of the three configs. With no pals configured it returns early,
// and the previous list and mapping stay in use.
void FurryPalsManager::SetupFurryPalsConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FurryPalsConfig, FurryPalsMetaConfig, AnimalsOnMapConfig>()) return;
    const auto pals = config.Get<FurryPalsConfig>();
    if (pals.empty())
        return BDebug::LogError(LogCat::City,
                                pals.IsMissing() ? "FurryPalsConfig is not found" : "FurryPalsConfig is empty");
    if (const auto meta = config.TryGetDefaultFromDictionary<FurryPalsMetaConfig>()) _furryPalsMetaConfig = *meta;

    _furryPalsList.clear();
    for (const auto& [uid, pal] : pals) {
        // Taken by reference, so a newly made state is stored in the saved data. The pal receives
        // the same shared object, not a copy.
        auto& state = Saved().FurryPalsStates[uid];
        if (!state) state = std::make_shared<PBGame::FurryPalsState>(uid);
        _furryPalsList.push_back(std::make_shared<FurryPal>(pal, _localizationManager, state));
    }
    // This order gives the mapping's positions their meaning, and makes the last dirty pal the one
    // with the highest Index.
    std::ranges::stable_sort(_furryPalsList, {}, &FurryPal::Index);

    const auto firstDayPals = std::ranges::count_if(_furryPalsList, &FurryPal::IsVeryFrist);
    if (firstDayPals == 0) BDebug::LogError(LogCat::City, "FirstPal is missing");
    if (AppDefinesConverter::QfnDebug && firstDayPals != 1) {
        throw std::runtime_error(fmt::format("There can only be one first day pal, you have {}", firstDayPals));
    }
    // Heard in every session, not only until the first pal arrives: the pal that waits on an animal level is found
    // there days later, and the level must keep which pal it was.
    _locationManager->LevelPassed.RemoveAll(this);
    _locationManager->LevelPassed.Add(this, &FurryPalsManager::OnLevelPassed);
    SetupAnimalLevels();
}

// Levels go in by rank because GetNextAnimalLevelUid takes the first match it meets, and
// MapAroundWaitingPal treats the entries before it as passed. Position 0 is a placeholder until
// UpdateLevelToPalMapping runs.
void FurryPalsManager::SetupAnimalLevels() {
    std::vector<std::string> levels = _config->Get<AnimalsOnMapConfig>().Keys();
    std::ranges::stable_sort(levels, {}, [this](const std::string& uid) { return RankOf(uid); });
    _levelToPalMapping.clear();
    for (const std::string& uid : levels) _levelToPalMapping[uid] = 0;
}

DateTime FurryPalsManager::TodayDayTime() const { return LocalDate(Now()); }
DateTime FurryPalsManager::StartDayTime() const { return LocalDate(Saved().AnimalDeliveryStartTimeUtc); }

// Counts from 1 by local calendar days: a start at 23:30 makes 00:10 that night day 2. In debug
// mode a day lasts a set number of seconds, so with 60 seconds a day, 150 seconds after the start
// is 150 / 60 + 1 = day 3. A length of zero or less stays on day 1, which also avoids dividing by
// zero.
int FurryPalsManager::TodaysDayNumber() const {
    if (!_furryPalsMetaConfig.DebugMode)
        return static_cast<int>((TodayDayTime() - StartDayTime()) / std::chrono::days(1)) + 1;
    const int day = _furryPalsMetaConfig.DebugDayInSeconds;
    return day > 0 ? (Now() - Saved().AnimalDeliveryStartTimeUtc) / day + 1 : 1;
}

// The backdating may open pals, so it has to run before the mapping, which uses opened pals only.
void FurryPalsManager::Preprocess() {
    if (TimerNotStarted()) TryHandleOldUserState();
    UpdateLevelToPalMapping();
}

// Does nothing while the start level has no sort order or lies beyond the highest level passed.
void FurryPalsManager::TryHandleOldUserState() {
    const float start = SortOrderOf(_furryPalsMetaConfig.StartAfterLevelUid);
    if (start <= 0 || start > SortOrderOf(_accountManager->Profile().HighestPassedLevelId())) return;

    // The upper bound keeps the start time from going below zero. Ten days after install, the
    // start is set ten days back and pals with an opening day up to 11 are opened.
    const int days = std::clamp(_timeController->DaysSinceInstall(), 0, Now() / Day);
    Saved().AnimalDeliveryStartTimeUtc = Now() - days * Day;
    for (const FurryPalPtr& pal : _furryPalsList) {
        if (pal->OpeningDayNumber() > days + 1) continue;
        pal->Open();
        // Overwritten on every turn, so the last opened pal in list order is the one left waiting.
        Saved().WaitingAnimalUid = pal->Uid();
    }
}

std::vector<FurryPalPtr> FurryPalsManager::DirtyPals() const {
    std::vector<FurryPalPtr> dirty;
    std::ranges::copy_if(_furryPalsList, back_inserter(dirty), &FurryPal::IsDirty);
    return dirty;
}

bool FurryPalsManager::ReadyForManualCheck() const {
    return Saved().AnimalDeliveryStartTimeUtc > 0 && !DirtyPals().empty();
}

// The steps depend on each other: opening pals decides which are dirty, the last dirty one becomes
// the waiting pal, and the mapping is built around it. With none dirty, an earlier waiting pal is
// kept. The badge is set only if the player's current city is unlocked.
void FurryPalsManager::ProcessFurryPals() {
    if (TimerNotStarted()) return;
    for (const FurryPalPtr& pal : _furryPalsList) {
        if (pal->OpeningDayNumber() <= TodaysDayNumber()) pal->Open();
    }
    const std::vector<FurryPalPtr> dirty = DirtyPals();
    if (!dirty.empty()) Saved().WaitingAnimalUid = dirty.back()->Uid();
    UpdateLevelToPalMapping();
    if (!dirty.empty() && _notifiers && _notifiers->IsInitialized() &&
        _locationManager->IsLocationUnlocked(_playerManager->CurrentLocationUid()))
        _notifiers->GetFurryPalsNotifier().SetNotifier(static_cast<int>(dirty.size()));
}

void FurryPalsManager::ShowFurryPals() {
    const bool hasBadge = _notifiers && _notifiers->IsInitialized();
    std::string next;
    if (!hasBadge || _notifiers->GetFurryPalsNotifier().GetStatus() < 1) {
        // TodayDayTime is local midnight written as UTC, so the offset is subtracted to get the
        // real moment. With an offset of 7200, 86400 becomes 79200.
        Saved().LastReminderUtcTime =
            static_cast<int>(ToUnixTimeSeconds(TodayDayTime()) - System<Device>().utcOffsetSeconds);
    } else {
        next = GetNextAnimalLevelUid();
    }
    if (const std::vector<FurryPalPtr> dirty = DirtyPals(); !dirty.empty()) {
        const auto reward = _modalsBuilder->CreateModalView<AnimalRewardModalController>(ModalsType::AnimalRewardModal);
        reward->Setup(*dirty.back(), next);
        reward->ShowModal(ShowMode::Delayed);
    }

    const auto pals = _modalsBuilder->CreateModalView<FurryPalsModalController>(ModalsType::FurryPals);
    // Dirty pals are looked up afresh here, after the reward modal has been set up, so the mode
    // follows their state at this point.
    pals->Setup(DirtyPals().empty() ? FurryPalsMode::Coming : FurryPalsMode::Delivered, _furryPalsList, StartDayTime(),
                TodaysDayNumber(), GetNextAnimalLevelUid());
    pals->ShowModal(ShowMode::Delayed);
    // Reset last, since the badge's status at the top decides whether the reward modal is given
    // the next level.
    if (hasBadge) _notifiers->GetFurryPalsNotifier().ResetNotifier();
}

void FurryPalsManager::HandleAnalyticsFor(const FurryPal& pal) const {
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "furry_pal", pal.Uid()));
}

// Records on the level which pal it had, so that MapAroundWaitingPal can put the same one back
// later. Passing the level of the waiting pal ends its wait. The clock starts only if it is not
// yet running, so replaying the start level does not move it.
void FurryPalsManager::OnLevelPassed(const LevelStatePtr& levelState, bool, bool) {
    if (!levelState) return;
    if (const FurryPalPtr pal = GetCurrentAnimalForLevel(levelState->SourceUid)) {
        if (pal->Uid() == Saved().WaitingAnimalUid) Saved().WaitingAnimalUid = {};
        levelState->FixedAnimalIndex = pal->Index();
    }
    if (TimerNotStarted() && levelState->SourceUid == _furryPalsMetaConfig.StartAfterLevelUid)
        Saved().AnimalDeliveryStartTimeUtc = Now();
}

// Null means that the level is not an animal level.
FurryPalPtr FurryPalsManager::GetCurrentAnimalForLevel(std::string_view levelUid) const {
    const int* position = _levelToPalMapping.Find(levelUid);
    if (!position) return nullptr;
    if (*position >= 0 && *position < std::ssize(_furryPalsList)) return _furryPalsList[*position];
    BDebug::LogError(LogCat::City, "Index {} is out of bounds of furry pals list, it's size is {}", *position,
                     _furryPalsList.size());
    return _furryPalsList.front();
}

// Empty when no level has been passed or no animal level lies ahead. With animal levels ranked 10,
// 20 and 30 and the highest passed at 20, the answer is the one at 30.
std::string FurryPalsManager::GetNextAnimalLevelUid() const {
    const std::string& highest = _accountManager->Profile().HighestPassedLevelId();
    if (Trim(highest).empty()) return "";
    for (const auto& [uid, position] : _levelToPalMapping) {
        if (RankOf(uid) > RankOf(highest)) return uid;
    }
    return "";
}

// Deals the opened pals out to the levels in turn, in a new random order on each call: positions 4
// and 1 over five levels give 4, 1, 4, 1, 4. If a pal is waiting and an animal level lies ahead,
// MapAroundWaitingPal does the dealing instead. With no pal opened, the mapping stays as it is.
void FurryPalsManager::UpdateLevelToPalMapping() {
    std::vector<int> arrived;
    for (int position = 0; position < std::ssize(_furryPalsList); ++position) {
        if (_furryPalsList[position]->IsOpened()) arrived.push_back(position);
    }
    Random::Shuffle(arrived);

    const std::string next = GetNextAnimalLevelUid();
    if (!next.empty() && !Saved().WaitingAnimalUid.empty()) return MapAroundWaitingPal(next, std::move(arrived));
    if (arrived.empty()) return;
    for (size_t turn = 0; auto& [uid, position] : _levelToPalMapping) position = arrived[turn++ % arrived.size()];
}

// nextLevelUid must be a key of the mapping, as the result of GetNextAnimalLevelUid is when not
// empty.
void FurryPalsManager::MapAroundWaitingPal(const std::string& nextLevelUid, std::vector<int> arrived) {
    const std::string& waitingUid = Saved().WaitingAnimalUid;
    const auto pal = std::ranges::find(_furryPalsList, waitingUid, &FurryPal::Uid);
    if (pal == _furryPalsList.end())
        return BDebug::LogError(LogCat::City, "FurryPalsManager: Index for animal {} not found", waitingUid);
    const int waiting = static_cast<int>(pal - _furryPalsList.begin());
    // Taken out of the rest, so the waiting pal is not dealt to the later levels as well.
    std::erase(arrived, waiting);
    if (arrived.empty()) return;

    const auto next = _levelToPalMapping.find(nextLevelUid);
    // Levels before the next one keep the pal recorded when they were passed, so the reshuffling
    // does not change them. One without a state keeps its present position.
    for (auto& [uid, position] : std::span(_levelToPalMapping.begin(), next)) {
        if (const LevelStatePtr state = _locationManager->GetLevelState(uid)) {
            position = state->FixedAnimalIndex;
        } else {
            BDebug::LogWarning(LogCat::City, "Level State not found for {}", uid);
        }
    }
    // The waiting pal gets the nearest level ahead and the others share the levels after it. With
    // waiting position 2, others 0 and 1, and levels A to E where C is next, C gets 2, D gets 0
    // and E gets 1.
    next->second = waiting;
    for (size_t turn = 0; auto& [uid, position] : std::span(next + 1, _levelToPalMapping.end()))
        position = arrived[turn++ % arrived.size()];
}

// Gives the seconds from now until each pal's arrival notice. An opened pal stays in the list with
// INT32_MIN, so callers must sort those out before scheduling.
std::vector<FurryPalsManager::NotificationPlan> FurryPalsManager::GetNotificationPlans() const {
    if (TimerNotStarted()) return {};
    const bool isDebug = _furryPalsMetaConfig.DebugMode;
    const int day = isDebug ? std::max(_furryPalsMetaConfig.DebugDayInSeconds, 1) : Day;
    // Added up in 64 bits, so that the offset cannot overflow an int.
    const int sinceMidnight =
        static_cast<int>((static_cast<int64_t>(Time::UnixNow()) + System<Device>().utcOffsetSeconds) % Day);
    // Aims at noon of the next local day: at 20:00 it is 86400 - 72000 + 43200 = 57600 seconds, or
    // 16 hours. A pal due tomorrow gets exactly that, and one due the day after gets 86400 more.
    // Debug days leave out the half day, and their length is at least 1 to keep the remainder
    // defined.
    const int untilTomorrow = day - sinceMidnight % day + (isDebug ? 0 : Day / 2);

    std::vector<NotificationPlan> plans;
    for (const FurryPalPtr& pal : _furryPalsList) {
        const int seconds =
            pal->IsOpened() ? INT32_MIN : untilTomorrow + day * (pal->OpeningDayNumber() - TodaysDayNumber() - 1);
        plans.push_back({pal->LocalizedName(), seconds, pal->Uid()});
    }
    return plans;
}

}  // namespace QFN
