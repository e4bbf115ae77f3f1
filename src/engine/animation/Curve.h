#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/animation/Ease.h"

namespace QFN {

class Data;

/// A number that changes over time: a smooth line through keys that never swings past them, or an ease. Before the
/// first key and after the last it keeps their values; without keys it is 0. A value.
///
/// In a template it is an ease (`OutBack`), a constant (`1`), values spread evenly from time 0 to 1 (`[0, 1.2, 1]`) or
/// keys (`[[0, 0], [0.3, 1.2], [1, 1]]`).
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;

        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    /// From (0, 0) to (1, 1).
    Curve(Ease ease, float overshoot = DefaultOvershoot);
    Curve(std::initializer_list<Key> keys) : Curve(std::vector(keys)) {}
    explicit Curve(std::vector<Key> keys);

    [[nodiscard]] static Curve Linear(float startTime = 0, float startValue = 0, float endTime = 1, float endValue = 1);
    [[nodiscard]] static Curve Constant(float value) { return Linear(0, value, 1, value); }
    [[nodiscard]] static Curve FromData(const Data& data);

    [[nodiscard]] float Evaluate(float time) const;
    /// In order of time.
    [[nodiscard]] const std::vector<Key>& Keys() const { return _keys; }
    [[nodiscard]] bool Empty() const { return _keys.empty(); }

    bool operator==(const Curve&) const = default;

private:
    [[nodiscard]] float SlopeAt(size_t index) const;

    std::vector<Key> _keys;
    std::optional<Ease> _ease;
    float _overshoot = DefaultOvershoot;
};

/// The ease of that name, in any case. Throws DataError when there is none.
[[nodiscard]] Ease ReadEase(const Data& name);

}  // namespace QFN
