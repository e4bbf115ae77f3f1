/*
 * Answers each question about a league by reading one table row, indexed by the league's
 * underlying value. The lookups and both neighbour functions go through IndexOf, so a value
 * outside the table throws before it is used. The table is constant and nothing here changes
 * state.
 */
#include "account/player/Leagues.h"

namespace QFN {
namespace {

struct LeagueRow {
    const char* skin;
    const char* box;
    const char* sprite;
    const char* badge;
    const char* shortLoc;
    const char* nameLoc;
};

// The rows must stand in the order of the League values, because a league's number is its index; a
// moved row would give one league another's names.
constexpr std::array<LeagueRow, 5> Leagues{{
    {"Stone", "box_stone", "Stone_League_Icon", "StoneBadge", "STONE_LEAGUE_SHORT_LOC", "STONE_LEAGUE_LOC"},
    {"Bronze", "box_bronze", "Bronze_League_Icon", "BronzeBadge", "BRONZE_LEAGUE_SHORT_LOC", "BRONZE_LEAGUE_LOC"},
    {"Silver", "box_silver", "Silver_League_Icon", "SilverBadge", "SILVER_LEAGUE_SHORT_LOC", "SILVER_LEAGUE_LOC"},
    {"Gold", "box_gold", "Golden_League_Icon", "GoldBadge", "GOLDEN_LEAGUE_SHORT_LOC", "GOLDEN_LEAGUE_LOC"},
    {"Fire", "box_fire", "Fire_League_Icon", "FireBadge", "FIRE_LEAGUE_SHORT_LOC", "FIRE_LEAGUE_LOC"},
}};

int IndexOf(League league) {
    const int index = ToUnderlying(league);
    if (index < 0 || index >= static_cast<int>(Leagues.size()))
        throw std::out_of_range(fmt::format("league: {} is no league", index));
    return index;
}

const LeagueRow& RowOf(League league) { return Leagues[IndexOf(league)]; }

}  // namespace

std::string LeagueExtensions::ToSkinName(League league) { return RowOf(league).skin; }
std::string LeagueExtensions::ToBoxSpriteName(League league) { return RowOf(league).box; }
std::string LeagueExtensions::ToSpriteName(League league) { return RowOf(league).sprite; }
std::string LeagueExtensions::ToBadgeSpriteName(League league) { return RowOf(league).badge; }
std::string LeagueExtensions::ToShortNameLoc(League league) { return RowOf(league).shortLoc; }
std::string LeagueExtensions::ToNameLoc(League league) { return RowOf(league).nameLoc; }

// The cap keeps the result inside the table: index 3 gives min(4, 4) = 4, and index 4 gives min(5,
// 4) = 4.
League LeagueExtensions::GetNextLeague(League league) {
    return static_cast<League>(std::min(IndexOf(league) + 1, ToUnderlying(League::Fire)));
}

League LeagueExtensions::GetPreviousLeague(League league) {
    return static_cast<League>(std::max(IndexOf(league) - 1, 0));
}

}  // namespace QFN
