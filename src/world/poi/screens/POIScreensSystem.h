// The inner screens of the point-of-interest screen, the breadcrumb of tabs over them, and the way back out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "engine/scene/Component.h"
#include "world/poi/POIScreenParameter.h"

namespace QFN {

class Button;
class IConfig;
class IEventDispatcher;
class ILocalizationManager;
class IPlayerManager;
class IScreensBuilder;
class POIFullScreenPlayer;
class POIManager;
class UiNavigationBarControllerIconAndText;

/// One page of the point-of-interest screen: the globe, a city or the photo feed.
class IPOIScreen {
public:
    virtual ~IPOIScreen() = default;
    virtual void InitializeByScreenSystem() = 0;
    virtual void OnShow(bool allowNavigation) = 0;
    virtual void OnHide() = 0;
    virtual void OnExit() = 0;
    /// The node that is shown only while the page is.
    [[nodiscard]] virtual Node& ScreenNode() = 0;
};

/// Switches between the inner screens, keeps the tabs that lead back to earlier ones, and leaves the screen.
class POIScreensSystem : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<POIScreensSystem>& type);

    void InitializeByContext(IContext& context) override;
    void InitializeScreens();

    /// Entity stands for the photo feed. Nothing happens when the type is shown already.
    void SwitchScreen(POIScreenType type, bool allowNavigation = false, bool hideEntityText = false);
    void GoBack();
    void Exit();

    [[nodiscard]] const std::string& EntityUid() const { return _entityUid; }
    /// Also takes the entity's city, when the entity is known.
    void SetEntityUid(std::string entityUid);
    [[nodiscard]] const std::string& LocationUid() const { return _locationUid; }
    /// Forgets the entity.
    void SetLocationUid(std::string locationUid);
    /// The top of the breadcrumb, the globe when it is empty.
    [[nodiscard]] POIScreenType GetCurrentTabType() const {
        return _tabStack.empty() ? POIScreenType::Globe : _tabStack.back();
    }
    /// Whether touches stop at the blocker over the whole screen.
    void SetInputBlock(bool block);

    /// The tabs again, after the city or the entity changed.
    void RefreshNavigationBar();

    std::optional<POIScreenParameter> InitialScreenParameter;

private:
    void SetNavigationBar(POIScreenType screen, bool hideEntityText);
    [[nodiscard]] IPOIScreen* ScreenOf(POIScreenType type) const;

    Ref<UiNavigationBarControllerIconAndText> _navigationBar;
    Ref<Node> _inputBlocker;

    IContext* _context = nullptr;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IScreensBuilder> _screensBuilder;
    Service<ILocalizationManager> _localizationManager;
    Service<IConfig> _config;
    Service<POIManager> _poiManager;
    Service<IPlayerManager> _playerManager;

    POIScreenType _currentScreenType = POIScreenType::None;
    std::string _entityUid, _locationUid;
    OrderedMap<POIScreenType, IPOIScreen*> _screenControllers;
    std::vector<POIScreenType> _tabStack;
};

/// The back and close buttons over every inner screen.
class POIGeneralButtonsController : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<POIGeneralButtonsController>& type);

    void InitializeByContext(IContext& context) override { Init(context); }
    /// Again for each city page that holds one; each time replaces what the buttons do.
    void Init(IContext& context);
    void SetBackButtonActive(bool active);
    void SetCloseButtonActive(bool active);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnBack();
    void OnClose();

    Ref<Button> _backButton, _closeButton;
    Service<POIScreensSystem> _screenSystem;
    Service<POIFullScreenPlayer> _player;
};

}  // namespace QFN
