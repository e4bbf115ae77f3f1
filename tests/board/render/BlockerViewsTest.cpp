// The covers, blockers and creatures on a real board. With BOARD_SHOTS set, these are the pictures to judge them by.
#include "board/render/GridController.h"
#include "board/render/RendererContainers.h"
#include "board/render/TileLayerRendererBase.h"
#include "board/render/TileView.h"
#include "board/render/TilesResources.h"
#include "board/render/layers/BlockRenderers.h"
#include "board/render/layers/LineRenderers.h"
#include "core/audio/AudioProxy.h"
#include "engine/render/Groups.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/TileRules.h"
#include "support/BoardFixture.h"
#include "support/HeardSounds.h"

namespace QFN::Match3::BlockerViewsTests {
namespace {

using enum TileParamEnum;

// One board to build and picture. Each letter of Picture is looked up in Legend, and a scene is
// free to give the same letter another meaning. The lowest line of a picture is row 0, so in ". .
// / b ." the b stands on (0,0).
struct Scene {
    std::string_view Name, Picture;
    BoardLegend Legend;
};

// A cell may join a colour and a cover: Rd is a red tile with the chain that d stands for. The
// dots in the later scenes leave room for blocks larger than one cell.
const Scene Scenes[] = {
    {"covers",
     R"(a b c Rd Ge Bf Yg Ph Oi
        j k l m n o p q r
        s t u v w x y z A
        C D E F H I J K L
        M N S T U V X Z !)",
     {{'a', "Sticker"},
      {'b', "Sticker AdjacentHp=2"},
      {'c', "Sticker AdjacentHp=3"},
      {'d', "ChainMod"},
      {'e', "ChainLayerCount=2"},
      {'f', "ChainLayerCount=3"},
      {'g', "IceCubeMod"},
      {'h', "IceLayerCount=2"},
      {'i', "IceLayerCount=3"},
      {'j', "ColorCrate Red AdjacentHp=1"},
      {'k', "ColorCrate Blue AdjacentHp=2"},
      {'l', "ColorCrate Green AdjacentHp=3"},
      {'m', "Watermelon AdjacentHp=1"},
      {'n', "Watermelon AdjacentHp=2"},
      {'o', "Watermelon AdjacentHp=3"},
      {'p', "MoneyBag VaseLayerCount=1"},
      {'q', "MoneyBag VaseLayerCount=2"},
      {'r', "MoneyBag VaseLayerCount=3"},
      {'s', "Frame AdjacentHp=1"},
      {'t', "Frame AnimalMod AdjacentHp=2"},
      {'u', "Frame AnimalMod AdjacentHp=3"},
      {'v', "Egg EggLayerCount=1"},
      {'w', "Egg EggLayerCount=2"},
      {'x', "FlowerPot FlowerPotLayerCount=1"},
      {'y', "FlowerPot FlowerPotLayerCount=2"},
      {'z', "Sand"},
      {'A', "Litter"},
      {'C', "Pinata"},
      {'D', "MoneyBag"},
      {'E', "Tornado"},
      {'F', "Penguin"},
      {'H', "Bird"},
      {'I', "Banana"},
      {'J', "Bee"},
      {'K', "Chicken"},
      {'L', "Chicken Skin=5"},
      {'M', "Skunk"},
      {'N', "GoldenScarab"},
      {'S', "GoldenScarab AdjacentHp=1 GoldenScarabCount=1"},
      {'T', "Hive"},
      {'U', "Hive BeeHiveOutOfBeesFlag=1"},
      {'V', "MagicHat"},
      {'X', "MagicHat MagicHatOutOfRabbitsFlag=1"},
      {'Z', "BlinkingTile Red"}}},
    {"blocks",
     R"(a b c d e f g h i
        . . . . . . . . j
        k . l . m . n . o
        . . . . . . . . p
        q . r . s . t . .
        . . . . . . . . .
        u . v . w . x . y)",
     {{'a', "Sheep AdjacentHp=3"},
      {'b', "Sheep AdjacentHp=2"},
      {'c', "Sheep AdjacentHp=1"},
      {'d', "Monkey RestoresCount=3"},
      {'e', "Monkey RestoresCount=1"},
      {'f', "Hen AdjacentHp=2"},
      {'g', "Hen AdjacentHp=1"},
      {'h', "Mole AdjacentHp=2"},
      {'i', "Mole AdjacentHp=1"},
      {'j', "Mole AdjacentHp=1"},
      {'k', "Bush"},
      {'l', "Safe"},
      {'m', "GiantPinata"},
      {'n', "Toad"},
      {'o', "Toad SizeX=1 SizeY=1"},
      {'p', "Shelf SizeX=1 SizeY=2 AdjacentHp=2 ShelfOrientation=-90"},
      {'q', "Bowling"},
      {'r', "Bowling BowlingOpened=1"},
      {'s', "Soda"},
      {'t', "DynamiteBox"},
      {'u', "Squid"},
      {'v', "Squid AdjacentHp=4"},
      {'w', "JellyFish Purple"},
      {'x', "Safe AdjacentHp=1"},
      {'y', "Squid SizeX=1 SizeY=2 SquidsCount=2"}}},
    {"lines",
     R"(a . . . . . b . c
        d . . e . . . . .
        ~f ~ ~ ~ . . g . .
        . . h ~i . . . j .)",
     {{'a', "IceBar SizeX=4 SizeY=1 AdjacentHp=3"},
      {'b', "MetalBar SizeX=3 SizeY=1 AdjacentHp=2 MetalBarOrientation=180"},
      {'c', "IceBar SizeX=1 SizeY=3 AdjacentHp=2 IceBarOrientation=-90"},
      {'d', "Shelf SizeX=3 SizeY=1 AdjacentHp=3"},
      {'e', "TukTuk Red SizeX=3 TukTukCount=12"},
      {'f', "Gondola"},
      {'g', "TukTuk Green TukTukOrientation=180"},
      {'h', "MetalBar SizeX=2 SizeY=1 AdjacentHp=1 MetalBarOrientation=180"},
      {'i', "Gondola SizeX=1 SizeY=2 GondolaOrientation=90"},
      {'j', "TukTuk Yellow SizeX=1 SizeY=2 TukTukOrientation=90"}}},
};

class BlockerViews : public BoardFixture {
protected:
    void ForEachTile(const std::function<void(Cell&, TileView&)>& visit) {
        for (Cell& cell : Board().Cells()) {
            if (cell.Tile) visit(cell, ViewAt(cell.Coords));
        }
    }

    // Sets the value in the model first and then has the view read it, which is when the view
    // reacts. The rules of the game are not run, so no other value of the tile changes with it.
    void Change(Coords coords, TileParamEnum param, int value) {
        Cell& cell = *Board().GetCell(coords);
        Board().MutableTile(cell).SetParam(param, value);
        ViewAt(coords).UpdateCounters(cell);
    }

    /// How many pictures of the tile show a sprite whose name begins so.
    int Shown(Coords coords, std::string_view sprite) {
        // Only images that are switched on count. The squid test depends on it: its pool has four
        // hole images from the start, and the count is one after one squid has gone.
        return int(std::ranges::count_if(ViewAt(coords).GetNode().GetAllInChildren<Image>(),
                                         [&](Image* image) { return image->sprite.Name().starts_with(sprite); }));
    }
};

// The fixture fails on any error line, so this finds an animation, skin, effect or sound that a template lacks.
TEST_F(BlockerViews, EachOneAppearsTakesAHitAndLeavesNothingBehind) {
    for (const Scene& scene : Scenes) {
        SCOPED_TRACE(scene.Name);
        Show(scene.Picture, scene.Legend);
        Pass(1.5);
        Shot(scene.Name);
        ForEachTile([](Cell&, TileView& view) { view.TriggerTapFeedbackAnimation(); });
        Pass(0.7);
        ForEachTile([&](Cell& cell, TileView&) {
            for (const auto param : {AdjacentHp, ChainLayerCount, IceLayerCount, VaseLayerCount, EggLayerCount,
                                     FlowerPotLayerCount, RestoresCount, TukTukCount}) {
                // Counts above 1 lose one, so each cover keeps at least its last layer here. That
                // one is left to the destruction further down.
                if (const int level = cell.Tile->GetParam(param); level > 1) Change(cell.Coords, param, level - 1);
            }
        });
        Film(fmt::format("{}Hit", scene.Name), 0.6f, 4);
        ForEachTile([](Cell& cell, TileView& view) {
            view.StartAnimateDestroy(cell.Coords, TileLayerViewAnimParams::None);
            view.StartReleaseWhenCan(cell.Coords);
        });
        Film(fmt::format("{}Gone", scene.Name), 0.6f, 4);
        // The longest removal, the dynamite box's, takes three seconds.
        Pass(2.6);
        // Layers must be back first. Effects may outlast the tile that started them, so they get
        // three more seconds before their count must be zero.
        EXPECT_EQ(Resolve<RendererContainers>().SpawnedLayers(), 0);
        Pass(3);
        EXPECT_EQ(Resolve<RendererContainers>().SpawnedEffects(), 0);
    }
}

TEST_F(BlockerViews, APreviewFitsItsCellOrTheHelpOffsetsOfABlock) {
    for (const Scene& scene : Scenes) {
        Show(scene.Picture, scene.Legend);
        Pass(1);
        ForEachTile([](Cell& cell, TileView& view) {
            view.TriggerPreviewAnimation();
            for (Image* image : view.GetNode().GetAllInChildren<Image>()) {
                // The size is taken in cells, by dividing by the view's own rectangle. The limit
                // of 1.7 leaves room for the widest art: the bush spans 0.29 + 1.4 = 1.69, the
                // other blocks 0.35 + 1.3 = 1.65.
                const Vec2 size = image->GetNode().WorldRect().Size() / view.GetNode().WorldRect().Size();
                // A block's art reaches from -0.35 to 1.3 of its one cell, the bush's from -0.29 to 1.4.
                EXPECT_LT(std::max(size.x, size.y), 1.7f) << image->GetNode().Path();
            }
        });
    }
}

TEST_F(BlockerViews, ACoverThatLosesALayerShowsWhichOne) {
    // One change of a count and its whole answer: the exact sounds in their order, a single effect
    // of type Fx, and whether the tile's layers shake.
    struct Case {
        std::string_view Tile;
        TileParamEnum Param;
        int To;
        std::vector<std::string> Heard;
        FxType Fx;
        bool Shakes;
    };
    using enum FxType;
    // A drop from 3 straight to 0 sounds both for the lost lock and for the end of the chain, but
    // the effect expected is the one of the end. From 1 to 0 the first sound is missing.
    const Case cases[] = {
        {"ChainLayerCount=3", ChainLayerCount, 2, {"LockChainRemove"}, ChainThirdLayerRemove, true},
        {"ChainLayerCount=3", ChainLayerCount, 0, {"LockChainRemove", "ChainDestroy"}, ChainRemove, true},
        {"ChainLayerCount=1", ChainLayerCount, 0, {"ChainDestroy"}, ChainRemove, true},
        {"IceLayerCount=1", IceLayerCount, 0, {"IceCubeDestroy"}, IceCubeRemoval, true},
        {"MoneyBag VaseLayerCount=2", VaseLayerCount, 1, {"IceCubeDestroy"}, VaseSecondLayerRemove, true},
        {"MoneyBag VaseLayerCount=1", VaseLayerCount, 0, {"IceCubeDestroy"}, VaseDestroy, false},
        {"ColorCrate Red AdjacentHp=1", AdjacentHp, 0, {"StickerHit", "StickerDestroy"}, ColorCrateDestroy, true},
        {"Sticker AdjacentHp=2", AdjacentHp, 1, {"StickerHit"}, StickerSecondLayerRemove, true},
    };
    HeardSounds sounds;
    // The sounds object is local to the test, so the proxy has to be reset at the end; otherwise
    // it would keep a pointer to an object that is gone.
    AudioProxy::SetInstances(nullptr, nullptr, &sounds);
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} to {}", test.Tile, test.To));
        Show("R t R / R R R", {{'t', std::string(test.Tile)}});
        Pass(1);
        sounds.ids.clear();
        Change({1, 1}, test.Param, test.To);
        EXPECT_EQ(sounds.ids, test.Heard);
        EXPECT_EQ(Resolve<RendererContainers>().SpawnedEffects(test.Fx), 1);
        bool moved = false;
        // A shake swings through its rest position, so one sampled frame could miss it. Ten frames
        // are watched, and a single layer away from zero is enough.
        for (int frame = 0; frame < 10; ++frame, Frames()) {
            for (const auto* layer : ViewAt({1, 1}).GetNode().GetAllInChildren<TileLayerRendererBase>()) {
                moved |= layer->GetNode().Position() != Vec2(0);
            }
        }
        EXPECT_EQ(moved, test.Shakes);
        // The destruction that follows plays the removal of a chain, an ice cube or a vase only once.
        sounds.ids.clear();
        ViewAt({1, 1}).StartAnimateDestroy({1, 1}, TileLayerViewAnimParams::None);
        if (test.Param != AdjacentHp && test.To == 0) EXPECT_THAT(sounds.ids, testing::IsEmpty());
        Pass(3);
    }
    AudioProxy::SetInstances(nullptr, nullptr, nullptr);
}

TEST_F(BlockerViews, AChainCountBeyondThreeIsReportedAndKeepsTheLastLook) {
    Show(". . / c .", {{'c', "ChainLayerCount=2"}});
    const auto shownChains = [&] {
        int shown = 0;
        for (const char* name : {"layer1", "layer2", "layer3"})
            shown += ViewAt({0, 0}).GetNode().Find(name)->IsActive();
        return shown;
    };
    EXPECT_EQ(shownChains(), 2);
    // The index is the count less one, so 4 gives index 3, one beyond the index 2 of layer3. The
    // view reports it and leaves the two chains as they were.
    Change({0, 0}, ChainLayerCount, 4);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("ChainLayerRenderer: unexpected index 3")));
    EXPECT_EQ(shownChains(), 2);
}

TEST_F(BlockerViews, ABrokenFlowerPotGoesAtOnceAndIsWholeWhenItsObjectServesAgain) {
    Show(". . / p .", {{'p', "FlowerPot FlowerPotLayerCount=2"}});
    EXPECT_EQ(Shown({0, 0}, "pot"), 1);
    ViewAt({0, 0}).StartAnimateDestroy({0, 0}, TileLayerViewAnimParams::None);
    EXPECT_EQ(Shown({0, 0}, "pot"), 0);
    EXPECT_EQ(Resolve<RendererContainers>().SpawnedEffects(FxType::FlowerPotDestroy), 1);
    // The release gives the layer object back for reuse. The second Show may receive the same one,
    // with its pot still hidden by the destruction unless the setup turns it on again.
    ViewAt({0, 0}).StartReleaseWhenCan({0, 0});
    Pass(1);
    Show(". . / p .", {{'p', "FlowerPot FlowerPotLayerCount=2"}});
    EXPECT_EQ(Shown({0, 0}, "pot"), 1);
}

TEST_F(BlockerViews, PinsWaitForTheCurtainAndFallInTurn) {
    Show(". . / b .", {{'b', "Bowling"}});
    auto& bowling = *ViewAt({0, 0}).GetNode().GetInChildren<BowlingLayerRenderer>();
    const auto standing = [&] {
        std::string pins;
        for (int number = 1; number <= 6; ++number) {
            pins += ViewAt({0, 0}).GetNode().Find(fmt::format("BowlingPin{}", number))->IsActive() ? '|' : '.';
        }
        return pins;
    };
    Change({0, 0}, BowlingOpened, 1);
    // Two hits arrive while the curtain is still opening. No pin may fall yet, but the hits must
    // not be lost: by 0.6 s pins 1 and 2 are down.
    Change({0, 0}, AdjacentHp, 5);
    Change({0, 0}, AdjacentHp, 4);
    EXPECT_EQ(standing(), "||||||");
    Pass(0.6);
    EXPECT_EQ(standing(), "..||||");
    EXPECT_EQ(bowling.StandingPins(), 4);

    // One shake at a time: a hit during it only takes a pin.
    Pass(1);
    bowling.PlayHit();
    Pass(0.1);
    EXPECT_EQ(bowling.GetNode().Get<Animator>()->CurrentState(), "ShakePinsOpen");
    bowling.PlayHit();
    // The flag for another shake stays off during the first one, or the animator would shake again
    // once that is done.
    EXPECT_FALSE(bowling.GetNode().Get<Animator>()->GetBool(BowlingLayerRenderer::ShakePins));
    Pass(1);
    // Four hits have left two pins. The third hit of this loop finds the box empty, and the count
    // must stop at 0 and not go to -1.
    for (int hit = 0; hit < 3; ++hit) bowling.PlayHit();
    EXPECT_EQ(standing(), "......");
    EXPECT_EQ(bowling.StandingPins(), 0);

    // A box that is shown again stands all six.
    Show(". . / b .", {{'b', "Bowling BowlingOpened=1 AdjacentHp=2"}});
    // Two hit points left mean that pins 1 to 4 are down from the start, without a hit being
    // played.
    EXPECT_EQ(standing(), "....||");
}

TEST_F(BlockerViews, ABushLosesTheLayerOfEachHitAndHidesThoseAbove) {
    Show(". . / b .", {{'b', "Bush AdjacentHp=3"}});
    auto& bush = *ViewAt({0, 0}).GetNode().GetInChildren<BushLayerRenderer>();
    Animator& animator = *bush.GetNode().Get<Animator>();
    const auto alphaOf = [&](int layer) {
        const auto* alpha = ViewAt({0, 0}).GetNode().Find(fmt::format("layer{}", layer))->Get<AlphaGroup>();
        return alpha ? alpha->alpha : 1.0f;
    };
    Pass(0.1);
    EXPECT_EQ(alphaOf(3), 1);
    EXPECT_EQ(alphaOf(4), 0);
    Change({0, 0}, AdjacentHp, 2);
    // The animator is told which layer to hide, not how many remain: 2 hit points left give layer
    // 3.
    EXPECT_EQ(animator.GetInteger(LayeredBlockLayerRenderer::LayerIndex), 3);
    Pass(0.6);
    EXPECT_EQ(animator.CurrentState(), "Hide3");
    EXPECT_EQ(alphaOf(2), 1);
    EXPECT_EQ(alphaOf(3), 0);
    EXPECT_EQ(alphaOf(5), 0);
    // Nothing answers a level that the bush does not have.
    for (const int hp : {0, 6}) {
        bush.PlayHit(hp);
        Pass(0.1);
        EXPECT_EQ(animator.CurrentState(), "Hide3");
    }

    bool removed = false;
    // The callback comes between 1.9 and 2.1 s after the call, so whoever waits for it keeps the
    // bush until its removal has been seen.
    bush.PlayDestroy([&] { removed = true; });
    Pass(1.9);
    EXPECT_FALSE(removed);
    Pass(0.2);
    EXPECT_TRUE(removed);
}

TEST_F(BlockerViews, AScarabsRemovalTakesItsNicheAndEndsAfterASecond) {
    Show(". . / s .", {{'s', "GoldenScarab AdjacentHp=1 GoldenScarabCount=1"}});
    auto& scarab = *ViewAt({0, 0}).GetNode().GetInChildren<GoldenScarabLayerRenderer>();
    int removed = 0;
    scarab.PlayDestroy([&] { ++removed; });
    Pass(0.1);
    EXPECT_EQ(scarab.GetNode().Get<Animator>()->CurrentState(), "Hide1");
    Pass(1);
    EXPECT_EQ(removed, 1);
}

TEST_F(BlockerViews, ADynamiteStickGoesWithItsSlotAndTheRestJump) {
    Show(". . / d .", {{'d', "DynamiteBox"}});
    auto& box = *ViewAt({0, 0}).GetNode().GetInChildren<DynamiteBoxLayerRenderer>();
    EXPECT_EQ(box.SticksLeft(), 8);
    const auto stick = [&](int index) -> Rig& {
        return *ViewAt({0, 0}).GetNode().Find(fmt::format("DynamiteStick{}", index))->Get<Rig>();
    };
    box.PlayHit(3);
    EXPECT_EQ(box.SticksLeft(), 7);
    EXPECT_EQ(stick(3).Current()->name, "Destroy");
    EXPECT_EQ(stick(0).Current()->name, "Jump");
    EXPECT_EQ(stick(7).Current()->name, "Jump");
    Pass(1);
    // Only the sticks still in the box answer a second hit of that slot.
    box.PlayHit(3);
    EXPECT_EQ(box.SticksLeft(), 7);
    EXPECT_EQ(stick(0).Current()->name, "Jump");
    // By now the destroyed stick may have no animation running at all, so a null is read as an
    // empty name.
    EXPECT_NE(stick(3).Current() ? stick(3).Current()->name : "", "Jump");
    // A list of colours shorter than the sticks leaves them as they are.
    const std::string skin = stick(0).Skin();
    // One colour for eight sticks: the list is turned down as a whole, not applied to the first
    // stick.
    box.Setup(std::array{TileKinds::Blue});
    EXPECT_EQ(stick(0).Skin(), skin);
}

TEST_F(BlockerViews, ASodaBottleBurstsInItsColourAndCountsItsTurn) {
    Show(". . / s .", {{'s', "Soda SodaColors=Red,Blue,Green,Yellow"}});
    auto& crate = *ViewAt({0, 0}).GetNode().GetInChildren<SodaLayerRenderer>();
    Animator& animator = *crate.GetNode().Get<Animator>();
    const auto bottle = [&](int index) -> Node& {
        return *ViewAt({0, 0}).GetNode().Find(fmt::format("SodaBottle{}", index));
    };
    // A list of colours shorter than the bottles leaves them as they are.
    const std::string skin = bottle(1).Get<Rig>()->Skin();
    // Three colours for four bottles. Were they applied as far as they go, bottle 1 would turn
    // from blue to purple.
    crate.Setup(std::array{TileKinds::Purple, TileKinds::Purple, TileKinds::Purple});
    EXPECT_EQ(bottle(1).Get<Rig>()->Skin(), skin);

    const int colors = Board().GetTile({0, 0})->GetParam(SodaColors);
    // The colours of the bottles are packed into one int, with a number for each slot. Writing 0
    // into slot 2 empties the green bottle, the third in the list.
    Change({0, 0}, SodaColors, SodaSlots.SetColorNumInState(colors, 0, 2));
    EXPECT_FALSE(bottle(2).IsActive());
    EXPECT_EQ(bottle(0).Get<Rig>()->Current()->name, "Jump");
    // Ordinal counts the bottles burst so far, whichever slot they had: slot 2 makes it 1, and
    // slot 0 then makes it 2.
    EXPECT_EQ(animator.GetInteger(SodaLayerRenderer::Ordinal), 1);
    EXPECT_EQ(crate.BottleColor(), bottle(2).Get<SodaLayerSubItemRenderer>()->particleSystemColor());
    EXPECT_NE(crate.BottleColor(), bottle(1).Get<SodaLayerSubItemRenderer>()->particleSystemColor());
    EXPECT_EQ(Resolve<RendererContainers>().SpawnedEffects(FxType::SodaBottleDestroy), 1);
    crate.PlayHit(0);
    EXPECT_EQ(animator.GetInteger(SodaLayerRenderer::Ordinal), 2);
    EXPECT_EQ(crate.BottlesLeft(), 2);
}

TEST_F(BlockerViews, AJellyFishTankShakesDownToTheFishLeft) {
    Show(". . / j .", {{'j', "JellyFish Purple"}});
    auto& tank = *ViewAt({0, 0}).GetNode().GetInChildren<JellyFishLayerRenderer>();
    Rig& rig = *ViewAt({0, 0}).GetNode().GetInChildren<Rig>();
    Change({0, 0}, AdjacentHp, Board().GetTile({0, 0})->GetParam(AdjacentHp) - 1);
    // The number is how many fish are left. It picks the shake and then the loop of the same
    // number, while the 0 further down changes nothing and the tank stays at loop_5.
    tank.PlayHit(5);
    EXPECT_EQ(rig.Current()->name, "shake_5");
    Pass(0.6);
    EXPECT_EQ(rig.Current()->name, "loop_5");
    tank.PlayHit(0);
    EXPECT_EQ(rig.Current()->name, "loop_5");
    EXPECT_NE(tank.GetCurrentColor(TileKinds::Purple, true), tank.GetCurrentColor(TileKinds::Blue, true));
    EXPECT_EQ(tank.GetCurrentColor(TileKinds::None, true), Color::White());

    // The help panel shows the blue tank, full.
    tank.PlayPreview();
    EXPECT_EQ(rig.Skin(), GetSkinColor(TileKinds::Blue));
    Pass(0.1);
    EXPECT_EQ(rig.Current()->name, "loop_7");
}

TEST_F(BlockerViews, OnlyTheSquidOfTheEmptiedSlotGoes) {
    Show(". . / s .", {{'s', "Squid SquidsState=Red,Blue,Green,Yellow"}});
    const int colors = Board().GetTile({0, 0})->GetParam(SquidsState);
    Change({0, 0}, SquidsState, SquidSlots.SetColorNumInState(colors, 0, 2));
    Pass(0.1);
    EXPECT_EQ(Shown({0, 0}, "squid_Green"), 0);
    EXPECT_EQ(Shown({0, 0}, "squid_Blue"), 1);
    EXPECT_EQ(Shown({0, 0}, "pool_hole"), 1);
    // Slots run row by row from the lower left, two to a row: slot 2 is column 0, row 1.
    EXPECT_EQ(ViewAt({0, 0}).TryGetFxSpawnOffset(), Vec2(0, 1));
}

TEST_F(BlockerViews, ASquidPoolLaysAPlaceAndAMarkOverEachCellAndKeepsThemForTheNext) {
    Show(". . / s .", {{'s', "Squid SquidsState=Red,Blue,Green,Yellow"}});
    Node& tile = ViewAt({0, 0}).GetNode();
    auto& pool = *tile.GetInChildren<SquidLayerRenderer>();
    // Only active places are collected, because the pool keeps the places it does not need for now
    // and switches them off.
    const auto active = [&](std::string_view parent) {
        std::vector<std::pair<Vec2, Vec2>> anchors;
        for (const Node* node : tile.Find(parent)->Children()) {
            if (node->IsActive()) anchors.emplace_back(node->AnchorMin(), node->AnchorMax());
        }
        return anchors;
    };
    // Row by row from the lower left, each squid 5 units inside its place.
    using Anchors = std::vector<std::pair<Vec2, Vec2>>;
    const Anchors quarters = {
        {{0, 0}, {0.5f, 0.5f}}, {{0.5f, 0}, {1, 0.5f}}, {{0, 0.5f}, {0.5f, 1}}, {{0.5f, 0.5f}, {1, 1}}};
    EXPECT_EQ(active("places"), quarters);
    EXPECT_EQ(active("damage"), quarters);
    const auto squids = tile.GetAllInChildren<SquidLayerSubItemRenderer>();
    ASSERT_EQ(squids.size(), 4u);
    EXPECT_EQ(squids[1]->GetNode().OffsetMin(), Vec2(5));
    EXPECT_EQ(squids[1]->ItemColor, TileKinds::Blue);
    for (const Node* cell : tile.Find("damage")->Children()) {
        if (!cell->IsActive()) continue;
        ASSERT_EQ(cell->ChildCount(), 1);
        EXPECT_FALSE(cell->Children().front()->IsActive());
        EXPECT_EQ(cell->Children().front()->Get<Image>()->sprite.Name(), "pool_hole");
    }

    HeardSounds sounds;
    AudioProxy::SetInstances(nullptr, nullptr, &sounds);
    pool.RemoveColorAt(1);
    pool.SetVisibleDamageAt(1);
    Pass(0.1);
    EXPECT_EQ(Shown({0, 0}, "pool_hole"), 1);
    // A slot can be emptied only once: the second call is reported as an error. Index 10, beyond
    // the pool, is ignored without one.
    pool.RemoveColorAt(1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Item at index 1 is already destroyed")));
    pool.RemoveColorAt(10);
    pool.PlayDamageReactionTo();
    EXPECT_EQ(sounds.ids, std::vector<std::string>(3, "SquidHit"));
    EXPECT_TRUE(pool.GetNode().Get<Animator>()->GetBool(SquidLayerRenderer::ShakeSquid));
    AudioProxy::SetInstances(nullptr, nullptr, nullptr);
    // A hit makes each squid wince, then mope very sadly, then go back to moping.
    Rig& squid = *squids[0]->GetNode().GetInChildren<Rig>();
    EXPECT_EQ(squid.Current()->name, "Match");
    // The extra 0.05 s steps past the end of the animation, so that the one after it is current.
    Pass(squid.Current()->Duration() + 0.05f);
    EXPECT_EQ(squid.Current()->name, "idle_2_VerySad");
    Pass(squid.Current()->Duration() + 0.05f);
    EXPECT_EQ(squid.Current()->name, "idle_1_Sad");

    // One squid with hit points fills a piece of three, and the two squids that are left over go.
    pool.Setup(3, 1, std::array{TileKinds::Green}, true, false);
    Pass(0.1);
    EXPECT_EQ(active("places"), Anchors(3, {{0, 0}, {1, 1}}));
    EXPECT_EQ(pool.SquidsLeft(), 1);
    EXPECT_EQ(tile.GetAllInChildren<SquidLayerSubItemRenderer>().size(), 1u);
    for (const Node* cell : tile.Find("damage")->Children()) {
        if (cell->IsActive()) EXPECT_EQ(cell->Children().front()->Get<Image>()->sprite.Name(), "pool_crack");
    }
}

TEST_F(BlockerViews, EachSquidThatAHitTakesSendsItsGoalFromItsOwnPlace) {
    Show(". . / s .", {{'s', "Squid SquidsState=Red,Blue,Green,Yellow"}});
    EXPECT_EQ(ViewAt({0, 0}).TryGetFxSpawnOffset(), Vec2(0, 0));
    int colors = Board().GetTile({0, 0})->GetParam(SquidsState);
    for (const int slot : {1, 3}) colors = SquidSlots.SetColorNumInState(colors, 0, slot);
    // Both slots go in one update: 1 is column 1, row 0, and 3 is column 1, row 1. The view keeps
    // an offset for each, and each call of TryGetFxSpawnOffset takes one until a single one is
    // left, which later calls repeat.
    Change({0, 0}, SquidsState, colors);
    // The last to go is read first, and the first stays.
    EXPECT_EQ(ViewAt({0, 0}).TryGetFxSpawnOffset(), Vec2(1, 1));
    EXPECT_EQ(ViewAt({0, 0}).TryGetFxSpawnOffset(), Vec2(1, 0));
    EXPECT_EQ(ViewAt({0, 0}).TryGetFxSpawnOffset(), Vec2(1, 0));

    Show(". . / s .", {{'s', "Squid AdjacentHp=4"}});
    Change({0, 0}, AdjacentHp, 3);
    // With hit points in place of colours a hit belongs to no slot, and the goal leaves from the
    // middle.
    EXPECT_EQ(ViewAt({0, 0}).TryGetFxSpawnOffset(), Vec2(0.5f, 0.5f));
}

TEST_F(BlockerViews, AHitDoesNotCutADestructionShort) {
    Show(". . / t .", {{'t', "Toad"}});
    TileView& view = ViewAt({0, 0});
    view.StartAnimateDestroy({0, 0}, TileLayerViewAnimParams::None);
    Pass(0.2);
    // An update of the counters that comes when the toad is already on its way out must not
    // replace the destruction with a hit animation.
    view.UpdateCounters(*Board().GetCell({0, 0}));
    EXPECT_TRUE(view.IsPlayingLayerViewAnimation());
    Pass(1);
    EXPECT_FALSE(view.IsPlayingLayerViewAnimation());
}

TEST_F(BlockerViews, ABarsMachineBurstsOnceTheBarIsBackAndBlownSandOnlySinks) {
    struct Case {
        std::string_view Tile;
        FxType Burst;
        float Wait;
    };
    for (const Case& c : {Case{"IceBar SizeX=3 SizeY=1 AdjacentHp=1", FxType::IceBarTileDestroy, 1.1f},
                          Case{"MetalBar SizeX=3 SizeY=1 AdjacentHp=1", FxType::MetalBarTileDestroy, 1.1f},
                          Case{"Sand", FxType::SandRemove, 0}}) {
        SCOPED_TRACE(c.Tile);
        Show(". . . / b . .", {{'b', std::string(c.Tile)}});
        ViewAt({0, 0}).StartAnimateDestroy({0, 0}, TileLayerViewAnimParams::None);
        Pass(0.1);
        EXPECT_EQ(Resolve<RendererContainers>().SpawnedEffects(c.Burst), 0);
        // Wait 0 marks the sand: it has no burst at the end to wait for, so the check at 0.1 s is
        // all it needs.
        if (c.Wait == 0) continue;
        // The machine bursts only after the bar has drawn back, so the effect is absent at 0.1 s
        // and there once by 1.2 s, when the animation has ended too.
        Pass(c.Wait);
        EXPECT_EQ(Resolve<RendererContainers>().SpawnedEffects(c.Burst), 1);
        EXPECT_FALSE(ViewAt({0, 0}).IsPlayingLayerViewAnimation());
    }
}

TEST_F(BlockerViews, AGondolaRowsRoundACornerAndReportsOnce) {
    Show("~ ~ / ~g ~", {{'g', "Gondola"}});
    TileView& view = ViewAt({0, 0});
    int arrivals = 0;
    const Coords path[] = {{0, 0}, {1, 0}};
    view.TriggerGondolaMovement(path, {90}, false, *Board().GetTile({0, 0}), false, {}, [&] { ++arrivals; });
    Pass(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(view.GetNode().Find("boat")->Rotation(), 90, 0.01);
}

TEST_F(BlockerViews, AMotionWhoseCallbackFailsEndsAndTellsWhereItFailed) {
    Show("~ ~ / ~g R", {{'g', "Gondola"}});
    const auto fail = [] { throw std::runtime_error("no cell"); };
    const Coords path[] = {{0, 0}, {0, 1}};
    ViewAt({0, 0}).TriggerGondolaMovement(path, {0}, false, *Board().GetTile({0, 0}), false, {}, fail);
    ViewAt({1, 0}).TweenLocalPosition({1, 0}, {1, 1}, 0.2f, {}, std::nullopt, fail);
    Pass(1);
    const auto withStack = [](std::string_view start) {
        return testing::AllOf(testing::HasSubstr(start), testing::HasSubstr("no cell Stack:   at "));
    };
    // Both exceptions are caught within the motions, so time goes on for the rest of the board,
    // and each is reported with its message and stack. The two lines may come in either order.
    EXPECT_THAT(TakeErrors(), testing::UnorderedElementsAre(withStack("Exception in Move Gondola "),
                                                            withStack("Exception in TweenLocalPosition: ")));
}

TEST(BarLayerRenderer, ABarIsFourFifthsOfACellForEachCellPastTheMachine) {
    // With cells of 100, n cells past the machine give 80 n + 2 (n - 1): 80 for one, 162 for two,
    // 244 for three. A lone machine gives -2, and a size that is no line, such as 2 by 2 or 0 by
    // 3, gives no width.
    const std::tuple<int, int, std::optional<float>> cases[] = {
        {3, 1, 162.0f}, {2, 1, 80.0f}, {1, 4, 244.0f}, {1, 1, -2.0f}, {0, 3, std::nullopt}, {2, 2, std::nullopt}};
    for (const auto& [sizeX, sizeY, width] : cases) {
        EXPECT_EQ(BarLayerRenderer::BarWidth(sizeX, sizeY, 100), width) << sizeX << " by " << sizeY;
    }
}

TEST_F(BlockerViews, AnIceBarShrinksTowardsItsUprightMachine) {
    Show(". . . . / i . . .", {{'i', "IceBar SizeX=1 SizeY=4 AdjacentHp=3 IceBarOrientation=90"}});
    Node& tile = ViewAt({0, 0}).GetNode();
    const Node& bar = *tile.Find("bar");
    const float cell = Resolve<TilesResources>().CellSize().x;
    EXPECT_FLOAT_EQ(bar.Size().x, *BarLayerRenderer::BarWidth(1, 4, cell));
    // The bucket turns against the content by the same angle, and so stays upright when the bar is
    // turned.
    EXPECT_FLOAT_EQ(tile.Find("content")->Rotation() + tile.Find("bucket")->Rotation(), 0);

    // The new size is written without telling the view. The change of hit points that follows
    // brings both to it in one update, as a single hit.
    Board().MutableTile({0, 0})->SetParam(SizeY, 3);
    Change({0, 0}, AdjacentHp, 2);
    EXPECT_EQ(tile.GetInChildren<IceBarLayerRenderer>()->GetNode().Get<Animator>()->GetBool("Shake"), true);
    Pass(0.5);
    // At 0.5 s the bar is still on its way from the length for three cells to that for two; by 1.1
    // s it has the exact width.
    EXPECT_GT(bar.Size().x, *BarLayerRenderer::BarWidth(1, 3, cell));
    Pass(0.6);
    EXPECT_FLOAT_EQ(bar.Size().x, *BarLayerRenderer::BarWidth(1, 3, cell));
}

TEST_F(BlockerViews, ATukTukShakesAtEachNewCountAndDrivesOffAtNone) {
    Show(". . . / t . .", {{'t', "TukTuk Red SizeX=2 TukTukCount=3"}});
    auto& tuktuk = *ViewAt({0, 0}).GetNode().GetInChildren<TukTukLayerRenderer>();
    Rig& rig = *ViewAt({0, 0}).GetNode().GetInChildren<Rig>();
    const Text& number = *ViewAt({0, 0}).GetNode().Find("count")->Get<Text>();
    Change({0, 0}, TukTukCount, 2);
    EXPECT_EQ(rig.Current()->name, "shake");
    EXPECT_EQ(number.GetText(), "2");
    Pass(rig.Current()->Duration() + 0.05f);
    EXPECT_EQ(rig.Current()->name, "idle");
    // The count is still 2, so there is nothing to shake for; only a new count starts the
    // animation.
    tuktuk.UpdateSize(TileKinds::Red, 0, 2, false);
    EXPECT_EQ(rig.Current()->name, "idle");
    EXPECT_EQ(rig.Skin(), GetSkinColor(TileKinds::Red));
    tuktuk.UpdateSize(TileKinds::Red, 0, 0, false);
    EXPECT_EQ(rig.Current()->name, "exit");
    EXPECT_EQ(number.GetText(), "0");
    Pass(0.55f);
    EXPECT_EQ(number.GetText(), "");
}

TEST_F(BlockerViews, AShelfHasAMugOverEachCellAndLosesTheOneThatIsHit) {
    Show(". . . . / s . . .", {{'s', "Shelf SizeX=4 SizeY=1 AdjacentHp=4"}});
    auto& shelf = *ViewAt({0, 0}).GetNode().GetInChildren<ShelfLayerRenderer>();
    const float cell = Resolve<TilesResources>().CellSize().x;
    std::vector<float> places;
    for (const Node* mug : ViewAt({0, 0}).GetNode().Find("mugs")->Children()) places.push_back(mug->Position().x);
    // The mugs stand 0.8 of a cell plus 2 apart, the same step by which a bar grows. With a cell
    // of 100 they would be at 9, 91, 173 and 255.
    EXPECT_THAT(places,
                testing::ElementsAre(9, 9 + (0.8f * cell + 2), 9 + 2 * (0.8f * cell + 2), 9 + 3 * (0.8f * cell + 2)));

    // A shelf down a column counts its mugs from its top.
    Tile vertical;
    vertical.SetParam(ShelfMugCoords, SerializeCoordsToInt({0, 3}));
    shelf.SetupMugs(1, 4, -90);
    // The mug to go is named by its cell, packed into the tile's ShelfMugCoords. On a shelf that
    // hangs down from row 5, row 3 is the third mug. The second call names one that is gone
    // already and changes nothing.
    shelf.DestroyMug(vertical, {0, 5}, 1, 4);
    EXPECT_EQ(shelf.MugsLeft(), 3);
    shelf.DestroyMug(vertical, {0, 5}, 1, 4);
    EXPECT_EQ(shelf.MugsLeft(), 3);
}

TEST_F(BlockerViews, AGondolaTurnsAfterItsDelayAndCheersAtItsGoal) {
    Show("~ ~ ~ / ~ ~ ~ / ~g ~ ~", {{'g', "Gondola"}});
    auto& gondola = *ViewAt({0, 0}).GetNode().GetInChildren<GondolaLayerRenderer>();
    Rig& rig = *ViewAt({0, 0}).GetNode().GetInChildren<Rig>();
    // Each step takes 0.25 s up to a cap of 3 s, since 20 steps would otherwise need 5. With the
    // flag set, the same 20 steps take 1 s.
    EXPECT_FLOAT_EQ(gondola.DurationOf(3, false), 0.75f);
    EXPECT_FLOAT_EQ(gondola.DurationOf(20, false), 3);
    EXPECT_FLOAT_EQ(gondola.DurationOf(20, true), 1);

    // Right, then up at the second point, and to the goal at the fourth.
    const Coords path[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};
    int flags = 0;
    // Four points make three legs, and there is one orientation for each leg: right, up, up. The
    // path is filled in afterwards, because its cells have to be turned into local positions
    // first.
    GondolaLayerRenderer::Trip trip{{}, {0, 90, 90}, true, false, [&] { ++flags; }};
    for (const Coords coords : path) trip.Path.emplace_back(Resolve<GridController>().ToLocalPosition(coords), 0);
    gondola.MoveGondola(ViewAt({0, 0}).GetNode(), trip, {});
    Pass(0.05);
    EXPECT_EQ(rig.Current()->name, "charAnim/right-rowing");
    // The second point is reached after a third of the second, and the turn waits 0.7 s from there.
    Pass(0.85);
    // The orientation changes at the corner, near 0.33 s, while the turn animation starts near
    // 1.03 s. At 0.9 s the two therefore differ, and at 1.15 s the turn is running.
    EXPECT_EQ(gondola.CurrentOrientation(), 90);
    EXPECT_NE(rig.Current()->name, "right-up");
    EXPECT_EQ(flags, 1);
    Pass(0.25);
    EXPECT_EQ(rig.Current()->name, "right-up");
    Pass(1.1);
    EXPECT_EQ(rig.Current()->name, "charAnim/up-victory");

    GondolaLayerRenderer::Animations before, after;
    // Angles run counter-clockwise: 0 is right, 90 up, 180 left, 270 down. The two results hold
    // the animations of the old and the new direction, and the turn between them is kept with the
    // new one.
    gondola.GetAnimations(180, 270, before, after);
    EXPECT_EQ(before.Idle, "charAnim/left-idle");
    EXPECT_EQ(after.Won, "charAnim/down-victory");
    EXPECT_EQ(after.Turn, "left-down");
    // The same object is filled again and still holds left-down from the call before. Going
    // straight back has no turn animation, so the field has to be cleared.
    gondola.GetAnimations(0, 180, before, after);
    EXPECT_EQ(after.Turn, "");
}

TEST_F(BlockerViews, AGondolaStaysToCelebrateThenLeavesTheWater) {
    Show("~ ~ / ~g ~", {{'g', "Gondola"}});
    auto& gondola = *ViewAt({0, 0}).GetNode().GetInChildren<GondolaLayerRenderer>();
    Node& wake = *ViewAt({0, 0}).GetNode().Find("wake");
    bool removed = false;
    gondola.PlayDestroy([&] { removed = true; });
    Pass(0.25);
    EXPECT_TRUE(wake.IsActiveInTree());
    EXPECT_FALSE(removed);
    // The wake goes out and the callback comes between 0.25 and 0.35 s after the call. A callback
    // sent at once would let the gondola be taken away while it still celebrates.
    Pass(0.1);
    EXPECT_FALSE(wake.IsActiveInTree());
    EXPECT_TRUE(removed);
}

}  // namespace
}  // namespace QFN::Match3::BlockerViewsTests
