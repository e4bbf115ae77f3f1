/*
 * Runs the named actions that pay out a message's reward or lead to outside pages and the Facebook
 * sign-in. The reward actions share `Credit`, which books the amounts in the wallet first; the
 * flight of the rewards on screen comes after and finds them by the transaction's `IAM` tag. The
 * link actions open their target and then note the visit in the player's data.
 */
#include "actions/ExternalActions.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/context/AppInterfaces.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/WalletTransactionController.h"
#include "net/NetworkStatusManager.h"
#include "platform/links/IExternalLinksOpener.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {
namespace {

// Only these uids can be credited. A parameter under any other key, such as "loc", is passed over
// without an error.
constexpr std::string_view RewardKeys[] = {
    "life",   "regular", "premium",   "art",  "adventure",       "culture",  "green",   "travel",
    "worker", "shovel",  "linecrush", "bomb", "lightningstrike", "life_inf", "plusone", "extra_moves_5"};

// Collects all amounts before the one transaction, so a bad amount leaves the wallet untouched.
// With "life=2" and "bomb=1" it earns both at once and returns {life: 2, bomb: 1}.
template <class Amount>
CurrencyDictionary Credit(IContext& context, const ActionParams& params) {
    CurrencyDictionary earned;
    for (const std::string_view key : RewardKeys) {
        if (!params.contains(key)) continue;
        const auto amount = ParseNumber<Amount>(params.at(key));
        if (!amount) throw std::invalid_argument(fmt::format("'{}' is no amount of {}", params.at(key), key));
        earned[std::string(key)] = *amount;
    }
    context.Resolve<IWalletManager>().TransactionController().MakeTransaction(
        Transaction().Earn(earned).SetAnalyticsData("IAM", "", "").AddTag(TransactionTag::IAM));
    return earned;
}

void FlyRewards(IContext& context) {
    // Without a UI wallet the credit still stands; it just isn't shown.
    if (const auto wallet = context.TryResolve<IUIWalletManager>())
        wallet->VisualizeAllTransactionsWithTag(TransactionTag::IAM);
}

void MarkAsVisited(IContext& context, std::string_view marker) {
    if (!marker.empty()) context.Resolve<IPlayerManager>().Player().MarkAsVisited(marker);
}

}  // namespace

void IAMReward::Run(IContext& context, const ActionParams& params) {
    Credit<int64_t>(context, params);
    FlyRewards(context);
}

Promise<> IAMRewardViaPopup::Execute(IContext& context, const ActionParams& params) {
    // Parsed as 32-bit numbers because the pop-up takes `int`, so the cast below loses nothing.
    const CurrencyDictionary earned = Credit<int32_t>(context, params);
    const auto reward = context.Resolve<IModalsBuilder>().CreateModalView<CurrenciesRewardModalController>(
        ModalsType::CurrenciesRewardModal);
    // The reward is already credited here, so without a pop-up it flies at once and the action
    // ends.
    if (!reward) {
        FlyRewards(context);
        return Promise<>::Resolved();
    }
    const std::string loc = ToUpper(params.GetOr("loc"));
    RewardMap shown;
    for (const auto& [uid, amount] : earned) shown[uid] = static_cast<int>(amount);
    Promise<> closed;
    // A "loc" of "spring" gives "SPRING_REWARD_HEADER_TEXT" and "SPRING_REWARD_TITLE_TEXT";
    // without one both texts stay empty.
    reward->SetupInitialParams(shown, loc.empty() ? "" : fmt::format("{}_REWARD_HEADER_TEXT", loc),
                               loc.empty() ? "" : fmt::format("{}_REWARD_TITLE_TEXT", loc), !loc.empty(),
                               [context = Ref(&context), closed] {
                                   // The context may be gone when the pop-up closes. The promise
                                   // resolves regardless, or whoever waits for the action would
                                   // hang.
                                   if (context) FlyRewards(*context);
                                   closed.Resolve();
                               });
    reward->ShowModal(ShowMode::Immediate);
    return closed;
}

void OpenExternal::Run(IContext& context, const ActionParams& params) {
    context.Resolve<IUrlOpener>().OpenUrl(params.GetOr("url"));
    // Without a "visiting_marker" the empty text makes this do nothing.
    MarkAsVisited(context, params.GetOr("visiting_marker"));
}

void OpenFacebook::Run(IContext& context, const ActionParams& params) {
    context.Resolve<IExternalLinksOpener>().OpenFacebook();
    MarkAsVisited(context, "Facebook");
}

void OpenFacebookGroup::Run(IContext& context, const ActionParams& params) {
    context.Resolve<IExternalLinksOpener>().OpenFacebookGroup();
    MarkAsVisited(context, "FacebookGroup");
}

void OpenInstagram::Run(IContext& context, const ActionParams& params) {
    context.Resolve<IExternalLinksOpener>().OpenInstagram();
    MarkAsVisited(context, "Instagram");
}

void OpenFacebookLogin::Run(IContext& context, const ActionParams& params) {
    if (context.Resolve<INetworkStatusObserver>().IsNetworkReachable()) {
        context.Resolve<IAccountManager>().LoginPlatformAndRestart(AccountType::Facebook);
    } else {
        context.Resolve<GenericModalFactory>().ShowNoConnectionModal();
    }
    // Noted offline too, when only the no-connection pop-up was shown.
    MarkAsVisited(context, "LoginFacebook");
}

}  // namespace QFN
