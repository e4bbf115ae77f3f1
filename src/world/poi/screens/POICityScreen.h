// A city's page on the point-of-interest screen: its name, a saying about it, and its sights and people.
#pragma once

#include "engine/runtime/Asset.h"
#include "world/poi/POIEntity.h"
#include "world/poi/screens/POIScreensSystem.h"

namespace QFN {

class Image;
class POIGlobeScreen;
class POIScreenController;
class Template;
class Text;

class POICityScreen : public Component, public IPOIScreen, public IContextInitializable {
public:
    static void Describe(TypeBuilder<POICityScreen>& type);

    void InitializeByContext(IContext& context) override;
    void InitializeByScreenSystem() override {}
    void OnShow(bool allowNavigation) override;
    void OnHide() override {}
    void OnExit() override {}
    [[nodiscard]] Node& ScreenNode() override { return GetNode(); }

    /// A card's tap: a point of interest whose lock is gone opens, and its feed shows.
    void GotoWanderfeed(const POIEntityPtr& entity);

private:
    Ref<Node> _entitiesHolder;
    Ref<Text> _cityName, _cityQuote, _cityQuoteAuthor;
    Ref<Image> _locationImage;
    Asset<Template> _entityCardPrefab;

    Service<POIScreensSystem> _screenSystem;
    Service<POIManager> _poiManager;
    Service<POIGlobeScreen> _globeScreen;
    Service<POIScreenController> _screenController;
};

}  // namespace QFN
