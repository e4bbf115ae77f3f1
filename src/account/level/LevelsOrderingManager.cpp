/*
 * Keeps the configured levels in one sorted map and answers questions about them by position. A
 * public lookup turns its uid into an index with IndexOf or IndexOrLog, then reads records through
 * At or walks with Neighbour. At answers the empty record for an index outside the map, and that
 * record tests false, which is how the walks end and how an unknown uid falls through to a
 * default. Positions hold only until SetupConfigs next rebuilds the map, so an index must not be
 * kept across config updates. The second manager resolves each level's trading card to that card's
 * level.
 */
#include "account/level/LevelsOrderingManager.h"

#include "account/level/Level.h"
#include "account/level/LevelConfigExtension.h"
#include "config_tables/TradingCardTables.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// An empty text stands for a neighbour in another city, so callers can't tell it from having no
// neighbour at all.
std::string UidIfReachable(const FBConfig::LevelConfig& from, const FBConfig::LevelConfig& to, bool checkForLocation) {
    return checkForLocation && to.LocationUid() != from.LocationUid() ? "" : to.Uid();
}

}  // namespace

// The configs are read before the ordering is handed over, so levels that inherit through it find
// it filled.
void LevelsOrderingManager::SetupConfig(IConfig& config) {
    FollowConfig(config, this, &LevelsOrderingManager::SetupConfigs);
    LevelConfigExtension::SetOrdering(this);
}

// Both containers are rebuilt when either table changes.
void LevelsOrderingManager::SetupConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::LevelConfig, FBConfig::TradingCardConfig>()) return;
    std::vector<FBConfig::LevelConfig> levels = config.Get<FBConfig::LevelConfig>().Values();
    // A plain less-than on floats breaks the sort's contract if a NaN turns up; strong_order ranks
    // every float value. Being stable, the sort leaves levels of equal order as the config table
    // lists them.
    std::ranges::stable_sort(
        levels, [](float a, float b) { return std::strong_order(a, b) < 0; }, &FBConfig::LevelConfig::SortOrder);
    _orderedLevels.clear();
    // Insertion order becomes the level order, since IndexOf and At both count from begin(). Of
    // two records with one uid, the first in sort order stays.
    for (const FBConfig::LevelConfig& level : levels) _orderedLevels.try_emplace(level.Uid(), level);
    _vipHashset.clear();
    for (const auto& [uid, card] : config.Get<FBConfig::TradingCardConfig>()) _vipHashset.insert(card.LevelUid());
}

int LevelsOrderingManager::IndexOf(std::string_view levelUid) const {
    const auto found = _orderedLevels.find(levelUid);
    return found == _orderedLevels.end() ? Unknown : static_cast<int>(found - _orderedLevels.begin());
}

int LevelsOrderingManager::IndexOrLog(std::string_view levelUid) const {
    const int index = IndexOf(levelUid);
    if (index == Unknown) BDebug::LogError(LogCat::General, "Couldn't find level with uid: {}", levelUid);
    return index;
}

// Unknown is -1 and so lies out of range too: the result of a failed lookup can be passed in
// unchecked.
FBConfig::LevelConfig LevelsOrderingManager::At(int index) const {
    return index >= 0 && index < std::ssize(_orderedLevels) ? _orderedLevels.begin()[index].second
                                                            : FBConfig::LevelConfig();
}

// Steps before it tests, so the starting level is never the answer. From index 4 with step 1, if 5
// and 6 are card levels and are to be ignored, the answer is 7. The step must not be 0, or a card
// level would be tested forever.
FBConfig::LevelConfig LevelsOrderingManager::Neighbour(int index, int step, bool ignoreVIP) const {
    FBConfig::LevelConfig level;
    do level = At(index += step);
    while (level && ignoreVIP && _vipHashset.contains(level.Uid()));
    return level;
}

std::string LevelsOrderingManager::GetLevelLocation(std::string_view levelUid) const {
    return At(IndexOrLog(levelUid)).LocationUid();
}

std::string LevelsOrderingManager::GetLevelName(std::string_view levelUid) const {
    return At(IndexOrLog(levelUid)).Name();
}

// Unknown levels sort last by this value, whereas CompareLevels puts them first.
float LevelsOrderingManager::GetLevelSortOrder(std::string_view levelUid) const {
    const FBConfig::LevelConfig level = At(IndexOrLog(levelUid));
    return level ? level.SortOrder() : std::numeric_limits<float>::max();
}

std::string LevelsOrderingManager::GetNextLevelUid(std::string_view levelUid, bool checkForLocation,
                                                   bool ignoreVIP) const {
    const int index = IndexOf(levelUid);
    if (index == Unknown) {
        BDebug::LogWarning(LogCat::General, "Couldn't find level with uid: {}", levelUid);
    } else if (const FBConfig::LevelConfig next = Neighbour(index, 1, ignoreVIP)) {
        // Only the nearest candidate is tested for its city; the search doesn't go on to a later
        // level of the same city.
        return UidIfReachable(At(index), next, checkForLocation);
    } else if (At(index + 1)) {
        // A level does follow, yet Neighbour found none: all the rest belong to trading cards.
        BDebug::LogWarning(LogCat::General, "Couldn't find non vip level after {} in LevelConfig", levelUid);
    } else {
        BDebug::LogWarning(LogCat::General, "Level with uid: {} is the last level in LevelConfig", levelUid);
    }
    return "";
}

std::string LevelsOrderingManager::GetPreviousLevelUid(std::string_view levelUid, bool checkForLocation,
                                                       bool ignoreVIP) const {
    const int index = IndexOrLog(levelUid);
    if (index == Unknown) return "";
    if (const FBConfig::LevelConfig previous = Neighbour(index, -1, ignoreVIP))
        return UidIfReachable(At(index), previous, checkForLocation);
    // Index 0 has nothing before it; at a higher index, Neighbour can only have failed by passing
    // over card levels.
    if (index == 0) {
        BDebug::LogError(LogCat::General, "Level with uid: '{}' is the first level in LevelConfig", levelUid);
    } else {
        BDebug::LogError(LogCat::General, "Couldn't find non vip level before '{}' in LevelConfig", levelUid);
    }
    return "";
}

std::vector<std::string> LevelsOrderingManager::GetLevelUidsAfterLevel(std::string_view inputLevelUid,
                                                                       int count) const {
    std::vector<std::string> uids;
    // The count is tested before the index moves, so a count of 0 or less gives an empty list.
    // From index 3 with count 2 it takes 4 and 5, then stops. Card levels and other cities are
    // included.
    for (int index = IndexOf(inputLevelUid); index != Unknown && count-- > 0 && At(++index);)
        uids.emplace_back(At(index).Uid());
    return uids;
}

int LevelsOrderingManager::CompareLevels(std::string_view levelAUid, std::string_view levelBUid) const {
    const int a = IndexOrLog(levelAUid), b = IndexOrLog(levelBUid);
    // For two known levels the result is their distance, such as 7 - 4 = 3. With an unknown one
    // the difference has no such meaning: 5 - (-1) = 6 is cut to 1. Two unknown levels compare as
    // equal.
    return a == Unknown || b == Unknown ? std::clamp(a - b, -1, 1) : a - b;
}

bool LevelsOrderingManager::IsLevelAFurtherThanLevelB(std::string_view levelAUid, std::string_view levelBUid,
                                                      bool orEqual) const {
    return CompareLevels(levelAUid, levelBUid) >= (orEqual ? 0 : 1);
}

// The level itself is tested first and may be the answer. If the predicate holds all the way down,
// the index ends at -1 and At gives the empty record.
FBConfig::LevelConfig LevelsOrderingManager::GetFirstWhereFalse(
    std::string_view levelUid, const std::function<bool(const FBConfig::LevelConfig&)>& goPrevPredicate) const {
    int index = IndexOf(levelUid);
    if (index == Unknown) {
        BDebug::LogError(LogCat::General, "level {} not found", levelUid);
        return {};
    }
    while (index >= 0 && goPrevPredicate(At(index))) --index;
    if (index < 0) BDebug::LogWarning(LogCat::General, "Level {} does not have previous level", At(0).Uid());
    return At(index);
}

void LevelStatesDependenciesManager::SetupConfig(IConfig& config) {
    FollowConfig(config, this, &LevelStatesDependenciesManager::SetupConfigs);
}

void LevelStatesDependenciesManager::SetupConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::LevelConfig, FBConfig::TradingCardConfig>()) return;
    const auto cards = config.Get<FBConfig::TradingCardConfig>();
    for (const auto& [uid, level] : config.Get<FBConfig::LevelConfig>()) {
        const std::string cardUid = level.RelatedTradingCardUid();
        // A level that names no card is passed over silently; only a uid that finds no card is
        // logged.
        if (const FBConfig::TradingCardConfig card = cards.Find(cardUid)) {
            _relatedTradingCardLevelUidByLevelUid[uid] = card.LevelUid();
        } else if (!cardUid.empty()) {
            BDebug::LogError(LogCat::General, "Couldn't find Trading Card {} of {}", cardUid, uid);
        }
    }
}

}  // namespace QFN

namespace QFN::LevelHelper {

// Unlike the manager's method of this name, this counts a sort order of 0 or less as having none.
float GetLevelSortOrder(const IConfig& config, std::string_view levelUid) {
    const auto level = config.Get<FBConfig::LevelConfig>().Find(levelUid);
    return level && level.SortOrder() > 0 ? level.SortOrder() : std::numeric_limits<float>::max();
}

bool ReachedFinalStage(const PBGame::LevelState& levelState) {
    return levelState.Stage >= Level::GetStageCount(levelState.SourceUid);
}

}  // namespace QFN::LevelHelper
