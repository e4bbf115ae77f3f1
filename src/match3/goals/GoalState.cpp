/*
 * Keeps the count left of each goal and turns it to and from saved keys, JSON and text. `Put` and
 * `Remove` keep two lists parallel: `_places[i]` belongs to `_state[i]`, and the places ascend,
 * which fixes the order of the goals. Level setup takes targets from the config, adds automatic
 * goals, then lowers those that the board cannot supply. After that `Reduce` takes from a count
 * and drops the goal when it reaches 0.
 */
#include "match3/goals/GoalState.h"

#include <bit>

#include "base/Data.h"
#include "log/BDebug.h"
#include "match3/model/SpawnerSettings.h"

namespace QFN::Match3 {
namespace {

// Mole is bit 30, the highest that a positive int can hold, so later goals are saved as their
// negated bit number: Squid, bit 31, becomes -31.
int ToSavedKey(GoalType goal) { return goal <= GoalType::Mole ? int(goal) : -std::countr_zero(ToUnderlying(goal)); }

GoalType FromSavedKey(int key) {
    // The bound of -64 keeps the shift below the 64 bits of the value; a shift by 64 or more would
    // be undefined.
    return key < 0 && key > -64 ? GoalType(std::uint64_t{1} << -key) : GoalType(std::uint32_t(key));
}

bool IsGroup(GoalType goal) { return std::popcount(ToUnderlying(goal)) > 1; }

}  // namespace

GoalState::GoalState(std::initializer_list<Entry> goals) {
    for (const auto& [type, count] : goals) Put(type, count);
}

GoalState GoalState::FromGoalResultState(const GoalCountsMap& saved) {
    GoalState state;
    for (const auto& [key, count] : saved) {
        if (count <= 0) {
            BDebug::LogError(LogCat::Match3,
                             "GoalResultState -> GoalState: all values should be >0 or missing in the dict. key={}, {}",
                             key, count);
        } else if (FromSavedKey(key) == GoalType::Score) {
            BDebug::LogError(LogCat::Match3, "GoalResultState -> GoalState: GoalType.Score is not expected.");
        } else if (!IsGroup(FromSavedKey(key)) && key != 0) {
            // Key 0 and keys with several bits are dropped without an error, since neither names a
            // single goal.
            state.Put(FromSavedKey(key), count);
        }
    }
    return state;
}

GoalState::GoalCountsMap GoalState::ToGoalResultState() const {
    GoalCountsMap saved;
    for (const auto& [type, count] : _state) {
        // The groups that automatic goals leave behind count nothing, and their keys would meet those of real goals.
        if (!IsGroup(type)) saved[ToSavedKey(type)] = count;
    }
    return saved;
}

OrderedMap<std::string, int> GoalState::ToNameDict() const {
    OrderedMap<std::string, int> counts;
    for (const auto& [type, count] : _state) counts[QFN::ToString(type)] = count;
    return counts;
}

std::string GoalState::ToJson() const {
    Data json = Data::Map{};
    for (const auto& [name, count] : ToNameDict()) json.Set(name, count);
    return json.ToJson();
}

GoalState GoalState::FromJson(std::string_view json) {
    const std::optional<Data> goals = Data::FromJson(json);
    if (!goals) throw DataError("The goals are not JSON");
    GoalState state;
    for (const auto& [name, count] : goals->AsMap()) {
        const std::optional<GoalType> type = ParseEnum<GoalType>(name);
        if (!type) count.Fail(fmt::format("'{}' is not a goal", name));
        state.Put(*type, int(count.AsInt()));
    }
    return state;
}

std::string GoalState::ToString() const {
    std::string text;
    for (const auto& [type, count] : _state)
        text += fmt::format("{}{}={}", text.empty() ? "" : ", ", ToShortString(type), count);
    return text;
}

const GoalState::Entry* GoalState::Find(GoalType type) const {
    const auto entry = std::ranges::find(_state, type, &Entry::Type);
    return entry == _state.end() ? nullptr : &*entry;
}

int GoalState::GetGoalValue(GoalType type) const {
    const Entry* entry = Find(type);
    return entry ? entry->Count : 0;
}

int GoalState::NonZeroTypesCount() const {
    return int(std::ranges::count_if(_state, [](const Entry& entry) { return entry.Count > 0; }));
}

// Compares shares, not counts: 2 left of 4 beats 5 left of 20. A tie keeps the earlier goal,
// because only a larger share replaces the best. None is the answer when no count is above 0.
GoalType GoalState::GetHighestValueGoal(const GoalState& originalGoals) const {
    GoalType best = GoalType::None;
    float bestShare = 0;
    for (const auto& [type, count] : _state) {
        const float share = float(count) / float(originalGoals.GetGoalValue(type));
        if (share > bestShare) {
            best = type;
            bestShare = share;
        }
    }
    return best;
}

// Each drop item is a step of its own, while another goal is one step whatever its count. Bush and
// FlowerPot take two, or one when Petal and Backgrounds both exist. Three drop items and a Bush
// without Petal give 3 + 2 = 5.
int GoalState::GetRevealStepsCount() const {
    const int spreaderSteps = DoesGoalExist(GoalType::Petal) && DoesGoalExist(GoalType::Backgrounds) ? 1 : 2;
    int steps = 0;
    for (const auto& [type, count] : _state) {
        if (type == GoalType::DropItems) {
            steps += count;
        } else if (count > 0) {
            steps += type == GoalType::Bush || type == GoalType::FlowerPot ? spreaderSteps : 1;
        }
    }
    return steps;
}

// Changes an existing count in place and otherwise inserts by place. With A, B and C at places 0,
// 1 and 2, removing A and then B frees 0 and 1; a new D takes 1 and a new E takes 0, so the order
// becomes E, D, C.
void GoalState::Put(GoalType type, int value) {
    if (const Entry* entry = Find(type)) {
        _state[entry - _state.data()].Count = value;
        return;
    }
    if (_places.full()) {
        BDebug::LogError(LogCat::Match3, "A level holds at most {} goals: {} is left out", MaxGoals, type);
        return;
    }
    // With no freed place the entries hold exactly the places 0 to size - 1, so the size is the
    // next unused one.
    auto place = std::uint8_t(_state.size());
    if (!_freePlaces.empty()) {
        place = _freePlaces.back();
        _freePlaces.pop_back();
    }
    const auto index = std::ranges::lower_bound(_places, place) - _places.begin();
    _places.push_back(place);
    std::rotate(_places.begin() + index, _places.end() - 1, _places.end());
    _state.insert(_state.begin() + index, {type, value});
}

void GoalState::Remove(GoalType type) {
    const Entry* entry = Find(type);
    if (!entry) return;
    const auto index = entry - _state.data();
    // The place has to be read before it is erased, and both lists lose the same index to stay
    // parallel.
    _freePlaces.push_back(_places[index]);
    _places.erase(&_places[index]);
    _state.erase(_state.begin() + index);
}

void GoalState::AddNewGoal(GoalType type, int value) {
    if (!DoesGoalExist(type)) Put(type, value);
}

void GoalState::SetGoalValue(GoalType type, int value) {
    if (IsGridBased(type)) BDebug::LogError(LogCat::Match3, "Can not set grid based goals directly");
    value < 1 ? Remove(type) : Put(type, value);
}

// With 3 left, taking 5 removes the goal and answers 3; taking -2 stores 5 and answers -2. A
// missing goal answers 0 and is not created, even for a negative amount.
int GoalState::Reduce(GoalType type, int reduceOn) {
    const Entry* entry = Find(type);
    if (!entry) return 0;
    const int before = entry->Count;
    // The 64-bit difference cannot overflow, and the clamp brings it back into the range of an
    // int.
    const int after = int(std::clamp<std::int64_t>(std::int64_t{before} - reduceOn, 0, INT32_MAX));
    after == 0 ? Remove(type) : Put(type, after);
    return before - after;
}

void GoalState::RemoveGoalsExceptScore() {
    const int score = GetGoalValue(GoalType::Score);
    *this = {};
    SetGoalValue(GoalType::Score, score);
}

void GoalState::RemoveNonPositiveValues() {
    // Walks a copy, because `Remove` erases from `_state` and would invalidate the iterators of
    // the loop.
    for (const auto& [type, count] : std::vector(_state)) {
        if (count <= 0) Remove(type);
    }
}

void GoalState::Multiply(float value) {
    if (value < 0) {
        BDebug::LogError(LogCat::Match3, "Negative multiplier {} is not allowed for goals", value);
        return;
    }
    const GoalState before = std::exchange(*this, {});
    if (value < 0.01f) return;
    // Rounds to the nearest, by default a half to the even number, so 3 and 5 times 0.5 both give
    // 2. The minimum also lifts a count of 0 to 1.
    for (const auto& [type, count] : before) Put(type, std::max(1, int(std::lrint(float(count) * value))));
}

GoalState operator+(GoalState first, const GoalState& second) {
    for (const auto& [type, count] : second) first.Put(type, first.GetGoalValue(type) + count);
    return first;
}

GoalState operator-(const GoalState& first, const GoalState& second) {
    GoalState difference;
    difference.AssignDifference(first, second);
    return difference;
}

// Neither argument may be this object, since its lists are emptied before the arguments are read.
// Goals found only in `second` are ignored.
void GoalState::AssignDifference(const GoalState& first, const GoalState& second) {
    _state.clear();
    _places.clear();
    _freePlaces.clear();
    for (const auto& [type, count] : first) {
        if (const int rest = count - second.GetGoalValue(type); rest > 0) Put(type, rest);
    }
}

void GoalState::SetupRemoteData(const Grid& grid, std::span<const TileKinds> usedKinds,
                                const OrderedMap<GoalType, int>& tileKindGoals, std::string_view levelUid) {
    for (const auto& [goal, target] : tileKindGoals) {
        // A colour that the level does not use is left out, even when the config gives it a
        // target.
        if (IsTileKind(goal) && std::ranges::find(usedKinds, goal, ToGoalType) == usedKinds.end()) {
            BDebug::LogError(
                LogCat::Match3,
                "<color=red>Goal for level {} of type '{}' found in goals, but not found in used kinds.</color>",
                levelUid, goal);
        } else {
            Put(goal, target >= 1 ? target : CalculateGoalTargetCountFromCurrentGrid(grid, goal));
        }
    }
    RemoveNonPositiveValues();
}

void GoalState::InitializeTargetGoalCountsIfNotManuallySpecified(const Grid& grid, std::string_view levelUid,
                                                                 GoalType automaticGoals) {
    for (const GoalType goal : GridBasedTypes()) {
        // The 0 marks the goal as still to be counted below; a goal that the config already set
        // keeps its target.
        if (HasAny(automaticGoals, goal)) AddNewGoal(goal, 0);
    }
    for (auto& [goal, count] : _state) {
        if (count > 0) continue;
        count = CalculateGoalTargetCountFromCurrentGrid(grid, goal);
        // A goal found nowhere on the board stays in the list at 0, and only a group does so
        // without a log.
        if (count > 0 || IsGroup(goal)) continue;
        if (goal == GoalType::DropItems) {
            BDebug::Log(
                LogCat::Match3,
                "Drop item count on initial grid is zero (are dropitems spawners used on this level?), level:{}",
                levelUid);
        } else {
            BDebug::LogError(LogCat::Match3,
                             "Failed to initialize starting goals count on level '{}' for automatic goal: {}", levelUid,
                             goal);
        }
    }
}

void GoalState::ResetGoalsWithMissingSpawnersIfNeeded(const Grid& grid, std::string_view debugLevelUid,
                                                      const std::vector<SpawnerSettings>* globalSpawners) {
    if (!globalSpawners || globalSpawners->empty()) {
        BDebug::LogError(LogCat::Match3, globalSpawners ? "Global spawners are empty" : "Global spawners not assigned");
        return;
    }
    for (auto& [goal, count] : _state) {
        if (!IsSpawnable(goal) || IsTileKind(goal)) continue;
        const int onBoard = CalculateGoalTargetCountFromCurrentGrid(grid, goal);
        const auto spawnsIt = [&](const Cell& cell) {
            return cell.Is(CellState::Spawner) && SpawnerSettings::FindSpawnerByUid(*globalSpawners, cell.SpawnerUid)
                                                      ->IsSpawningAnyTileRelatedToGoal(goal);
        };
        // A target of 10 with 4 on the board needs a spawner, and without one becomes 4. The cells
        // are searched only when the board falls short.
        if (onBoard >= count || grid.Cells().Any(spawnsIt)) continue;
        BDebug::LogError(LogCat::Match3,
                         "Level '{}' doesn't contain required spawners for goal {}.\nReset goal target count from '{}' "
                         "to '{}' to make it not require spawner",
                         debugLevelUid, goal, count, onBoard);
        count = onBoard;
    }
}

}  // namespace QFN::Match3
