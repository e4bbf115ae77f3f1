/*
 * Stores one text per funnel in the settings, and that text is the whole state: while it is not
 * empty, the flow is running. Starting writes it, updating extends it, ending deletes the key, and
 * sending reports it before ending the flow.
 */
#include "core/analytics/FunnelTracker.h"

#include "core/analytics/Analytics.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"

// The settings write each change at the end of its frame, on a worker; waiting for the disk here would stall a move.
namespace QFN::FunnelTracker {
namespace {

// Trails outlive a run under these keys, so with a changed format the next start would not find
// them.
std::string GetFunnelKey(Funnel funnel) { return fmt::format("Funnels/{}", funnel); }

std::string TrailOf(Funnel funnel) { return System<Settings>().GetString(GetFunnelKey(funnel)); }

// `changed` is the word that completes the logged message, such as "updated".
bool CanBe(std::string_view changed, Funnel funnel) {
    if (IsRunning(funnel)) return true;
    BDebug::LogError(LogCat::General, "Funnel {} has not been started, so it cannot be {}", funnel, changed);
    return false;
}

}  // namespace

bool IsRunning(Funnel funnel) { return !TrailOf(funnel).empty(); }

// `data` must not be empty, since IsRunning would then still say that the flow has not started.
void StartFunnel(Funnel funnel, std::string_view data) {
    if (IsRunning(funnel)) return BDebug::LogError(LogCat::General, "Funnel {} has already been started", funnel);
    System<Settings>().SetString(GetFunnelKey(funnel), data);
}

// Appends after a bar: "a" updated with "b" and then "c" becomes "a|b|c".
void UpdateFunnel(Funnel funnel, std::string_view data) {
    if (CanBe("updated", funnel))
        System<Settings>().SetString(GetFunnelKey(funnel), fmt::format("{}|{}", TrailOf(funnel), data));
}

// Drops the earlier steps, so a later report shows only `data` and what is added after it.
void ReplaceFunnel(Funnel funnel, std::string_view data) {
    if (CanBe("replaced", funnel)) System<Settings>().SetString(GetFunnelKey(funnel), data);
}

void EndFunnel(Funnel funnel) {
    if (CanBe("ended", funnel)) System<Settings>().DeleteKey(GetFunnelKey(funnel));
}

void SendFunnel(Funnel funnel) {
    // Returns without an error, because SendFunnels calls this for idle funnels too.
    if (!IsRunning(funnel)) return;
    // Must come before EndFunnel, which deletes the trail that is read here.
    Analytics::LogEvent(FunnelStuckEvent(ToString(funnel), TrailOf(funnel)));
    EndFunnel(funnel);
}

// Cannot tell a flow of an earlier run from one just started, so call it before this run starts
// any.
void SendFunnels() { std::ranges::for_each(EnumValues<Funnel>(), SendFunnel); }

}  // namespace QFN::FunnelTracker
