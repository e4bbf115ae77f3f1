/*
 * Builds the prize candidates of a wheel's slots and draws their amounts. The slot lists pick a
 * candidate by Weight alone; its GetRandomValue then turns the kind and range into a number, using
 * the entry's own generator rather than the list's.
 */
#include "economy/wheel/PrizeProbability.h"

#include <cmath>

namespace QFN {

PrizeProbability PrizeProbability::Create(GachaPrizeType type, int weight, int winWeight, std::vector<int> range,
                                          std::string typeData, std::string extraUid,
                                          std::shared_ptr<IRandomService> randomGen) {
    PrizeProbability entry;
    entry.Type = type;
    entry.Weight = weight;
    entry.WinWeight = winWeight;
    entry.RangeValues = std::move(range);
    entry.TypeData = std::move(typeData);
    entry.ExtraUid = std::move(extraUid);
    entry.RandomGen = std::move(randomGen);
    return entry;
}

int PrizeProbability::GetRandomValue() {
    // An entry created without a generator gets one on its first draw and keeps it.
    if (!RandomGen) RandomGen = std::make_shared<SystemRandom>();
    IRandomService& rand = *RandomGen;
    switch (Type) {
        // The configured upper bound can be drawn, hence the + 1 for the excluded max.
        case GachaPrizeType::Regular: return GenerateRandomRegularCount(Range(0), Range(1) + 1, rand);
        case GachaPrizeType::Premium: return GenerateRandomPremiumCount(Range(0), Range(1) + 1, rand);
        case GachaPrizeType::Other: {
            int low = 5, high = 10;
            // Four or more values: the second pair counts; two or three: the first pair; fewer: 5
            // to 10.
            if (RangeLength() > 3) {
                low = Range(2);
                high = Range(3);
            } else if (RangeLength() > 1) {
                low = Range(0);
                high = Range(1);
            }
            return ExtraUid.find("premium") != std::string::npos ? GenerateRandomPremiumCount(low, high + 1, rand)
                                                                 : GenerateRandomRegularCount(low, high + 1, rand);
        }
        default: return 0;
    }
}

int PrizeProbability::GenerateRandomRegularCount(int min, int max, IRandomService& rand) {
    const int n = rand.Next(min, max);
    if (n < 100) return n;
    const int k = static_cast<int>(std::floor(std::log10(static_cast<float>(n))));
    // Keeps the leading digits: 1234 gives k = 3, e = 2, s = 100, so 1200. The result can fall
    // below min, as 155 becomes 150.
    if (k < 2) return n;
    const int e = (k + 1) / 2;  // half the digits, rounded up
    const float s = std::pow(10.0f, static_cast<float>(e));
    return static_cast<int>(std::floor(s * std::floor(static_cast<float>(n) / s)));
}

PlayerLevelPrizeProb::PlayerLevelPrizeProb(std::shared_ptr<IRandomService> random, FBConfig::GachaPrizeConfig config)
    : Config(std::move(config)) {
    for (int slot = 0; slot < Config.SlotsLength(); ++slot)
        SlotPrizes.emplace_back(&PrizeProbability::WeightPredicate, random);
}

void PlayerLevelPrizeProb::SetRandomGen(const std::shared_ptr<IRandomService>& random) {
    // Entries already in the lists keep their own generators.
    for (auto& slot : SlotPrizes) slot.SetRandomGen(random);
}

}  // namespace QFN
