// What the map shows in place of the start-level pop-up when the player has no life left: a refill of lives for
// coins, or a wait for the next life, after which the player goes on to where they were going.
#pragma once

#include "base/Math.h"
#include "saved_game/WorldRecords.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class IUIWalletManager;

class BannerContainer;
class BannerManager;
class Button;
class CurrencyIconsLoader;
class IConfig;
class IEventDispatcher;
class LivesManager;
class GenericModalFactory;
class ILocalizationManager;
class IScreensManager;
class ISocialManager;
class PopupStagePaletteApplier;
class Text;
class UICurrencyInsufficientComponent;
class WalletManager;
using IWalletManager = WalletManager;
using ILivesManager = LivesManager;

class NoMoreLivesViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<NoMoreLivesViewPresenter>& type);

    Signal<> BuyButtonClicked;
    Signal<> GetGiftsButtonClicked;

    /// Shows the first currency of the price.
    void Setup(const OrderedMap<std::string, int64_t>& livesPrice, const PBGame::LevelState* levelState);

private:
    void OnWake() override;
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void ShowGetGifts(bool show);

    Ref<Button> _buyButton, _getGiftsButton;
    std::vector<Ref<Node>> _getGiftsHolders;
    Ref<Text> _livesToFillText;
    Ref<UICurrencyInsufficientComponent> _priceComponent;
    Ref<PopupStagePaletteApplier> _popupStagePaletteApplier;
    Ref<Node> _mainPanelRoot;
    Ref<BannerContainer> _bannerContainer;
    Vec2 _anchoredOffsetDefault, _anchoredOffsetCenter;

    Service<ILivesManager> _livesManager;
    Service<IWalletManager> _walletManager;
    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<ISocialManager> _socialManager;
    Service<BannerManager> _bannerManager;
};

using INoMoreLivesViewPresenter = NoMoreLivesViewPresenter;

class NoMoreLivesController : public BaseModalsController<INoMoreLivesViewPresenter> {
public:
    /// The price of a refill when the config gives none.
    static inline const OrderedMap<std::string, int64_t> FallbackPrice{{"regular", 900}};

    using IModalsController::Setup;
    /// `onSuccess` runs when the pop-up closes with a life to play; without it the start-level pop-up of the level
    /// opens again. `onHide` runs whenever it closes.
    void Setup(std::string sourceLevelUid, const PBGame::LevelState* levelState, std::function<void()> onSuccess,
               std::function<void()> onHide);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnSetView() override;
    void OnShow() override;
    void OnHide() override;
    void BuyButtonHandler();
    void GetGiftsButtonHandler();
    void LifeCountChangeHandler();
    void SetTemporaryWidgetsVisibility(bool visible);

    OrderedMap<std::string, int64_t> _offerPrice;
    std::string _sourceLevelUid;
    std::optional<PBGame::LevelState> _levelState;
    std::function<void()> _onSuccess, _onHide;

    Service<IWalletManager> _walletManager;
    Service<IConfig> _config;
    Service<ILivesManager> _livesManager;
    Service<IScreensManager> _screensManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IUIWalletManager> _uiWalletManager;
    Service<GenericModalFactory> _messages;
    Service<ILocalizationManager> _localization;
    Service<ISocialManager> _socialManager;
    Service<BannerManager> _bannerManager;
    std::shared_ptr<Object> _subscriptions;
};

}  // namespace QFN
