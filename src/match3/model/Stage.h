#pragma once

#include "base/Enum.h"

namespace QFN {

/// The stage at which a level is played; each win moves it one up.
QFN_ENUM(Stage, int, Good, Better, Best, Complete);

}  // namespace QFN
