// The pop-ups of the prize wheel: the wheel of a level that ran out of moves, the wheel a purchase gives a spin of,
// and the pop-up that shows and credits a won prize.
#pragma once

#include "currency/Balance.h"
#include "economy/wheel/GachaManager.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Animator;
class GachaWheelPresenter;
class GenericSpeechBubble;
class IEventDispatcher;
class ITeamEntry;
class IUIWalletManager;
class Level;
class LocalizedTextPro;
class OddsPanel;
class PrizesGOFactory;
class Text;
class UIPriceComponent;
class WalletManager;

using ILevel = Level;
/// What a wheel hands its opener when it closes: the prize of the last spin, if there was one.
using PrizeAction = std::function<void(std::optional<Prize>)>;

/// One free spin per timer period, further spins bought at a price that falls with the time left.
class OutOfMovesGachaViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto ASK_TEAM_TEXT = "GACHA_ASK_TEAM";
    static constexpr auto FIND_TEAM_TEXT = "GACHA_FIND_TEAM";

    static void Describe(TypeBuilder<OutOfMovesGachaViewPresenter>& type);

    void Setup(const std::string& levelUid, int levelStage) { _levelUid = levelUid; }

    /// The prize, and whether the spin was bought.
    Signal<const Prize&, bool> PrizeToClaimRolled;
    Signal<> IAPStoreRequsted;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    /// Not while the wheel spins.
    void OnCloseButton() override;
    void Update() override;

private:
    void RefreshWheel();
    void RefreshGachaTimer();
    /// Puts the price of a bought spin now on its button, when it has changed; false when the spin has no price.
    bool ShowPrice();
    void RefreshButtons(bool show);
    void ShowCoins(bool visible, float delay = 0);
    void StopTimer();
    void PurchaseSpin();
    void SelectPrize();
    void ClaimPrize();
    void ShowSocialAskHelpModal();
    [[nodiscard]] int RemainingSeconds() const;

    Ref<GachaWheelPresenter> _gachaWheelPresenter;
    Ref<OddsPanel> _oddsPanel;
    Ref<GenericSpeechBubble> _speechBubble;
    Ref<Button> _infoButton, _storeButton;
    std::vector<Ref<Node>> _purchaseHolders, _socialHolders;
    Ref<Node> _orHolder;
    Ref<Button> _socialButton, _buySpinButton;
    Ref<LocalizedTextPro> _socialButtonLabel;
    Ref<UIPriceComponent> _buySpinPriceComponent;

    Service<ITeamEntry> _socialManager;
    Service<GachaManager> _gachaManager;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IEventDispatcher> _eventDispatcher;

    std::vector<Prize> _prizes;
    RoutineHandle _rollPriceRefreshTimer;
    /// What the buy button asks while the wheel cools down, and what its tap pays.
    std::optional<CurrencyDictionary> _shownPrice;
    /// The odds shown: those of the prizes on the wheel, one slot of eight winning.
    std::vector<PrizeOdds> _prizeProbabilities;
    std::optional<Prize> _selectedPrize;
    bool _spinningInProcess = false;
    std::string _levelUid;
    bool _paidSpin = false;
};

using IOutOfMovesGachaViewPresenter = OutOfMovesGachaViewPresenter;

/// Opened by the out-of-moves pop-up, which sets the level and the prize action and shows it at once.
class OutOfMovesGachaController : public BaseModalsController<IOutOfMovesGachaViewPresenter> {
public:
    void SetupOnClosePrizeReceivedAction(PrizeAction action) { _closePrizeReceivedAction = std::move(action); }
    void SetupLevel(const ILevel& level);

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;

private:
    void ShowClaimModal(const Prize& prize, bool paid);
    void ClaimPrize(bool paid);
    void ShowStore();
    void RunPrizeAction();

    Service<GachaManager> _gachaManager;
    PrizeAction _closePrizeReceivedAction;
    std::optional<Prize> _prize;
    std::string _levelUid;
    int _levelStage = 0;
};

/// The one spin that a purchase gives, with fresh prizes at each opening.
class StoreGachaViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<StoreGachaViewPresenter>& type);

    Signal<const Prize&> PrizeToClaimRolled;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    void SelectPrize();
    void ClaimPrize();

    Ref<GachaWheelPresenter> _gachaWheelPresenter;
    Ref<Node> _oddsContainer;
    Ref<Button> _infoButton, _oddsPanelCloseButton, _buddyGiftCardInfoButton;
    Ref<Animator> _buddyGiftCardInfoPanelAnimator;
    Service<GachaManager> _gachaManager;
    std::vector<Prize> _prizes;
    Service<IConfig> _config;
    std::optional<Prize> _selectedPrize;
};

using IStoreGachaViewPresenter = StoreGachaViewPresenter;

/// Opened after a purchase with the bought item's uid.
class StoreGachaController : public BaseModalsController<IStoreGachaViewPresenter> {
public:
    void SetupOnCloseAction(std::function<void()> closeAction) { _closeAction = std::move(closeAction); }
    void SetupIapUid(std::string iapUid) { _iapUid = std::move(iapUid); }

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    void ShowClaimModal(const Prize& prize);
    void ShowClaim();
    void ClaimPrize();

    Service<GachaManager> _gachaManager;
    Service<IEventDispatcher> _eventDispatcher;
    std::optional<Prize> _prize;
    std::function<void()> _closeAction;
    std::string _iapUid;
};

/// A won prize, credited when its button is tapped.
class GachaClaimModalViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto GACHA_CLAIM_MODAL_TITLE = "GACHA_CLAIM_MODAL_TITLE";
    static constexpr auto GACHA_CLAIM_MODAL_TITLE_OOM = "GACHA_CLAIM_MODAL_TITLE_OOM";

    static void Describe(TypeBuilder<GachaClaimModalViewPresenter>& type);

    void Setup(const Prize& prize, GachaType gachaType);

    Signal<> ClaimEvent;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void OnClaimButton();
    void RebuildPictures(IConfig& config, const UpdatedConfigs& updated);

    Ref<Button> _claimButton;
    Ref<PrizesGOFactory> _factory;
    Ref<Node> _holder;
    Ref<LocalizedTextPro> _titleText, _giftName;
    Service<IUIWalletManager> _uiWalletManager;
    Ref<Node> _gachaPrizeInstance;
    Service<GachaManager> _gachaManager;
    bool _isClaimed = false;
};

using IGachaClaimModalViewPresenter = GachaClaimModalViewPresenter;

class GachaClaimModalController : public BaseModalsController<IGachaClaimModalViewPresenter> {
public:
    using BaseModalsController::Setup;
    void Setup(const Prize& wonGachaPrize, std::function<void()> onClose, GachaType gachaType);
    void OnDiscard() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnClaim();

    std::function<void()> _gachaClaimModalCloseEvent;
};

}  // namespace QFN
