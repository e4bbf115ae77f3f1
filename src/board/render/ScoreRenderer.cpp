/*
 * Turns the score of an action into a floating number over its cell. SpawnScore drops an action
 * without points and holds back the rest for a random time, then ShowScore takes a text effect
 * from the containers, places it, and gives it the number, the multiplier and a material.
 */
#include "board/render/ScoreRenderer.h"

#include "base/Random.h"
#include "board/render/IGridController.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/RendererContainers.h"
#include "board/render/fx/BoardEffects.h"
#include "engine/runtime/TypeBuilder.h"
#include "match3/actions/CellActions.h"

namespace QFN::Match3 {

void ScoreRenderer::Describe(TypeBuilder<ScoreRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_maxRandomTimeOffset);
}

void ScoreRenderer::InitializeByContext(IContext& context) {
    RendererBase::InitializeByContext(context);
    context.Inject(_rendererContainers, _gridController, _boardSettings);
}

void ScoreRenderer::SpawnScore(const Actions::ActionScoreText& action) {
    if (action.Score <= 0) return;
    // The action is captured by value, since the caller's object may be gone when the delay ends.
    // With an offset of 0.5 the delay lies between 0 and 0.5.
    CallAfter(this, Random::Range(0.0f, _maxRandomTimeOffset), [this, action] { ShowScore(action); });
}

void ScoreRenderer::ShowScore(const Actions::ActionScoreText& action) {
    auto* text = _rendererContainers->SpawnFx<ScoreTextFleeting>(FxType::ScoreText);
    if (!text) return;
    text->GetNode().SetLocalPosition(_gridController->ToLocalPosition(action.Coords));
    text->SetScore(action.Score, action.ComboMultiplier);
    const Material* material = action.AssignRandomColor ? _boardSettings->GetRandomScoreMaterial()
                                                        : _boardSettings->GetScoreMaterial(action.TileKind);
    // Without a material the text keeps the one it has.
    if (material) text->SetMaterial(*material);
}

}  // namespace QFN::Match3
