#pragma once

#include <string_view>

#include "base/Enum.h"

namespace QFN {

QFN_ENUM(Funnel, int, LoadingScreens, Match3Level, Purchases);

/// Keeps, in the stored settings, the trail of each flow that is under way, so that the next start can report those
/// that never ended. A call in the wrong state is logged and changes nothing.
namespace FunnelTracker {

void StartFunnel(Funnel funnel, std::string_view data);
/// Adds a step to the trail.
void UpdateFunnel(Funnel funnel, std::string_view data);
void ReplaceFunnel(Funnel funnel, std::string_view data);
void EndFunnel(Funnel funnel);
[[nodiscard]] bool IsRunning(Funnel funnel);

/// Reports a running flow as stuck, and ends it.
void SendFunnel(Funnel funnel);
void SendFunnels();

}  // namespace FunnelTracker
}  // namespace QFN
