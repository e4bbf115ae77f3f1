/*
 * Creates the five playback services once, in the constructor, and registers those same shared
 * instances in each context given to Register.
 */
#include "board/playback/PlaybackServices.h"

#include "board/playback/Match3SimulationPlayer.h"
#include "board/playback/TileTickPlayer.h"
#include "board/render/HighlightSystem.h"
#include "board/render/HintSystem.h"
#include "board/render/SwapAnimator.h"

namespace QFN::Match3 {

PlaybackServices::PlaybackServices()
    : _tileTickPlayer(std::make_shared<TileTickPlayer>()),
      _simulationPlayer(std::make_shared<Match3SimulationPlayer>()),
      _swapAnimator(std::make_shared<SwapAnimator>()),
      _highlightSystem(std::make_shared<HighlightSystem>()),
      _hintSystem(std::make_shared<HintSystem>()) {}

// Registering resets nothing: what a service holds carries over into the next context unless the
// service clears it itself.
void PlaybackServices::Register(ScopedContext& context) const {
    context.AddServiceToRegisterOverride<TileTickPlayer>(_tileTickPlayer);
    context.AddServiceToRegisterOverride<Match3SimulationPlayer>(_simulationPlayer);
    context.AddServiceToRegisterOverride<SwapAnimator>(_swapAnimator);
    context.AddServiceToRegisterOverride<HighlightSystem>(_highlightSystem);
    context.AddServiceToRegisterOverride<HintSystem>(_hintSystem);
}

}  // namespace QFN::Match3
