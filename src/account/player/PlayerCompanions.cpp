/*
 * Reads and changes parts of the saved game in place, through references to the record, so a
 * change here is part of whatever is saved next. Lookups that find nothing give null inside and
 * turn into zero, a blank record or no action for the caller. Optional parts of the record are
 * created on first use, which lets the other methods work without checking for them. Nothing here
 * starts a save.
 */
#include "account/player/PlayerCompanions.h"

#include "log/BDebug.h"

namespace QFN {
namespace {

// Member pointers to the two numbers kept for one leaderboard, so that the methods of SocialInfo
// share one lookup instead of a switch each.
struct RankFields {
    int PBGame::SocialData::* seen;
    int PBGame::SocialData::* shown;
};

// The filter's numeric value is the index, so the rows must stay in the order of the enum. Value 2
// gives the world rank pair, while 5 is past the five rows and gives null. The table is static, so
// the returned pointer stays valid.
const RankFields* FieldsOf(LeaderboardFilter filter) {
    static constexpr RankFields ByFilter[] = {
        {&PBGame::SocialData::LastSeenTeamsWorld, &PBGame::SocialData::LastVisualizedTeamsWorld},
        {&PBGame::SocialData::LastSeenTeamsCountry, &PBGame::SocialData::LastVisualizedTeamsCountry},
        {&PBGame::SocialData::LastSeenRankWorld, &PBGame::SocialData::LastVisualizedRankWorld},
        {&PBGame::SocialData::LastSeenRankCountry, &PBGame::SocialData::LastVisualizedRankCountry},
        {&PBGame::SocialData::LastSeenRankWeeklyWorld, &PBGame::SocialData::LastVisualizedRankWeeklyWorld},
    };
    // A negative filter turns into a huge unsigned index here, so the single upper bound check
    // rejects it too.
    const auto index = static_cast<size_t>(filter);
    return index < std::size(ByFilter) ? &ByFilter[index] : nullptr;
}

}  // namespace

// Linear search by uid, with null for an empty or unknown one. The pointer leads into the vector,
// so adding a record may invalidate it; use it at once and don't keep it.
PassportInfo::Record* PassportInfo::Find(std::string_view uid) const {
    const auto found =
        std::ranges::find_if(_records, [uid](const Record& record) { return record.GameEventUid == uid; });
    return uid.empty() || found == _records.end() ? nullptr : &*found;
}

// Unknown events share one constant blank record, so reading never adds anything to the saved
// game.
const PassportInfo::Record& PassportInfo::Read(std::string_view uid) const {
    static const Record blank;
    const Record* record = Find(uid);
    return record ? *record : blank;
}

// The new record has only its uid set, and its other fields keep their defaults.
PassportInfo::Record* PassportInfo::FindOrAdd(std::string_view uid) {
    Record* record = Find(uid);
    return record || uid.empty() ? record : &_records.emplace_back(Record{.GameEventUid = uid});
}

// Lists an event as soon as any setter has made a record for it, even if it was never completed.
std::vector<std::string> PassportInfo::GetGameEventsWithExistingData() const {
    std::vector<std::string> uids;
    for (const Record& record : _records) uids.push_back(record.GameEventUid);
    return uids;
}

// Each call appends, so the same timestamp given twice is stored twice.
void PassportInfo::IncrementGameEventCompletedCount(std::string_view uid, int timeStamp) {
    if (Record* record = FindOrAdd(uid)) record->PassedTimestamps.push_back(timeStamp);
}

void PassportInfo::SetLastVisitedStarIndex(std::string_view uid, int value) {
    if (Record* record = FindOrAdd(uid)) record->MaxVisitedStarIndex = value;
}

void PassportInfo::SetLastSeenCompletedCount(std::string_view uid, int value) {
    if (Record* record = FindOrAdd(uid)) record->MaxSeenProgressIndex = value;
}

void PassportInfo::SetFullProgressRewardCollected(std::string_view uid) {
    if (Record* record = FindOrAdd(uid)) record->IsFullProgressRewardCollected = true;
}

// Raises negative saved ranks to 0 in the record itself. The visualized ranks are left as they
// are.
SocialInfo::SocialInfo(PBGame::SocialData& data) : _data(data) {
    for (int* rank :
         {&data.LastSeenRankWeeklyCountry, &data.LastSeenRankWeeklyWorld, &data.LastSeenRankWeeklyFriends,
          &data.LastSeenRankWorld, &data.LastSeenRankCountry, &data.LastSeenTeamsWorld, &data.LastSeenTeamsCountry}) {
        *rank = std::max(*rank, 0);
    }
}

int SocialInfo::GetLastSeenRank(LeaderboardFilter filter) const {
    const RankFields* fields = FieldsOf(filter);
    return fields ? _data.*fields->seen : 0;
}

void SocialInfo::SetLastSeenRank(LeaderboardFilter filter, int value) {
    if (const RankFields* fields = FieldsOf(filter)) _data.*fields->seen = std::max(value, 0);
}

// Shown minus seen, since a smaller rank is better: shown 120 and seen 100 gives 20 places gained,
// and seen 150 gives -30. A filter without a pair gives 0.
int SocialInfo::GetVisualizedSeenRankDif(LeaderboardFilter filter) const {
    const RankFields* fields = FieldsOf(filter);
    return fields ? _data.*fields->shown - _data.*fields->seen : 0;
}

// After this the difference is 0 until another rank is set.
void SocialInfo::AssignSeenToVisualized(LeaderboardFilter filter) {
    if (const RankFields* fields = FieldsOf(filter)) _data.*fields->shown = _data.*fields->seen;
}

// The map and the caller share the new state, so what the caller changes in it is changed in the
// saved one. An existing state is never overwritten; release it first to start afresh.
RaceEventStateProxy::State RaceEventStateProxy::CreateEventState(std::string_view uid) {
    if (!_states.contains(uid)) return _states[uid] = std::make_shared<PBGame::PBRaceEventState>();
    BDebug::LogError(LogCat::General, "Game event state {} already exist", uid);
    return nullptr;
}

PBGame::PBPOIRewardsData& POIRewardsInfo::Data() {
    if (!_data) _data.emplace();
    return *_data;
}

// The total grows with every like, the limit counter only on request. The limit counter can be
// reset on its own, so the two may drift apart.
void POIRewardsInfo::RegisterPOILike(bool incrementCounter) {
    auto& data = Data();
    ++data.LikesTotalCount;
    if (incrementCounter) ++data.LikesLimitCounter;
}

void POIRewardsInfo::RegisterPOIShare(bool incrementCounter) {
    auto& data = Data();
    ++data.SharesTotalCount;
    if (incrementCounter) ++data.SharesLimitCounter;
}

// Const only towards the proxy: the record is held by reference, so even a plain getter may add an
// empty steal state to the saved game.
PBGame::PBStealState& StealStateProxy::State() const {
    if (!_record.StealState) _record.StealState.emplace();
    return *_record.StealState;
}

// With 0 coins the steal counts as activated, yet IsActiveAndHasNonZeroScore stays false.
void StealStateProxy::ActivateAndSetCoins(int coinsAmount) {
    State().Activated = true;
    State().LastWonAmount = coinsAmount;
}

void StealStateProxy::Deactivate() {
    State().Activated = false;
    State().LastWonAmount = 0;
}

namespace {
// Counts entries of the list, not distinct hashes: known {1, 2} against {2, 3, 3} gives 2.
int CountMissing(const std::vector<int>& known, const std::vector<int>& hashList) {
    const std::unordered_set<int> seen(known.begin(), known.end());
    return static_cast<int>(std::ranges::count_if(hashList, [&](int hash) { return !seen.contains(hash); }));
}
}  // namespace

// Shown and applied hashes are kept in separate lists, so a steal can be old news here and still
// be waiting to be applied.
int StealStateProxy::FindNewStealHashesCountToShow(const std::vector<int>& hashList) const {
    return CountMissing(State().LastStealNewsHashes, hashList);
}

int StealStateProxy::FindNewStealHashesCountToApply(const std::vector<int>& hashList) const {
    return CountMissing(State().LastStealNewsHashesApplied, hashList);
}

}  // namespace QFN
