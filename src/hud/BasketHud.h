// The HUD's buttons of the bought daily baskets.
#pragma once

#include <map>
#include <memory>

#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "hud/GenericHudManager.h"
#include "hud/HudDrivenComponents.h"

namespace QFN {

class Button;
class IAPBasket;
class IAPBasketManager;
class IModalsBuilder;
class Image;
class Template;
class TimeManager;
class UITimerComponent;

/// One bought basket on the city map: shown while the day's gift waits, with a button that claims it, or, once it is
/// claimed, the time to the next one.
class IAPBasketHud : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<IAPBasketHud>& type);

    void Init(IContext& context) override;
    void Setup(std::shared_ptr<IAPBasket> basket);
    void Refresh();
    void RefreshVisibility();

    [[nodiscard]] const std::shared_ptr<IAPBasket>& Basket() const { return _iapBasket; }

protected:
    bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override {}

private:
    void OnActionButton();

    Ref<Node> _timerHolder;
    Ref<Node> _collectButtonHolder;
    Ref<UITimerComponent> _timer;
    Ref<Button> _actionButton;
    /// The basket's picture, named by its config's thumbnail.
    Ref<Image> _basketGraphic;

    Service<TimeManager> _timeManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IAPBasketManager> _basketManager;
    Tween _tweener;
    std::shared_ptr<IAPBasket> _iapBasket;
};

/// Keeps a button for each basket that was bought, under its root, and drops it when the basket runs out.
class BasketHudManager : public CustomHudManager {
public:
    static void Describe(TypeBuilder<BasketHudManager>& type);

    void Init(IContext& context) override;
    void Refresh() override;

private:
    Ref<Node> _root;
    Asset<Template> _basketHudTemplate;
    std::map<std::string, Ref<IAPBasketHud>> _items;
    IContext* _context = nullptr;
    Service<IAPBasketManager> _basketManager;
};

}  // namespace QFN
