/*
 * Plays levels from their opening to check which boosters the reveal puts on the board and what
 * that leaves in the player's inventory. Each test sets stock, equipment and sometimes an advert's
 * bonus first, because the reveal takes them up while the board opens. The outcome is then read
 * from both ends: specialities on the attempt's grid and amounts in stock. Leaving or retrying a
 * level afterwards shows what is given back or used later.
 */
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "board/render/LevelHolder.h"
#include "board/render/TileController.h"
#include "board/render/TileView.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "level/LoadLevelCommands.h"
#include "level/start/LevelStarter.h"
#include "support/LevelFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using namespace Match3;

class PreLevelBoostersTest : public LevelFixture {
protected:
    [[nodiscard]] Inventory& Items() { return Resolve<IPlayerManager>().PlayerInventory(); }
    // Counts cells of the current attempt's grid, not tile views, so a level must be open. The
    // exact counts expected below rely on the pictures holding no such tile themselves.
    [[nodiscard]] static int OnBoard(TileSpeciality speciality) {
        int count = 0;
        for (const Cell& cell : Attempt().Grid().Cells()) count += cell.HasSpeciality(speciality);
        return count;
    }
};

TEST_F(PreLevelBoostersTest, TheRevealPlacesEachEquippedBoosterAndSpendsIt) {
    PassLevels(30);
    // Adding the target less the amount held fixes the stock whatever the player started with:
    // from 0 it adds 2, from 3 it adds -1.
    Items().AddBooster("bomb", 2 - Items().GetBoosterAmount("bomb"));
    Items().AddBooster("lightningstrike", 1 - Items().GetBoosterAmount("lightningstrike"));
    Items().EquipAutoBooster("bomb");
    Items().EquipAutoBooster("lightningstrike");
    OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y / G R G R"});

    // One of each is placed although two bombs are owned, so stock goes from 2 to 1 for the bomb
    // and from 1 to 0 for the other, which lands as a ColorBomb.
    EXPECT_EQ(OnBoard(TileSpeciality::Bomb), 1);
    EXPECT_EQ(OnBoard(TileSpeciality::ColorBomb), 1);
    EXPECT_EQ(Items().GetBoosterAmount("bomb"), 1);
    EXPECT_EQ(Items().GetBoosterAmount("lightningstrike"), 0);
    for (TileView* view : InLevel<TileController>().GetAllTileViews()) {
        EXPECT_EQ(view->GetNode().Scale(), Vec3(1)) << "every booster has landed before the board takes a move";
    }
}

// A reveal whose level has gone from the board's holder by the time the boosters come places none and spends none:
// there is no level to equip them for.
TEST_F(PreLevelBoostersTest, ARevealWhoseLevelHasGonePlacesNoBooster) {
    PassLevels(30);
    Items().AddBooster("bomb", 1 - Items().GetBoosterAmount("bomb"));
    Items().EquipAutoBooster("bomb");
    Settle();
    const LevelRemoteData data(Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>("paris31"),
                               Resolve<ILocationManager>().GetLevelState("paris31"), false);
    // The screen is shown directly because OpenBoard returns only after the reveal, and this test
    // has to step in halfway.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::LevelScreen, std::make_shared<LoadLevelAsyncCommand>(data));
    // The controller is looked for first, as there is none while the screen loads. The first tile
    // views mark the moment before the boosters come.
    Await("the tiles' fall", [] {
        const auto* level = LevelPlayer::FindController();
        return level && !InLevel<TileController>().GetAllTileViews().empty();
    });
    LevelHolder& holder = InLevel<LevelHolder>();
    // The local pointer keeps the level alive while the holder is empty, so the same level can be
    // put back once the boosters' turn has passed.
    const std::shared_ptr<ILevel> level = std::exchange(holder.level, nullptr);
    Pass(3);
    holder.level = level;
    Finger().AwaitRest();
    EXPECT_EQ(OnBoard(TileSpeciality::Bomb), 0);
    EXPECT_EQ(Items().GetBoosterAmount("bomb"), 1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// With one owned and equipped, stock is 1 + 1 = 2, both bombs land and 0 remain; the exit returns
// one. With none owned, the advert's single bomb cannot serve the equipped slot too, so one lands
// and none returns.
TEST_F(PreLevelBoostersTest, AnAdvertsBoosterThatIsAlsoEquippedIsPlacedOnlyWhenOwnedAndAnExitGivesBackThePlayersOwn) {
    struct Case {
        int owned;
        bool equipped;
        int onBoard;
        int afterExit;
        bool equippedAfterExit;
    };
    // The advert's bomb is placed for free and never given back; the player's own is given back on an exit.
    for (const Case& c : {Case{0, true, 1, 0, false}, Case{1, true, 2, 1, true}, Case{1, false, 1, 1, false}}) {
        SCOPED_TRACE(fmt::format("owned {}, equipped {}", c.owned, c.equipped));
        PassLevels(30);
        Items().AddBooster("bomb", c.owned - Items().GetBoosterAmount("bomb"));
        // As the rewarded video on the start pop-up grants it; its count shows on the slot, which the player may tap.
        Items().AddBooster("bomb", 1);
        Items().BonusBooster = "bomb";
        // Equipping follows the grant, so even the case that owns none has one in stock at this
        // point.
        if (c.equipped) Items().EquipAutoBooster("bomb");
        OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y / G R G R"});

        EXPECT_EQ(OnBoard(TileSpeciality::Bomb), c.onBoard);
        EXPECT_EQ(Items().GetBoosterAmount("bomb"), c.owned + 1 - c.onBoard) << "each placed booster is spent";
        Controller().Leave();
        Settle();
        EXPECT_EQ(Items().GetBoosterAmount("bomb"), c.afterExit);
        EXPECT_EQ(Items().IsEquippedAutoBooster("bomb"), c.equippedAfterExit)
            << "a booster that none is left of does not stay equipped for the next level";
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        // The cases share one player, and the second ends with the bomb equipped, which would
        // spoil the third.
        if (Items().IsEquippedAutoBooster("bomb")) Items().UnequipAutoBooster("bomb");
    }
}

TEST_F(PreLevelBoostersTest, AnAdvertsBoosterThatTheBoardCannotPlaceBeforeTheFirstMoveStaysInStock) {
    PassLevels(30);
    for (const std::string uid : {"shuffle", "balloon", "wind"}) {
        SCOPED_TRACE(uid);
        Items().AddBooster(uid, 1 - Items().GetBoosterAmount(uid));
        // Nothing is equipped here, so the bonus is the only way this booster could reach the
        // board.
        Items().BonusBooster = uid;
        OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y / G R G R"});
        EXPECT_EQ(Items().GetBoosterAmount(uid), 1);
        EXPECT_EQ(Attempt().RemainingMoves(), Attempt().Level().TurnsLimit);
        EXPECT_FALSE(Attempt().IsInputLocked()) << "the reveal has run to its end";
        Controller().Leave();
        Settle();
        // Only the level's report, which knows no such bonus, speaks of it.
        EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("Unhandled ad bonus")));
    }
}

// A card's pop-up shows no booster slots, so a booster equipped for an earlier level waits for the next level whose
// pop-up shows it: here the retry's, which lists it ticked.
TEST_F(PreLevelBoostersTest, ACardsLevelStartedFromItsCardTakesNoEquippedBoosterUntilARetryShowsIt) {
    PassLevels(5);
    Items().AddBooster("bomb", 2 - Items().GetBoosterAmount("bomb"));
    Items().EquipAutoBooster("bomb");
    std::ignore = StateOf("paris_tc101");
    TradingCardRemoteData card{
        .Config = Resolve<IConfig>().GetFromDictionary<FBConfig::TradingCardConfig>("paris_pepper"),
        .State = std::make_shared<PBGame::TradingCardState>(),
        .LevelState = Resolve<ILocationManager>().GetLevelState("paris_tc101")};
    Resolve<LevelStarter>().StartTradingCardLevel(std::move(card));
    Settle();
    Finger().AwaitRest();
    // Stops here if another kind of level opened, since finding no bomb proves something only on a
    // card's level.
    ASSERT_TRUE(Attempt().Level().IsTradingCardLevel());

    EXPECT_EQ(OnBoard(TileSpeciality::Bomb), 0);
    EXPECT_EQ(Items().GetBoosterAmount("bomb"), 2) << "nothing is spent that the player did not see";
    EXPECT_TRUE(Items().IsEquippedAutoBooster("bomb")) << "it stays for the next level";

    // Nothing is equipped again before the retry: the bomb it places, taking stock from 2 to 1,
    // comes from the choice made before the card's level.
    Controller().RetryLevelAfterLose();
    Finger().AwaitRest();
    EXPECT_EQ(OnBoard(TileSpeciality::Bomb), 1);
    EXPECT_EQ(Items().GetBoosterAmount("bomb"), 1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace QFN
