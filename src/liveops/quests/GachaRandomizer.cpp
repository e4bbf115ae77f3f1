/*
 * Turns a uniform fraction into a weighted index by walking running totals.
 */
#include "liveops/quests/GachaRandomizer.h"

#include "base/Random.h"

namespace QFN {

int GachaRandomizer::RollWithWeight(const std::vector<int>& weights) {
    return RollWithWeight(weights, Random::Value());
}

int GachaRandomizer::RollWithWeight(const std::vector<int>& weights, float fraction) {
    int sum = 0;
    for (const int weight : weights) sum += weight;
    // With weights 1 and 3 and a fraction of 0.5 the threshold is 2: the total 1 misses it, 4
    // reaches it, so index 1.
    const float threshold = fraction * static_cast<float>(sum);
    int running = 0;
    for (int index = 0; index < static_cast<int>(weights.size()); ++index) {
        running += weights[index];
        if (static_cast<float>(running) >= threshold) return index;
    }
    return 0;
}

}  // namespace QFN
