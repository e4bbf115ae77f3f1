/*
 * Shows a promotion's own view template inside one shared pop-up and carries out what the player
 * chooses there. The controller keeps the promotion and an optional promise until the pop-up is
 * shown, then passes the promotion to the presenter, which instantiates the template and sets up
 * the PromotionView found in it. Concrete views wire their buttons in OnSetup; the handlers record
 * the interaction, may grant a reward, and close through the callback that the presenter supplied.
 * Hiding destroys the template instance and resolves the promise, so views must not count on
 * outliving their own close.
 */
#include "economy/promotions/PromotionModal.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "base/Strings.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/Engagement.h"
#include "core/context/AppInterfaces.h"
#include "core/device/PlatformUtil.h"
#include "core/ui/UiExtensions.h"
#include "economy/popups/RewardPopups.h"
#include "economy/promotions/PromotionComponents.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/system/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "log/BDebug.h"
#include "platform/helpdesk/IHelpDeskManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/text/FloatingTexts.h"
#include "util/Validation.h"

namespace QFN {

void PromotionView::Describe(TypeBuilder<PromotionView>& type) {
    QFN_MEMBERS(_showMode, _canBeClosed, _closeButton, _promotionInteractionParameter, CloseButtonHandler);
    type.Optional({"_closeButton"});
}

// Resolves the services that the views share, then lets the subclass resolve its own.
// WalletDisplay may be missing, which is why GrantReward tests it before use.
void PromotionView::InitWithContextInternal(IContext& context) {
    context.Inject(PromotionManager, ModalsBuilder, Wallet);
    WalletDisplay = context.TryResolve<IUIWalletManager>();
    OnInitWithContextInternal(context);
}

// The promotion and the callback are stored first, so that components and OnSetup can already use
// them. OnSetup comes last because overrides rely on what their init hook made: the rate-us view
// requests a review there with the manager created in its hook.
void PromotionView::Setup(std::shared_ptr<QFN::Promotion> promotion, std::function<void()> closeCallback) {
    _promotion = std::move(promotion);
    _closeCallback = std::move(closeCallback);
    if (_closeButton) ReplaceOnClick(_closeButton.Get(), this, &PromotionView::CloseButtonHandler);
    for (PromotionComponent* component : GetNode().GetAllInChildren<PromotionComponent>())
        component->Setup(Bind(this, &PromotionView::CloseButtonHandler));
    LazyInit();
    OnSetup();
}

// A template with no interaction parameter records nothing.
void PromotionView::MarkAsInteracted() {
    if (!PromotionManager || _promotionInteractionParameter.empty()) return;
    PromotionManager->MarkInteracted(_promotionInteractionParameter);
}

void PromotionView::CloseButtonHandler() {
    // Calls a local copy, because closing leads the presenter to destroy this view, and with it
    // the stored callback, possibly while that callback is still running.
    if (const auto close = _closeCallback) close();
}

// Runs `then` on each path: at once when the reward string gives no rewards or no pop-up can be
// made, otherwise after the credit. Callers can therefore put their follow-up step there without
// checking for a reward themselves.
void PromotionView::GrantReward(std::string_view reward, std::string_view headerText, std::string_view titleText,
                                std::string_view family, std::string_view item, std::function<void()> then) {
    const auto rewards = RewardsUtility::RewardStringToDict(reward);
    if (!rewards || rewards->empty() || !ModalsBuilder) {
        if (then) then();
        return;
    }
    const auto popup =
        ModalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    if (!popup) {
        if (then) then();
        return;
    }
    Transaction transaction;
    // The tag ties this transaction to the display call below, which selects by the same tag.
    // Family and item only label the analytics, for example "whats_new" with the announcement's
    // Uid.
    transaction.Earn(*rewards).AddTag(TransactionTag::Promotion).SetAnalyticsData("promotions", family, item);
    // The callback runs when this view may already be gone, so it captures copies of the services
    // and not `this`.
    Service<WalletManager> wallet = Wallet;
    Service<IUIWalletManager> display = WalletDisplay;
    popup->SetupInitialParams(CurrenciesRewardViewModel{.RewardDict = *rewards,
                                                        .HeaderTextLocKey = std::string(headerText),
                                                        .TitleTextLocKey = std::string(titleText),
                                                        .TitleTextActiveState = true,
                                                        .RewardViewOverride = RewardViewOverride{.UseInstances = true}},
                              [wallet, display, transaction, then] {
                                  // Whether the wallet is built is tested when the callback runs,
                                  // not when the pop-up opens. The transaction has to come before
                                  // the display call, which looks for transactions with the tag.
                                  if (wallet && wallet->IsBuilt())
                                      wallet->TransactionController().MakeTransaction(transaction);
                                  if (display) display->VisualizeAllTransactionsWithTag(TransactionTag::Promotion);
                                  if (then) then();
                              });
    popup->ShowModal(ShowMode::Immediate, ModalsTags::Promotion);
}

void AnnouncementPromotionConfig::Describe(TypeBuilder<AnnouncementPromotionConfig>& type) {
    QFN_MEMBERS(Uid, Title, ImageText, Image, Link, Reward, RewardHeaderText, RewardTitleText);
    type.TextIds({"Title", "ImageText", "RewardHeaderText", "RewardTitleText"});
    // These three may stay unset: OnSetup then keeps the template's own sprite, and OnRewardButton
    // skips the link or the reward pop-up.
    type.Optional({"Image", "Link", "Reward"});
}

void AnnouncementPromotionView::Describe(TypeBuilder<AnnouncementPromotionView>& type) {
    type.Extends<PromotionView>();
    QFN_MEMBERS(_config, _title, _imageText, _image, _rewardButton, _rewardView);
    type.Optional({"_image", "_rewardView"});
}

void AnnouncementPromotionView::OnInitWithContextInternal(IContext& context) {
    _urlOpener = context.TryResolve<IUrlOpener>();
}

void AnnouncementPromotionView::OnSetup() {
    if (_title) _title->SetTextId(_config.Title);
    if (_imageText) _imageText->SetTextId(_config.ImageText);
    if (_image && _config.Image) _image->sprite = _config.Image;
    if (_rewardView) _rewardView->SetupReward(_config.Reward);
    if (_rewardButton) ReplaceOnClick(_rewardButton.Get(), this, &AnnouncementPromotionView::OnRewardButton);
}

// With a reward, the link waits until the reward pop-up has called back; without one, it opens
// right away.
void AnnouncementPromotionView::OnRewardButton() {
    MarkAsInteracted();
    Hide();
    // Copied because openLink can run long after this view has closed.
    const std::string link = _config.Link;
    Service<IUrlOpener> opener = _urlOpener;
    const auto openLink = [opener, link] {
        if (opener && !link.empty()) opener->OpenUrl(link);
    };
    if (_config.Reward.empty()) return openLink();
    GrantReward(_config.Reward, _config.RewardHeaderText, _config.RewardTitleText, "whats_new", _config.Uid, openLink);
}

void VIPIntroPromotionView::Describe(TypeBuilder<VIPIntroPromotionView>& type) {
    type.Extends<PromotionView>();
    QFN_MEMBERS(_goButton);
}

void VIPIntroPromotionView::OnSetup() {
    if (_goButton) ReplaceOnClick(_goButton.Get(), this, &VIPIntroPromotionView::OnGoButton);
}

// The purchase path is started before the store is created. The interaction is recorded and the
// view closes even if no store modal could be made.
void VIPIntroPromotionView::OnGoButton() {
    PurchasePath::Start("monetizr_offer");
    if (ModalsBuilder)
        if (const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
            store->Show(StoreCategory::VIP, false, ShowMode::Delayed, ModalsTags::Promotion);
    MarkAsInteracted();
    Hide();
}

void InputPromotionConfig::Describe(TypeBuilder<InputPromotionConfig>& type) {
    QFN_MEMBERS(AnalyticsUid, Reward, RewardHeaderText, RewardTitleText);
    type.TextIds({"RewardHeaderText", "RewardTitleText"});
    type.Optional({"Reward"});
}

void InputPromotionView::Describe(TypeBuilder<InputPromotionView>& type) {
    type.Extends<PromotionView>();
    QFN_MEMBERS(_config, _inputField, _submitButton, _floatingTextAnchor, _floatingTextEffect, _rewardView, Submit);
    type.Optional({"_floatingTextAnchor", "_floatingTextEffect", "_rewardView"});
}

void InputPromotionView::OnSetup() {
    if (_submitButton) ReplaceOnClick(_submitButton.Get(), this, &InputPromotionView::Submit);
    // The return key of the field sends nothing: only the button does.
    if (_inputField) _inputField->onSubmit.RemoveAll(this);
    if (_rewardView) _rewardView->SetupReward(_config.Reward);
}

// Refused input only plays the floating text: nothing is recorded or granted and the view stays
// open for another try. Hide comes last, since the steps before it still read this view's members.
void InputPromotionView::Submit() {
    // Surrounding blanks don't count: " hi " is submitted as "hi", and a field of spaces becomes
    // empty, which the base check refuses. A missing field counts as empty too.
    const std::string text(_inputField ? Trim(_inputField->GetText()) : std::string_view());
    if (!IsInputValid(text)) {
        if (_floatingTextEffect) _floatingTextEffect->PlayFloatingAnimation(_floatingTextAnchor.Get());
        return;
    }
    OnSubmit(text);
    MarkAsInteracted();
    Analytics::LogEvent(DauInteractionsEvent("input", _config.AnalyticsUid, text));
    GrantReward(_config.Reward, _config.RewardHeaderText, _config.RewardTitleText, "input", _config.AnalyticsUid, {});
    Hide();
}

void EmailInputPromotionView::Describe(TypeBuilder<EmailInputPromotionView>& type) {
    type.Extends<InputPromotionView>();
}

void EmailInputPromotionView::OnInitWithContextInternal(IContext& context) { context.Inject(_accountManager); }

// Replaces the base check for non-empty text, so anything that is not an e-mail address gets the
// floating text.
bool EmailInputPromotionView::IsInputValid(std::string_view inputText) const { return IsValidEmail(inputText); }

void EmailInputPromotionView::OnSubmit(std::string_view inputText) {
    if (_accountManager) _accountManager->Profile().SetProvidedEmail(inputText);
}

void RateUsPromotionView::Describe(TypeBuilder<RateUsPromotionView>& type) {
    type.Extends<PromotionView>();
    QFN_MEMBERS(_positiveButton, _neutralButton, _negativeButton);
}

void RateUsPromotionView::OnInitWithContextInternal(IContext& context) {
    // Stays null when there is no help desk; the neutral and negative answers then just close the
    // view.
    _helpDesk = context.TryResolve<IHelpDeskManager>().Get();
    _reviewManager = std::make_unique<ReviewManager>();
}

void RateUsPromotionView::OnSetup() {
    ReplaceOnClick(_positiveButton, this, &RateUsPromotionView::OnPositive);
    ReplaceOnClick(_neutralButton, this, &RateUsPromotionView::OnNeutral);
    ReplaceOnClick(_negativeButton, this, &RateUsPromotionView::OnNegative);
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "rate_us", ""));
    // Requested as soon as the view opens, so that the review info can be ready by the time the
    // player taps the positive button.
    RequestReview();
}

// Clears the old info and replaces the routine object, so that an answer to an earlier request
// can't fill in _reviewInfo. After an error the info stays empty, which sends OnPositive to the
// store page.
void RateUsPromotionView::RequestReview() {
    _reviewInfo.reset();
    _requestRoutine = std::make_shared<Object>();
    if (!_reviewManager) return;
    _reviewManager->RequestReviewFlow().Then(_requestRoutine, [this](const ReviewFlowAnswer& answer) {
        if (answer.Error != ReviewErrorCode::NoError) return BDebug::LogError(LogCat::General, ToString(answer.Error));
        _reviewInfo = answer.Info;
    });
}

void RateUsPromotionView::OnPositive() {
    Analytics::LogEvent(PositiveRateEvent());
    MarkAsInteracted();
    // Made before the branch because both outcomes end in CloseNextFrame, which ties its call to
    // this object.
    _launchRoutine = std::make_shared<Object>();
    if (!_reviewInfo || !_reviewManager) {
        BDebug::LogError(LogCat::General, "Couldn't load review flow, invoking fallback behaviour via direct link");
        OpenStorePage();
        return CloseNextFrame();
    }
    // The exchange empties _reviewInfo, so one info is launched at most once. A second tap while
    // the flow is running finds none and takes the store page branch.
    _reviewManager->LaunchReviewFlow(*std::exchange(_reviewInfo, std::nullopt))
        .Then(_launchRoutine, [this](ReviewErrorCode error) {
            if (error != ReviewErrorCode::NoError) {
                BDebug::LogError(LogCat::General, ToString(error));
                OpenStorePage();
            }
            CloseNextFrame();
        });
}

void RateUsPromotionView::OnNeutral() {
    // Logged as a negative rate as well; only the reason, Confused or NotHappy, tells it from
    // OnNegative.
    Analytics::LogEvent(NegativeRateEvent(Engagement::NegativeRate::Confused));
    MarkAsInteracted();
    Hide();
    if (_helpDesk) _helpDesk->ShowHelpCenter();
}

void RateUsPromotionView::OnNegative() {
    Analytics::LogEvent(NegativeRateEvent(Engagement::NegativeRate::NotHappy));
    MarkAsInteracted();
    Hide();
    if (_helpDesk) _helpDesk->CreateTicket();
}

void RateUsPromotionView::OpenStorePage() {
    // The app identifier completes the link: com.example.game gives an address ending in
    // "id=com.example.game".
    System<Window>().OpenUrl(std::string(StorePageLink) + System<PlatformPlugin>().appIdentifier);
}

// Waiting a frame lets the button handler or review callback return before closing leads to this
// view's destruction.
void RateUsPromotionView::CloseNextFrame() {
    CallNextFrame(_launchRoutine, [this] { Hide(); });
}

// The pending callbacks hold a plain `this`, so their routine objects are released here to drop
// them before the view goes away.
void RateUsPromotionView::OnDestroy() {
    _requestRoutine.reset();
    _launchRoutine.reset();
    _reviewInfo.reset();
    PromotionView::OnDestroy();
}

void GenericPromoViewPresenter::Describe(TypeBuilder<GenericPromoViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_loading, _root);
}

void GenericPromoViewPresenter::OnShow() {
    if (_loading) _loading->SetActive(true);
}

// Without a promotion, a prefab, a root or a view in the template, the pop-up closes itself
// instead of staying on its loading state.
void GenericPromoViewPresenter::Setup(const std::shared_ptr<Promotion>& promotion) {
    const auto prefab = promotion ? promotion->GetModalPrefab() : nullptr;
    if (!prefab || !_root) {
        BDebug::LogError(LogCat::General, "Received empty modal prefab");
        return HideFromCloseButton();
    }
    if (_loading) _loading->SetActive(false);
    Node& instance = prefab->Instantiate(_root.Get());
    instance.SetLocalPosition(Vec2(0, 0));
    instance.SetScale(1.0f);
    _view = instance.GetInChildren<PromotionView>(true);
    if (!_view) {
        BDebug::LogError(LogCat::General, "Promotion {} has no promotion view", promotion->Uid());
        return HideFromCloseButton();
    }
    // The pop-up's own close button follows the view's setting, so a view that can't be closed
    // must offer another way out.
    if (CloseButton) CloseButton->SetActive(_view->CanBeClosed());
    _view->Setup(promotion, [this] { HideFromCloseButton(); });
}

void GenericPromoViewPresenter::OnHide() {
    if (_view) _view->GetNode().Destroy();
    _view = nullptr;
    // Also removes what the view's node doesn't cover, such as an instance in which no
    // PromotionView was found.
    if (_root) _root->DestroyChildren();
}

// Only stores both values, so it has to be called before the pop-up is shown; OnShow reads the
// promotion.
void GenericPromoController::Setup(std::shared_ptr<Promotion> promotion, std::optional<Promise<>> promise) {
    _promotion = std::move(promotion);
    _promise = std::move(promise);
}

void GenericPromoController::OnShow() {
    // Captures its own copy of the promotion, because OnHide clears the member and the view may
    // become ready later.
    DoWhenReady([this, promotion = _promotion] { View->Setup(promotion); });
}

void GenericPromoController::OnHide() {
    _promotion = nullptr;
    // The promise is taken out before it is resolved, so a repeated hide resolves nothing and code
    // woken by it finds this controller already cleared.
    if (auto promise = std::exchange(_promise, std::nullopt)) promise->Resolve();
}

}  // namespace QFN
