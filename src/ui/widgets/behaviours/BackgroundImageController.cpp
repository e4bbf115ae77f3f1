/*
 * Swaps the background for the getter's choice and moves its node between two recorded parents.
 */
#include "ui/widgets/behaviours/BackgroundImageController.h"

#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "log/LogCat.h"

namespace QFN {

void BackgroundImageController::OnWake() {
    _defaultParent = GetNode().Parent();
    if (_defaultParent) _defaultParentParent = _defaultParent->Parent();
}

void BackgroundImageController::Refresh() {
    if (!BackgroundImageGetter || !BackgroundImageGetter->ShouldRefreshBg()) return;
    // The old image goes before the new prefab is known, so a null prefab leaves no background.
    if (_imageGo) _imageGo->Destroy();
    if (const auto prefab = BackgroundImageGetter->GetPrefab()) _imageGo = &prefab->Instantiate(&GetNode());
}

void BackgroundImageController::MoveUpInHierarchy() {
    if (!GetNode().Parent()) return BDebug::LogError(LogCat::Match3, "BG Image is already at the root of hierarchy");
    // Uses the grandparent recorded in OnWake, so a second call does not climb any higher.
    MoveUnder(_defaultParentParent);
}

void BackgroundImageController::RestoreParentInHierarchy() { MoveUnder(_defaultParent); }

void BackgroundImageController::MoveUnder(Node* parent) {
    // Until OnWake has run, the recorded parents are null.
    if (!IsAwake()) return;
    GetNode().SetParent(parent);
    GetNode().SetAsFirstSibling();
}

}  // namespace QFN
