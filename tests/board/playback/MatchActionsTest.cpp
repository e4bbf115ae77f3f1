// What a match shows: its sound, the tiles that fly together into a power-up or shrink away, and when it lets go.
#include "board/render/M3BoardSettings.h"
#include "board/render/TileController.h"
#include "core/audio/AudioProxy.h"
#include "match3/support/LogPlayback.h"
#include "match3/support/TestGame.h"
#include "support/HeardSounds.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Checks matches from two sides. Logs written by hand are played on the views to measure sounds,
// movement and the moment each cell is released, while a plain test runs the rules alone and reads
// which tiles they sort into flying and shrinking. The playback tests learn when a cell is free
// from a pause of no length logged on it after the animation.
class MatchActions : public LogPlayback {
protected:
    MatchActions() { AudioProxy::SetInstances(nullptr, nullptr, &heard); }
    ~MatchActions() override { AudioProxy::SetInstances(nullptr, nullptr, nullptr); }

    HeardSounds heard;
};

TEST_F(MatchActions, AMatchIsHeardByItsPlaceInTheMoveAndItsLongestLine) {
    // The first match of a move (index 0) is heard by its length and corner: five or more in line
    // wins over a corner, and two make no sound. Later matches go by index alone and start again
    // after six, so 7 and 13 give Cascade1 and 12 gives Cascade6.
    const struct {
        ActionMatchesSound Match;
        std::vector<std::string> Heard;
    } cases[] = {
        {{0, 3, false}, {"Match3"}},   {{0, 4, false}, {"Match4"}},   {{0, 4, true}, {"MatchCorner"}},
        {{0, 5, true}, {"Match5"}},    {{0, 7, false}, {"Match5"}},   {{0, 2, false}, {}},
        {{1, 3, false}, {"Cascade1"}}, {{6, 5, false}, {"Cascade6"}}, {{7, 3, false}, {"Cascade1"}},
        {{13, 4, true}, {"Cascade1"}}, {{12, 4, true}, {"Cascade6"}},
    };
    Start(Playable);
    for (const auto& [match, sounds] : cases) {
        // The ids pile up over the playbacks, so each case has to start from an empty list.
        heard.ids.clear();
        GameSimulation log;
        log.AddLogicalAction(0, match);
        (void)Play(std::move(log), 0.2);
        EXPECT_EQ(heard.ids, sounds) << match.MatchIndex << " " << match.LongestMatchLength;
    }
}

TEST_F(MatchActions, ConvergingTilesAreCutShortAndShrinkingTilesLetGoWhenTheyHaveShrunk) {
    Start(Playable);
    M3BoardSettings& settings = Resolve<M3BoardSettings>();
    // The cut ends the converging at half its time: 0.4 * 0.5 = 0.2 seconds. The shrinking gets a
    // different time, 0.3, so that the two kinds of release can be told apart.
    settings.BoostConvergeParamsNormal = {.Time = 0.4f, .Curve = Ease::Linear, .RelativeTimeCut = 0.5f};
    settings.TileShrinkParamsNormal.Time = 0.3f;
    const int source = Board().GetTile({1, 0})->Id;

    GameSimulation log;
    // The target is a source too: it is not moved, and lets go with the others.
    log.AddLogicalAction(0, ActionAnimateMatches{.BoostConvergeEvents = {{{0, 0}, {{0, 0}, {1, 0}, {2, 0}}}},
                                                 .SimpleMatchCoords = {{0, 1}},
                                                 .FlyingCoords = {{1, 1}},
                                                 .AdjacentCoords = {{2, 1}},
                                                 .InputMatches = true});
    // The animation has id 0, so these pauses get the ids 1 to 5 in the order of the list. Each
    // starts as soon as its cell is let go, which makes its start time the time of release.
    for (const Coords coords : std::initializer_list<Coords>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}})
        log.AddLogicalAction(0, ActionPauseForCoord{coords, 0});

    TileView& moving = *Tiles().GetExistingTileView(source);
    const float startX = moving.GetNode().LocalPosition().x;
    float nearestX = startX;
    // The source moves from x = 1 towards x = 0. The lowest x is gathered on the way, as the view
    // is hidden once the playback is over.
    _watch = [&] { nearestX = std::min(nearestX, moving.GetNode().LocalPosition().x); };
    const std::map<int, double> started = Play(std::move(log));
    EXPECT_NEAR(started.at(1), 0.2, 0.04) << "the target";
    EXPECT_NEAR(started.at(2), 0.2, 0.04) << "a converging source, long before its tween would end";
    EXPECT_FALSE(moving.LocalAnchor().IsActive()) << "it is hidden";
    EXPECT_NEAR(started.at(3), 0.3, 0.04) << "a shrinking tile";
    EXPECT_LT(started.at(4), 0.04) << "a flying tile";
    EXPECT_LT(started.at(5), 0.04) << "a cell beside the match";
    EXPECT_LT(nearestX, startX) << "the source moved towards its target";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST(MatchAnimation, TilesStillNeededFlyFromTheMatchsEndOrForACollectorFromItsStart) {
    const struct {
        // The swap makes the top row white. With two whites left for the goal, [2,2] and [1,2] fly
        // and [0,2] shrinks; a TNT block that counts two takes [0,2] and [1,2] instead, from the
        // other end.
        int LeftForGoal;
        std::string_view Corner;
        CoordsList Flying, Shrinking;
    } cases[] = {
        {5, "Y", {{2, 2}, {1, 2}, {0, 2}}, {}},
        {2, "Y", {{2, 2}, {1, 2}}, {{0, 2}}},
        {0, "Y", {}, {{2, 2}, {1, 2}, {0, 2}}},
        // A TNT block that collects white tiles takes them from the start of the match.
        {0, "t", {{0, 2}, {1, 2}}, {{2, 2}}},
    };
    for (const auto& [left, corner, flying, shrinking] : cases) {
        // With no white tiles left to collect, the goal is a colour that is not on the board, so
        // the goal claims none of the matched tiles.
        GoalState goals{{GoalType::Red, 9}};
        if (left > 0) goals = {{GoalType::White, left}};
        TestGame game(ParseBoardPicture(fmt::format("W W G / B Y W / G B {}", corner),
                                        {{'t', "Tnt TntCount=2 TntKind=White TntSizeX=1 TntSizeY=1"}}),
                      goals);
        const GameSimulation log = game.Play(PlayerInputSwap{{{2, 1}, {2, 2}}});
        const auto animation = std::ranges::find_if(
            log.GetAllSimulationSteps(), [](const LoggedAction& action) { return action.Is<ActionAnimateMatches>(); });
        ASSERT_NE(animation, log.GetAllSimulationSteps().end());
        const auto& matches = *animation->As<ActionAnimateMatches>();
        // The comparison is ordered, so it checks from which end the tiles are taken and not just
        // which ones.
        EXPECT_THAT(matches.FlyingCoords, testing::ElementsAreArray(flying)) << left;
        EXPECT_THAT(matches.SimpleMatchCoords, testing::ElementsAreArray(shrinking)) << left;
        EXPECT_TRUE(std::ranges::none_of(matches.AdjacentCoords, [&](Coords coords) {
            return std::ranges::count(matches.MatchedCoords(), coords) > 0;
        })) << "a matched cell is no neighbour";
    }
}

}  // namespace
}  // namespace QFN::Match3
