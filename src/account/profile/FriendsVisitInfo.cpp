/*
 * Keeps one entry per friend, with the count and the buildings collected from in the present
 * window, and turns the whole set to JSON text and back. A window opens when its start time is
 * set, becomes due for a reset once its duration has passed, and is reset once; the next start
 * time opens the next one. The constructor and GetJsonString share their key names, so a key has
 * to change in both.
 */
#include "account/profile/FriendsVisitInfo.h"

#include "account/profile/UserPublicProfile.h"

namespace QFN {

void VisitData::SetCollectionLimitStartedTimestamp(double timestamp) {
    _collectionLimitStartedTimestamp = timestamp;
    _isCollectCountReseted = false;
}

// With a start at 1000 and a duration of 3600, this is true from 4600 on, until ResetCollection
// sets the flag.
bool VisitData::IsCollectCountResetNecessary(double currentTimestamp, float collectionResetDuration) const {
    return !_isCollectCountReseted && currentTimestamp - _collectionLimitStartedTimestamp >= collectionResetDuration;
}

// The start time stays as it is, so it is the flag that keeps the old window from being reset
// again.
void VisitData::ResetCollection() {
    CollectionCount = 0;
    ClearVisitedBuildingUids();
    _isCollectCountReseted = true;
}

FriendsVisitInfo::FriendsVisitInfo(std::string_view json) {
    using Read = UserPublicProfile;
    // Text that can't be parsed and text without an "items" list both end in the early return,
    // with no entries.
    const Data items = Data::FromJson(json).value_or(Data())["items"];
    if (!items.IsList()) return;
    for (const Data& item : items.AsList()) {
        if (!item.IsMap()) continue;
        const Data::Map& fields = item.AsMap();
        // Two items with the same Uid share one entry: the later one's numbers replace the
        // earlier's, while their buildings are merged.
        VisitData& visit = GetVisitData(Read::GetConvertToString(fields, "Uid"));
        visit.LastVisitTimestamp = Read::GetConvertToDouble(fields, "LastVisitTimestamp");
        visit._collectionLimitStartedTimestamp = Read::GetConvertToDouble(fields, "_collectionLimitStartedTimestamp");
        // Restored as saved, so that a window that was reset before saving isn't reset again after
        // loading.
        visit._isCollectCountReseted = Read::GetConvertToBool(fields, "_isCollectCountReseted");
        visit.CollectionCount = Read::GetConvertToInt(fields, "CollectionCount");
        if (const Data& buildings = item["_visitedBuildingUids"]; buildings.IsList()) {
            for (const Data& uid : buildings.AsList())
                if (uid.IsString()) visit.AddVisitedBuildingUid(uid.AsString());
        }
    }
    // GetVisitData raised the flag for each entry it made, but entries that were just read are no
    // change.
    IsDirty = false;
}

VisitData& FriendsVisitInfo::GetVisitData(std::string_view friendUid) {
    // An existing entry is returned untouched and leaves IsDirty alone, as do changes made through
    // the reference.
    const auto [entry, isNew] = _uidToVisitData.try_emplace(friendUid);
    if (isNew) {
        entry->second.Uid = friendUid;
        IsDirty = true;
    }
    return entry->second;
}

void FriendsVisitInfo::RemoveVisitData(std::string_view friendUid) {
    _uidToVisitData.erase(friendUid);
    IsDirty = true;
}

// The matches are copies, so changing them doesn't change the stored visits.
std::vector<VisitData> FriendsVisitInfo::FilterFriendsBy(const std::function<bool(const VisitData&)>& predicate) const {
    std::vector<VisitData> matches;
    std::ranges::copy_if(_uidToVisitData | std::views::values, std::back_inserter(matches), predicate);
    return matches;
}

// Counts and windows stay as they are, unlike in ResetCollection.
void FriendsVisitInfo::ClearCollectedBuildings() {
    for (auto& [uid, visit] : _uidToVisitData) visit.ClearVisitedBuildingUids();
}

std::string FriendsVisitInfo::GetJsonString() const {
    Data::List items;
    for (const auto& [uid, visit] : _uidToVisitData) {
        const auto& buildings = visit._visitedBuildingUids;
        items.push_back(Data::Map{{"Uid", uid},
                                  {"LastVisitTimestamp", visit.LastVisitTimestamp},
                                  {"_collectionLimitStartedTimestamp", visit._collectionLimitStartedTimestamp},
                                  {"_isCollectCountReseted", visit._isCollectCountReseted},
                                  {"_visitedBuildingUids", Data::List(buildings.begin(), buildings.end())},
                                  {"CollectionCount", visit.CollectionCount}});
    }
    return Data(Data::Map{{"items", items}}).ToJson();
}

}  // namespace QFN
