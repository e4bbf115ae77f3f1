// What the assist gave a move, as the developers' panel shows it.
#pragma once

#include <optional>

#include "core/events/Events.h"
#include "match3/assist/AssistParams.h"
#include "match3/assist/AssistState.h"

namespace QFN {

struct AssistParamsReport {
    Match3::AssistParams AssistParams;
    /// What they were computed from; empty at the start of a level.
    std::optional<Match3::AssistProgress> Progress;
};
/// Raised by the simulation player after each move's playback.
QFN_EVENT(AssistParamsUpdated, AssistParamsReport);

}  // namespace QFN
