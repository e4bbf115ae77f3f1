#pragma once

#include <functional>

#include "base/Data.h"

namespace QFN {

/// The player's visits to one friend's city. What may be collected there is limited to a window of time.
class VisitData {
public:
    [[nodiscard]] double CollectionLimitStartedTimestamp() const { return _collectionLimitStartedTimestamp; }
    /// Starts a new window.
    void SetCollectionLimitStartedTimestamp(double timestamp);
    void IncrCollectionCount() { ++CollectionCount; }
    [[nodiscard]] bool IsCollectCountResetNecessary(double currentTimestamp, float collectionResetDuration) const;
    void ResetCollection();

    [[nodiscard]] const OrderedSet<std::string>& VisitedBuildingUids() const { return _visitedBuildingUids; }
    void AddVisitedBuildingUid(std::string_view uid) { _visitedBuildingUids.insert(uid); }
    void ClearVisitedBuildingUids() { _visitedBuildingUids.clear(); }

    std::string Uid;
    double LastVisitTimestamp = 0;
    int CollectionCount = 0;

private:
    friend class FriendsVisitInfo;

    double _collectionLimitStartedTimestamp = 0;
    bool _isCollectCountReseted = false;
    OrderedSet<std::string> _visitedBuildingUids;
};

/// The visits to each friend. Part of the player's profile, where it travels as JSON text.
class FriendsVisitInfo {
public:
    /// Text that cannot be read holds no visits.
    explicit FriendsVisitInfo(std::string_view json = "");

    /// Adds the friend if there is no entry. The reference lasts until the next is added or removed.
    VisitData& GetVisitData(std::string_view friendUid);
    void RemoveVisitData(std::string_view friendUid);
    [[nodiscard]] std::vector<VisitData> FilterFriendsBy(const std::function<bool(const VisitData&)>& predicate) const;
    void ClearCollectedBuildings();
    [[nodiscard]] std::string GetJsonString() const;

    /// An entry was added or removed.
    bool IsDirty = false;

private:
    OrderedMap<std::string, VisitData> _uidToVisitData;
};

}  // namespace QFN
