// Points and colours that other records, and the saved game, embed.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// A position or a size, in its holder's units.
struct Point {
    float X = 0;
    float Y = 0;

    bool operator==(const Point&) const = default;
};
QFN_RECORD(Point);

/// Way points by number.
using PointDict = OrderedMap<int, Point>;

/// A position in space.
struct Point3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    bool operator==(const Point3&) const = default;
};
QFN_RECORD(Point3);

/// A colour. An alpha that was never set is 0, not 1.
struct PBColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};
QFN_RECORD(PBColor);

}  // namespace PBConfig
