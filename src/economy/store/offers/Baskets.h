#pragma once

// The daily baskets: bought once, each pays a reward on every UTC day of its run, with one special reward drawn from
// its pool.

#include "base/Enum.h"
#include "config_records/StoreRecords.h"
#include "core/context/IContext.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/ModalsType.h"
#include "util/RewardsUtility.h"

namespace QFN {

class IConfig;
class IModalsBuilder;
class IPlayerManager;
class IUIWalletManager;
class IapManager;
class IapPurchaseProcessor;
class IStoreBadges;
class Template;
class TimeManager;
class UpdatedConfigs;
class WalletManager;

QFN_ENUM(BasketState, int, NotPurchased, ReadyToClaim, Claimed);

/// One basket, its record and its state, which it derives from the saved purchase and claim times and the clock.
class IAPBasket : public Object {
public:
    /// While on, a day lasts five minutes; for the debug screen.
    static inline bool Debug = false;
    static constexpr int MinutesInDebugDay = 5;

    IAPBasket(IConfig& config, std::string uid, IPlayerManager& playerManager, TimeManager& timeManager);
    ~IAPBasket() override;

    void RefreshState();
    [[nodiscard]] BasketState State() const { return _state; }
    /// Which day of the run it is, from 1 to its length.
    [[nodiscard]] int GetNumberOfPassedDays() const;
    /// Seconds until the next claim, while claimed today.
    [[nodiscard]] double GetRemainingTime();
    [[nodiscard]] double GetRemainingTimeToDayRefresh() const;
    [[nodiscard]] int GetRemainingNumberOfDays() const;
    void Release();
    /// Whole days since 1970 in UTC, or five-minute spans while Debug is on.
    [[nodiscard]] static int64_t TotalDays(double unixSeconds);

    [[nodiscard]] const std::string& Uid() const { return _uid; }
    [[nodiscard]] int Order() const { return _record ? _record->Order : 0; }
    [[nodiscard]] int DurationInDays() const { return _record ? _record->DaysDuration : 0; }
    [[nodiscard]] std::string MarketItemUid() const { return _record ? std::string(_record->MarketItemUid) : ""; }
    [[nodiscard]] std::string Thumbnail() const { return _record ? std::string(_record->Thumbnail) : ""; }
    [[nodiscard]] std::string TitleLocId() const { return _record ? std::string(_record->Title) : ""; }
    [[nodiscard]] std::string Subtitle() const { return _record ? std::string(_record->Subtitle) : ""; }
    [[nodiscard]] const RewardMap& Reward() const { return _reward; }
    [[nodiscard]] const std::optional<RewardMap>& RandomizedReward() const { return _randomizedReward; }
    [[nodiscard]] bool HasSpecialReward() const { return _randomizedReward.has_value(); }

private:
    void Init(IConfig& config, const UpdatedConfigs& updated);
    [[nodiscard]] double Now() const;
    [[nodiscard]] std::optional<double> Stamp(bool purchase) const;

    std::string _uid;
    IPlayerManager* _playerManager;
    TimeManager* _timeManager;
    std::shared_ptr<const PBConfig::IAPBasketConfig> _record;
    RewardMap _reward;
    std::optional<RewardMap> _randomizedReward;
    BasketState _state = BasketState::NotPurchased;
};

/// The baskets of the config, their purchase and their daily claims. An app-context service.
class IAPBasketManager : public ContextService {
public:
    static constexpr auto SuccessBasket = "SuccessBasket";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    [[nodiscard]] const std::vector<std::shared_ptr<IAPBasket>>& GetBaskets() const { return _orderedBaskets; }
    [[nodiscard]] std::shared_ptr<IAPBasket> Find(std::string_view uid) const;
    void RefreshAll();
    void UpdateNotifier();
    void BuyBasket(const std::shared_ptr<IAPBasket>& basket, std::string tag, ShowMode showMode);
    void ClaimBasket(const std::shared_ptr<IAPBasket>& basket, std::function<void()> onClose);
    void RegisterAsPurchased(const std::string& basketUid);
    void RegisterAsClaimed(const std::string& basketUid);
    void OpenStoreModal();
    [[nodiscard]] bool IsStoreReady() const;
    /// The success view of a basket's purchase.
    [[nodiscard]] const Template* BasketPurchaseSuccessPrefab() const;

private:
    IPlayerManager* _playerManager = nullptr;
    TimeManager* _timeManager = nullptr;
    IapManager* _iapManager = nullptr;
    WalletManager* _walletManager = nullptr;
    IUIWalletManager* _walletDisplay = nullptr;
    IModalsBuilder* _modalsBuilder = nullptr;
    IapPurchaseProcessor* _purchaseProcessor = nullptr;
    IStoreBadges* _notifiers = nullptr;
    OrderedMap<std::string, std::shared_ptr<IAPBasket>> _baskets;
    std::vector<std::shared_ptr<IAPBasket>> _orderedBaskets;
    Asset<Template> _basketPurchaseSuccessPrefab;
};

}  // namespace QFN
