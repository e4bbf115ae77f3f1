// How the creatures choose their animations, on their shipped templates.
#include "board/render/TileResourceSelector.h"
#include "board/render/TileView.h"
#include "board/render/effects/EffectsFixture.h"
#include "board/render/layers/CoverRenderers.h"
#include "board/render/layers/CreatureRenderers.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN::Match3 {
namespace {

// Tests here fetch a creature's renderer from the node tree of its shown tile, call it directly
// and then read which animation its Rig plays. Time moves only when a test passes it, so the
// checks can sit between two moments of one animation.
class CreatureRenderers : public EffectsFixture {
protected:
    // The search takes in inactive nodes too, since a creature may be hidden when it is asked for.
    // A missing renderer throws, which fails the test at once instead of handing back a null
    // reference.
    template <class R>
    R& RendererAt(Coords coords) {
        auto* renderer = ViewAt(coords).GetNode().GetInChildren<R>(true);
        if (!renderer) throw std::runtime_error("no such renderer");
        return *renderer;
    }
    // The renderer must have a Rig at or below its node, as the result is used without a check.
    // Inactive nodes count here as well, which lets a test ask whether a hidden rig is active.
    static Rig& RigOf(Component& renderer) { return *renderer.GetNode().GetInChildren<Rig>(true); }
    // Gives an empty name when nothing is playing, so a comparison fails plainly instead of
    // reading a missing entry.
    static std::string Playing(Component& renderer) {
        const auto entry = RigOf(renderer).Current();
        return entry ? entry->name : "";
    }
};

TEST_F(CreatureRenderers, ACreatureThatActsBeforeItsEntranceStaysInSight) {
    Show("s k", {{'s', "Sheep AdjacentHp=3"}, {'k', "Skunk"}});
    const auto check = [&](RiggedLayerRenderer& renderer) {
        // The shipped ones show at once; a template may keep them hidden until they appear.
        TypeOf<RiggedLayerRenderer>().Read(&renderer, Data::Map{{"_hideUntilAppear", true}});
        // The reset comes after the flag is read in, so the renderer starts over under the new
        // setting and the refresh leaves it hidden.
        renderer.ResetToDefault();
        renderer.OnRefresh();
        ASSERT_FALSE(RigOf(renderer).GetNode().IsActive());
        renderer.PlayHit();
        // A second refresh after the hit shows that the rig stays in sight and is not hidden again
        // for want of an entrance.
        renderer.OnRefresh();
        EXPECT_TRUE(RigOf(renderer).GetNode().IsActive());
    };
    check(RendererAt<SheepLayerRenderer>({0, 0}));
    check(RendererAt<SkunkLayerRenderer>({1, 0}));
}

TEST_F(CreatureRenderers, AMolesSkinIndexChoosesItsFurAndItsMood) {
    struct Case {
        int SkinIndex;
        std::string_view Skin, Mood;
    };
    Show("m", {{'m', "Mole AdjacentHp=2"}});
    auto& mole = RendererAt<MoleLayerRenderer>({0, 0});
    // Fur and mood are chosen separately: 7 and 30 share the plum fur but not the mood, while -1
    // and 2 share the brown one. Both -1 and 30 come out as Regular.
    for (const auto& [index, skin, mood] : {Case{7, "plum", "Happy"}, Case{-1, "brown", "Regular"},
                                            Case{2, "brown", "Smile"}, Case{30, "plum", "Regular"}}) {
        SCOPED_TRACE(index);
        // One mole serves all the cases, so each begins with a reset. The step from layer 2 to 1
        // plays the Match animation and the step back to 2 plays the Hide one.
        mole.ResetToDefault();
        mole.SetCurrentSkinIndex(index);
        mole.SetLayer(2);
        mole.SetLayer(1);
        EXPECT_EQ(RigOf(mole).Skin(), skin);
        EXPECT_EQ(Playing(mole), fmt::format("Match_{}", mood));
        mole.SetLayer(2);
        EXPECT_EQ(Playing(mole), fmt::format("Hide_{}", mood));
    }
}

TEST_F(CreatureRenderers, ASheepLosesItsWoolStepByStep) {
    Show("s", {{'s', "Sheep AdjacentHp=3"}});
    auto& sheep = RendererAt<SheepLayerRenderer>({0, 0});
    for (const auto& [level, hit] :
         std::vector<std::pair<int, std::string_view>>{{2, "Match_body_2"}, {1, "Match_body_3"}, {0, "Match_body_3"}}) {
        SCOPED_TRACE(level);
        // The layer is set before the hit, so the animation follows the level that is left. Levels
        // 1 and 0 share Match_body_3.
        sheep.SetLayer(level);
        sheep.PlayHit();
        EXPECT_EQ(Playing(sheep), hit);
    }
}

TEST_F(CreatureRenderers, AMonkeyIsHeardLeavingOnlyAfterItsLastReaction) {
    Show("m", {{'m', "Monkey RestoresCount=1"}});
    auto& monkey = RendererAt<MonkeyLayerRenderer>({0, 0});
    int done = 0;
    // Drops whatever was heard while the board was shown, so that only the leaving is judged.
    heard.ids.clear();
    monkey.PlayDestroy([&done] { ++done; });
    Pass(0.4);
    EXPECT_THAT(heard.ids, testing::Not(testing::Contains("MonkeyLeave")));
    // This brings the time to 0.6 seconds, so the sound has to fall between 0.4 and 0.6 after the
    // leaving starts.
    Pass(0.2);
    EXPECT_THAT(heard.ids, testing::Contains("MonkeyLeave"));
    Pass(1.5);
    EXPECT_EQ(done, 1);
}

TEST_F(CreatureRenderers, AMoleComesOutAndGoesBackInByItsMood) {
    Show("m", {{'m', "Mole AdjacentHp=2"}});
    auto& mole = RendererAt<MoleLayerRenderer>({0, 0});
    mole.ResetToDefault();
    mole.SetCurrentSkinIndex(4);
    mole.SetLayer(2);
    // The number in an idle's name runs against the layer: layer 2 plays Idle_1 and layer 1 plays
    // Idle_2 with the mood.
    EXPECT_EQ(Playing(mole), "Idle_1_MoleIsHiding");
    mole.SetLayer(1);
    EXPECT_EQ(Playing(mole), "Match_Happy");
    // Waits out the animation now playing, with a little to spare, so that the idle following it
    // has begun.
    Pass(RigOf(mole).Current()->Duration() + 0.05f);
    EXPECT_EQ(Playing(mole), "Idle_2_Happy");
    // A tap of the mole that is out, and one of the mole in its hole.
    mole.PlayTapFeedback(nullptr);
    EXPECT_EQ(Playing(mole), "Tap_1_MoleIsHiding");
    mole.SetLayer(2);
    mole.PlayTapFeedback(nullptr);
    EXPECT_EQ(Playing(mole), "Tap_2_Idle");
}

TEST_F(CreatureRenderers, AMonkeyShowsItsBananasBySkinAndLeavesOnce) {
    Show("m", {{'m', "Monkey RestoresCount=2"}});
    auto& monkey = RendererAt<MonkeyLayerRenderer>({0, 0});
    // The skins stop at both ends: level 4 still shows 3_banana, and level 0 keeps 1_banana.
    for (const auto& [level, skin] : std::vector<std::pair<int, std::string_view>>{
             {4, "3_banana"}, {2, "2_banana"}, {1, "1_banana"}, {0, "1_banana"}}) {
        monkey.SetLayer(level);
        EXPECT_EQ(RigOf(monkey).Skin(), skin) << level;
    }
    monkey.PlayHit();
    EXPECT_EQ(Playing(monkey), "Match");

    // Switched off part-way through its leaving, it is reported gone then, and not again at the end.
    int done = 0;
    monkey.PlayDestroy([&done] { ++done; });
    Pass(0.1);
    monkey.GetNode().SetActive(false);
    EXPECT_EQ(done, 1);
    monkey.GetNode().SetActive(true);
    // Long enough for the leaving to have run its course, so a second report would show up in the
    // count.
    Pass(2);
    EXPECT_EQ(done, 1);
}

TEST_F(CreatureRenderers, ASheepRunsOffTheNearerSide) {
    // Columns 3 and 4 are the middle two of eight. Column 3 has three cells to its left and four
    // to its right, so the sheep runs left; column 4 is the mirror case.
    for (const auto& [column, direction] : {std::pair{3, -1.0f}, std::pair{4, 1.0f}}) {
        SCOPED_TRACE(column);
        Show(". . . . . . . .", {});
        Show("s", {{'s', "Sheep AdjacentHp=1"}});
        auto& sheep = RendererAt<SheepLayerRenderer>({0, 0});
        const float start = sheep.GetNode().Position().x;
        int done = 0;
        // The column is handed in and decides the side, while the sheep itself stands at {0, 0}.
        sheep.PlayDestroy({column, 0}, [&done] { ++done; });
        EXPECT_EQ(Playing(sheep), "Match_body_4");
        Pass(RigOf(sheep).Current()->Duration() + 1.25f);
        // Multiplying by the direction makes both runs positive: a move of -450 to the left times
        // -1 gives 450. At this moment the sheep is still running, so nothing is reported yet.
        EXPECT_NEAR((sheep.GetNode().Position().x - start) * direction, 450, 40);
        EXPECT_EQ(Playing(sheep), direction < 0 ? "Destroy_Left" : "Destroy_Right");
        EXPECT_EQ(done, 0);
        Pass(1.35f);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(CreatureRenderers, ASkunksPreviewIsItsWholeSpray) {
    Show("k", {{'k', "Skunk"}});
    auto& skunk = RendererAt<SkunkLayerRenderer>({0, 0});
    skunk.PlayPreview();
    EXPECT_EQ(Playing(skunk), "Fart");
    Pass(RigOf(skunk).Current()->Duration() + 0.05f);
    EXPECT_EQ(Playing(skunk), "AfterFart");
}

TEST_F(CreatureRenderers, AToadSpitsSulksAndGoesBackToIdling) {
    Show(". . . / . t . / . . .", {{'t', "Toad"}});
    auto& toad = RendererAt<ToadLayerRenderer>({1, 1});
    // This list of animation names hides the fixture's record of sounds of the same name. The
    // callback shares ownership of it, so the list stays valid for as long as the callback exists.
    const auto heard = std::make_shared<std::vector<std::string>>();
    RigOf(toad).started.Add(Owner(heard), [heard](const TrackEntry& entry) {
        // Animations on other tracks would shift the positions that the checks below rely on.
        if (entry.track == 0) heard->push_back(entry.name);
    });
    for (int hit = 0; hit < 6; ++hit) {
        SCOPED_TRACE(hit);
        heard->clear();
        toad.PlayHit();
        Pass(5);
        const std::vector<std::string>& started = *heard;
        // The indexing and the search from the third entry need at least three names, so a shorter
        // list must stop the test here.
        ASSERT_GE(started.size(), 3);
        EXPECT_EQ(started[0], "fly_release");
        EXPECT_EQ(started[1], "idle_angry");
        // Finds the first name after the sulking loops. With fly_release, idle_angry, two loops
        // and idle_lazy it points at index 4, and 4 - 2 gives two loops. The number may differ
        // from hit to hit, but not go above three.
        const auto sulking = std::ranges::find_if(started.begin() + 2, started.end(),
                                                  [](const std::string& name) { return name != "idle_angry_loop"; });
        EXPECT_LE(sulking - started.begin() - 2, 3);
        ASSERT_NE(sulking, started.end());
        EXPECT_EQ(*sulking, "idle_lazy");
    }
}

TEST_F(CreatureRenderers, AToadDozesForItsLoopsAndWakesUp) {
    Show(". . . / . t . / . . .", {{'t', "Toad"}});
    auto& toad = RendererAt<ToadLayerRenderer>({1, 1});
    // A probability of 1 makes the doze certain, and the small counts keep it short enough to end
    // within the time passed below.
    TypeOf<ToadLayerRenderer>().Read(
        &toad, Data::Map{{"_sleepProbability", 1.0}, {"_sleepCountMin", 1}, {"_sleepCountMax", 2}});
    const auto started = std::make_shared<std::vector<std::string>>();
    RigOf(toad).started.Add(Owner(started), [started](const TrackEntry& entry) { started->push_back(entry.name); });
    heard.ids.clear();
    toad.PlayIdle(false);
    Pass(12);
    ASSERT_GE(started->size(), 4u);
    // Only the first four are compared, because the toad goes on idling after it wakes. The check
    // above makes sure that there are four to copy.
    EXPECT_THAT(std::vector(started->begin(), started->begin() + 4),
                testing::ElementsAre("idle_lazy", "idletosleep", "sleeploop", "sleeptoidle"));
    // Falling asleep and each loop of sleep are heard.
    EXPECT_GE(std::ranges::count(heard.ids, "toad_sleep"), 2);
}

TEST_F(CreatureRenderers, AToadLeavesOnceWithoutIdlingOnTheWay) {
    Show(". . . / . t . / . . .", {{'t', "Toad"}});
    auto& toad = RendererAt<ToadLayerRenderer>({1, 1});
    const auto started = std::make_shared<std::vector<std::string>>();
    RigOf(toad).started.Add(Owner(started), [started](const TrackEntry& entry) { started->push_back(entry.name); });
    heard.ids.clear();
    int done = 0;
    toad.PlayDestroy([&done] { ++done; });
    Pass(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(toad.IsCurrentlyDestroying());
    // The match is exact, so an idle slipping in between the two or after them would fail it.
    EXPECT_THAT(*started, testing::ElementsAre("fly_release", "end"));
    EXPECT_THAT(heard.ids, testing::Contains("toad_leaveboard"));
    // Switching it off after it has gone must not report the leaving a second time.
    toad.GetNode().SetActive(false);
    Pass(4);
    EXPECT_EQ(done, 1);
}

TEST_F(CreatureRenderers, AToadsTapIsEitherThePulseOrItsGrumble) {
    Show(". . . / . t . / . . .", {{'t', "Toad"}});
    auto& toad = RendererAt<ToadLayerRenderer>({1, 1});
    toad.PlayIdle(false);
    toad.PlayTapFeedback(nullptr);
    // With the template's own settings a tap leaves the animation alone. Once the feedback is
    // disabled, the tap plays a grumble instead.
    EXPECT_EQ(Playing(toad), "idle_lazy");
    TypeOf<ToadLayerRenderer>().Read(&toad, Data::Map{{"_tapFeedbackSettings", Data::Map{{"IsEnabled", false}}}});
    toad.PlayTapFeedback(nullptr);
    EXPECT_EQ(Playing(toad), "idle_angry_2");
}

TEST_F(CreatureRenderers, AMoneyBagIsGonePartWayThroughItsBurst) {
    Show("b", {{'b', "MoneyBag"}});
    auto& bag = RendererAt<MoneyBagLayerRenderer>({0, 0});
    const float burst = RigOf(bag).DurationOf("Match");
    int done = 0;
    bag.PlayDestroy([&done] { ++done; });
    EXPECT_EQ(Playing(bag), "Match");
    // The two waits bracket the moment at 70% of the burst. For a burst of one second, nothing is
    // reported at 0.65 and the bag is gone at 0.75.
    Pass(burst * 0.7f - 0.05f);
    EXPECT_EQ(done, 0);
    Pass(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(RigOf(bag).IsEnabled());
}

TEST_F(CreatureRenderers, AVaseShowsTheLookOfItsLevel) {
    Show("v", {{'v', "MoneyBag VaseLayerCount=3"}});
    auto& vase = RendererAt<VaseLayerRenderer>({0, 0});
    // Levels beyond the vase's three layers keep the untouched look, and level 0 keeps that of
    // level 1.
    for (const auto& [level, look] : std::vector<std::pair<int, std::string_view>>{
             {5, "Idle"}, {3, "Idle"}, {2, "Match"}, {1, "Match2"}, {0, "Match2"}}) {
        vase.ResetView(level);
        EXPECT_EQ(Playing(vase), look) << level;
    }
}

TEST_F(CreatureRenderers, SandRisesAndSinksByItsMask) {
    Show("s", {{'s', "Sand"}});
    auto& sand = RendererAt<SandLayerRenderer>({0, 0});
    const Image& dune = *sand.GetNode().Find("dune")->Get<Image>();
    // The mask is a number of the picture's material, which its slider writes.
    const auto mask = [&dune] { return dune.material.GetFloat("_Alpha"); };
    // The sand starts to rise when it is shown: after 0.2 seconds the mask is part of the way up,
    // and by 0.6 it is exactly 1.
    Pass(0.2f);
    EXPECT_GT(mask(), 0.2f);
    EXPECT_LT(mask(), 0.7f);
    Pass(0.4f);
    EXPECT_EQ(mask(), 1);

    // Switched off as it sinks, it is reported gone at once.
    int done = 0;
    sand.PlayDisappear([&done] { ++done; });
    Pass(0.2f);
    EXPECT_LT(mask(), 0.7f);
    sand.GetNode().SetActive(false);
    EXPECT_EQ(done, 1);
    // Out of sight it is shown and hidden at once.
    sand.PlayAppear();
    EXPECT_EQ(mask(), 1);
    sand.PlayDisappear([&done] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(dune.GetNode().IsActive());
}

TEST_F(CreatureRenderers, AHenThatLeavesHerEggsLoopsTheEggsIdleThatHerTemplateNames) {
    for (const std::string idle : {"", "Tap"}) {
        SCOPED_TRACE(idle);
        Show("h", {{'h', "Hen AdjacentHp=2"}});
        auto& hen = RendererAt<HenLayerRenderer>({0, 0});
        // Only the round with a name of its own overrides the setting. The other leaves the hen as
        // she comes and must end in Idle_eggs.
        if (!idle.empty()) TypeOf<HenLayerRenderer>().Read(&hen, Data::Map{{"_idleLayer1AnimName", idle}});
        hen.SetLayer(2);
        hen.SetLayer(1);
        EXPECT_EQ(Playing(hen), "Match");
        Pass(RigOf(hen).Current()->Duration() + 0.05f);
        EXPECT_EQ(Playing(hen), idle.empty() ? "Idle_eggs" : idle);
    }
}

TEST_F(CreatureRenderers, AHenWhoseFeathersStillFlyIsGoneOnlyWithTheLastFeather) {
    Show("h", {{'h', "Hen AdjacentHp=2"}});
    auto& hen = RendererAt<HenLayerRenderer>({0, 0});
    hen.SetLayer(2);
    // Going from layer 2 to 1 is what sets the feathers flying, and the rest of the test depends
    // on them still being in the air.
    hen.SetLayer(1);
    auto* feathers = hen.GetNode().GetInChildren<Particles>();
    ASSERT_TRUE(feathers && feathers->IsPlaying());

    int done = 0;
    hen.PlayDestroy([&done] { ++done; });
    // The eggs' animation is over and the rig hidden, yet the report waits for the feathers, which
    // stop within the next second.
    Pass(RigOf(hen).Current()->Duration() + 0.05f);
    EXPECT_FALSE(RigOf(hen).GetNode().IsActive());
    EXPECT_TRUE(feathers->IsPlaying());
    EXPECT_EQ(done, 0);
    Pass(1);
    EXPECT_FALSE(feathers->IsPlaying());
    EXPECT_EQ(done, 1);

    // Without feathers in the air the eggs are reported gone at the end of their animation.
    hen.ResetToDefault();
    hen.PlayDestroy([&done] { ++done; });
    Pass(RigOf(hen).Current()->Duration() + 0.05f);
    EXPECT_EQ(done, 2);
}

TEST_F(CreatureRenderers, ABalloonBurstsIntoShredsOfItsOwnColour) {
    Show("l", {{'l', "Litter"}});
    auto& selector = Resolve<TileResourceSelector>();
    const auto shredsOf = [&](LitterSkin skin) {
        // The skin has to be chosen before the spawn, which takes its colours from the selector.
        selector.SelectedLitterVariant.LitterSkin = skin;
        Fx().SpawnLitterDestroy({0, 0});
        const auto shown = Shown(FxType::LitterDestroy);
        EXPECT_EQ(shown.size(), 1u);
        std::vector<Color> colors;
        for (Particles* particles : shown.at(0)->GetAllInChildren<Particles>(true)) {
            if (particles->GetNode().name == "bits") colors = particles->colors;
        }
        // Back in its pool for the next.
        Pass(2.5);
        return colors;
    };
    // The pattern makes no difference to the shreds, so both yellow skins must give the same list
    // of colours.
    const auto yellow = shredsOf(LitterSkin::YellowWithPattern);
    EXPECT_EQ(yellow.at(1), Color::FromRgb(0xffcb14));
    EXPECT_EQ(shredsOf(LitterSkin::Yellow), yellow);
    const auto purple = shredsOf(LitterSkin::Purple);
    EXPECT_EQ(purple.at(1), Color::FromRgb(0xb13cf2));
    EXPECT_NE(shredsOf(LitterSkin::GreenWithPattern), purple);
    // A look outside the known ones keeps the colours of the last.
    const auto last = shredsOf(LitterSkin::Green);
    EXPECT_EQ(shredsOf(LitterSkin(17)), last);
}

}  // namespace
}  // namespace QFN::Match3
