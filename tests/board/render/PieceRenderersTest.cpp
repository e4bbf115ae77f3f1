// The timers and the covers that count their pieces, on their shipped templates.
#include "board/render/TileResourceSelector.h"
#include "board/render/TileView.h"
#include "board/render/effects/EffectsFixture.h"
#include "board/render/pieces/CounterRenderers.h"
#include "board/render/pieces/PieceRenderers.h"
#include "engine/ui/Image.h"

namespace QFN::Match3 {
namespace {

class PieceRenderers : public EffectsFixture {
protected:
    // Looks below the tile's node for a renderer of type R. Throwing when there is none lets the
    // callers hold a plain reference and fails the test with a reason.
    template <class R>
    R& RendererAt(Coords coords) {
        auto* renderer = ViewAt(coords).GetNode().GetInChildren<R>();
        if (!renderer) throw std::runtime_error("no such renderer");
        return *renderer;
    }
    static std::vector<Node*> Shown(std::span<Node* const> nodes) {
        std::vector<Node*> shown;
        std::ranges::copy_if(nodes, std::back_inserter(shown), [](Node* node) { return node->IsActive(); });
        return shown;
    }
};

TEST_F(PieceRenderers, ATimerSaysItsMovesAndWarnsWhenTheyRunOut) {
    struct Case {
        int TicksLeft;
        std::vector<std::string> Heard;
        bool Warns;
    };
    Show("*t", {{'t', "TickingMod TickingCount=9"}});
    auto& timer = RendererAt<TickingLayerRenderer>({0, 0});
    const auto& text = *timer.GetNode().Find("dial/count")->Get<Text>();
    const auto& dial = *timer.GetNode().Find("dial")->Get<Animator>();
    // The order matters: the warning is on at 0 and has to go off again at 5, then return at 3. A
    // count below zero still warns but makes no sound, and 0 sounds the explosion in place of the
    // tick.
    for (const auto& [ticksLeft, sounds, warns] :
         {Case{-1, {}, true}, Case{0, {"TickingBombExplosion"}, true}, Case{5, {"TickingBombTick"}, false},
          Case{3, {"TickingBombTick"}, true}}) {
        SCOPED_TRACE(ticksLeft);
        Pass(0.2);
        // Drops what was heard before, so the comparison covers this one refresh.
        heard.ids.clear();
        timer.Refresh(ticksLeft);
        EXPECT_EQ(text.GetText(), std::to_string(ticksLeft));
        EXPECT_EQ(heard.ids, sounds);
        // No frame passes after Refresh, so the dial has to change state within the call.
        EXPECT_EQ(dial.CurrentState() == "MovesWarningBounce", warns);
    }
}

TEST_F(PieceRenderers, TheLitSegmentsSkipOneThatIsGone) {
    Show("*t", {{'t', "TickingMod TickingCount=9"}});
    auto& timer = RendererAt<TickingLayerRenderer>({0, 0});
    std::vector<Image*> segments;
    for (int n = 1; n <= 5; ++n)
        segments.push_back(timer.GetNode().Find(fmt::format("dial/segment{}", n))->Get<Image>());
    // Frames() lets the destruction take effect. The pointer in segments[0] is stale from then on
    // and must not be read. With segment 1 gone, a count of 2 lights segments 2 and 3, not segment
    // 2 alone.
    segments[0]->GetNode().Destroy();
    Frames();
    timer.Refresh(2);
    EXPECT_EQ(segments[1]->color.a, 1);
    EXPECT_EQ(segments[2]->color.a, 1);
    EXPECT_FLOAT_EQ(segments[3]->color.a, 0.3f);
    EXPECT_FLOAT_EQ(segments[4]->color.a, 0.3f);
}

TEST_F(PieceRenderers, ACoverShowsAsManyPiecesAsItsCountAndASlateOnlyOne) {
    Show("c m", {{'c', "Sticker AdjacentHp=3"}, {'m', "Watermelon AdjacentHp=3"}});
    auto& melon = RendererAt<WatermelonLayerRenderer>({1, 0});
    const auto melonPieces = melon.GetNode().Children();
    // Zero hides all the pieces, and a count above the number of pieces shows them all rather than
    // reaching past the last.
    for (const int count : {0, 2, 7}) {
        melon.UpdateView(count);
        EXPECT_EQ(Shown(melonPieces).size(), std::min<size_t>(count, melonPieces.size()));
    }

    auto& sticker = RendererAt<StickerLayerRenderer>({0, 0});
    // A copy, so the change of skin stays out of the selector's own variant.
    StickerRenderVariant slate = Resolve<TileResourceSelector>().SelectedStickerVariant;
    slate.Skin = StickerSkin::Slate;
    // The count comes before the skin, so Setup has to apply a count that the renderer already
    // holds: 2 gives "slate2" and hides the rest.
    sticker.UpdateView(2);
    sticker.Setup(slate);
    const auto shown = Shown(sticker.GetNode().Children());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->name, "slate2");
    sticker.UpdateView(0);
    EXPECT_THAT(Shown(sticker.GetNode().Children()), testing::IsEmpty());
}

}  // namespace
}  // namespace QFN::Match3
