/*
 * Declares the modal that sells a booster pack after a loss, split into a view that draws the pack
 * and a controller that decides and pays. The view knows nothing of the transaction: it forwards
 * the buy press through the callback given to its Setup. The controller is filled by SetupBooster
 * before it is shown, and keeps the chosen pack and the level's callbacks until the next setup,
 * which lets the same offer be shown again after a visit to the store.
 */
#pragma once

#include <functional>

#include "config_records/StoreRecords.h"
#include "core/context/Service.h"
#include "match3/model/Stage.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/widgets/theme/Palettes.h"

namespace QFN {

class IEventDispatcher;
class IUIWalletManager;

class Button;
class CurrencyIconsLoader;
class GenericModalFactory;
class IAccountManager;
class IConfig;
class ILocalizationManager;
class IPlayerManager;
class Image;
class LocalizedTextPro;
class MarketItemView;
class Text;
class UICurrencyInsufficientComponent;
class WalletManager;

/// The view of the booster that the player may buy after a loss, with moves thrown in. Owned by the root of the
/// template "OutOfMovesBoosterOfferModal".
class OutOfMovesBoosterOfferViewPresenter : public ModalsViewPresenter {
public:
    // Compared with the pack's ItemUid to choose between the two item views, so it has to match
    // the uid used in the config.
    static constexpr auto HAMMER_ITEM = "shovel";
    static constexpr auto MATCH3_BOOSTERIAP_POPUP_TITLE = "MATCH3_BOOSTERIAP_POPUP_TITLE";
    static constexpr auto PLUS_MOVES_LOC_KEY = "OUT_OF_MOVES_BOOSTER_OFFER_PLUS_MOVES";

    static void Describe(TypeBuilder<OutOfMovesBoosterOfferViewPresenter>& type);

    void Setup(const PBConfig::IAPStoreVirtualItemPackConfig& itemPack,
               const PBConfig::IAPStoreVirtualItemPackDescription& pack, Stage currentStage,
               std::function<void()> onPurchase);
    // Separate from Setup and called after it by the controller; a count below 1 hides the extra
    // moves.
    void SetupAdditionalMoves(int movesToBeAdded);

protected:
    void OnContextInitialized(IContext& context) override;

private:
    void OnBuyOffer();
    // Goes through the same path as the buy button, so a press on the item has the same sound and
    // the same purchase.
    void OnBuyItem() { OnBuyOffer(); }

    Ref<LocalizedTextPro> _title;
    Ref<LocalizedTextPro> _description;
    Ref<LocalizedTextPro> _additionalMovesText;
    Ref<Text> _additionalMovesBadgeText;
    Ref<Node> _additionalMovesTextHolder;
    Ref<Node> _stickerHolder;
    Ref<UICurrencyInsufficientComponent> _priceComponent;
    Ref<MarketItemView> _marketItemHammer;
    Ref<MarketItemView> _marketItem;
    Ref<Button> _buyButton;
    Ref<Image> _topBarBg;
    Ref<Image> _topBarShadow;
    // Searched by stage, and the first match wins; a stage that is not listed falls back to
    // default colours.
    std::vector<StageColorPair> _stageColorPairs;

    std::function<void()> _onPurchase;
    Service<IConfig> _config;
    Service<WalletManager> _walletManager;
    Service<CurrencyIconsLoader> _iconsLoader;
};

/// After a loss, or after the player declined more moves: one pack of a booster, which comes with extra moves. The
/// level controller sets it up, and hears of a purchase or of a close through its two actions.
class OutOfMovesBoosterOfferController : public BaseModalsController<OutOfMovesBoosterOfferViewPresenter> {
public:
    // The delay sent with the second of the two show events in OnShow; the first goes out with
    // none.
    static constexpr float DelayBeforeShowCoinsWidget = 2.0f;
    // The delay of the hide event after a purchase. Closing the offer hides the coins with no
    // delay.
    static constexpr float ShowCoinsWidgetTime = 4.5f;

    void SetupBooster(std::string boosterUid, std::function<void()> onPurchase, std::function<void()> onCancel,
                      int extraMoves, Stage currentStage);
    // Null when the last SetupBooster found no pack. The pointer leads into this controller's own
    // copy, so it must not be kept past the next SetupBooster.
    [[nodiscard]] const PBConfig::IAPStoreVirtualItemPackDescription* Pack() const {
        return _virtualItemPack ? &*_virtualItemPack : nullptr;
    }

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnCloseButton() override;
    /// The level controller plays it.
    void PlayOpenningSound() override {}

private:
    void FindBoosterPack(const std::string& boosterUid);
    void TryToPurchase();
    void OnPurchaseRefused();
    void ShowCoins(bool visible, float delay) const;

    // A successful purchase calls the first, and a close or an empty offer the second. A refused
    // purchase calls neither.
    std::function<void()> _onPurchase, _onCancel;
    int _extraMoves = 0;
    Stage _currentStage = Stage::Good;
    // Shared ownership keeps the record alive while the offer holds it, even if the config drops
    // it in the meantime.
    std::shared_ptr<const PBConfig::IAPStoreVirtualItemPackConfig> _virtualItemPacksConfig;
    // A copy of the chosen pack. It can be empty while the record above is set, when that record
    // has no packs, so both are tested before use.
    std::optional<PBConfig::IAPStoreVirtualItemPackDescription> _virtualItemPack;

    Service<IConfig> _config;
    Service<IPlayerManager> _playerManager;
    Service<IAccountManager> _accountManager;
    Service<WalletManager> _walletManager;
    Service<GenericModalFactory> _messages;
    Service<ILocalizationManager> _localization;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IUIWalletManager> _uiWalletManager;
};

}  // namespace QFN
