#include "economy/store/offers/EndlessTreasure.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/log/BDebug.h"
#include "core/ui/UiExtensions.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/IapManager.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/StoreProduct.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"

namespace QFN {

void EndlessTreasureVisualPair::Describe(TypeBuilder<EndlessTreasureVisualPair>& type) {
    QFN_MEMBERS(VisualType, Sprite, ViewOverride);
}

void EndlessTreasureVisualConfig::Describe(TypeBuilder<EndlessTreasureVisualConfig>& type) {
    QFN_MEMBERS(_spriteByVisualTypeList);
}

const EndlessTreasureVisualPair* EndlessTreasureVisualConfig::Find(QFN::VisualType visualType,
                                                                   const char* missing) const {
    const auto of = [&](QFN::VisualType wanted) -> const EndlessTreasureVisualPair* {
        for (const auto& pair : _spriteByVisualTypeList)
            if (pair.VisualType == wanted) return &pair;
        return nullptr;
    };
    if (const auto* pair = of(visualType)) return pair;
    BDebug::LogError(LogCat::Iap, std::string(missing) + ToString(visualType));
    return of(QFN::VisualType::None);
}

std::shared_ptr<const Sprite> EndlessTreasureVisualConfig::GetSprite(QFN::VisualType visualType) const {
    const auto* pair = Find(visualType, "Missing sprite configuration for ");
    return pair ? pair->Sprite.Shared() : nullptr;
}

std::string EndlessTreasureVisualConfig::GetViewOverride(QFN::VisualType visualType) const {
    const auto* pair = Find(visualType, "Missing view override configuration for ");
    return pair ? pair->ViewOverride : std::string();
}
namespace {

const PBConfig::EndlessTreasureConfigItem& Fallback() {
    static const PBConfig::EndlessTreasureConfigItem fallback{
        .Uid = "fallback", .SortOrder = -1, .Reward = "regular=100"};
    return fallback;
}

EndlessTreasure MakeStep(PBConfig::EndlessTreasureConfigItem item, const std::string& chain, IapManager* store) {
    if (item.Reward.empty() && item.StoreItemUid.empty()) {
        BDebug::LogError(LogCat::General,
                         "Reward is missing for endless treasure item: {}, fallback reward will be used",
                         std::string(item.Uid));
        item.Reward = Fallback().Reward;
        item.StoreItemUid = Fallback().StoreItemUid;
    }
    EndlessTreasure step{.EndlessTreasureUid = chain,
                         .Uid = item.Uid,
                         .StoreItemUid = item.StoreItemUid,
                         .SortOrder = item.SortOrder,
                         .Discount = item.Discount};
    for (const VisualType value : EnumValues<VisualType>())
        if (std::ranges::equal(ToString(value), std::string_view(item.Visual),
                               [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            step.VisualType = value;
    if (!item.Reward.empty()) step.Reward = RewardsUtility::RewardStringToDict(item.Reward);
    if (store && !step.StoreItemUid.empty()) {
        step.StoreMarketItemConfig = store->GetIapConfig(step.StoreItemUid);
        step.Product = store->GetPurchasableItemByConfigId(step.StoreItemUid);
    }
    return step;
}

}  // namespace

bool EndlessTreasure::IsIapValid() const { return Product && Product->HasMetadata; }

void EndlessTreasureManager::Describe(TypeBuilder<EndlessTreasureManager>& type) {
    QFN_MEMBERS(CanBeShown, IsCompleted, GetLastClaimed);
}

void EndlessTreasureManager::InitializeByContext(IContext& context) {
    _iapManager = context.TryResolve<IapManager>();
    _modalsBuilder = context.TryResolve<IModalsBuilder>();
    _playerManager = context.TryResolve<IPlayerManager>();
    _isInitialized = false;
    FollowConfig(context.Resolve<IConfig>(), this, &EndlessTreasureManager::Init);
}

void EndlessTreasureManager::Init(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<PBConfig::EndlessTreasureConfig>()) return;
    if (!config.HasConfig(ConfigUtils::GetKey<PBConfig::EndlessTreasureConfig>()))
        return BDebug::LogError(LogCat::General, "Endless treasure config is missing");
    _endlessTreasures.clear();
    for (const auto& [uid, chain] : config.Get<PBConfig::EndlessTreasureConfig>()) {
        std::vector<EndlessTreasure> steps;
        for (const auto& item : chain->TreasuresList) steps.push_back(MakeStep(item, uid, _iapManager));
        std::ranges::stable_sort(steps, {}, &EndlessTreasure::SortOrder);
        _endlessTreasures.insert_or_assign(uid, std::move(steps));
    }
    _isInitialized = true;
}

const std::vector<EndlessTreasure>* EndlessTreasureManager::Chain(const std::string& uid) const {
    return _endlessTreasures.Find(uid);
}

std::string EndlessTreasureManager::GetLastClaimed(const std::string& uid) const {
    if (!_playerManager) return "";
    const std::string* last = _playerManager->Player().EndlessTreasureProgress().Find(uid);
    return last ? *last : "";
}

int EndlessTreasureManager::LastTakenIndex(const std::string& uid) const {
    const auto* chain = Chain(uid);
    const std::string last = GetLastClaimed(uid);
    if (!chain || last.empty()) return -1;
    const auto found = std::ranges::find(*chain, last, &EndlessTreasure::Uid);
    return found == chain->end() ? -1 : static_cast<int>(found - chain->begin());
}

bool EndlessTreasureManager::IsCompleted(const std::string& uid) const {
    const std::string last = GetLastClaimed(uid);
    if (last.empty()) return false;
    const auto* chain = Chain(uid);
    const int index = LastTakenIndex(uid);
    if (index < 0) {
        BDebug::LogError(LogCat::General, "Couldn't find {} in endless treasure list of {}, uids should not be removed",
                         last, uid);
        return false;
    }
    return index == static_cast<int>(chain->size()) - 1;
}

bool EndlessTreasureManager::CanBeShown(const std::string& uid) const {
    return _isInitialized && Chain(uid) && !IsCompleted(uid);
}

const EndlessTreasure* EndlessTreasureManager::GetCurrentEndlessTreasureItem(const std::string& uid) {
    const auto* chain = Chain(uid);
    if (!chain) {
        BDebug::LogError(LogCat::General, "Couldn't find endless treasure with uid{}", uid);
        return nullptr;
    }
    if (IsCompleted(uid) || chain->empty()) return nullptr;
    return &(*chain)[LastTakenIndex(uid) + 1];
}

void EndlessTreasureManager::RegisterAsPurchased(const EndlessTreasure& endlessTreasure) {
    if (_playerManager)
        _playerManager->Player().EndlessTreasureProgress().insert_or_assign(endlessTreasure.EndlessTreasureUid,
                                                                            endlessTreasure.Uid);
}

void EndlessTreasureManager::Reset(const std::string& uid) {
    if (_playerManager) _playerManager->Player().EndlessTreasureProgress().erase(uid);
}

void EndlessTreasureManager::ShowModal(const std::string& uid) {
    if (!_iapManager || !_iapManager->Ready()) return BDebug::LogError(LogCat::Iap, "_iapManager is not ready yet");
    if (!Chain(uid)) return BDebug::LogError(LogCat::General, "Couldn't find treasure id of {} in config", uid);
    if (!_modalsBuilder) return;
    const auto popup = _modalsBuilder->CreateModalView<EndlessTreasureController>(ModalsType::EndlessTreasure);
    if (!popup) return;
    popup->Setup(uid);
    popup->ShowModal(ShowMode::Delayed, ModalsTags::EndlessTreasure);
}

void EndlessTreasureItem::Describe(TypeBuilder<EndlessTreasureItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_buttonText, _reward, _lockHolder, _badge, _badgeText, _claimButton);
    type.NeedsSounds({"GenericButtonTap"});
}

void EndlessTreasureItem::Setup(const EndlessTreasure& endlessTreasure, bool locked, bool leaving,
                                std::function<void(const EndlessTreasure&)> claimCallback) {
    _step = endlessTreasure;
    _locked = locked;
    _leaving = leaving;
    RewardMap reward;
    if (_step.IsFree()) {
        _buttonText->SetTextId("ENDLESS_TREASURE_CLAIM");
        reward = *_step.Reward;
    } else if (_step.IsIapValid()) {
        _buttonText->SetRawText(_step.Product->LocalizedPriceString);
        reward = IapPurchaseProcessor::ConvertIapToRewardDictionary(_step.StoreMarketItemConfig);
    } else {
        BDebug::LogError(LogCat::Iap, "Invalid iap {}", _step.Uid);
    }
    _reward->SetupReward(CurrencyDictionary(reward));
    _lockHolder->SetActive(locked);
    _badge->SetActive(_step.Discount != 0);
    if (_step.Discount != 0) _badgeText->SetRawText(fmt::format("{:+}%", _step.Discount));
    ReplaceOnClick(_claimButton.Get(), this, [this, claimCallback] {
        if (_leaving || _locked || !claimCallback) return;
        claimCallback(_step);
    });
}

void EndlessTreasureViewPresenter::Describe(TypeBuilder<EndlessTreasureViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_root, _itemTemplate);
}

void EndlessTreasureViewPresenter::Setup(const std::vector<const EndlessTreasure*>& endlessTreasures, bool switching,
                                         std::function<void(const EndlessTreasure&)> claimCallback) {
    _root->DestroyChildren();
    for (size_t n = 0; n < endlessTreasures.size(); ++n) {
        auto& item = _itemTemplate->Instantiate<EndlessTreasureItem>(_root.Get());
        // Switching, the taken step leaves first and the next one unlocks.
        const bool leaving = switching && n == 0;
        const bool locked = switching ? n >= 2 : n > 0;
        item.Setup(*endlessTreasures[n], locked, leaving, claimCallback);
        if (leaving) item.GetNode().SetActive(false);
    }
}

void EndlessTreasureController::OnInitializeByContext(IContext& context) {
    _manager = context.TryResolve<EndlessTreasureManager>();
    _walletManager = context.TryResolve<WalletManager>();
    _walletDisplay = context.TryResolve<IUIWalletManager>();
    _purchaseProcessor = context.TryResolve<IapPurchaseProcessor>();
}

void EndlessTreasureController::OnShow() {
    if (!_manager || !_manager->CanBeShown(_endlessTreasureUid)) return Hide();
    const auto& chain = *_manager->Chain(_endlessTreasureUid);
    const std::string last = _manager->GetLastClaimed(_endlessTreasureUid);
    const auto taken = std::ranges::find(chain, last, &EndlessTreasure::Uid);
    const int i = last.empty() || taken == chain.end() ? -1 : static_cast<int>(taken - chain.begin());
    if (i >= static_cast<int>(chain.size()) - 1) return Hide();
    std::vector<const EndlessTreasure*> shown;
    if (_switching && i >= 0) shown.push_back(&chain[i]);
    const int end =
        std::min<int>(static_cast<int>(chain.size()), i + 1 + EndlessTreasureManager::NumberOfTreasuresAtATime);
    for (int k = i + 1; k < end; ++k) shown.push_back(&chain[k]);
    View->Setup(shown, _switching, Bind(this, [this](const EndlessTreasure& step) { ClaimHandler(step); }));
}

void EndlessTreasureController::ShowAgain(bool switching) {
    if (switching) SetupAsSwitching();
    ShowModal(ShowMode::Delayed, ModalsTags::EndlessTreasure);
}

void EndlessTreasureController::ClaimHandler(const EndlessTreasure& step) {
    const std::string chain = step.EndlessTreasureUid;
    if (!step.IsFree()) {
        if (!step.IsIapValid())
            return BDebug::LogError(LogCat::Iap, "Couldn't purchase product for endless treasure {}", step.Uid);
        if (_purchaseProcessor)
            _purchaseProcessor->Purchase(
                step.StoreItemUid,
                {.PurchaseSource = "endless_treasure",
                 .PurchaseCompletedCallback = Bind(this, [this, step] { _manager->RegisterAsPurchased(step); }),
                 .FlowCompletedCallback = Bind(this,
                                               [this, chain] {
                                                   if (_manager->CanBeShown(chain)) ShowAgain(true);
                                               }),
                 .FlowFailedCallback = Bind(this,
                                            [this, step] {
                                                BDebug::LogError(LogCat::Iap,
                                                                 "Couldn't purchase product {} for endless treasure {}",
                                                                 step.StoreItemUid, step.Uid);
                                                ShowAgain(false);
                                            }),
                 .ShowGacha = false,
                 .ShowGenericRewardScreen = step.VisualType != VisualType::None,
                 .Tag = ModalsTags::EndlessTreasure,
                 .TransactionTag = TransactionTag::EndlessTreasure});
        return Hide();
    }
    if (_walletManager)
        _walletManager->TransactionController().MakeTransaction(
            Transaction()
                .Earn(*step.Reward)
                .SetAnalyticsData("endless_treasure", chain, step.Uid)
                .AddTag(TransactionTag::EndlessTreasure));
    auto afterReward = Bind(this, [this, step, chain] {
        if (_walletDisplay) _walletDisplay->VisualizeAllTransactionsWithTag(TransactionTag::EndlessTreasure);
        _manager->RegisterAsPurchased(step);
        if (_manager->CanBeShown(chain)) ShowAgain(true);
    });
    if (step.VisualType == VisualType::None) {
        Hide();
        return afterReward();
    }
    const auto reward =
        ModalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    if (reward) {
        reward->SetupInitialParams({.RewardDict = *step.Reward,
                                    .HeaderTextLocKey = EndlessTreasureManager::RewardTitle,
                                    .TitleTextLocKey = EndlessTreasureManager::RewardSubtitle},
                                   afterReward);
        reward->ShowModal(ShowMode::Delayed, ModalsTags::EndlessTreasure);
    }
    Hide();
}

}  // namespace QFN
