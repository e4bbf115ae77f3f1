#pragma once

// The game's own views around the merchandise service: the store card of a VIP product, the pop-up that hosts the
// service's product page, and the claim button that shows the price of the offer.

#include <vector>

#include "core/ui/ContextedUiBehaviour.h"
#include "economy/store/StoreItemViews.h"
#include "saved_game/EconomyRecords.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class AsyncLoadableImage;
class CompetitionEventLotteryInfo;
class GenericModalFactory;
class IAccountManager;
class IPlayerManager;
class Button;
class GenericSpeechBubble;
class IConfig;
class LocalizedTextPro;
class MonetizrClient;
class MonetizrManager;
class Text;

/// The store card of one VIP product: affordable ones report their tap, others say why they cannot be bought.
class VIPStoreItem : public ContextedUiBehaviour, public StoreItemOnlyView {
public:
    static constexpr auto NotEnoughCoinsId = "NEF_RESOURCE_VIP_COINS";
    static constexpr auto ComingSoonId = "COMING_SOON_BUTTON_TITLE";

    static void Describe(TypeBuilder<VIPStoreItem>& type);

    void SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) override;

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnDisable() override;

private:
    void ShowBubble(const char* textId);

    IConfig* _config = nullptr;
    ILocalizationManager* _localizationManager = nullptr;
    Ref<AsyncLoadableImage> _thumbnail;
    Ref<LocalizedTextPro> _title, _titleComingSoon, _description;
    std::vector<Ref<Text>> _price;
    Ref<Text> _priceComingSoon;
    std::vector<MaterialSwapper> _greyScaleSwappers, _cantPurchaseSwappers;
    Ref<Button> _button;
    Ref<Animator> _buttonAnimator;
    std::vector<Ref<Node>> _comingSoonHolder, _regularHolder;
    Ref<GenericSpeechBubble> _genericSpeechBubble;
    WalletManager* _walletManager = nullptr;
    std::shared_ptr<Store::StoreItem> _storeItem;
};

/// The pop-up of the service's product page. Its page, here drawn by the template, takes the order.
class MonetizrViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<MonetizrViewPresenter>& type);

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnWake() override;

private:
    void ShowPage();
    void OnOrder();
    void OnClose();
    [[nodiscard]] MonetizrClient* Client() const;

    Ref<Node> _serviceUi;
    Ref<AsyncLoadableImage> _pageThumbnail;
    Ref<LocalizedTextPro> _pageTitle, _pageDescription;
    Ref<Text> _pagePrice;
    Ref<Button> _orderButton, _pageCloseButton;
    Service<MonetizrManager> _monetizrManager;
};

using IMonetizrViewPresenter = MonetizrViewPresenter;

class MonetizrController : public BaseModalsController<IMonetizrViewPresenter> {
private:
    void OnHide() override;
};

/// A physical reward: a t-shirt or a hat can be exchanged for VIP coins, and a portrait asks for the contact data that
/// its delivery needs.
class PhysicalRewardModalViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<PhysicalRewardModalViewPresenter>& type);

    /// False, logged, for a reward that it does not know.
    bool Setup(const std::string& rewardUid);
    void TryToExchange();
    /// The server confirmed the exchange, whose entries its answer names.
    void OnExchanged(const std::string& item, const std::vector<std::int64_t>& entries,
                     const std::vector<PBGame::PBGrant>& records);

    Signal<const std::string&, const std::string&> RewardsContactDataProvided;

protected:
    void OnContextInitialized(IContext& context) override;

private:
    void ShowNoConnection();

    Ref<Node> _tshirtHolder, _hatHolder, _loading;
    Ref<Button> _exchangeButton;
    Ref<CompetitionEventLotteryInfo> _contactForm;
    std::string _itemUid;
    Service<GenericModalFactory> _modalFactory;
    Service<WalletManager> _walletManager;
    Service<MonetizrManager> _monetizrManager;
    Service<IPlayerManager> _playerManager;
    Service<IAccountManager> _accountManager;
    Service<IModalsBuilder> _modalsBuilder;
};

class PhysicalRewardModalController : public BaseModalsController<PhysicalRewardModalViewPresenter> {
public:
    using BaseModalsController::Setup;
    void Setup(std::string rewardUid, std::function<void()> closeCallback);
    /// Runs once, when the pop-up has been shown.
    void SetupShownCallback(std::function<void()> shownCallback) { _shownCallback = std::move(shownCallback); }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    void OnContactData(const std::string& email, const std::string& phoneNumber);

    std::string _rewardUid;
    std::function<void()> _closeCallback, _shownCallback;
    Service<IAccountManager> _accountManager;
};

/// Shows the price in VIP coins of the offer shown last.
class MonetizrClaimButton : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<MonetizrClaimButton>& type);

    void Refresh();

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;

private:
    Ref<LocalizedTextPro> _title;
    int defaultValue = 100;
    MonetizrManager* _monetizrManager = nullptr;
};

}  // namespace QFN
