/*
 * Defines plain values that describe a lockable item, what kinds of condition and reason text a
 * lock has, and an event that carries the item's identity.
 */
#pragma once

#include <string>

#include "base/Enum.h"
#include "core/events/Events.h"

namespace QFN {

// Each value but None is a single bit, so types combine in one int: Building and Wonder together
// are 6.
QFN_FLAGS(LockItemType, int, None = 0, Decoration = 1, Building = 2, Wonder = 4, Landmark = 8, VIP = 16, POI = 32,
          Booster = 64, Expansion = 128, MysteryBox = 256, LevelMarker = 512, Location = 1024, Ads = 2048,
          DailyTour = 4096, Social = 8192, Quests = 16384, Other = 32768);
QFN_ENUM(LockConditionType, int, Predicate, Match3Level, Expansion, Location, Building, POI, Placeable);
QFN_ENUM(LockReasonTextType, int, Short, Long, Action);

struct LockItemIdentity {
    std::string Uid;
    QFN::LockItemType LockItemType;

    // Compares Uid first and then the type, so one Uid with two types makes two different items.
    auto operator<=>(const LockItemIdentity&) const = default;
};

QFN_EVENT(LockItemUnlockedEvent, LockItemIdentity);

}  // namespace QFN
