#pragma once

// The candidates of a wheel's slots and the weighted draw among them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "config_tables/GachaTables.h"
#include "util/SystemRandom.h"

namespace QFN {

/// A prize's kind. Its flag is also its category in a ProbWeightedList.
QFN_FLAGS(GachaPrizeType, int, None = 0, Regular = 1, Premium = 2, Booster = 4, Life = 8, Moves = 16, NoPrize = 32,
          Other = 64, All = 2147483647);

/// Items grouped by category masks, drawn by weight among the categories that share a bit with a mask.
template <class T>
class ProbWeightedList {
public:
    using WeightPredicate = std::function<int(const T&)>;

    ProbWeightedList(WeightPredicate weight, std::shared_ptr<IRandomService> random)
        : _weightPredicate(std::move(weight)), _randomGen(std::move(random)) {}

    void SetRandomGen(std::shared_ptr<IRandomService> random) { _randomGen = std::move(random); }

    void Add(T item, int cat) {
        _weightsByCat[cat] += _weightPredicate(item);
        _itemsByCat[cat].push_back(std::move(item));
        ++_count;
    }

    [[nodiscard]] int GetTotalWeight(int cat) const {
        int total = 0;
        for (const auto& [category, weight] : _weightsByCat)
            if (category & cat) total += weight;
        return total;
    }

    /// The first item of the walk wins with (w + 1) / (T + 1), every later one with w / (T + 1).
    [[nodiscard]] std::optional<T> GetRandom(int cat) const {
        if (_itemsByCat.empty() || !_randomGen) return std::nullopt;
        int left = _randomGen->Next(0, GetTotalWeight(cat) + 1);
        for (const auto& [category, items] : _itemsByCat) {
            if (!(category & cat)) continue;
            for (const T& item : items) {
                const int weight = _weightPredicate(item);
                if (weight >= left) return item;
                left -= weight;
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] int Count() const { return _count; }

    /// Category by category in the order of first use, each in the order added.
    [[nodiscard]] std::vector<T> Items() const {
        std::vector<T> all;
        for (const auto& [category, items] : _itemsByCat) all.insert(all.end(), items.begin(), items.end());
        return all;
    }

private:
    OrderedMap<int, std::vector<T>> _itemsByCat;
    OrderedMap<int, int> _weightsByCat;
    WeightPredicate _weightPredicate;
    std::shared_ptr<IRandomService> _randomGen;
    int _count = 0;
};

/// One candidate prize of a slot, with the rule for its amount.
struct PrizeProbability {
    static PrizeProbability Create(GachaPrizeType type, int weight, int winWeight, std::vector<int> range,
                                   std::string typeData, std::string extraUid,
                                   std::shared_ptr<IRandomService> randomGen);
    static int WeightPredicate(const PrizeProbability& entry) { return entry.Weight; }

    [[nodiscard]] int RangeLength() const { return static_cast<int>(RangeValues.size()); }
    /// 0 outside the list.
    [[nodiscard]] int Range(int index) const {
        return index >= 0 && index < RangeLength() ? RangeValues[static_cast<size_t>(index)] : 0;
    }
    /// The amount of a prize drawn from this entry.
    int GetRandomValue();

    /// A coin amount, rounded down to a round number; `max` is excluded.
    static int GenerateRandomRegularCount(int min, int max, IRandomService& rand);
    static int GenerateRandomPremiumCount(int min, int max, IRandomService& rand) { return rand.Next(min, max); }

    GachaPrizeType Type = GachaPrizeType::None;
    std::vector<int> RangeValues;
    int Weight = 0;
    int WinWeight = 0;
    std::string TypeData;
    std::string ExtraUid;
    std::shared_ptr<IRandomService> RandomGen;
};

/// The slot tables of one prize record of a wheel.
class PlayerLevelPrizeProb {
public:
    PlayerLevelPrizeProb(std::shared_ptr<IRandomService> random, FBConfig::GachaPrizeConfig config);

    void SetRandomGen(const std::shared_ptr<IRandomService>& random);

    FBConfig::GachaPrizeConfig Config;
    std::vector<ProbWeightedList<PrizeProbability>> SlotPrizes;
};

}  // namespace QFN
