#pragma once

#include "core/context/IContext.h"
#include "engine/scene/Component.h"

namespace QFN {

class IInputController;
class Image;
class Level;

namespace Match3 {
class TilesResources;
}

/// The marker of the cell that the player has chosen, kept in the level's context.
class ISelectionIndicator : public IContextInitializable, public IContextReleasable {
public:
    /// Once the cells have their size.
    virtual void SetupSize() = 0;
    virtual void ResetOnRetry(const Level& level) = 0;
};

/// A ring the size of a cell over the board. The tile that is chosen shows it itself, so the ring is hidden whenever
/// the choice changes, and stays so. Owned by a node above the board.
class SelectionIndicator : public Component, public ISelectionIndicator {
public:
    static void Describe(TypeBuilder<SelectionIndicator>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void SetupSize() override;
    void ResetOnRetry(const Level& level) override { Hide(); }

private:
    void Hide();

    Ref<Image> _image;
    Service<IInputController> _inputController;
    Service<Match3::TilesResources> _tilesResources;
};

}  // namespace QFN
