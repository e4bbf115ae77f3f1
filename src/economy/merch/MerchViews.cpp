/*
 * Shows merchandise priced in VIP coins and the prizes a player can claim. A store card picks its
 * look and click action from the product's config; the product page forwards order and close to
 * the merch client and hides once the order is confirmed. The physical reward view either
 * exchanges a shirt or hat for coins through the server or collects contact data, which its
 * controller writes to the profile. The product page and the exchange both lead back to the
 * store's VIP category. The claim button prints the current product's price.
 */
#include "economy/merch/MerchViews.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/loadable/AsyncLoadable.h"
#include "config/IConfig.h"
#include "config_records/StoreRecords.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "currency/Currencies.h"
#include "economy/merch/ContactForm.h"
#include "economy/merch/MonetizrManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Digest.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "net/RpcCommands.h"
#include "net/commands/VIPCommands.h"
#include "platform/merch/MonetizrClient.h"
#include "saved_game/LedgerMark.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "util/DateTime.h"

namespace QFN {

// The store card

void VIPStoreItem::Describe(TypeBuilder<VIPStoreItem>& type) {
    QFN_MEMBERS(_thumbnail, _title, _titleComingSoon, _description, _price, _priceComingSoon, _greyScaleSwappers,
                _cantPurchaseSwappers, _button, _buttonAnimator, _comingSoonHolder, _regularHolder,
                _genericSpeechBubble);
    // Both are tested for null wherever they are used.
    type.Optional({"_description", "_buttonAnimator"});
}

void VIPStoreItem::InitWithContextInternal(IContext& context) {
    _config = &context.Resolve<IConfig>();
    _localizationManager = &context.Resolve<ILocalizationManager>();
    _walletManager = &context.Resolve<WalletManager>();
    // Taken before SetStoreItem can swap a material, since OnDisable restores from these values.
    for (MaterialSwapper& swapper : _greyScaleSwappers) swapper.StoreOriginalValues();
    for (MaterialSwapper& swapper : _cantPurchaseSwappers) swapper.StoreOriginalValues();
}

// Fills the card from the config record with the item's Uid, brings it to the regular look, then
// applies one of three cases: coming soon, affordable or too expensive. Without an item, a config
// or a record it returns early and the visible content stays as it was.
void VIPStoreItem::SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) {
    LazyInit();
    _storeItem = std::move(storeItem);
    if (!_storeItem || !_config) return;
    const auto product = _config->GetFromDictionary<PBConfig::VIPProductsConfg>(_storeItem->Uid);
    if (!product) return;
    _thumbnail->Show(std::string(product->Thumbnail));
    _title->SetTextId(std::string(product->Title));
    // The translated title becomes an argument of the coming-soon text; without a localization
    // manager the text id itself is inserted.
    const std::string title =
        _localizationManager ? _localizationManager->getLocalizedText(product->Title) : std::string(product->Title);
    _titleComingSoon->FormatSetArgs({title});
    if (_description) _description->SetTextId(std::string(product->ShortDescription));
    for (const Ref<Text>& price : _price)
        if (price) price->SetText(std::to_string(product->Price));
    if (_priceComingSoon) _priceComingSoon->SetText(std::to_string(product->Price));

    // Undoes what an earlier item may have left: ShowBubble switches the animator off, and a
    // coming-soon product swaps the two holders.
    if (_buttonAnimator) _buttonAnimator->SetEnabled(true);
    for (const Ref<Node>& node : _regularHolder)
        if (node) node->SetActive(true);
    for (const Ref<Node>& node : _comingSoonHolder)
        if (node) node->SetActive(false);
    _genericSpeechBubble->GetNode().SetActive(true);
    _genericSpeechBubble->HideSpeechBubble();

    // The transaction is only put to the wallet as a question, so no coins are taken here. Without
    // a wallet manager the product counts as not affordable.
    const bool affordable = _walletManager && _walletManager->TransactionController().CanMakeTransaction(
                                                  Transaction().Spend(WalletCurrencies::VIP_CURRENCY, product->Price));
    // Tested before the price, so a coming-soon product cannot be bought even by a player with
    // enough coins.
    if (product->ComingSoon) {
        for (MaterialSwapper& swapper : _greyScaleSwappers) swapper.SetNewValue();
        ShowBubble(ComingSoonId);
        for (const Ref<Node>& node : _regularHolder)
            if (node) node->SetActive(false);
        for (const Ref<Node>& node : _comingSoonHolder)
            if (node) node->SetActive(true);
    } else if (affordable) {
        // The lambda reads _storeItem at the click, so it passes on the item that was set last.
        ReplaceOnClick(_button.Get(), this, [this] { OnClick(_storeItem); });
    } else {
        for (MaterialSwapper& swapper : _cantPurchaseSwappers) swapper.SetNewValue();
        ShowBubble(NotEnoughCoinsId);
    }
}

// Turns the button from buying into explaining: the click now toggles the bubble with this text,
// and the press animation stops until SetStoreItem enables it again.
void VIPStoreItem::ShowBubble(const char* textId) {
    _genericSpeechBubble->SetLocalizedText(textId);
    ReplaceOnClick(_button.Get(), this, [this] { _genericSpeechBubble->ToggleSpeechBubble(); });
    if (_buttonAnimator) _buttonAnimator->SetEnabled(false);
}

// Puts the original materials back, so that a card used again for a product that can be bought
// does not start out grey. SetStoreItem swaps materials in but does not restore them.
void VIPStoreItem::OnDisable() {
    for (MaterialSwapper& swapper : _greyScaleSwappers) swapper.SetOriginalValue();
    for (MaterialSwapper& swapper : _cantPurchaseSwappers) swapper.SetOriginalValue();
    if (_genericSpeechBubble) _genericSpeechBubble->HideSpeechBubble();
}

// The pop-up of the product page

void MonetizrViewPresenter::Describe(TypeBuilder<MonetizrViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_serviceUi, _pageThumbnail, _pageTitle, _pageDescription, _pagePrice, _orderButton, _pageCloseButton);
}

void MonetizrViewPresenter::OnContextInitialized(IContext& context) { context.Inject(_monetizrManager); }

// Null without a manager, and callers also test for a manager that has no client.
MonetizrClient* MonetizrViewPresenter::Client() const {
    return _monetizrManager ? _monetizrManager->Client() : nullptr;
}

void MonetizrViewPresenter::OnWake() {
    ReplaceOnClick(_orderButton.Get(), this, &MonetizrViewPresenter::OnOrder);
    ReplaceOnClick(_pageCloseButton.Get(), this, &MonetizrViewPresenter::OnClose);
}

void MonetizrViewPresenter::OnShow() {
    if (MonetizrClient* client = Client()) {
        client->SetUiVisible(true);
        // Removed first, so showing the pop-up again leaves one handler and a confirmed order
        // hides it once.
        client->OrderConfirmed.RemoveAll(this);
        client->OrderConfirmed.Add(this, [this](const MonetizrProduct&) { HideFromCloseButton(); });
    }
    _serviceUi->SetActive(true);
    ShowPage();
}

void MonetizrViewPresenter::ShowPage() {
    // Two things can be missing: the manager, which makes the pointer null, and the current
    // product, which makes the holder it points to empty. In both cases the page keeps its
    // content.
    const auto* product = _monetizrManager ? &_monetizrManager->CurrentProduct() : nullptr;
    if (!product || !*product) return;
    _pageThumbnail->Show(std::string((*product)->Thumbnail));
    _pageTitle->SetTextId(std::string((*product)->Title));
    _pageDescription->SetTextId(std::string((*product)->LongDescription));
    _pagePrice->SetText(std::to_string((*product)->Price));
}

// Does not hide the pop-up; the OrderConfirmed handler from OnShow does that when the client
// reports the order.
void MonetizrViewPresenter::OnOrder() {
    if (MonetizrClient* client = Client()) client->PlaceOrder();
}

void MonetizrViewPresenter::OnClose() {
    if (MonetizrClient* client = Client()) client->CloseProductPage();
    HideFromCloseButton();
}

// Also serves a hide that did not start at the close button, such as the one after a confirmed
// order, so the client's page is closed and the handler removed there too.
void MonetizrViewPresenter::OnHide() {
    if (MonetizrClient* client = Client()) {
        client->SetUiVisible(false);
        client->CloseProductPage();
        client->OrderConfirmed.RemoveAll(this);
    }
    _serviceUi->SetActive(false);
}

void MonetizrController::OnHide() {
    // Started before the store opens, so the path is already set when the player gets there.
    PurchasePath::Start("monetizr");
    if (const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
        store->Show(StoreCategory::VIP, false, ShowMode::Delayed, ModalsTags::Iap);
}

// The physical reward

void PhysicalRewardModalViewPresenter::Describe(TypeBuilder<PhysicalRewardModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_tshirtHolder, _hatHolder, _loading, _exchangeButton, _contactForm);
}

void PhysicalRewardModalViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_modalFactory, _walletManager, _monetizrManager, _playerManager, _accountManager, _modalsBuilder);
}

// Chooses the view for the reward: a shirt or hat shows its picture and the exchange button, a
// portrait shows the contact form. For another uid, or a portrait without an account manager, it
// returns false and the controller hides the modal.
bool PhysicalRewardModalViewPresenter::Setup(const std::string& rewardUid) {
    // Everything goes off first, so nothing of a reward shown earlier stays visible.
    _tshirtHolder->SetActive(false);
    _hatHolder->SetActive(false);
    _contactForm->Hide();
    _loading->SetActive(false);
    _exchangeButton->GetNode().SetActive(rewardUid == InventoryItems::SHIRT || rewardUid == InventoryItems::HAT);
    if (rewardUid == InventoryItems::SHIRT || rewardUid == InventoryItems::HAT) {
        (rewardUid == InventoryItems::HAT ? _hatHolder : _tshirtHolder)->SetActive(true);
        _itemUid = rewardUid;
        ReplaceOnClick(_exchangeButton.Get(), this, &PhysicalRewardModalViewPresenter::TryToExchange);
        return true;
    }
    if (rewardUid == InventoryItems::PORTRAIT && _accountManager) {
        const TamSprigProfile& profile = _accountManager->Profile();
        // A profile that already has a provided address opens on the confirmation. The current
        // time is a mere filler for the end date, which the Rewards texts do not print.
        _contactForm->Setup(!profile.ProvidedEmail().empty(), FromUnixTimeSecondsUtc(Time::UnixNow()), profile,
                            ContactInfoType::Rewards,
                            Bind(this, [this](const std::string& email,
                                              const std::string& phone) { RewardsContactDataProvided(email, phone); }),
                            Bind(this, [this] { HideFromCloseButton(); }));
        _contactForm->Show();
        return true;
    }
    BDebug::LogError(LogCat::Reward, "Unsupported reward type " + rewardUid);
    return false;
}

void PhysicalRewardModalViewPresenter::TryToExchange() {
    if (!_playerManager) return;
    _loading->SetActive(true);
    // A copy for the reply, because Setup may put another reward into _itemUid while the request
    // is under way.
    const std::string item = _itemUid;
    // On the disk before it is sent: asked again, even after the game died waiting, the exchange keeps its id.
    std::optional<PBGame::PBLedger>& ledger = _playerManager->Player().PlayerDO().Ledger;
    if (!ledger) ledger.emplace();
    // An id already stored for the item is left alone, and the new uuid is dropped. So a first tap
    // stores and saves an id, and a second tap after a lost reply sends the same one without
    // saving again.
    const auto [id, isNew] = ledger->VIPExchanges.try_emplace(item, Digest::NewUuid());
    if (isNew) _playerManager->SaveSync();
    RpcCommands::Send<ExchangeItemForVIPCoinsCommand>(item, id->second)
        .Then(this,
              [this, item](const auto& command) {
                  _loading->SetActive(false);
                  // The stored id stays in the ledger here, as it does when the request fails, so
                  // the next try repeats this exchange instead of starting another.
                  if (!command->IsConfirmed()) return ShowNoConnection();
                  OnExchanged(item, command->Dto.Entries, command->Dto.Records);
                  HideFromCloseButton();
              })
        .Catch(this, [this](const auto&) {
            _loading->SetActive(false);
            ShowNoConnection();
        });
}

// Settles a confirmed exchange on the device: forgets its id, takes the item, adds the coins if
// they are still due, records the reply in the ledger and opens the store.
void PhysicalRewardModalViewPresenter::OnExchanged(const std::string& item, const std::vector<std::int64_t>& entries,
                                                   const std::vector<PBGame::PBGrant>& records) {
    std::optional<PBGame::PBLedger>& ledger = _playerManager->Player().PlayerDO().Ledger;
    // With the id gone, a later exchange of the same kind of item gets a new one.
    if (ledger) ledger->VIPExchanges.erase(item);
    const int price = _monetizrManager ? _monetizrManager->GetVipPrice(item) : 0;
    if (price == 0 || !_walletManager) return;
    if (!_playerManager->PlayerInventory().HasItem(item)) {
        return BDebug::LogError(LogCat::General,
                                "Couldn't exchange tshirt for vip coins because it is missing in inventory, "
                                "you shouldn't be allowed to exchange");
    }
    // An exchange that a login counted since, with the server's coins, has its coins in the wallet already.
    Transaction exchange = Transaction().Spend(item, 1);
    // At a price of 500, the player normally loses one shirt and gains 500 coins. If the ledger
    // counts these entries already, the transaction takes the shirt alone, as earning again would
    // pay twice.
    if (!LedgerMark::CountsVIP(ledger, entries)) exchange.Earn(WalletCurrencies::VIP_CURRENCY, price);
    _walletManager->TransactionController().MakeTransaction(
        exchange.SetAnalyticsData("in_game_purchase", "vip_exchange", item).AddTag(TransactionTag::VIP));
    // Comes after the CountsVIP test, which has to read the ledger as it was before this reply was
    // taken in.
    LedgerMark::TakeVIP(ledger, entries, records);
    if (const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
        store->Show(StoreCategory::VIP, false, ShowMode::Delayed, ModalsTags::Iap);
}

// The dialog's button also hides the reward modal behind it. Without a modal factory no dialog
// appears and the modal stays open.
void PhysicalRewardModalViewPresenter::ShowNoConnection() {
    if (_modalFactory)
        _modalFactory->ShowWithOkButton("MONETIZR_NO_CONNECTION_DESCRIPTION1", "MONETIZR_NO_CONNECTION_DESCRIPTION2",
                                        Bind(this, [this](int) { HideFromCloseButton(); }));
}

// To be called before the modal is shown: OnShow reads the uid, and OnPostHide runs the callback.
void PhysicalRewardModalController::Setup(std::string rewardUid, std::function<void()> closeCallback) {
    _rewardUid = std::move(rewardUid);
    _closeCallback = std::move(closeCallback);
}

void PhysicalRewardModalController::OnInitializeByContext(IContext& context) { context.Inject(_accountManager); }

void PhysicalRewardModalController::OnShow() {
    PurchasePath::Start("physical_reward");
    // Clearing before adding keeps one subscription, so contact data is not handled twice after a
    // repeated show.
    View->RewardsContactDataProvided.RemoveAll(this);
    View->RewardsContactDataProvided.Add(this, &PhysicalRewardModalController::OnContactData);
    // A reward the view cannot present hides the modal at once, and the shown callback is not run.
    if (!View->Setup(_rewardUid)) return HideModal();
    // The member is emptied before the call, so the callback runs once and may itself set a new
    // one.
    if (const auto shown = std::exchange(_shownCallback, nullptr)) shown();
}

// An empty text leaves the stored value alone: an address sent without a phone number replaces the
// address and keeps the old number. The sync follows both writes, so it covers them together.
void PhysicalRewardModalController::OnContactData(const std::string& email, const std::string& phoneNumber) {
    if (!_accountManager) return;
    TamSprigProfile& profile = _accountManager->Profile();
    if (!email.empty()) profile.SetProvidedEmail(email);
    if (!phoneNumber.empty()) profile.SetPhoneNumber(phoneNumber);
    _accountManager->SyncFirebaseData();
}

void PhysicalRewardModalController::OnHide() { View->RewardsContactDataProvided.RemoveAll(this); }

void PhysicalRewardModalController::OnPostHide() {
    // Runs once the modal is hidden. The member is emptied first, so the callback can call Setup
    // for the next reward without its new callback being lost.
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
}

// The claim button

void MonetizrClaimButton::Describe(TypeBuilder<MonetizrClaimButton>& type) { QFN_MEMBERS(_title, defaultValue); }

void MonetizrClaimButton::InitWithContextInternal(IContext& context) {
    _monetizrManager = &context.Resolve<MonetizrManager>();
}

// The current product may change while the button is hidden, so the price is set again each time
// it is enabled.
void MonetizrClaimButton::OnEnable() { Refresh(); }

void MonetizrClaimButton::Refresh() {
    LazyInit();
    const auto* product = _monetizrManager ? &_monetizrManager->CurrentProduct() : nullptr;
    // The price fills the title's placeholder; defaultValue stands in when there is no manager or
    // no current product.
    _title->FormatSetArgs({product && *product ? (*product)->Price : defaultValue});
}

}  // namespace QFN
