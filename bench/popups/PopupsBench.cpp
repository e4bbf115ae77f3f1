/*
 * Times the reopening of a pop-up in a running offline game. One opening before the loop does the
 * first-time work, then each iteration closes the pop-up with the clock stopped and opens it again
 * with the clock running.
 */
#include <benchmark/benchmark.h>

#include "app/AppController.h"
#include "app/Game.h"
#include "core/commands/CommandQueues.h"
#include "core/screens/IScreensManager.h"
#include "engine/render/Renderer.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

/// From the call to the end of the first frame that shows the pop-up, draw list included.
void OpenACachedPopup(benchmark::State& state) {
    Game game(GameOptions{.offline = true});
    Engine& engine = game.GetEngine();
    IContext& context = game.App().GlobalContext();
    // Start-up commands and screen transitions must be over, or their work would land in the
    // measured frames.
    while (context.Resolve<ProgressCommandsManager>().IsRunning() ||
           context.Resolve<IScreensManager>().IsTransitionInProgress())
        engine.Step();

    auto& modals = context.Resolve<IModalsManager>();
    const auto open = [&] {
        context.Resolve<GenericModalFactory>().ShowNoConnectionModal();
        engine.Step();
        System<Renderer>().Prepare();
    };
    // Steps 30 frames before hiding and 30 after, which keeps the work of those frames out of the
    // next opening.
    const auto close = [&] {
        engine.Step(30);
        modals.HideAllModals();
        engine.Step(30);
    };
    open();
    for (auto _ : state) {
        state.PauseTiming();
        close();
        state.ResumeTiming();
        open();
        if (!modals.IsShowingModal(ModalsType::NoConnectionModal)) state.SkipWithError("The pop-up did not open");
    }
}
BENCHMARK(OpenACachedPopup)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace QFN
