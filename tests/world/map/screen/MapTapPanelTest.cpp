// The developers' tap panel on the city map: a shortcut along the road that their builds alone show.
#include <gmock/gmock.h>

#include "account/level/Level.h"
#include "account/level/LevelRemoteData.h"
#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/AppDefinesConverter.h"
#include "engine/render/Renderer.h"
#include "engine/system/FileSystem.h"
#include "match3/model/BoardPicture.h"
#include "support/PopupFixture.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

/// The map with the developers' switch as the fixture names it, whatever this build's own is.
class MapInBuild : public PopupFixture {
protected:
    explicit MapInBuild(bool developers) : _developers(developers) {}

    void SetUp() override {
        _was = {std::exchange(AppDefinesConverter::QfnDebug, AppDefinesConverter::QfnDebug && _developers),
                std::exchange(AppDefinesConverter::Cheats, _developers)};
        PopupFixture::SetUp();
        Resolve<ILocationManager>().InitStateOfLocation("paris");
    }
    void TearDown() override {
        PopupFixture::TearDown();
        std::tie(AppDefinesConverter::QfnDebug, AppDefinesConverter::Cheats) = _was;
    }

    void Win(int first, int last) {
        WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), first, last);
    }
    /// As the level's screen leaves it when the map comes back.
    void PlayedLast(std::string_view levelUid) {
        auto level = std::make_shared<Level>();
        level->Grid = Match3::ParseBoardPicture("R G B Y");
        level->UsedKinds = {Match3::TileKinds::Red, Match3::TileKinds::Green, Match3::TileKinds::Blue,
                            Match3::TileKinds::Yellow};
        level->SetupRemoteData(
            LevelRemoteData(Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(std::string(levelUid)),
                            Stage::Good),
            nullptr, false);
        Resolve<IPlayerManager>().SetCurrentLevel(level);
    }
    /// What a tap on the panel opens: the title of the level's start or of the card's pop-up, or nothing.
    std::string TapThePanel() {
        Tap("MapScreen/tapPanel");
        Pass(1);
        Settle();
        std::string opened;
        if (IsOpen(ModalsType::LevelStart)) opened = TextOf("StartLevelModal/ribbon/title");
        if (IsOpen(ModalsType::TradingCardStart)) opened = "card";
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        return opened;
    }

private:
    bool _developers;
    std::pair<bool, bool> _was;
};

class DevelopersMapTest : public MapInBuild {
protected:
    DevelopersMapTest() : MapInBuild(true) {}
};

class PlayersMapTest : public MapInBuild {
protected:
    PlayersMapTest() : MapInBuild(false) {}
};

TEST_F(PlayersMapTest, ThePanelIsNotThere) {
    OpenMap();
    EXPECT_FALSE(Sees("MapScreen/tapPanel"));
    EXPECT_FALSE(Sees("MapScreen/debugButton"));
}

TEST_F(DevelopersMapTest, TheDebugButtonOpensTheSettings) {
    OpenMap();
    ASSERT_TRUE(Sees("MapScreen/debugButton"));
    Tap("MapScreen/debugButton");
    Pass(1);
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::SettingsModal));
}

// Once the first level is won, the panel taps the marker of the level after the one played last; for a level with a
// trading card, the card's; after the card's own level, the marker after the level that the card stands beside.
TEST_F(DevelopersMapTest, ThePanelTapsTheMarkerAfterTheLevelPlayedLast) {
    PlayedLast("paris1");
    OpenMap();
    ASSERT_TRUE(Sees("MapScreen/tapPanel"));
    EXPECT_EQ(TapThePanel(), "") << "not before the first level is won";

    Win(1, 5);
    OpenMap();
    if (const char* folder = std::getenv("TAMSPRIG_FILM_DIR"))
        System<FileSystem>().Write(Path(folder) / "tap-panel.png", System<Renderer>().Screenshot().EncodePng());
    const struct {
        const char* played;
        const char* opens;
    } cases[] = {
        {"paris3", "Level 4"},
        {"paris5", "card"},
        {"paris_tc101", "Level 6"},
        {"paris6", ""},
    };
    for (const auto& [played, opens] : cases) {
        PlayedLast(played);
        EXPECT_EQ(TapThePanel(), opens) << "after " << played;
    }
}

}  // namespace
}  // namespace QFN
