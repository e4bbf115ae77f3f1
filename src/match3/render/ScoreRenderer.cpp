/*
 * Shows score texts over the board, each after a short random delay. SpawnScore filters and
 * schedules, and ShowScore later takes a text from the containers, places it and colours it, using
 * the services that InitializeByContext injected.
 */
#include "match3/render/ScoreRenderer.h"

#include "base/Random.h"
#include "engine/runtime/TypeBuilder.h"
#include "match3/actions/CellActions.h"
#include "match3/render/IGridController.h"
#include "match3/render/M3BoardSettings.h"
#include "match3/render/RendererContainers.h"
#include "match3/render/fx/BoardEffects.h"

namespace QFN::Match3 {

void ScoreRenderer::Describe(TypeBuilder<ScoreRenderer>& type) {
    type.Extends<Component>();
    // Only the delay limit is described as a member; the three services come from the context.
    QFN_MEMBERS(_maxRandomTimeOffset);
}

void ScoreRenderer::InitializeByContext(IContext& context) {
    RendererBase::InitializeByContext(context);
    context.Inject(_rendererContainers, _gridController, _boardSettings);
}

void ScoreRenderer::SpawnScore(const Actions::ActionScoreText& action) {
    // A zero or negative score shows no text and schedules nothing.
    if (action.Score <= 0) return;
    // The action is captured by value, because the referenced one may be gone when the delayed
    // call runs. The random delay spreads out texts that are requested at the same moment.
    CallAfter(this, Random::Range(0.0f, _maxRandomTimeOffset), [this, action] { ShowScore(action); });
}

void ScoreRenderer::ShowScore(const Actions::ActionScoreText& action) {
    auto* text = _rendererContainers->SpawnFx<ScoreTextFleeting>(FxType::ScoreText);
    // Without a text object the score is skipped silently, as it is only a visual extra at this
    // point.
    if (!text) return;
    text->GetNode().SetLocalPosition(_gridController->ToLocalPosition(action.Coords));
    text->SetScore(action.Score, action.ComboMultiplier);
    // With a random colour requested, the tile kind is ignored. If the lookup gives null, the text
    // keeps the material it already has.
    const Material* material = action.AssignRandomColor ? _boardSettings->GetRandomScoreMaterial()
                                                        : _boardSettings->GetScoreMaterial(action.TileKind);
    if (material) text->SetMaterial(*material);
}

}  // namespace QFN::Match3
