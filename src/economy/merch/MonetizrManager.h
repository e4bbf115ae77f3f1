#pragma once

// VIP coins buy real merchandise: the store's VIP category lists the VIP products of the config, and a tap opens the
// product's page of the merchandise service, whose confirmed order spends the product's price in VIP coins.

#include <memory>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "config_records/StoreRecords.h"
#include "config_tables/StoreTables.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "platform/merch/MonetizrClient.h"

namespace QFN {

class IConfig;
class IModalsBuilder;
class IPlayerManager;
class IRPCService;
class IUIWalletManager;
class UpdatedConfigs;
class WalletManager;

/// An app-context service, made at login. Main thread only.
class MonetizrManager : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void SetupVIPProductsConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    /// Opens the merchandise pop-up with the service's page for the product of the tag.
    void ShowOffer(const std::string& tag, bool locked, const std::string& modalTag);
    /// 0, logged, for an item that no VIP product prices.
    [[nodiscard]] int GetVipPrice(const std::string& inventoryItem) const;

    [[nodiscard]] const std::optional<PBConfig::VIPProductsConfg>& CurrentProduct() const { return _currentProduct; }
    [[nodiscard]] const FBConfig::VIPProductsMetaConfgT& VIPProductsMetaConfg() const { return _meta; }
    [[nodiscard]] const PBConfig::VIPProductsConfg* FindByTag(const std::string& tag) const;
    /// The merchandise service, from the first offer shown until the release.
    [[nodiscard]] MonetizrClient* Client() const { return _client.get(); }

private:
    void InitMonetizr();
    void OnOrderConfirmed(const MonetizrProduct& product);
    void OnError(const std::string& message);

    OrderedMap<std::string, PBConfig::VIPProductsConfg> _productsByTag;
    OrderedMap<std::string, int> _pricesByItem;
    FBConfig::VIPProductsMetaConfgT _meta;
    std::optional<PBConfig::VIPProductsConfg> _currentProduct;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _walletDisplay;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IConfig> _config;
    Service<IRPCService> _channel;
    Service<IPlayerManager> _playerManager;
    std::unique_ptr<MonetizrClient> _client;
};

}  // namespace QFN
