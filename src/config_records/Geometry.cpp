/*
 * Pairs coordinates and colour channels with field numbers, counted from 1.
 */
#include "config_records/Geometry.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(Point, (1, X), (2, Y));
QFN_FIELDS(Point3, (1, X), (2, Y), (3, Z));
QFN_FIELDS(PBColor, (1, r), (2, g), (3, b), (4, a));

}  // namespace PBConfig
