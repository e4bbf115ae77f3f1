/*
 * Keeps the marker's image switched off: it is disabled on initialisation, on retry and when the
 * input controller reports that a tile was unselected, and no method enables it.
 */
#include "level/views/SelectionIndicator.h"

#include "board/render/TilesResources.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "level/screen/InputController.h"

namespace QFN {

void SelectionIndicator::Describe(TypeBuilder<SelectionIndicator>& type) { type.Extends<Component>(); }

void SelectionIndicator::InitializeByContext(IContext& context) {
    context.Inject(_inputController, _tilesResources);
    // Removing first leaves a single subscription when a later initialisation injects the same
    // controller again.
    _inputController->OnTileUnselected.RemoveAll(this);
    _inputController->OnTileUnselected.Add(this, &SelectionIndicator::Hide);
    _image = &GetNode().Require<Image>();
    Hide();
    GetNode().SetAsLastSibling();
}

void SelectionIndicator::ReleaseByContext(IContext&) {
    if (!_inputController) return;
    _inputController->OnTileUnselected.RemoveAll(this);
}

void SelectionIndicator::SetupSize() { GetNode().SetSize(_tilesResources->SelectionIndicatorSize()); }

void SelectionIndicator::Hide() {
    if (_image) _image->SetEnabled(false);
}

}  // namespace QFN
