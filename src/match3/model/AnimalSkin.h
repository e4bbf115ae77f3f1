#pragma once

#include "base/Enum.h"

namespace QFN {

/// A skin's template has its name, and its sprite that name followed by "_Sprite".
QFN_ENUM(AnimalSkin, int, Cat, Dog, Bird, Panda, Pig, Rabbit, Squirrel);

}  // namespace QFN
