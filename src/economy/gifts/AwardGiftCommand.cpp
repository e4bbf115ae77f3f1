#include "economy/gifts/AwardGiftCommand.h"

#include "account/player/GrantsLedger.h"
#include "account/player/IPlayerManager.h"
#include "account/player/OwedGifts.h"
#include "account/player/Player.h"
#include "core/analytics/CurrencyFlow.h"
#include "core/context/IContext.h"
#include "core/device/MultiDevice.h"
#include "currency/Currencies.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/IEventScores.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "log/BDebug.h"
#include "net/RpcCommands.h"
#include "net/commands/SocialCommands.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {
namespace {

/// The event scores that a gift may carry, with the kind of event that takes each; any kind for the first.
std::vector<std::pair<std::string, std::optional<GameEventGameplayType>>> ScoreKinds() {
    using namespace InventoryItems;
    return {{GAME_EVENT_SCORE, std::nullopt},
            {SIDE_MAP_EVENT_SCORE, GameEventGameplayType::SideMap},
            {MAYOR_EVENT_SCORE, GameEventGameplayType::Mayor}};
}

}  // namespace

void AwardGiftCommand::Deserialize(const Data::Map& parameters) {
    const auto text = [&](std::string_view key) { return parameters.GetOr(key).ToText(); };
    _rawReward = text("reward");
    _explicitUid = text("uid");
    _gift.title = UnescapeURL(text("title"));
    _gift.subtitle = UnescapeURL(text("subtitle"));
    _gift.message = UnescapeURL(text("message"));
    _gift.showMode = text("immediate") == "true" ? ShowMode::Immediate
                                                 : ParseEnum<ShowMode>(text("immediate")).value_or(ShowMode::Delayed);
    CommandBase::Deserialize(parameters);
}

void AwardGiftCommand::CommandExecutionStart(IContext& context) {
    Succeed();
    if (_rawReward.empty() && _explicitUid.empty()) return;
    // A link pays only a gift that the server issued, and what the server holds for it: one that names none pays
    // nothing, whatever reward it writes of its own.
    if (_explicitUid.empty()) return ReportUnissued(_rawReward);
    const std::string link = fmt::format("{}_{}", _explicitUid, MultiDevice::GetUserId());
    RpcCommands::Send<SocialUseLinkCommand>(link).Then(context, [context = Ref(&context), gift = _gift,
                                                                 uid = _explicitUid](const auto& command) mutable {
        if (command->IsFailure()) return ReportUnissued(uid);
        if (!command->IsFirstUse()) return;
        // A friend's gift link claims a key of its own, which pays nothing here.
        if (!command->Dto.Grant || command->Dto.Grant->Kind != "link" || command->Dto.Grant->Reward.empty())
            return ReportUnissued(uid);
        const PBGame::PBGrant& grant = *command->Dto.Grant;
        // The ledger holds the grant from now on, and a fetch that brought it before paid it on the map.
        if (const auto ledger = context->TryResolve<GrantsLedger>()) ledger->Receive(std::span(&grant, 1));
        if (!OwedGifts::Settle(context->Resolve<IPlayerManager>().Player().PlayerDO(), OwedGifts::Giver::Server,
                               OwedGifts::GrantGiftId(OwedGifts::Giver::Server, grant.Kind, grant.Id), grant.Reward))
            return;
        gift.reward = grant.Reward;
        FilterRewards(*context, gift.reward);
        if (gift.reward.empty()) return BDebug::LogError(LogCat::General, "Gift reward failed to deserialize: {}", uid);
        if (!RewardsUtility::IsRewardValid(gift.reward))
            return BDebug::LogError(LogCat::General, "Gift reward has no valid amount: {}", uid);
        ExecuteAward(*context, gift);
    });
}

void AwardGiftCommand::ReportUnissued(std::string_view link) {
    BDebug::LogError(LogCat::General, "Gift link names no gift that was issued: {}", link);
}

void AwardGiftCommand::FilterRewards(IContext& context, RewardMap& reward) {
    using namespace InventoryItems;
    const auto scores = context.TryResolve<IEventScores>();
    for (const auto& [uid, type] : ScoreKinds())
        if (!scores || !scores->ActiveScore(type)) reward.erase(uid);
    if (!scores || !scores->IsWeeklyTournamentOpen()) reward.erase(WEEKLY_TOURNAMENT);
}

RewardMap AwardGiftCommand::Award(IContext& context, const RewardMap& reward) {
    using namespace CurrencyFlow;
    context.Resolve<IWalletManager>().TransactionController().MakeTransaction(
        Transaction()
            .Earn(reward)
            .AddTag(TransactionTag::Gift)
            .SetAnalyticsData(Social::Name, Social::Gifts::Name, Social::Gifts::DeepLink));
    auto& playerManager = context.Resolve<IPlayerManager>();
    for (const auto& [uid, amount] : reward) CreditGiftedStars(playerManager.Player(), uid, amount);
    RewardMap shown = reward;
    const auto scores = context.TryResolve<IEventScores>();
    for (const auto& [uid, type] : ScoreKinds()) {
        const int* amount = shown.Find(uid);
        if (amount && (!scores || !scores->AddScore(type, *amount))) shown.erase(uid);
    }
    if (const int* trophies = shown.Find(InventoryItems::WEEKLY_TOURNAMENT))
        if (!scores || !scores->AddWeeklyTrophies(*trophies)) shown.erase(InventoryItems::WEEKLY_TOURNAMENT);
    return shown;
}

void AwardGiftCommand::ExecuteAward(IContext& context, const Gift& gift) {
    const RewardMap shown = Award(context, gift.reward);
    // The server counts the link as used already, so a game killed before its next save must not lose the gift.
    context.Resolve<IPlayerManager>().SaveSync();

    const auto claim =
        context.Resolve<IModalsBuilder>().CreateModalView<ClaimGiftModalController>(ModalsType::ClaimGift);
    if (!claim) return;
    if (shown.empty()) return;
    claim->Setup(
        shown, gift.message,
        [context = Ref(&context)] {
            if (const auto wallet = context ? context->TryResolve<IUIWalletManager>() : nullptr)
                wallet->VisualizeAllTransactionsWithTag(TransactionTag::Gift);
        },
        gift.title, gift.subtitle, GiftVisualType::Generic);
    claim->ShowModal(gift.showMode);
}

}  // namespace QFN
