// What a purchase of a booster tells the level's booster bar, from the shop, the prize wheel or the level's own offer.
#pragma once

#include <string>

#include "core/events/Events.h"

namespace QFN {

/// The booster's uid, and whether it is to be pressed at once.
QFN_EVENT(BoosterBoughtEvent, std::string, bool);

}  // namespace QFN
