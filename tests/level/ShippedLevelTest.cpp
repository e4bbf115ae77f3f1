#include "account/level/Level.h"
#include "config/IConfig.h"
#include "level/M3LLoader.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

using namespace Match3;

class ShippedLevel : public GameFixture {
protected:
    Level Load(std::string_view uid) {
        const auto config = Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(uid);
        const Promise<> load = Resolve<ILevelLoader>().LoadLevel(Level::GetLevelFullName(config, Stage::Good));
        Await("the level", [&] { return !load.IsPending(); });
        Level level(*Resolve<ILevelLoader>().GetLoadedLevel());
        level.SetupRemoteData({config, Stage::Good}, Resolve<SpawnerSettingsManager>().SpawnerSettings.get(), true);
        return level;
    }
};

TEST_F(ShippedLevel, LoadsInTheGameWithItsGoalsSpawnersAndLesson) {
    Start();
    const std::tuple<const char*, Coords, Coords, Match> lessons[] = {
        {"paris1", {1, 3}, {2, 3}, {{2, 3}, 3, CardinalDirections::E}},
        {"paris2", {3, 5}, {3, 4}, {{1, 4}, 5, CardinalDirections::E}},
    };
    for (const auto& [uid, from, to, match] : lessons) {
        const Level level = Load(uid);
        EXPECT_TRUE(level.Goals.AnyGoalsLeft() && level.TurnsLimit > 0 && !level.RewardsDictionary.empty());
        const Grid& board = level.Grid.value();
        const auto move =
            SearchMatchesSystem::TryFindPossibleMoveBetweenCells(board, *board.GetCell(from), *board.GetCell(to), true);
        EXPECT_TRUE(move && move->Matches.contains(match)) << uid;
    }
}

}  // namespace
}  // namespace QFN
