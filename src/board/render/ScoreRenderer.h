#pragma once

#include "board/render/RendererBase.h"

namespace QFN::Match3 {

class IGridController;
class M3BoardSettings;
class RendererContainers;
namespace Actions {
struct ActionScoreText;
}

/// Pops the floating numbers where points were earned. Owned by the grid's node.
class ScoreRenderer : public RendererBase {
public:
    static void Describe(TypeBuilder<ScoreRenderer>& type);

    void InitializeByContext(IContext& context) override;
    /// After a short random time, so that the numbers of one blast do not come as a block.
    void SpawnScore(const Actions::ActionScoreText& action);

private:
    void ShowScore(const Actions::ActionScoreText& action);

    float _maxRandomTimeOffset = 0.5f;
    Service<RendererContainers> _rendererContainers;
    Service<IGridController> _gridController;
    Service<M3BoardSettings> _boardSettings;
};

}  // namespace QFN::Match3
