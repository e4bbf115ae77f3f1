// How the creatures choose their animations, on their shipped templates.
#include "engine/runtime/TypeInfo.h"
#include "match3/render/TileView.h"
#include "match3/render/layers/CreatureRenderers.h"
#include "support/BoardFixture.h"

namespace QFN::Match3 {
namespace {

// Finds a creature's renderer and its rig inside the view of a shown tile, so the tests can drive
// the renderer directly and read the result from the rig.
class CreatureRenderers : public BoardFixture {
protected:
    template <class R>
    R& RendererAt(Coords coords) {
        // Throws instead of returning a null reference, so a template without the renderer fails
        // its test with a message.
        auto* renderer = ViewAt(coords).GetNode().GetInChildren<R>(true);
        if (!renderer) throw std::runtime_error("no such renderer");
        return *renderer;
    }
    // Must find the rig while its node is inactive too, as the test of hidden creatures asks for
    // it in that state.
    static Rig& RigOf(Component& renderer) { return *renderer.GetNode().GetInChildren<Rig>(true); }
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
        // The flag has to be set before the reset and refresh, which then hide the rig.
        renderer.ResetToDefault();
        renderer.OnRefresh();
        // A failed ASSERT leaves only this lambda, so the second creature is still checked.
        ASSERT_FALSE(RigOf(renderer).GetNode().IsActive());
        renderer.PlayHit();
        // The refresh after the hit is the point of the test: it must not hide the creature again
        // while its entrance is outstanding.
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
    // One index sets both traits: 7 and 30 share a fur but differ in mood, as do 2 and -1.
    for (const auto& [index, skin, mood] : {Case{7, "plum", "Happy"}, Case{-1, "brown", "Regular"},
                                            Case{2, "brown", "Smile"}, Case{30, "plum", "Regular"}}) {
        SCOPED_TRACE(index);
        // One renderer serves all the cases, so the reset clears what the previous index left.
        mole.ResetToDefault();
        mole.SetCurrentSkinIndex(index);
        // The animation depends on the step between layers. Starting from 2, the fall to 1 plays
        // Match and the return to 2 plays Hide.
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
    // The levels run downwards without a reset, and the layer is set before the hit is played. The
    // last two levels share one animation.
    for (const auto& [level, hit] :
         std::vector<std::pair<int, std::string_view>>{{2, "Match_body_2"}, {1, "Match_body_3"}, {0, "Match_body_3"}}) {
        SCOPED_TRACE(level);
        sheep.SetLayer(level);
        sheep.PlayHit();
        EXPECT_EQ(Playing(sheep), hit);
    }
}

}  // namespace
}  // namespace QFN::Match3
