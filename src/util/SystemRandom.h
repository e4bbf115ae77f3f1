#pragma once

#include <climits>
#include <random>

namespace QFN {

class IRandomService {
public:
    virtual ~IRandomService() = default;

    int Next(int max = INT_MAX) { return Next(0, max); }
    /// From `min` up to but not including `max`; `min` when the two are equal.
    virtual int Next(int min, int max) = 0;
    virtual void SetSeed(int seed) = 0;
};

/// A generator of its own for a feature that must not disturb the shared one. One seed gives one sequence.
class SystemRandom : public IRandomService {
public:
    SystemRandom();
    explicit SystemRandom(int seed) : _randomGen(seed) {}

    using IRandomService::Next;
    int Next(int min, int max) override;
    void SetSeed(int seed) override { _randomGen.seed(seed); }

private:
    std::mt19937_64 _randomGen;
};

}  // namespace QFN
