#pragma once

// The two pop-ups of a purchase: the one that covers the screen while the store works and then tells how it went, and
// the claim that shows what was bought.

#include <functional>

#include "config_tables/StoreTables.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class AsyncLoadableImage;
class AsyncLoadablePrefab;
class Button;
class IapManager;
class IUIWalletManager;
class LocalizedTextPro;
class Template;
class Text;
class UIRewardComponent;

/// What a purchase has bought. Its button closes the pop-up.
class IapPurchaseSuccessView : public Component {
public:
    static void Describe(TypeBuilder<IapPurchaseSuccessView>& type);

    void Setup(std::function<void()> closeCallback) { _closeCallback = std::move(closeCallback); }
    /// Shows the record's picture, else its animated icon, and what the record itself pays where the view lists it.
    void Show(const FBConfig::IAPStoreMarketItemConfig& record);
    void Hide();
    void ForceHide();

private:
    void OnStart() override;
    void OnClicked();

    Ref<Button> _successButton;
    Ref<AsyncLoadableImage> _icon;
    Ref<AsyncLoadablePrefab> _iconPrefab;
    /// What the purchase credits at once, for a product whose own pop-up says only what comes later, as a basket's.
    Ref<UIRewardComponent> _reward;
    std::function<void()> _closeCallback;
};

/// The purchase did not go through. Its button closes the pop-up.
class IapPurchaseFailedView : public Component {
public:
    static void Describe(TypeBuilder<IapPurchaseFailedView>& type);

    void Setup(std::function<void()> closeCallback) { _closeCallback = std::move(closeCallback); }
    void Show();
    void Hide();
    void ForceHide();

private:
    void OnStart() override;
    void OnClicked();

    Ref<Button> _failedButton;
    std::function<void()> _closeCallback;
};

class IapPurchaseViewPresenter : public ModalsViewPresenter {
public:
    /// How long one turn of the waiting animation lasts; each turn tells that it is visible.
    static constexpr double DimmerCycle = 0.8;

    static void Describe(TypeBuilder<IapPurchaseViewPresenter>& type);

    void StartDimmer();
    void StopDimmer();
    /// A template replaces the built-in view of its kind, for this showing.
    void SetupCustomViews(const Template* successViewPrefab, const Template* failedViewPrefab);
    void ShowSuccess(const FBConfig::IAPStoreMarketItemConfig& record);
    void ShowFailed();

    Signal<> OnDimmerVisible;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    Routine DimmerTurns();
    void ResetViews();
    void ShowResultWindow(bool shown);

    Service<IapManager> _store;

    Ref<Node> _dimmerHolder;
    /// The frame that the result views stand in. The waiting animation floats on the dim without one, and hides while
    /// the store's own sheet asks the player, so that nothing of the game's stands framed behind the sheet.
    Ref<Node> _resultWindow;
    Ref<IapPurchaseSuccessView> _defaultIapPurchaseSuccessView;
    Ref<IapPurchaseFailedView> _defaultIapPurchaseFailedView;
    Ref<Node> _customViewsRoot;
    Ref<IapPurchaseSuccessView> _currentIapPurchaseSuccessView;
    Ref<IapPurchaseFailedView> _currentIapPurchaseFailedView;
    std::vector<Ref<Node>> _customInstances;
    RoutineHandle _dimmer;
};
using IIapPurchaseViewPresenter = IapPurchaseViewPresenter;

/// Covers the screen while the store handles a purchase. The purchase processor drives it.
class IapPurchaseModalController : public BaseModalsController<IIapPurchaseViewPresenter> {
public:
    /// Called whenever the pop-up hides, until replaced.
    void SetupCloseCallback(std::function<void()> closedCallback) { _closedCallback = std::move(closedCallback); }
    void SetupCustomViews(const Template* successViewPrefab, const Template* failedViewPrefab);
    /// `onDimmerVisible` runs after each turn of the waiting animation, until a result shows.
    void ShowDimmer(std::function<void()> onDimmerVisible);
    void ShowSuccess(FBConfig::IAPStoreMarketItemConfig record);
    void ShowFailed();
    [[nodiscard]] int DisplayPriority() const override { return 100; }
    [[nodiscard]] bool CanBypassTransition() const override { return true; }

private:
    void OnShow() override;
    void OnHide() override;
    void DimmerVisible();

    std::function<void()> _closedCallback;
    std::function<void()> _onDimmerVisible;
    const Template* _successViewPrefab = nullptr;
    const Template* _failedViewPrefab = nullptr;
};

class IAPClaimModalViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<IAPClaimModalViewPresenter>& type);

    void Setup(const std::string& imageUid, int amount, const std::string& name);
    void SetupPrefab(const std::string& iconPrefab, int amount, const std::string& name);

    Signal<> ClaimButtonClicked;

private:
    void Fill(const std::string& name, int amount);
    void OnClaimClicked();

    Ref<Button> _claimButton;
    /// The product's name.
    Ref<LocalizedTextPro> _amountText;
    /// How many of it the purchase brought, when the product counts them: the coins of a bag, say.
    Ref<Node> _boughtAmountHolder;
    Ref<Text> _boughtAmountText;
    Ref<AsyncLoadableImage> _icon;
    Ref<AsyncLoadablePrefab> _iconPrefab;
    bool _isClaimed = false;
};
using IIAPClaimModalViewPresenter = IAPClaimModalViewPresenter;

/// Shows what was bought; its claim flies the purchase's icons to the HUD.
class IAPClaimModalController : public BaseModalsController<IIAPClaimModalViewPresenter> {
public:
    using BaseModalsController::Setup;

    /// Shows the picture, and no animated icon.
    void Setup(std::string imageUid, std::string name, int amount);
    void SetupPrefab(std::string iconPrefab, std::string name, int amount);
    /// Called whenever the pop-up hides.
    void SetupCloseCallback(std::function<void()> onClose) { _onClose = std::move(onClose); }
    [[nodiscard]] int DisplayPriority() const override { return 900; }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void Claim();

    std::function<void()> _onClose;
    std::string _imageUid, _iconPrefab, _name;
    int _amount = 0;
    IUIWalletManager* _walletDisplay = nullptr;
};

}  // namespace QFN
