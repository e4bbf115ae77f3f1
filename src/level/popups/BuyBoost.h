#pragma once

#include <functional>
#include <vector>

#include "assets/resources/HeldResource.h"
#include "base/Math.h"
#include "config_records/OfferRecords.h"
#include "core/context/Service.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace PBConfig {
struct BoosterConfig;
}

namespace QFN {

class Button;
class IConfig;
class IEventDispatcher;
class IPlayerManager;
class IUIWalletManager;
class Image;
class LocalizedTextPro;
class Template;
class Text;
class WalletManager;
struct Sprite;

/// One pack of a booster in the buy-boost pop-up.
class BuyBoostOfferItem : public Component {
public:
    using BuyCallback = std::function<void(const PBConfig::BoosterOfferConfig&)>;

    static void Describe(TypeBuilder<BuyBoostOfferItem>& type);

    void Init(IContext& context, std::shared_ptr<const PBConfig::BoosterOfferConfig> offer, BuyCallback onBuy,
              bool mostPopular, Color backColor);

private:
    Ref<Image> _icon;
    Ref<LocalizedTextPro> _amount;
    Ref<Image> _priceIcon;
    Ref<Text> _price;
    Ref<Button> _buyButton;
    Ref<LocalizedTextPro> _discount;
    Ref<Node> _mostPopularIcon;
    Ref<Image> _background;

    std::shared_ptr<const PBConfig::BoosterOfferConfig> _offerConfig;
    HeldResource _thumbnail;
    HeldResource _priceSprite;
};

/// The view of the pop-up that sells packs of one booster. Owned by the root of the template "BuyBoostPanel".
class BuyBoostViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<BuyBoostViewPresenter>& type);

    /// Without a booster record the list stays empty.
    void Setup(const PBConfig::BoosterConfig* boostConfig,
               const std::vector<std::shared_ptr<const PBConfig::BoosterOfferConfig>>& offers,
               BuyBoostOfferItem::BuyCallback onBuyOffer);

protected:
    void OnContextInitialized(IContext& context) override { _context = &context; }

private:
    Ref<LocalizedTextPro> _boostName;
    Ref<LocalizedTextPro> _boostDescription;
    Ref<Image> _boostIcon;
    Ref<Node> _offerList;
    Asset<Template> _offerItemTemplate;
    std::vector<Color> _itemColors;
    Ref<IContext> _context;
};

/// Sells a pack of one booster for coins: the buy-boost pop-up. Its caller sets it up with the booster's uid.
class BuyBoostController : public BaseModalsController<BuyBoostViewPresenter> {
public:
    using IModalsController::Setup;
    void Setup(std::string boostUid) { _currentBoostUid = std::move(boostUid); }

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;

private:
    void OnBuyOffer(const PBConfig::BoosterOfferConfig& offer);

    std::string _currentBoostUid;
    Service<IConfig> _config;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
};

}  // namespace QFN
