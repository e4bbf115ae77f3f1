/*
 * Two commands that log an install event when the player's session count is 0 and succeed either
 * way, so a link opened by an existing player ends normally without an event. AcceptPoiShare must
 * be deserialized before it starts, since its event carries the two uids read there.
 */
#include "world/poi/ShareInstallCommands.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"

namespace QFN {
namespace {

/// Only the very first session was brought by the link.
bool IsFirstSession(IContext& context) {
    const auto players = context.TryResolve<IPlayerManager>();
    return players && players->HasPlayer() && players->Player().GetNumberOfSessions() == 0;
}

std::string TextOf(const Data::Map& data, std::string_view key) {
    const Data* value = data.Find(key);
    // A missing key gives an empty text, and the event is logged with it all the same.
    return value ? value->ToText() : std::string();
}

}  // namespace

void AcceptPoiShare::Deserialize(const Data::Map& data) {
    _poiUid = TextOf(data, "poi_uid");
    _senderUid = TextOf(data, "from_uid");
}

void AcceptPoiShare::CommandExecutionStart(IContext& context) {
    if (IsFirstSession(context)) Analytics::LogEvent(PoiInstallEvent(_poiUid, _senderUid));
    Succeed();
}

void InstallFromArtSelfieShare::CommandExecutionStart(IContext& context) {
    if (IsFirstSession(context)) Analytics::LogEvent(ArtSelfieInstallEvent());
    Succeed();
}

}  // namespace QFN
