#pragma once

#include <functional>
#include <memory>

#include "base/Enum.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class AsyncLoadableImage;
class LocalizedTextPro;
class LockManager;
class Node;
class POIEntity;

/// Which button a status panel of the map shows; a template's objects are marked with these.
QFN_FLAGS(EntityStatusButtonTypes, int, ButtonTypeLocked = 1, ButtonTypeOk = 2, ButtonTypePOI = 4, ButtonTypeNext = 8,
          ButtonTypeBuild = 16);
/// Which other parts of a status panel show.
QFN_FLAGS(EntityStatusObjectTypes, int, ShowBluePrintCaption = 2, ShowBluePrintIcon = 4, ShowLockedText = 8,
          ShowUnlockedText = 16, ShowDescription = 32, ShowTopSFX = 64, ShowTitle = 128, ShowBluePrintCheckMark = 256);

/// The map's pop-up of a point of interest: its name and picture, and either why it is still shut, with a button that
/// goes on with the levels, or an invitation to visit it, with a congratulation bar the first time. The map's
/// controller fills it and shows it.
class EntityStatusModalViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto LEVEL_REACH = "LEVEL_REACH";
    static constexpr auto VisitTextId = "WANDERFEED_QUEST_FLOW";

    static void Describe(TypeBuilder<EntityStatusModalViewPresenter>& type);

    void SetupLocked(const POIEntity& poiEntity, std::function<void()> buttonCallback);
    void SetupFinished(const POIEntity& poiEntity, std::function<void()> buttonCallback, bool congrats);
    void OnClose() { HideFromCloseButton(); }

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

private:
    void SetupCommon(const POIEntity& poiEntity);
    void EnableSingleSelectionScreen(bool enable);

    Ref<AsyncLoadableImage> _poiImage;
    Ref<LocalizedTextPro> _poiNameText;
    Ref<LocalizedTextPro> _descriptionText;
    Ref<Node> _lockedButtonHolder;
    Ref<Node> _poiButtonHolder;
    Ref<Node> _singleSelectionBG;
    Ref<Node> _doubleSelectionBG;
    Ref<Button> _poiButton;
    Ref<Button> _lockedButton;
    Ref<Button> _bgCloseButton;
    Ref<Node> _congratsTopBar;
    Service<LockManager> _lockManager;
};

using IMapPoiPopupViewPresenter = EntityStatusModalViewPresenter;

}  // namespace QFN
