// How the openings of combined power-ups and the propellers hold the cells that their blasts will hit.
#include "board/playback/BoardObjectFactory.h"
#include "match3/support/LogPlayback.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Plays logs of a single action and checks what it holds back: the removal of listed tiles, or the
// end of the playback until a marker is there. The logs are written by hand, so the identifier in
// an action has to be repeated wherever its marker is created or looked up.
class CombinationActions : public LogPlayback {};

TEST_F(CombinationActions, TheTilesABoltTurnsIntoPowerUpsAreKeptButTheFirst) {
    const struct {
        TileSpeciality Speciality;
        std::vector<bool> Locked;
    } cases[] = {
        {TileSpeciality::Bomb, {false, true, true, true}},
        // A colour bomb turns nothing into more colour bombs: it has no delay.
        {TileSpeciality::ColorBomb, {false, false, false, false}},
    };
    Start(Playable);
    const CoordsList cells{{0, 0}, {1, 1}, {2, 2}, {0, 2}};
    for (const auto& [speciality, locked] : cases) {
        // Both cases use the same cells of one board. Locks left by the bomb case would otherwise
        // show as true in the colour bomb case.
        for (const Coords coords : cells) BoardView().LockForRemove(coords, false);
        GameSimulation log;
        log.AddLogicalAction(0, ActionLockBoltCreatedTilesForRemove{speciality, cells});
        (void)Play(std::move(log), 0.2);
        std::vector<bool> shown;
        // The answers keep the order of `cells`, so the first entry stands for [0,0], the one tile
        // the bomb case leaves unlocked.
        for (const Coords coords : cells) shown.push_back(BoardView().LockedForRemove(coords));
        EXPECT_EQ(shown, locked) << ToString(speciality);
    }
}

TEST_F(CombinationActions, APropellerExplodesOnlyOnceItHasLanded) {
    Start(Playable);
    GameSimulation log;
    log.AddLogicalAction(0, ActionPropellerExplosion{6, {2, 2}});
    const double start = Time::Now();
    bool landed = false;
    // The log holds no flight, so the watch supplies the landing after 0.3 seconds. The flag makes
    // it do so once and not on each later frame.
    _watch = [&] {
        if (landed || Time::Now() - start < 0.3) return;
        Resolve<TileTickPlayer>().BoardObjectFactory().Create({MarkerKind::PropellerTarget, {2, 2}, 0, 6});
        landed = true;
    };
    (void)Play(std::move(log));
    EXPECT_GT(Time::Now() - start, 0.3) << "it waited for the landing";
    EXPECT_FALSE(Resolve<TileTickPlayer>().BoardObjectFactory().Find(MarkerKind::PropellerTarget, 6))
        << "the explosion takes its target away";
}

}  // namespace
}  // namespace QFN::Match3
