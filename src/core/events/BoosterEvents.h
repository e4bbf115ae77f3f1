#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Events.h"
#include "match3/model/Coords.h"

// Events about the boosters that a level starts with.
namespace QFN {

/// The booster's uid, its cell, extra information, and whether the level is only starting.
QFN_EVENT(EquippedAutoBoostAppliedEvent, std::string, std::optional<Match3::Coords>, std::any, bool);

/// Takes a booster's uid, its cell and extra information.
using AutoBoosterCallback = std::function<void(const std::string&, std::optional<Match3::Coords>, const std::any&)>;

/// The boosters' uids, the turn at which they are settled, and what to call for each then.
QFN_EVENT(PendingAutoBoosterAddedEvent, std::vector<std::string>, int, AutoBoosterCallback);

}  // namespace QFN
