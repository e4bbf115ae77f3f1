// The photo feed of one point of interest: a header with its name, and its pictures, texts and videos.
#pragma once

#include "engine/runtime/Asset.h"
#include "world/poi/POIEntity.h"
#include "world/poi/screens/POIScreensSystem.h"

namespace QFN {

class AsyncLoadableImage;
class POIFullScreenPlayer;
class POIScreenController;
class Template;
class Text;

/// A page that scrolls, for the tutorial and the share rewards to move.
class IScrollableScreen {
public:
    virtual ~IScrollableScreen() = default;
    virtual void SetScrollActive(bool active) = 0;
};

class POIWanderfeedScreen : public Component,
                            public IPOIScreen,
                            public IScrollableScreen,
                            public IContextInitializable {
public:
    static void Describe(TypeBuilder<POIWanderfeedScreen>& type);

    void InitializeByContext(IContext& context) override;
    void InitializeByScreenSystem() override {}
    void OnShow(bool allowNavigation) override;
    void OnHide() override {}
    void OnExit() override {}
    [[nodiscard]] Node& ScreenNode() override { return GetNode(); }
    void SetScrollActive(bool active) override;

    [[nodiscard]] int SpawnedItemsCount() const;

private:
    Ref<Node> _itemsHolder, _scroll;
    Ref<Text> _entityName, _entityType;
    Ref<AsyncLoadableImage> _entityIcon;
    Asset<Template> _feedItemPrefab;
    IContext* _context = nullptr;

    Service<POIScreensSystem> _screenSystem;
    Service<POIManager> _poiManager;
    Service<POIScreenController> _screenController;
    Service<POIFullScreenPlayer> _fullScreenPlayer;
};

}  // namespace QFN
