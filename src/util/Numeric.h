#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

// Comparing, rounding and mapping numbers.
namespace QFN {

namespace FloatUtility {

inline constexpr float FloatEpsilon = 1.1754939E-38f;
inline constexpr float FloatComparisonTolerance = 1E-05f;

inline bool IsEqual(float a, float b, float tolerance = FloatComparisonTolerance) {
    return std::abs(a - b) <= tolerance;
}
inline bool IsEqualByEpsilon(float a, float b) { return IsEqual(a, b, FloatEpsilon); }

}  // namespace FloatUtility

inline namespace FloatExtensions {

inline bool IsInteger(float value) { return std::isnan(value) || value == std::nearbyint(value); }

/// The nearest power of ten.
inline int GetDimension(float value) {
    if (value == 0) return INT_MIN;
    return value > 0 && std::isfinite(value) ? static_cast<int>(std::nearbyint(std::log10(value))) : 0;
}

/// Where `current` lies between the two, not clamped.
template <class Number>
float GetLerpParameter(Number current, Number min, Number max) {
    return static_cast<float>(current - min) / static_cast<float>(max - min);
}

}  // namespace FloatExtensions

inline namespace NumberExtension {

constexpr bool IsBetween(float number, float min, float max) { return min < number && number < max; }
constexpr bool IsStrictBetween(int number, int min, int max) { return min < number && number < max; }
constexpr bool IsNonStrictBetween(int number, int min, int max) { return min <= number && number <= max; }

/// Rounds to the nearest, halves to even. Throws when the result does not fit.
inline std::int64_t ToLong(double number) {
    if (!(number >= -0x1p63 && number < 0x1p63)) throw std::overflow_error("The number does not fit 64 bits");
    return std::llrint(number);
}

}  // namespace NumberExtension

namespace MathUtility {

/// From one range to another, not clamped.
inline float ConvertRange(float value, float currentMin, float currentMax, float newMin, float newMax) {
    return GetLerpParameter(value, currentMin, currentMax) * (newMax - newMin) + newMin;
}

}  // namespace MathUtility

namespace SliderUtility {

constexpr float ToPercent(float sliderValue) { return sliderValue * 100; }
inline float ToNewRangeValue(float value, float newMin, float newMax) { return (newMax - newMin) * value + newMin; }

inline float LinearToDecibel(float sliderValue, float decibelMin, float decibelMax) {
    return sliderValue < 0.01f ? decibelMin : std::log10(sliderValue) * (decibelMax - decibelMin) * 0.25f;
}

}  // namespace SliderUtility
}  // namespace QFN
