#pragma once

#include <map>
#include <string>

namespace QFN {

/// While on, every Object made from then on is remembered until it is destroyed, so that `ObjectCensus` can say of
/// which kinds the live ones are, for finding what piles up. Off by default, as it costs a look-up for each object
/// made and destroyed; turning it off forgets the objects remembered.
void TrackLiveObjects(bool on);

/// How many of the objects made while tracking was on are still alive, by the name of their class.
[[nodiscard]] std::map<std::string, int> ObjectCensus();

}  // namespace QFN
