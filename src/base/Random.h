#pragma once

/// The shared generator, for looks and small choices; never for the board's rules. Main thread only.
namespace QFN::Random {

/// From `min` up to but not including `max`; `min` when there is nothing between them.
[[nodiscard]] int Range(int min, int max);
/// Both ends included.
[[nodiscard]] float Range(float min, float max);
/// From 0 to 1.
[[nodiscard]] inline float Value() { return Range(0.0f, 1.0f); }

/// Every later draw, whoever makes it, follows from the seed.
void Seed(int seed);

}  // namespace QFN::Random
