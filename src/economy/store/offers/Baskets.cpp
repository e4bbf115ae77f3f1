/*
 * Works out from two saved times whether a basket is for sale, ready to claim or already claimed,
 * and runs its purchase and its daily claim. The state itself isn't saved: RefreshState compares
 * the day numbers of the purchase, the last claim and now, so it has to run before State is read.
 * The manager builds a basket for each config record and keeps them sorted for the shop. Buying
 * and claiming both refresh the state, open a pop-up and do their work in its callbacks, and
 * writing a new purchase or claim time is what moves a basket on.
 */
#include "economy/store/offers/Baskets.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/StoreProduct.h"
#include "economy/store/offers/BasketViews.h"
#include "economy/store/offers/IStoreBadges.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "util/SystemRandom.h"

namespace QFN {
namespace {

constexpr double Day = 86400;

double DayLength() { return IAPBasket::Debug ? IAPBasket::MinutesInDebugDay * 60.0 : Day; }

/// The start of the span that follows the one holding `seconds`.
double NextDayStart(double seconds) {
    // Day starts are multiples of 86400: 100000 lies in day 1, so the next one starts at 172800.
    if (!IAPBasket::Debug) return std::floor(seconds / Day) * Day + Day;
    return std::floor((seconds + IAPBasket::MinutesInDebugDay * 60.0) / 60) * 60;
}

}  // namespace

IAPBasket::IAPBasket(IConfig& config, std::string uid, IPlayerManager& playerManager, TimeManager& timeManager)
    : _uid(std::move(uid)), _playerManager(&playerManager), _timeManager(&timeManager) {
    // RefreshState needs the run's length from _record, which only Init sets, so following the
    // config comes first.
    FollowConfig(config, this, &IAPBasket::Init);
    RefreshState();
}

IAPBasket::~IAPBasket() { Release(); }

void IAPBasket::Release() { IConfig::OnConfigUpdated.Remove(this, &IAPBasket::Init); }

// Skips updates that don't touch basket records. If the record is missing, the previous one and
// its rewards stay in use. The state isn't worked out again here, so a changed length counts from
// the next RefreshState.
void IAPBasket::Init(IConfig& config, const UpdatedConfigs& updated) {
    if (!updated.Overlaps<PBConfig::IAPBasketConfig>()) return;
    const auto record = config.GetFromDictionary<PBConfig::IAPBasketConfig>(_uid);
    if (!record) {
        BDebug::LogError(LogCat::Iap, "IAPBasket config could not be initialized for {}. IAPBasketConfig is null? {}",
                         _uid, config.HasConfig(ConfigUtils::GetKey<PBConfig::IAPBasketConfig>()) ? "False" : "True");
        return;
    }
    _record = record;
    _reward = RewardsUtility::RewardStringToDict(record->Reward).value_or(RewardMap());
    // No value means the record has no pool. A pool string that can't be parsed gives an empty map
    // instead, which is why ClaimBasket checks for both.
    _randomizedReward.reset();
    if (!record->RandomizedReward.empty())
        _randomizedReward = RewardsUtility::RewardStringToDict(record->RandomizedReward).value_or(RewardMap());
}

double IAPBasket::Now() const { return _timeManager->CurrentTimeStamp(); }

// Times compare by day number, not by elapsed hours: 172799 is day 1 and 172800 is day 2. In
// debug, 660 seconds are 11 minutes, which is span 2.
int64_t IAPBasket::TotalDays(double unixSeconds) {
    if (Debug) return static_cast<int64_t>(unixSeconds / 60) / MinutesInDebugDay;
    return static_cast<int64_t>(unixSeconds / Day);
}

// Looks in the purchase or the claim times of the player's saved data; no value means it never
// happened for this basket.
std::optional<double> IAPBasket::Stamp(bool purchase) const {
    auto& data = _playerManager->Player().BasketData();
    const double* found = (purchase ? data.LastPurchaseTimestamp : data.LastClaimTimestamp).Find(_uid);
    return found ? std::optional(*found) : std::nullopt;
}

// P, N and D are the purchase's day number, today's and the length of the run. With D = 30 and P =
// 100, the basket is for sale again on day 131 even if days went unclaimed. Within the run it is
// ready unless a claim was already made today.
void IAPBasket::RefreshState() {
    const auto purchase = Stamp(true);
    if (!purchase) {
        _state = BasketState::NotPurchased;
        return;
    }
    const int64_t P = TotalDays(*purchase), N = TotalDays(Now()), D = DurationInDays();
    if (N - P > D) {
        _state = BasketState::NotPurchased;
        return;
    }
    const auto claim = Stamp(false);
    // A claim older than the purchase belongs to an earlier run. Without that test, a basket
    // bought again on the day of its last claim would lose its first reward.
    if (claim && *purchase <= *claim && TotalDays(*claim) == N) {
        // Once N - P has reached D, today's claim ends the run, so the basket goes straight back
        // on sale instead of waiting as claimed.
        _state = N - P >= D ? BasketState::NotPurchased : BasketState::Claimed;
        return;
    }
    _state = BasketState::ReadyToClaim;
}

int IAPBasket::GetNumberOfPassedDays() const {
    const auto purchase = Stamp(true);
    // The day of purchase counts as 1: bought on day 100, day 102 is the third.
    const int64_t passed = purchase ? TotalDays(Now()) - TotalDays(*purchase) + 1 : 1;
    // Without a record the length is 0, and std::clamp needs an upper bound that isn't below the
    // lower one, hence the max.
    return static_cast<int>(std::clamp<int64_t>(passed, 1, std::max(1, DurationInDays())));
}

// Refreshes the state itself, so callers may read State right after it. Claimed at 100000 with the
// clock at 150000, it returns 172800 - 150000 = 22800. In any state but Claimed it is 0.
double IAPBasket::GetRemainingTime() {
    RefreshState();
    if (_state != BasketState::Claimed) return 0;
    const auto claim = Stamp(false);
    return claim ? NextDayStart(*claim) - Now() : 0;
}

// Uses the state from the last RefreshState, since a const method can't refresh it.
double IAPBasket::GetRemainingTimeToDayRefresh() const {
    return _state == BasketState::NotPurchased ? 0 : NextDayStart(Now()) - Now();
}

int IAPBasket::GetRemainingNumberOfDays() const {
    const auto purchase = Stamp(true);
    if (!purchase) return 0;
    // Bought on day 100 for 30 days, day 102 gives 130 - 102 = 28. It isn't clamped, so after the
    // run it goes below zero.
    return static_cast<int>(TotalDays(*purchase + DurationInDays() * DayLength()) - TotalDays(Now()));
}

void IAPBasketManager::InitializeByContext(IContext& context) {
    _playerManager = context.Link<IPlayerManager>();
    _timeManager = context.Link<TimeManager>();
    _iapManager = context.Link<IapManager>();
    _walletManager = context.Link<WalletManager>();
    _walletDisplay = context.TryResolve<IUIWalletManager>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _purchaseProcessor = context.Link<IapPurchaseProcessor>();
    _notifiers = context.Link<IStoreBadges>();
    auto& config = context.Resolve<IConfig>();
    // Returning here leaves the basket list empty, which makes the shop's holder hide itself. It
    // also means that no basket exists without a player and a time manager.
    if (!config.HasConfig(ConfigUtils::GetKey<PBConfig::IAPBasketConfig>()) || !_playerManager || !_timeManager)
        return BDebug::LogError(LogCat::Iap, "IAPBasketConfig  is null, baskets will not be available");
    for (const auto& [uid, record] : config.Get<PBConfig::IAPBasketConfig>()) {
        auto basket = std::make_shared<IAPBasket>(config, uid, *_playerManager, *_timeManager);
        // The map serves lookup by uid and the vector the display order; both share the same
        // baskets.
        _baskets.insert_or_assign(uid, basket);
        _orderedBaskets.push_back(basket);
    }
    // Sorted once, at start. Baskets with equal Order keep the order of the config.
    std::ranges::stable_sort(_orderedBaskets, {}, [](const auto& basket) { return basket->Order(); });
    _basketPurchaseSuccessPrefab = Asset<Template>(SuccessBasket);
}

void IAPBasketManager::ReleaseByContext(IContext&) {
    // Views and callbacks may still hold a basket after the manager lets go, so each is taken off
    // the config updates here and not only in its destructor.
    for (const auto& basket : _orderedBaskets) basket->Release();
}

std::shared_ptr<IAPBasket> IAPBasketManager::Find(std::string_view uid) const {
    const auto* found = _baskets.Find(uid);
    return found ? *found : nullptr;
}

bool IAPBasketManager::IsStoreReady() const { return _iapManager && _iapManager->Ready(); }

void IAPBasketManager::RefreshAll() {
    for (const auto& basket : _orderedBaskets) basket->RefreshState();
    UpdateNotifier();
}

// Counts the states as they were last worked out and doesn't refresh them; RefreshAll does that
// before calling it.
void IAPBasketManager::UpdateNotifier() {
    if (!_notifiers) return;
    const auto ready = std::ranges::count_if(
        _orderedBaskets, [](const auto& basket) { return basket->State() == BasketState::ReadyToClaim; });
    _notifiers->SetBasketBadge(static_cast<int>(ready));
}

// Overwrites the time of an earlier purchase, which starts a new run and makes any older claim
// irrelevant.
void IAPBasketManager::RegisterAsPurchased(const std::string& basketUid) {
    _playerManager->Player().BasketData().LastPurchaseTimestamp.insert_or_assign(basketUid,
                                                                                 _timeManager->CurrentTimeStamp());
}

void IAPBasketManager::RegisterAsClaimed(const std::string& basketUid) {
    _playerManager->Player().BasketData().LastClaimTimestamp.insert_or_assign(basketUid,
                                                                              _timeManager->CurrentTimeStamp());
}

// Where the basket flows end: after a purchase, a failure, a pop-up closed without buying, or a
// claim that came without its own onClose.
void IAPBasketManager::OpenStoreModal() {
    PurchasePath::Append("basket");
    if (!_modalsBuilder) return;
    if (const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
        store->Show(StoreCategory::Featured, false, ShowMode::Delayed, ModalsTags::Iap);
}

void IAPBasketManager::BuyBasket(const std::shared_ptr<IAPBasket>& basket, std::string tag, ShowMode showMode) {
    if (!IsStoreReady() || !basket || !_modalsBuilder) return;
    basket->RefreshState();
    // Buying during a run would restart it and lose its remaining days, so only a basket for sale
    // gets through.
    if (basket->State() != BasketState::NotPurchased)
        return BDebug::LogError(LogCat::Iap, "Expected NotPurchased state of {}", basket->Uid());
    const auto popup = _modalsBuilder->CreateModalView<BasketController>(ModalsType::Basket);
    const auto product = _iapManager->GetPurchasableItemByConfigId(basket->MarketItemUid());
    if (!product)
        return BDebug::LogError(LogCat::Iap, "Couldn't find product {} for basket {}", basket->MarketItemUid(),
                                basket->Uid());
    if (!popup) return;
    // Shared by the buy and close callbacks. Buying hides the pop-up, which runs the close
    // callback too, and without the flag the store would open over the purchase that has just
    // begun.
    auto bought = std::make_shared<bool>(false);
    popup->SetupInfo(
        basket, product->LocalizedPriceString,
        Bind(this,
             [this, basket, tag, bought, popup = Ref(popup.Get()), storeId = product->StoreId] {
                 *bought = true;
                 if (_purchaseProcessor) {
                     const std::string uid = basket->Uid(), product = basket->MarketItemUid();
                     // Only the completed callback saves the purchase time, which makes the basket
                     // claimable. The flow callbacks just bring the store back.
                     _purchaseProcessor->Purchase(
                         product, {.PurchaseSource = "basket",
                                   .PurchaseCompletedCallback = Bind(this, [this, uid] { RegisterAsPurchased(uid); }),
                                   .FlowCompletedCallback = Bind(this, [this] { OpenStoreModal(); }),
                                   .FlowFailedCallback = Bind(this,
                                                              [this, uid, storeId] {
                                                                  // Cancelling is the player's choice and no error, so
                                                                  // it isn't logged; the store opens again either way.
                                                                  if (!_purchaseProcessor->LastPurchaseCancelled())
                                                                      BDebug::LogError(
                                                                          LogCat::Iap,
                                                                          "Couldn't purchase product {} for basket {}",
                                                                          storeId, uid);
                                                                  OpenStoreModal();
                                                              }),
                                   .ShowGenericRewardScreen = false,
                                   .Tag = tag,
                                   .PurchaseSuccessViewPrefab = _basketPurchaseSuccessPrefab.Get()});
                 }
                 if (popup) popup->Hide();
             }),
        Bind(this, [this, bought] {
            if (!*bought) OpenStoreModal();
        }));
    popup->ShowModal(showMode, std::move(tag));
}

// Opens the reward pop-up; the payout and the saved claim time wait for its close callback. A
// given onClose replaces the return to the store.
void IAPBasketManager::ClaimBasket(const std::shared_ptr<IAPBasket>& basket, std::function<void()> onClose) {
    if (!basket || !_modalsBuilder) return;
    basket->RefreshState();
    if (basket->State() != BasketState::ReadyToClaim) {
        BDebug::LogError(LogCat::Iap, "Expected ReadyToClaim state of {}", basket->Uid());
        return UpdateNotifier();
    }
    RewardMap reward = basket->Reward();
    std::optional<std::pair<std::string, int>> special;
    // The pool must also have entries, since stepping into an empty one would read past its end.
    if (const auto& pool = basket->RandomizedReward(); pool && !pool->empty()) {
        const int index = SystemRandom().Next(0, static_cast<int>(pool->size()));
        const auto& [uid, amount] = *std::next(pool->begin(), index);
        special.emplace(uid, amount);
        // Assigned, not added: if the day's reward already holds this uid, the special amount
        // replaces it, so 5 and a special 20 pay 20.
        reward[uid] = amount;
    }
    // Built now and captured by value, so the drawn special and the day number can't change while
    // the pop-up is open.
    const Transaction transaction =
        Transaction()
            .Earn(reward)
            .AddTag(TransactionTag::Basket)
            .SetAnalyticsData("vip_basket", basket->Uid(), fmt::format("day_{}", basket->GetNumberOfPassedDays()));
    const auto popup = _modalsBuilder->CreateModalView<BasketController>(ModalsType::Basket);
    if (!popup) return;
    popup->SetupReward(basket, special, Bind(this, [this, basket, transaction, onClose] {
                           if (_walletManager) _walletManager->TransactionController().MakeTransaction(transaction);
                           if (_walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(TransactionTag::Basket);
                           AudioProxy::PlaySound("CollectReward");
                           // Saved before onClose or the store opens, so whatever they show
                           // already finds the basket claimed.
                           RegisterAsClaimed(basket->Uid());
                           onClose ? onClose() : OpenStoreModal();
                           // GetRemainingTime has to come first: it refreshes the state that State
                           // and the badge count below read. After the claim that ends a run it
                           // returns 0, and nothing is scheduled.
                           if (basket->GetRemainingTime() > 0 && basket->State() == BasketState::Claimed)
                               Rx::Invoke(this, static_cast<float>(basket->GetRemainingTime() + 1),
                                          &IAPBasketManager::UpdateNotifier);
                           UpdateNotifier();
                       }));
    popup->ShowModal(ShowMode::Delayed, ModalsTags::Iap);
    UpdateNotifier();
}

const Template* IAPBasketManager::BasketPurchaseSuccessPrefab() const { return _basketPurchaseSuccessPrefab.Get(); }

}  // namespace QFN
