// The power-ups' own motions, on their shipped templates.
#include "board/render/TileView.h"
#include "board/render/pieces/PowerUpRenderers.h"
#include "engine/animation/Particles.h"
#include "support/BoardFixture.h"

namespace QFN::Match3 {
namespace {

class PowerUpRenderers : public BoardFixture {
protected:
    // The default type serves tests that need just the common interface; others name the narrower
    // one whose calls they use.
    template <class R = ISpecialTileRenderer>
    R& RendererAt(Coords coords) {
        auto* renderer = ViewAt(coords).GetNode().GetInChildren<R>();
        if (!renderer) throw std::runtime_error("no such renderer");
        return *renderer;
    }
    // Dereferences the animator without a check, so it must not be asked about a piece that has
    // none on its renderer's node, such as the colour bomb.
    Animator& AnimatorAt(Coords coords) { return *RendererAt(coords).GetNode().Get<Animator>(); }
    bool Splashes(Coords coords) {
        return std::ranges::any_of(RendererAt(coords).GetNode().GetAllInChildren<Particles>(),
                                   [](const Particles* particles) { return particles->IsPlaying(); });
    }
};

// The propeller spins up out of a match without a splash.
TEST_F(PowerUpRenderers, OnlyAMatchMakesASplashAndNotForAPropeller) {
    Show("- * % / - * %");
    for (const int x : {0, 1, 2}) {
        SCOPED_TRACE(x);
        // The same three power-ups stand in both rows, so one frame compares the two ways of
        // forming: the upper row as out of a match, the lower one as made by a bolt. Only the
        // upper row may splash, and there the propeller at x = 2 does not.
        ViewAt({x, 1}).TriggerFormationIntroAnimation();
        ViewAt({x, 0}).AnimateLayerViews({x, 0}, TileLayerViewAnims::FormationByBoltIntro);
        Frames();
        EXPECT_EQ(Splashes({x, 1}), x != 2);
        EXPECT_EQ(AnimatorAt({x, 1}).CurrentState(), "Intro");
        EXPECT_FALSE(Splashes({x, 0}));
        EXPECT_NE(AnimatorAt({x, 0}).CurrentState(), "Main");
    }
}

TEST_F(PowerUpRenderers, AnIntroCallbackRunsOnceAndNotForTheNextTile) {
    Show("* %");
    for (const int x : {0, 1}) {
        SCOPED_TRACE(x);
        int calls = 0;
        auto& powerUp = RendererAt<IFormableTileRenderer>({x, 0});
        powerUp.SetupCallbackOnIntro([&calls] { ++calls; });
        powerUp.PlayStandardFormation();
        Pass(0.6);
        // Forms again without a new callback: the count stays at 1 only if the first run dropped
        // the callback.
        powerUp.PlayStandardFormation();
        Pass(0.6);
        EXPECT_EQ(calls, 1);

        powerUp.SetupCallbackOnIntro([&calls] { ++calls; });
        // Setup makes the renderer ready for another tile, so it has to forget a callback that has
        // not run yet. One that survived would raise the count to 2 here.
        powerUp.Setup();
        powerUp.PlayStandardFormation();
        Pass(0.6);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(PowerUpRenderers, OnlyThePropellerFliesAndOnlyTheBombAndPropellerPreactivate) {
    struct Case {
        Coords At;
        bool Flies, Preactivates;
    };
    Show("- * % @");
    Pass(0.5);
    // The flight is asked for first, so the propeller's "Combo" has to take over from "Flight".
    // The bomb ignores the flight but still preactivates, and the piece at x = 0 ignores both.
    for (const auto [at, flies, preactivates] :
         {Case{{0, 0}, false, false}, Case{{1, 0}, false, true}, Case{{2, 0}, true, true}}) {
        SCOPED_TRACE(at.X);
        auto& renderer = RendererAt(at);
        renderer.PlayFlight();
        EXPECT_EQ(AnimatorAt(at).CurrentState() == "Flight", flies);
        renderer.PlayPreactivate();
        Frames();
        EXPECT_EQ(AnimatorAt(at).CurrentState() == "Combo", preactivates);
    }
    // The colour bomb has no animator of its own to drive, and takes every call in silence.
    RendererAt({3, 0}).PlayFlight();
    RendererAt({3, 0}).PlayPreactivate();
}

}  // namespace
}  // namespace QFN::Match3
