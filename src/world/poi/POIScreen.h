// The point-of-interest screen: a city's page of sights and people, and the photo feed of one of them.
#pragma once

#include <functional>

#include "engine/runtime/Asset.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "world/poi/POILocation.h"
#include "world/poi/POIScreenParameter.h"
#include "world/poi/screens/POIWanderfeedScreen.h"

namespace QFN {

class AsyncLoadableImage;
class Button;
class IPlayerManager;
class LockManager;
class LikesWidget;
class POILikesManager;
class PoiParameterStack;
class ShareButton;
class Template;
class Text;

/// Whether the banner ads may show on the point-of-interest screen.
class IPOIAdsCondition {
public:
    virtual ~IPOIAdsCondition() = default;
    [[nodiscard]] virtual bool AreAdsActive() = 0;
};

class POICityScreen;
class POIFullScreenPlayer;
class POIGeneralButtonsController;
class POIVideoControls;
class POIGlobeScreen;
class POIScreensSystem;
class POIUIVisualSettings;
class POIResourceProvider;
class POIWanderfeedScreen;

/// The point-of-interest screen's view: the inner screens, the tabs over them, and the back and close buttons.
class POIScreenViewPresenter : public ScreensViewPresenter {
public:
    static void Describe(TypeBuilder<POIScreenViewPresenter>& type);

    [[nodiscard]] POIScreensSystem& ScreensSystem() const { return *_poiScreensSystem; }
    [[nodiscard]] POIWanderfeedScreen& WanderfeedScreen() const { return *_poiWanderfeedScreen; }

    /// False for an unknown point of interest, and for one of a city that the player has not seen yet.
    bool TryOpenEntity(const std::string& entityUid, bool hideEntityText);
    bool TryOpenLocation(const std::string& locationUid);
    void OpenGlobe();
    /// Shows the like counts that the server just sent.
    void RefreshPOILikeCount();
    /// Through the screen's POIResourceProvider.
    void CacheResources(IResourceCache& cache) override;
    void DisposeResources() override;

private:
    void OnContextInitialization(ScopedContext& context) override;
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void ApplyInitialParameter();

    Ref<POIGeneralButtonsController> _generalButtonsController;
    Ref<POIUIVisualSettings> _poiUiVisualSettings;
    Ref<POIScreensSystem> _poiScreensSystem;
    Ref<POIGlobeScreen> _poiGlobeScreen;
    Ref<POICityScreen> _poiCityScreen;
    Ref<POIWanderfeedScreen> _poiWanderfeedScreen;
    Ref<POIFullScreenPlayer> _fullScreenPlayer;
    Ref<POIVideoControls> _videoControls;
    Service<POIManager> _poiManager;
    Service<IPlayerManager> _playerManager;
    Service<POIResourceProvider> _resourceProvider;
};

/// The screen of the points of interest. Any feature opens it by pushing a POIScreenParameter onto the
/// PoiParameterStack and showing the screen; the view applies the newest one.
class POIScreenController : public BaseScreensController<POIScreenViewPresenter>, public IPOIAdsCondition {
public:
    /// Asks for the counts of the items, and shows them when they come.
    void RefreshLikes(const std::vector<std::string>& contentUids);
    [[nodiscard]] bool AreAdsActive() override;
    /// The top of the breadcrumb; the globe when nothing is shown.
    [[nodiscard]] POIScreenType GetCurrentTabType() const;
    /// Which view plays the photo feed's videos, as the system config says.
    [[nodiscard]] POIWanderfeedViewType WanderfeedViewType() const { return _wanderfeedViewType; }

private:
    void OnInitializeByContext(ScreenContext& context) override;
    void OnContextInitialized() override;
    void OnHide() override;
    void OnTransitionCompleted() override;

    Service<IPlayerManager> _playerManager;
    Service<POILikesManager> _poiLikesManager;
    Service<LockManager> _lockManager;
    POIWanderfeedViewType _wanderfeedViewType = POIWanderfeedViewType::WebView;
    std::shared_ptr<POIResourceProvider> _poiResourceProvider;
};

}  // namespace QFN
