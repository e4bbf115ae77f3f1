/*
 * Fills one pop-up about a point of interest in either of two layouts, shut or open, which share
 * the name, the picture and the close handlers. SetupLocked and SetupFinished both run SetupCommon
 * first, then switch the two button holders, and last hook the caller's callback to the button
 * they leave showing. Since the view can be filled again for another place, both set the holders
 * and click handlers anew instead of relying on what the last filling left.
 */
#include "world/poi/map/EntityStatusModalViewPresenter.h"

#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/poi/POIEntity.h"

namespace QFN {

void EntityStatusModalViewPresenter::Describe(TypeBuilder<EntityStatusModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_poiImage, _poiNameText, _descriptionText, _lockedButtonHolder, _poiButtonHolder, _singleSelectionBG,
                _doubleSelectionBG, _poiButton, _lockedButton, _bgCloseButton, _congratsTopBar, OnClose);
    type.Optional({"_doubleSelectionBG"});
}

// The lock manager may be missing; SetupLocked then gives an empty reason.
void EntityStatusModalViewPresenter::OnContextInitialized(IContext& context) {
    _lockManager = context.TryResolve<LockManager>();
}

void EntityStatusModalViewPresenter::SetupCommon(const POIEntity& poiEntity) {
    _poiNameText->SetRawText(poiEntity.Name());
    _poiImage->Show(poiEntity.IconName());
    ReplaceOnClick(_lockedButton, this, &EntityStatusModalViewPresenter::OnClose);
    ReplaceOnClick(_bgCloseButton, this, &EntityStatusModalViewPresenter::OnClose);
}

void EntityStatusModalViewPresenter::SetupLocked(const POIEntity& poiEntity, std::function<void()> buttonCallback) {
    SetupCommon(poiEntity);
    const std::string reason =
        _lockManager ? _lockManager->LockedReasonText(poiEntity.Uid(), LockItemType::POI, LockReasonTextType::Short)
                     : "";
    _descriptionText->SetTextId(LEVEL_REACH, {reason});
    _lockedButtonHolder->SetActive(true);
    _poiButtonHolder->SetActive(false);
    EnableSingleSelectionScreen(true);
    // Has to come after SetupCommon, which gave this button OnClose: the callback takes its place
    // and decides by itself whether the pop-up closes.
    ReplaceOnClick(_lockedButton, this, [callback = std::move(buttonCallback)] {
        if (callback) callback();
    });
}

void EntityStatusModalViewPresenter::SetupFinished(const POIEntity& poiEntity, std::function<void()> buttonCallback,
                                                   bool congrats) {
    SetupCommon(poiEntity);
    _lockedButtonHolder->SetActive(false);
    _poiButtonHolder->SetActive(true);
    _descriptionText->SetTextId(VisitTextId);
    EnableSingleSelectionScreen(true);
    // Must follow EnableSingleSelectionScreen(true), which hides the bar; the other way round, a
    // first visit would show no congratulation.
    _congratsTopBar->SetActive(congrats);
    if (congrats) AudioProxy::PlaySound("EntityStatusModal_Congratulations");
    ReplaceOnClick(_poiButton, this, [callback = std::move(buttonCallback)] {
        if (callback) callback();
    });
}

void EntityStatusModalViewPresenter::EnableSingleSelectionScreen(bool enable) {
    _singleSelectionBG->SetActive(enable);
    if (_doubleSelectionBG) _doubleSelectionBG->SetActive(!enable);
    _congratsTopBar->SetActive(!enable);
}

// Keeps the bar of one place from showing when the pop-up comes back for another.
void EntityStatusModalViewPresenter::OnHide() { _congratsTopBar->SetActive(false); }

}  // namespace QFN
