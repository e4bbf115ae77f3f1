#include "account/player/IPlayerManager.h"
#include "economy/Inventory.h"
#include "match3/render/TileController.h"
#include "match3/render/TileView.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

using namespace Match3;

class PreLevelBoostersTest : public LevelFixture {
protected:
    [[nodiscard]] Inventory& Items() { return Resolve<IPlayerManager>().PlayerInventory(); }
    [[nodiscard]] static int OnBoard(TileSpeciality speciality) {
        int count = 0;
        for (const Cell& cell : Attempt().Grid().Cells()) count += cell.HasSpeciality(speciality);
        return count;
    }
};

TEST_F(PreLevelBoostersTest, TheRevealPlacesEachEquippedBoosterAndSpendsIt) {
    PassLevels(30);
    Items().AddBooster("bomb", 2 - Items().GetBoosterAmount("bomb"));
    Items().AddBooster("lightningstrike", 1 - Items().GetBoosterAmount("lightningstrike"));
    Items().EquipAutoBooster("bomb");
    Items().EquipAutoBooster("lightningstrike");
    OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y / G R G R"});

    EXPECT_EQ(OnBoard(TileSpeciality::Bomb), 1);
    EXPECT_EQ(OnBoard(TileSpeciality::ColorBomb), 1);
    EXPECT_EQ(Items().GetBoosterAmount("bomb"), 1);
    EXPECT_EQ(Items().GetBoosterAmount("lightningstrike"), 0);
    for (TileView* view : InLevel<TileController>().GetAllTileViews()) {
        EXPECT_EQ(view->GetNode().Scale(), Vec3(1)) << "every booster has landed before the board takes a move";
    }
}

}  // namespace
}  // namespace QFN
