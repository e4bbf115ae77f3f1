/*
 * Checks the league lookups, the rank deltas and the ordered score rows as plain values, with no
 * fixture and no running game. Each test builds its own data, so their order doesn't matter.
 * Stepping past either end of the leagues gives the same league back, while a value cast from
 * outside an enum has to throw std::out_of_range.
 */
#include <gtest/gtest.h>

#include "liveops/leaderboards/LeaderboardScores.h"
#include "social/ranks/LeagueExtensions.h"
#include "social/ranks/RanksDeltas.h"

namespace QFN {
namespace {

TEST(LeagueTablesTest, NamesEachLeagueAndStopsAtBothEnds) {
    EXPECT_EQ(LeagueExtensions::GetNextLeague(League::Fire), League::Fire);
    EXPECT_EQ(LeagueExtensions::GetPreviousLeague(League::Stone), League::Stone);
    EXPECT_EQ(LeagueExtensions::GetNextLeague(League::Silver), League::Golden);
    EXPECT_EQ(LeagueExtensions::GetPreviousLeague(League::Silver), League::Bronze);
    EXPECT_EQ(LeagueExtensions::ToSkinName(League::Golden), "Gold");
    EXPECT_EQ(LeagueExtensions::ToSpriteName(League::Golden), "Golden_League_Icon");
    EXPECT_EQ(LeagueExtensions::ToBoxSpriteName(League::Fire), "box_fire");
    EXPECT_EQ(LeagueExtensions::ToBadgeSpriteName(League::Bronze), "BronzeBadge");
    EXPECT_EQ(LeagueExtensions::ToNameLoc(League::Stone), "STONE_LEAGUE_LOC");
    EXPECT_EQ(LeagueExtensions::ToShortNameLoc(League::Silver), "SILVER_LEAGUE_SHORT_LOC");
    // The map holds both spellings on purpose: a lookup by the skin name "Gold" would give 1
    // instead of 700.
    EXPECT_EQ(LeagueUtils::GetEndScoreForLeague(League::Golden, {{"Golden", 700}, {"Gold", 1}}), 700);
    EXPECT_EQ(LeagueUtils::GetEndScoreForLeague(League::Fire, {}), 0);
    EXPECT_THROW((void)LeagueExtensions::ToSkinName(static_cast<League>(5)), std::out_of_range);
}

TEST(LeagueTablesTest, KeepsADeltaForEachLeaderboard) {
    RanksDeltas deltas;
    deltas.SetDelta(LeaderboardFilter::PlayersWeekly, 3);
    deltas.SetDelta(LeaderboardFilter::TeamsCountry, -2);
    EXPECT_EQ(deltas.GetDelta(LeaderboardFilter::PlayersWeekly), 3);
    EXPECT_EQ(deltas.GetDelta(LeaderboardFilter::TeamsCountry), -2);
    // A leaderboard that was never set reads as 0, the same as after SetZeros.
    EXPECT_EQ(deltas.GetDelta(LeaderboardFilter::PlayersWorld), 0);
    deltas.SetZeros();
    EXPECT_EQ(deltas.GetDelta(LeaderboardFilter::PlayersWeekly), 0);
    EXPECT_THROW((void)deltas.GetDelta(static_cast<LeaderboardFilter>(7)), std::out_of_range);
}

TEST(LeagueTablesTest, MovesARowAndKeepsItsIndex) {
    FilteredScoresData data;
    for (const char* uid : {"a", "b", "c", "d"}) data.Add({.Uid = uid});
    data.Add({.Uid = "b", .Trophies = 99});
    ASSERT_EQ(data.ScoresCount(), 4) << "a uid met twice keeps its first row";
    // The first move turns abcd into bcad. The second takes c from 1, and its target of 10, past
    // the end, becomes the last place: badc.
    data.MoveFromTo(0, 2);
    data.MoveFromTo(1, 10);
    std::string order;
    for (const auto& row : data.GetScores()) order += row.Uid;
    EXPECT_EQ(order, "badc");
    int index = -1;
    EXPECT_TRUE(data.FindPlayerInScoresWithIndex("a", index));
    // The index is the place a row's own move gave it: a went to 2 and still says 2, though c's
    // later move shifted it to second in the list.
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(data.FindPlayerInScoresWithIndex("c", index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(data.FindPlayerInScoresWithIndex("x", index));
    // A miss also overwrites the index, so the 3 of the lookup before doesn't linger.
    EXPECT_EQ(index, -1);
}

}  // namespace
}  // namespace QFN
