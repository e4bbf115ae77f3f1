/*
 * Covers what is shown for goals and combos: icons that fly to a goal, the TNT overlay on the
 * board and the praise that is heard. Flights are built from a style's settings and started
 * through shared animators; the TNT follows its cell through the cell controller's Update; praise
 * comes from the award renderer, which draws on the config. Recorded sounds serve as evidence next
 * to nodes and pool counts.
 */
#include "EffectsFixture.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/cells/CellController.h"
#include "board/render/effects/CreatureEffects.h"
#include "board/render/effects/GoalFlightSettings.h"
#include "board/render/fx/AwardRenderer.h"
#include "board/render/fx/TntOverlayView.h"
#include "core/motion/FlyAnimators.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"

namespace QFN::Match3 {
namespace {

using namespace testing;
struct GoalEffectsTest : EffectsFixture {
    /// The voices heard for a combo of so many matches.
    std::vector<std::string> Praise(int matches) {
        Resolve<AwardRenderer>().RenderAwardForCombo(matches);
        Pass(0.5);
        // The list is emptied as it is handed over, so the next call sees only its own voices.
        return std::exchange(heard.ids, {});
    }
};

TEST_F(GoalEffectsTest, EveryGoalsIconArrivesOnceAndComesBack) {
    ShowSquare(7);
    auto& selector = Resolve<TileResourceSelector>();
    int launched = 0, arrived = 0;
    for (const GoalType goal : {GoalType::Red, GoalType::Stickers, GoalType::Toad, GoalType::Squid, GoalType::Bird}) {
        const auto [fx, style] = selector.GetGoalFlySettinsForGoal(goal);
        // The counter is raised inside the start position, so each icon sets out from a cell of
        // its own, x 1 to 5.
        const auto flight = style->ToSettingsData(
            fx, &BoardView(), selector, Pools(), "gem_Red", 1, [&] { ++arrived; }, WorldOf({++launched, 1}),
            WorldOf({3, 6}));
        flight.flyMode == GoalFlyMode::WaypointAnimator ? WaypointFlyAnimator::Instance().Launch(flight, 0, {})
                                                        : GoalIconFlyAnimator::Instance().Launch(flight);
    }
    Pass(0.1);
    EXPECT_EQ(Pools().SpawnedEffects(), launched);
    EXPECT_GT(Shown(FxType::DoFlyResource).at(0)->Scale().x, 1);
    Film("fx-goals", 0.8f, 8);
    Pass(1);
    EXPECT_EQ(arrived, launched);
    EXPECT_EQ(Pools().SpawnedEffects(), 0);
    EXPECT_THAT(heard.ids, testing::Contains("TileKindLanding").Times(launched));
}

TEST_F(GoalEffectsTest, AFlyingAnimalIsTheLevelsAndIsMadeOnceForItsEffect) {
    ShowSquare(5);
    auto& selector = Resolve<TileResourceSelector>();
    const auto [fx, style] = selector.GetGoalFlySettinsForGoal(GoalType::Animal);
    ASSERT_EQ(fx, FxType::AnimalRelease);
    std::vector<const Node*> animals;
    for (int flight = 0; flight < 2; ++flight) {
        GoalIconFlyAnimator::Instance().Launch(style->ToSettingsData(
            fx, &BoardView(), selector, Pools(), {}, std::nullopt, {}, WorldOf({0, 0}), WorldOf({4, 4})));
        Pass(0.1);
        const std::vector<Node*> shown = Shown(FxType::AnimalRelease);
        ASSERT_EQ(shown.size(), 1);
        const Node* animal = shown[0]->Find(ToTemplateName(AnimalSkin::Cat));
        ASSERT_TRUE(animal) << "the level's animal is not carried";
        EXPECT_EQ(animal->GetInChildren<Rig>()->Current()->name, "FinalFlying");
        animals.push_back(animal);
        Pass(style->TotalDuration() + 0.5);
        EXPECT_EQ(Pools().SpawnedEffects(), 0);
    }
    EXPECT_EQ(animals[0], animals[1]) << "the animal was made again for the same level";
    EXPECT_EQ(ToSpriteName(AnimalSkin::Squirrel), "Squirrel_Sprite");
    EXPECT_EQ(ToTemplateName(AnimalSkin(7)), "");
}

TEST_F(GoalEffectsTest, TntTicksAtEachChangeAndExplodesInItsMiddleWhenTheFuseEnds) {
    ShowSquare(7, {{{1, 2}, "t"}, {{4, 0}, "u"}},
               {{'t', "Tnt TntCount=7 TntKind=Red TntSizeX=3 TntSizeY=2"},
                {'u', "Tnt TntCount=12 TntTarget=BoosterBomb TntSizeX=2 TntSizeY=2"}});
    auto& cells = Resolve<ICellController>();
    Cell& cell = *Board().GetCell({1, 2});
    // Held as a Ref, which tests true while the view exists; the checks around the blast rely on
    // that.
    const Ref<CellOverlayView> tnt = cells.GetCellView({1, 2})->GetView(CellLayerState::Tnt)->cellOverlayView;
    Pass(1);
    Shot("fx-tnt");
    EXPECT_THAT(tnt->GetNode().GetAllInChildren<TntTiledImage>(), SizeIs(6));

    cells.Update(cell);
    // An update without a change in the count makes no sound; the step from 7 to 6 is what ticks.
    EXPECT_THAT(heard.ids, IsEmpty());
    --cell.TntCount;
    cells.Update(cell);
    EXPECT_THAT(heard.ids, ElementsAre("tnt_tick0"));
    EXPECT_EQ(tnt->GetNode().GetInChildren<Text>()->GetText(), "6");

    tnt->Reveal(0.2f);
    // Clearing the flag does not remove the overlay at once: it is still there 0.5 seconds after
    // the update and gone after the film's 0.7 more.
    cell.State &= ~CellState::Tnt;
    cells.Update(cell);
    Pass(0.5);
    EXPECT_TRUE(tnt);
    Film("fx-tnt-blast", 0.7f, 8);
    EXPECT_FALSE(tnt);
    ASSERT_THAT(Shown(FxType::TntDestroy), SizeIs(1));
    // The block covers x 1 to 3 and y 2 to 3, so its middle is at 2, 2.5 in cells.
    EXPECT_EQ(Vec2(Shown(FxType::TntDestroy)[0]->LocalPosition()), Vec2(2, 2.5f) * Fx().CellSize());
}

TEST_F(GoalEffectsTest, TntBadgesShowTheirColourAndTheLevelsOwnTargets) {
    ShowSquare(5, {{{0, 0}, "t"}, {{2, 2}, "s"}},
               {{'t', "Tnt TntCount=3 TntSizeX=1 TntSizeY=1"}, {'s', "Tnt TntCount=4 TntTarget=Sticker"}});
    auto& cells = Resolve<ICellController>();
    const auto shown = [&](Coords coords) {
        const auto tnt = cells.GetCellView(coords)->GetView(CellLayerState::Tnt)->cellOverlayView;
        std::vector<std::string> sprites;
        for (Image* image : tnt->GetNode().GetAllInChildren<Image>()) {
            if (image->sprite.IsSet()) sprites.push_back(image->sprite.Name());
        }
        return sprites;
    };
    EXPECT_THAT(shown({0, 0}), testing::Contains("tnt_badge_White")) << "Any colour counts down a TNT of none";
    const std::string sticker = Resolve<TileResourceSelector>().SelectedStickerVariant.CurrentGoalSprite().Name();
    ASSERT_FALSE(sticker.empty());
    EXPECT_THAT(shown({2, 2}), testing::AllOf(testing::Contains(sticker), testing::Contains("tnt_badge_White")));
}

TEST_F(GoalEffectsTest, PraiseTakesTheHighestAwardButNeverTheSameTwiceNorDuringAVictory) {
    // A chance of 1 takes luck out of it, so the size of the combo and the last award decide.
    config->Set(
        "Match3AwardsConfig: {nice: {MatchesComboCount: 2, ChanceToPlay: 1},"
        " great: {MatchesComboCount: 4, ChanceToPlay: 1}, superb: {MatchesComboCount: 9, ChanceToPlay: 1}}");
    ShowSquare(7);
    auto& awards = Resolve<AwardRenderer>();
    EXPECT_THAT(Praise(1), IsEmpty());
    EXPECT_THAT(Praise(5), testing::Contains("VoiceGreat"));
    // Five matches reach nice at 2 and great at 4, but not superb at 9. Great was the last one
    // given, so now the next lower is taken.
    EXPECT_THAT(Praise(5), testing::Contains("VoiceNice"));

    awards.RenderAward("PRAISE_AMAZING", "VoiceAmazing", true);
    // The one voice in the list is the victory's own, started just before; the combo of 9 adds
    // none. The film then lets two seconds go by, and the same combo is praised.
    EXPECT_THAT(Praise(9), ElementsAre("VoiceAmazing"));
    Film("fx-victory", 2, 4);
    EXPECT_THAT(Praise(9), testing::Contains("VoiceSuperb"));

    config->Set("Match3AwardsConfig: {good: {MatchesComboCount: 1, ChanceToPlay: 1}}");
    // Tells the renderer to take up the new text, whose single award starts at 1 match.
    config->TriggerOnConfigUpdated();
    EXPECT_THAT(Praise(1), testing::Contains("VoiceGood"));
}

TEST_F(GoalEffectsTest, AnAwardWithoutSettingsShowsNothingButStillStandsAsTheLastOneDrawn) {
    config->Set(
        "Match3AwardsConfig: {great: {MatchesComboCount: 4, ChanceToPlay: 1},"
        " unknown: {MatchesComboCount: 5, ChanceToPlay: 1}}");
    ShowSquare(7);
    EXPECT_THAT(Praise(4), testing::Contains("VoiceGreat"));
    EXPECT_THAT(Praise(5), IsEmpty());
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Award settings instance not found for unknown")));
    // Great may be heard again although it was the last voice, because the silent award drawn at 5
    // took its place as the last one.
    EXPECT_THAT(Praise(4), testing::Contains("VoiceGreat"));
}

TEST_F(GoalEffectsTest, WithoutItsConfigPraiseSaysWhatIsMissingAndIsSilentUntilTheConfigComes) {
    config->LeaveOut("Match3AwardsConfig");
    ShowSquare(7);
    EXPECT_THAT(TakeErrors(), testing::Contains("AwardRenderer: AwardConfigDict is null"));
    // The same renderer is used before and after the config arrives, so it has to pick it up
    // without being made anew.
    auto& awards = Resolve<AwardRenderer>();
    awards.RenderAwardForCombo(5);
    Pass(1.5);
    EXPECT_THAT(heard.ids, IsEmpty());

    config->Set("Match3AwardsConfig: {great: {MatchesComboCount: 4, ChanceToPlay: 1}}");
    config->TriggerOnConfigUpdated();
    awards.RenderAwardForCombo(5);
    Pass(1.5);
    EXPECT_THAT(heard.ids, testing::Contains("VoiceGreat"));
}

TEST_F(GoalEffectsTest, AGoalsIconIsTheOneItsRowNamesAndNoneWithoutARow) {
    GoalsAnimationsSettingsList list;
    // Red's row names a blue gem, so an icon made up from the goal's name would not pass.
    TypeOf<GoalsAnimationsSettingsList>().Read(
        &list, Data::Map{{"_goalsIcons", Data::Map{{"Red", "gem_Blue"}, {"Toad", "goal_Toad"}}}});
    EXPECT_EQ(list.GetGoalIcon(GoalType::Red).Name(), "gem_Blue");
    EXPECT_EQ(list.GetGoalIcon(GoalType::Toad).Name(), "goal_Toad");
    EXPECT_FALSE(list.GetGoalIcon(GoalType::Blue).IsSet()) << "a goal without a row took a picture by its name";
}

}  // namespace
}  // namespace QFN::Match3
