#pragma once

#include <vector>

namespace QFN::GachaRandomizer {

/// An index drawn with chances in proportion to the weights: a uniform fraction of their sum is met by the first
/// running total that reaches it. 0 for an empty list.
[[nodiscard]] int RollWithWeight(const std::vector<int>& weights);
/// The same with the fraction given, from 0 to 1.
[[nodiscard]] int RollWithWeight(const std::vector<int>& weights, float fraction);

}  // namespace QFN::GachaRandomizer
