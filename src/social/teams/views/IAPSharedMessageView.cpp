#include "social/teams/views/IAPSharedMessageView.h"

#include "config/IConfig.h"
#include "config_tables/StoreTables.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/StreamProperties.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"

namespace QFN {

void IAPSharedMessageView::Describe(TypeBuilder<IAPSharedMessageView>& type) {
    type.Extends<HidingMessageView>();
    QFN_MEMBERS(_buyerName, _packDescriptionText, _rewardComponent, _claimButton);
}

void IAPSharedMessageView::InitWithContextInternal(IContext& context) {
    context.Inject(_walletManager, _uiWalletManager, _localizationManager, _socialManager);
    _config = context.Link<IConfig>();
}

void IAPSharedMessageView::OnStart() { ReplaceOnClick(_claimButton.Get(), this, &IAPSharedMessageView::ClaimClicked); }

void IAPSharedMessageView::Setup(const Chat::Message& message) {
    LazyInit();
    _message = message;
    _claimed = false;
    _buyerName->SetText(message.Text);
    _productUid = StreamChatClientManager::GetStringProperty(message.CustomData, StreamProperties::ProductID);
    _reward = RewardsUtility::RewardStringToDict("regular=25").value_or(RewardMap{});
    const auto product = _config ? _config->GetFromDictionary<FBConfig::IAPStoreMarketItemConfig>(_productUid)
                                 : FBConfig::IAPStoreMarketItemConfig();
    if (product) {
        _packDescriptionText->FormatSetArgs({_localizationManager->getLocalizedText(product.Name())});
        if (const std::string shared = product.SocialSharedReward(); !shared.empty())
            _reward = RewardsUtility::RewardStringToDict(shared).value_or(_reward);
    } else {
        _packDescriptionText->FormatSetArgs({_localizationManager->getLocalizedText(_productUid)});
        BDebug::LogWarning(LogCat::Social, "Couldn't find iap product with uid: {}", _productUid);
    }
    _rewardComponent->SetupReward(CurrencyDictionary(_reward));
}

void IAPSharedMessageView::ClaimClicked() {
    if (_claimed) return;
    _walletManager->TransactionController().MakeTransaction(Transaction()
                                                                .Earn(_reward)
                                                                .SetAnalyticsData("social", "shared_iap", _productUid)
                                                                .AddTag(TransactionTag::Teams));
    _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Teams);
    _socialManager->StreamChatClientManager().SendReaction(_message, StreamProperties::ClaimSharedReaction);
    _claimed = true;
}

}  // namespace QFN
