/*
 * Drives the screens of a purchase: a dimmer that turns while the store works, then a success or
 * failure view, and a separate claim pop-up that names the goods. For both pop-ups a controller
 * keeps the data and callbacks while a presenter holds the scene nodes; the presenter signals
 * back, and the controller listens from its OnShow to its OnHide. Finished dimmer turns travel
 * from the presenter's routine to the callback given to ShowDimmer. Templates and claim data have
 * to reach a controller before it shows, since OnShow reads them.
 */
#include "economy/store/IapPurchaseModal.h"

#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "util/NumberFormatExtension.h"

namespace QFN {

void IapPurchaseSuccessView::Describe(TypeBuilder<IapPurchaseSuccessView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_successButton, _icon, _iconPrefab, _reward);
    // A layout may lack these three, so Show tests each before use. The button is not in the list,
    // and OnStart uses it unchecked.
    type.Optional({"_icon", "_iconPrefab", "_reward"});
}

void IapPurchaseSuccessView::OnStart() {
    ReplaceOnClick(_successButton.Get(), this, &IapPurchaseSuccessView::OnClicked);
}

void IapPurchaseSuccessView::OnClicked() {
    if (_closeCallback) _closeCallback();
}

void IapPurchaseSuccessView::Show(const FBConfig::IAPStoreMarketItemConfig& record) {
    GetNode().SetActive(true);
    // Both icons go dark first, so a view shown for a second product does not keep the picture of
    // the first.
    if (_icon) _icon->GetNode().SetActive(false);
    if (_iconPrefab) _iconPrefab->GetNode().SetActive(false);
    // The picture wins when a record has both. If the view has no _icon, even a record with a
    // picture falls through to its animated icon; a record with neither leaves both hidden.
    if (!record.Icon().empty() && _icon) {
        _icon->GetNode().SetActive(true);
        _icon->Show(record.Icon());
    } else if (!record.IconPrefab().empty() && _iconPrefab) {
        _iconPrefab->GetNode().SetActive(true);
        _iconPrefab->Show(record.IconPrefab());
    }
    if (_reward) {
        // A regular-currency record with an Amount of 500 becomes {"regular": 500} and is listed.
        // A type the conversion does not handle gives an empty map, and the list is then hidden
        // instead of standing there blank.
        const RewardMap paid = IapPurchaseProcessor::ConvertIapToRewardDictionary(record);
        _reward->GetNode().SetActive(!paid.empty());
        if (!paid.empty()) _reward->SetupReward(CurrencyDictionary(paid));
    }
}

void IapPurchaseSuccessView::Hide() { GetNode().SetActive(false); }

void IapPurchaseSuccessView::ForceHide() { GetNode().SetActive(false); }

void IapPurchaseFailedView::Show() { GetNode().SetActive(true); }

void IapPurchaseFailedView::Hide() { GetNode().SetActive(false); }

void IapPurchaseFailedView::ForceHide() { GetNode().SetActive(false); }

void IapPurchaseFailedView::Describe(TypeBuilder<IapPurchaseFailedView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_failedButton);
}

void IapPurchaseFailedView::OnStart() { ReplaceOnClick(_failedButton.Get(), this, &IapPurchaseFailedView::OnClicked); }

void IapPurchaseFailedView::OnClicked() {
    if (_closeCallback) _closeCallback();
}

void IapPurchaseViewPresenter::Describe(TypeBuilder<IapPurchaseViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_dimmerHolder, _resultWindow, _defaultIapPurchaseSuccessView, _defaultIapPurchaseFailedView,
                _customViewsRoot);
    // ShowResultWindow tests for the frame. The dimmer holder and the two default views are
    // dereferenced without a test, so a layout has to supply them.
    type.Optional({"_resultWindow"});
    type.NeedsSounds({"ClaimPopupAppearing"});
}

void IapPurchaseViewPresenter::OnContextInitialized(IContext& context) { context.Inject(_store); }

void IapPurchaseViewPresenter::OnShow() { ResetViews(); }

void IapPurchaseViewPresenter::ShowResultWindow(bool shown) {
    if (_resultWindow && _resultWindow->IsActive() != shown) _resultWindow->SetActive(shown);
}

// Custom views outlive their showing: OnHide only deactivates them, and they are destroyed here
// when the next one starts. The current views go back to the defaults in the same pass, or they
// would still refer to nodes just destroyed.
void IapPurchaseViewPresenter::ResetViews() {
    ShowResultWindow(false);
    for (const Ref<Node>& instance : _customInstances)
        if (instance) instance->Destroy();
    _customInstances.clear();
    _defaultIapPurchaseSuccessView->ForceHide();
    _defaultIapPurchaseFailedView->ForceHide();
    _currentIapPurchaseSuccessView = _defaultIapPurchaseSuccessView;
    _currentIapPurchaseFailedView = _defaultIapPurchaseFailedView;
    const auto close = [this] { TriggerOnCloseClicked(); };
    _currentIapPurchaseSuccessView->Setup(Bind(this, close));
    _currentIapPurchaseFailedView->Setup(Bind(this, close));
}

// The templates are handled independently, so a purchase may replace the success view and keep the
// default failure view. An instance is recorded even when it holds no view of the wanted kind, so
// that ResetViews can destroy it; the current view then stays as it was.
void IapPurchaseViewPresenter::SetupCustomViews(const Template* successViewPrefab, const Template* failedViewPrefab) {
    const auto close = [this] { TriggerOnCloseClicked(); };
    if (successViewPrefab) {
        Node& instance = successViewPrefab->Instantiate(_customViewsRoot.Get());
        _customInstances.emplace_back(&instance);
        if (auto* view = instance.GetInChildren<IapPurchaseSuccessView>(true)) {
            // An instance may come up active, and nothing may show before the result is known.
            view->ForceHide();
            _currentIapPurchaseSuccessView = view;
        }
    }
    if (failedViewPrefab) {
        Node& instance = failedViewPrefab->Instantiate(_customViewsRoot.Get());
        _customInstances.emplace_back(&instance);
        if (auto* view = instance.GetInChildren<IapPurchaseFailedView>(true)) {
            view->ForceHide();
            _currentIapPurchaseFailedView = view;
        }
    }
    // ResetViews gave the close callback to the defaults only. A custom view taken up above needs
    // it too, or its button would do nothing.
    _currentIapPurchaseSuccessView->Setup(Bind(this, close));
    _currentIapPurchaseFailedView->Setup(Bind(this, close));
}

void IapPurchaseViewPresenter::StartDimmer() {
    _dimmerHolder->SetActive(true);
    // Ends an earlier run first, so that two routines do not count turns and signal side by side.
    _dimmer.Stop();
    // Free of the view's activation: the pop-up may start it before it is shown, and stops it when it hides.
    _dimmer = QFN::StartRoutine(this, DimmerTurns());
}

// Has no end of its own: it runs until StopDimmer stops it.
Routine IapPurchaseViewPresenter::DimmerTurns() {
    float turned = 0;
    while (true) {
        co_await NextFrame();
        // The store's own sheet stands alone over the dim while it asks the player, as a phone's covers the whole
        // game; the waiting comes back once the player has answered.
        const bool asking = _store && _store->IsAskingToPay();
        // Acts only when the holder is in the wrong state: active while the store asks, or
        // inactive while it does not.
        if (_dimmerHolder->IsActive() == asking) _dimmerHolder->SetActive(!asking);
        turned += Time::Delta();
        if (turned < DimmerCycle) continue;
        // Keeps the remainder, so the turns do not drift: with a cycle of 0.8, reaching 0.82
        // leaves 0.02 for the next. A frame signals once at most; one of 2 seconds leaves 1.2, and
        // the frame after it ends another turn.
        turned -= DimmerCycle;
        // Time goes on counting while the store asks, but a turn that ends then is silent, so the
        // listener is not called behind the sheet.
        if (!asking) OnDimmerVisible();
    }
}

// Hiding the holder alone would not do: a routine left running would find it inactive on the next
// frame and switch it on again.
void IapPurchaseViewPresenter::StopDimmer() {
    _dimmer.Stop();
    _dimmerHolder->SetActive(false);
}

void IapPurchaseViewPresenter::ShowSuccess(const FBConfig::IAPStoreMarketItemConfig& record) {
    AudioProxy::PlaySound("ClaimPopupAppearing");
    StopDimmer();
    ShowResultWindow(true);
    if (_currentIapPurchaseSuccessView) _currentIapPurchaseSuccessView->Show(record);
}

void IapPurchaseViewPresenter::ShowFailed() {
    StopDimmer();
    ShowResultWindow(true);
    if (_currentIapPurchaseFailedView) _currentIapPurchaseFailedView->Show();
}

// The pop-up may close while it waits or after a result, so both are put away. The frame and the
// custom instances stay as they are until ResetViews runs at the next showing.
void IapPurchaseViewPresenter::OnHide() {
    StopDimmer();
    for (const Ref<IapPurchaseSuccessView>& view : {_currentIapPurchaseSuccessView})
        if (view && view->GetNode().IsActive()) view->Hide();
    if (_currentIapPurchaseFailedView && _currentIapPurchaseFailedView->GetNode().IsActive())
        _currentIapPurchaseFailedView->Hide();
}

// Only keeps the pointers; OnShow has them instantiated. The caller must therefore set them before
// the pop-up shows and keep the templates alive until then.
void IapPurchaseModalController::SetupCustomViews(const Template* successViewPrefab, const Template* failedViewPrefab) {
    _successViewPrefab = successViewPrefab;
    _failedViewPrefab = failedViewPrefab;
}

void IapPurchaseModalController::OnShow() {
    // Removing first keeps the controller subscribed once, even if it is shown again without a
    // hide between.
    View->OnDimmerVisible.RemoveAll(this);
    View->OnDimmerVisible.Add(this, &IapPurchaseModalController::DimmerVisible);
    View->SetupCustomViews(_successViewPrefab, _failedViewPrefab);
}

void IapPurchaseModalController::DimmerVisible() {
    if (_onDimmerVisible) _onDimmerVisible();
}

void IapPurchaseModalController::ShowDimmer(std::function<void()> onDimmerVisible) {
    _onDimmerVisible = std::move(onDimmerVisible);
    DoWhenReady(Bind(this, [this] { View->StartDimmer(); }));
}

// Drops the callback at once, before the view is ready, so a late turn cannot ask for the purchase
// again. The closure holds its own copy of the record because it may run after the caller has
// returned.
void IapPurchaseModalController::ShowSuccess(FBConfig::IAPStoreMarketItemConfig record) {
    _onDimmerVisible = {};
    DoWhenReady(Bind(this, [this, record] { View->ShowSuccess(record); }));
}

void IapPurchaseModalController::ShowFailed() {
    _onDimmerVisible = {};
    DoWhenReady(Bind(this, [this] { View->ShowFailed(); }));
}

void IapPurchaseModalController::OnHide() {
    _onDimmerVisible = {};
    if (View) View->OnDimmerVisible.RemoveAll(this);
    // The templates serve one showing only. They are cleared before the closed callback runs, so a
    // callback that sets up the next purchase does not have its templates wiped afterwards.
    _successViewPrefab = _failedViewPrefab = nullptr;
    // A copy, since the callback may set another in its place.
    if (const auto closed = _closedCallback) closed();
}

void IAPClaimModalViewPresenter::Describe(TypeBuilder<IAPClaimModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_claimButton, _amountText, _boughtAmountHolder, _boughtAmountText, _icon, _iconPrefab);
    type.Optional({"_boughtAmountHolder", "_boughtAmountText"});
    type.NeedsSounds({"ClaimPopupAppearing", "GenericButtonTap", "CollectReward"});
}

void IAPClaimModalViewPresenter::Setup(const std::string& imageUid, int amount, const std::string& name) {
    // Setup and SetupPrefab each switch one icon off and the other on, so a reused pop-up never
    // shows both.
    _iconPrefab->GetNode().SetActive(false);
    _icon->GetNode().SetActive(true);
    _icon->Show(imageUid);
    Fill(name, amount);
}

void IAPClaimModalViewPresenter::SetupPrefab(const std::string& iconPrefab, int amount, const std::string& name) {
    _icon->GetNode().SetActive(false);
    _iconPrefab->GetNode().SetActive(true);
    _iconPrefab->Show(iconPrefab);
    Fill(name, amount);
}

void IAPClaimModalViewPresenter::Fill(const std::string& name, int amount) {
    // Arms the claim again, since the same pop-up may be filled for another purchase after an
    // earlier claim.
    _isClaimed = false;
    AudioProxy::PlaySound("ClaimPopupAppearing");
    _amountText->SetTextId(name);
    // A pack has no one amount; a bag of coins says how many it held, as the shop's card did.
    if (_boughtAmountHolder) _boughtAmountHolder->SetActive(amount > 0);
    // With an amount of 0 the holder is hidden and the text is left alone; with 1200 the holder
    // shows and the text becomes ToCurrency(1200).
    if (_boughtAmountText && amount > 0) _boughtAmountText->SetText(ToCurrency(amount));
    ReplaceOnClick(_claimButton.Get(), this, &IAPClaimModalViewPresenter::OnClaimClicked);
}

void IAPClaimModalViewPresenter::OnClaimClicked() {
    // A second tap before the pop-up has gone would otherwise signal the claim twice.
    if (_isClaimed) return;
    _isClaimed = true;
    ClaimButtonClicked();
    AudioProxy::PlaySound("GenericButtonTap");
    AudioProxy::PlaySound("CollectReward");
}

void IAPClaimModalController::OnInitializeByContext(IContext& context) {
    // May come back null; Claim then just closes the pop-up.
    _walletDisplay = context.TryResolve<IUIWalletManager>();
}

void IAPClaimModalController::Setup(std::string imageUid, std::string name, int amount) {
    _imageUid = std::move(imageUid);
    // OnShow chooses by whether _iconPrefab is empty, so one left from an earlier product would
    // win over the new picture.
    _iconPrefab.clear();
    _name = std::move(name);
    _amount = amount;
}

void IAPClaimModalController::SetupPrefab(std::string iconPrefab, std::string name, int amount) {
    _iconPrefab = std::move(iconPrefab);
    _imageUid.clear();
    _name = std::move(name);
    _amount = amount;
}

void IAPClaimModalController::OnShow() {
    if (!_iconPrefab.empty()) {
        View->SetupPrefab(_iconPrefab, _amount, _name);
    } else {
        View->Setup(_imageUid, _amount, _name);
    }
    View->ClaimButtonClicked.RemoveAll(this);
    View->ClaimButtonClicked.Add(this, &IAPClaimModalController::Claim);
}

// The icons are started here and not in OnHide, so a close that does not come from the claim
// button starts none. They go before Hide, because the close callback may bring up another pop-up.
void IAPClaimModalController::Claim() {
    if (_walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(TransactionTag::IAP);
    Hide();
}

void IAPClaimModalController::OnHide() {
    if (View) View->ClaimButtonClicked.RemoveAll(this);
    // The callback is not cleared, so it runs again at the next hide unless it is replaced.
    if (const auto onClose = _onClose) onClose();
}

}  // namespace QFN
