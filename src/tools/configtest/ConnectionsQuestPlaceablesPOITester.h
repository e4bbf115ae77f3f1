#pragma once

namespace QFN {

class IConfig;

namespace Testers::ConnectionsQuestPlaceablesPOITester {

/// Follows the links between the wonders' placeables, their masks, the blueprint and building quests and the daily
/// events, and writes one line for each kind with the links that lead nowhere. Never fails the run.
void Test(const IConfig& configs);

}  // namespace Testers::ConnectionsQuestPlaceablesPOITester
}  // namespace QFN
