/*
 * Shows a purchase shared by a team mate and lets the player claim its gift. Setup finds the
 * product by the id in the message and works out the reward to show; a click sends the claim as a
 * chat reaction and then asks the ledger to fetch. The row pays nothing by itself.
 */
#include "social/teams/views/IAPSharedMessageView.h"

#include "account/player/GrantsLedger.h"
#include "config/IConfig.h"
#include "config_tables/StoreTables.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "currency/Balance.h"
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
    context.Inject(_localizationManager, _socialManager);
    _config = context.Link<IConfig>();
    // The ledger may be absent: ClaimClicked then still sends the reaction but fetches nothing.
    _ledger = context.TryResolve<GrantsLedger>();
}

void IAPSharedMessageView::OnStart() { ReplaceOnClick(_claimButton.Get(), this, &IAPSharedMessageView::ClaimClicked); }

void IAPSharedMessageView::Setup(const Chat::Message& message) {
    LazyInit();
    _message = message;
    _claimed = false;
    _buyerName->SetText(message.Text);
    _productUid = StreamChatClientManager::GetStringProperty(message.CustomData, StreamProperties::ProductID);
    // This reward stands unless the product names one that can be parsed. Should even this string
    // fail to parse, the map is empty.
    _reward = RewardsUtility::RewardStringToDict("regular=25").value_or(RewardMap{});
    // Without a config the product is a default one that tests false, and so takes the same path
    // as an unknown id.
    const auto product = _config ? _config->GetFromDictionary<FBConfig::IAPStoreMarketItemConfig>(_productUid)
                                 : FBConfig::IAPStoreMarketItemConfig();
    if (product) {
        _packDescriptionText->FormatSetArgs({_localizationManager->getLocalizedText(product.Name())});
        if (const std::string shared = product.SocialSharedReward(); !shared.empty())
            _reward = RewardsUtility::RewardStringToDict(shared).value_or(_reward);
    } else {
        // The raw id serves as the localization key here, so the row still has a description to
        // show.
        _packDescriptionText->FormatSetArgs({_localizationManager->getLocalizedText(_productUid)});
        BDebug::LogWarning(LogCat::Social, "Couldn't find iap product with uid: {}", _productUid);
    }
    _rewardComponent->SetupReward(CurrencyDictionary(_reward));
}

void IAPSharedMessageView::ClaimClicked() {
    if (_claimed) return;
    // The server pays the claim on its ledger, once, and the ledger's fetch brings it: a claim whose answer is lost,
    // or that is sent again, pays no more.
    _socialManager->StreamChatClientManager().SendReaction(_message, StreamProperties::ClaimSharedReaction,
                                                           Bind(this, [this] {
                                                               if (_ledger) _ledger->Fetch();
                                                           }));
    // Set as soon as the reaction is handed over, without waiting for its answer, so a second
    // click sends nothing until Setup clears the flag.
    _claimed = true;
}

}  // namespace QFN
