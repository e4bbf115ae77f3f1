/*
 * Sells merchandise for VIP coins: it indexes the config's VIP products, opens the offer of one in
 * the merchandise service's pop-up and charges the wallet when the service confirms the order.
 * Config updates rebuild two lookup tables, one by tag for offers and orders and one by product
 * uid for prices. ShowOffer creates the service's client on first use and subscribes to its
 * signals. A confirmed order comes back through OnOrderConfirmed, which spends the price, marks
 * the ledger and then has the wallet display show the spending.
 */
#include "economy/merch/MonetizrManager.h"

#include "codec/Codec.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/Environment.h"
#include "codec/Codec.h"
#include "config/IConfig.h"
#include "core/AppDefinesConverter.h"
#include "core/device/MultiDevice.h"
#include "currency/Currencies.h"
#include "economy/merch/MerchViews.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "log/BDebug.h"
#include "net/json/IRPCService.h"
#include "platform/merch/MonetizrClient.h"
#include "rpc/MerchTokens.h"
#include "saved_game/LedgerMark.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

/// The merchandise service's settings when the config has no record.
FBConfig::VIPProductsMetaConfgT FallbackMeta() {
    // Serves in two ways: whole when the config has no default record, and for its tokens alone
    // when the record leaves the needed one empty.
    FBConfig::VIPProductsMetaConfgT meta;
    meta.Uid = "default";
    meta.VipCoinsPerCity = 10;
    meta.FallbackSupportEmail = EnvironmentOr("TAMSPRIG_MERCH_SUPPORT_EMAIL", "support@quillfen.com");
    meta.DevAppToken = MerchTokens::Development();
    meta.ProdAppToken = MerchTokens::Production();
    meta.EnableHud = false;
    meta.VipCoinsPerWonder = 0;
    return meta;
}

}  // namespace

void MonetizrManager::InitializeByContext(IContext& context) {
    context.Inject(_walletManager, _modalsBuilder, _config, _playerManager);
    _walletDisplay = context.TryResolve<IUIWalletManager>();
    _channel = context.TryResolve<IRPCService>();
    // All() gets this first load past the overlap check, so the tables are filled without waiting
    // for an update.
    SetupVIPProductsConfig(*_config, UpdatedConfigs::All());
    // The signal belongs to the class, not to one config, so the release must unsubscribe too.
    // Removing first keeps a second initialization from subscribing twice.
    IConfig::OnConfigUpdated.RemoveAll(this);
    IConfig::OnConfigUpdated.Add(this, &MonetizrManager::SetupVIPProductsConfig);
}

void MonetizrManager::ReleaseByContext(IContext&) {
    IConfig::OnConfigUpdated.RemoveAll(this);
    // The channel that the service posts through goes with the game's contexts.
    _client.reset();
}

void MonetizrManager::SetupVIPProductsConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<PBConfig::VIPProductsConfg, FBConfig::VIPProductsMetaConfg>()) return;
    _productsByTag.clear();
    _pricesByItem.clear();
    for (const auto& [uid, product] : config.Get<PBConfig::VIPProductsConfg>()) {
        if (!product) continue;
        // Two products of one tag: the first in the config's order sells.
        if (!_productsByTag.contains(std::string(product->MonetizrTag)))
            _productsByTag.insert_or_assign(std::string(product->MonetizrTag), *product);
        // Prices go by uid, so a product whose tag was already taken still gets its price.
        _pricesByItem.insert_or_assign(uid, product->Price);
    }
    const auto meta = config.GetFromDictionary<FBConfig::VIPProductsMetaConfg>("default");
    if (meta) {
        _meta = meta.UnPack();
    } else {
        BDebug::LogError(LogCat::Config, "Couldn't find default VIPProductsMetaConfig");
        _meta = FallbackMeta();
    }
}

const PBConfig::VIPProductsConfg* MonetizrManager::FindByTag(const std::string& tag) const {
    // The pointer leads into the table, which a config update clears, so callers must not keep it.
    return _productsByTag.Find(tag);
}

void MonetizrManager::InitMonetizr() {
    // Player id and token are set only on creation: tokens changed by a later config update wait
    // for the client made after a release.
    if (!_client) {
        _client = MonetizrClient::InitializeMonetizr(_channel.Get());
        MonetizrClient& client = *_client;
        client.SetPlayerId(MultiDevice::GetUserId());
        const std::string prod(_meta.ProdAppToken), dev(_meta.DevAppToken);
        const FBConfig::VIPProductsMetaConfgT fallback = FallbackMeta();
        // A config record without tokens takes the settings'.
        client.SetAccessToken(AppDefinesConverter::Prod() ? (prod.empty() ? std::string(fallback.ProdAppToken) : prod)
                                                          : (dev.empty() ? std::string(fallback.DevAppToken) : dev));
    }
    MonetizrClient& client = *_client;
    // This part runs for each offer. Without the removal, a second offer would subscribe again and
    // one order would be charged twice.
    client.OrderConfirmed.RemoveAll(this);
    client.ErrorOccurred.RemoveAll(this);
    client.OrderConfirmed.Add(this, &MonetizrManager::OnOrderConfirmed);
    client.ErrorOccurred.Add(this, &MonetizrManager::OnError);
}

void MonetizrManager::ShowOffer(const std::string& tag, bool locked, const std::string& modalTag) {
    InitMonetizr();
    // Cleared before the lookup, so an unknown tag leaves no current product rather than that of
    // the previous offer.
    _currentProduct.reset();
    const PBConfig::VIPProductsConfg* product = FindByTag(tag);
    if (!product) return BDebug::LogError(LogCat::Iap, "Couldn't find product of " + tag);
    // A copy, so the offer on show keeps its product when a config update rebuilds the table.
    _currentProduct = *product;
    if (_modalsBuilder)
        if (const auto modal = _modalsBuilder->CreateModalView<MonetizrController>(ModalsType::MonetizrModal))
            modal->ShowModal(ShowMode::Delayed, modalTag);
    _client->ShowProductForTag(tag, locked);
}

void MonetizrManager::OnOrderConfirmed(const MonetizrProduct& ordered) {
    // The order's own tag picks the product, and the price is the one the config holds now: if it
    // went from 50 to 60 while the page was open, 60 is spent.
    const PBConfig::VIPProductsConfg* product = FindByTag(ordered.Tag);
    if (!product) return BDebug::LogError(LogCat::Iap, "Couldn't find product of " + ordered.Tag);
    if (_walletManager)
        _walletManager->TransactionController().MakeTransaction(
            Transaction()
                .Spend(WalletCurrencies::VIP_CURRENCY, product->Price)
                .SetAnalyticsData("in_game_purchase", "vip_shop", std::string(product->Uid))
                .AddTag(TransactionTag::VIP));
    if (_playerManager) {
        std::optional<PBGame::PBLedger>& ledger = _playerManager->Player().PlayerDO().Ledger;
        LedgerMark::TakeVIP(ledger, std::array{ordered.Entry});
        // The record is optional. One that cannot be decoded is only logged; the spending and the
        // ledger mark above stand.
        if (!ordered.Record.empty()) try {
                LedgerMark::KeepRecord(*ledger, Codec::Decode<PBGame::PBGrant>(ordered.Record));
            } catch (const Codec::CodecError& error) {
                BDebug::LogError(LogCat::Iap, "The order's record cannot be read: {}", error.what());
            }
    }
    // Comes after the transaction, whose tag it looks for.
    if (_walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(TransactionTag::VIP);
}

void MonetizrManager::OnError(const std::string& message) { BDebug::LogError(LogCat::General, message); }

int MonetizrManager::GetVipPrice(const std::string& inventoryItem) const {
    if (const int* price = _pricesByItem.Find(inventoryItem)) return *price;
    BDebug::LogError(LogCat::Iap, "Couldn't find price of " + inventoryItem);
    return 0;
}

}  // namespace QFN
