// What the player does with wonders.
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/CurrencyFlow.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "currency/Currencies.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "log/BDebug.h"
#include "net/RpcCommands.h"
#include "net/commands/VIPCommands.h"
#include "saved_game/LedgerMark.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using enum MapPlaceableState;
namespace Flow = CurrencyFlow::Buildings;

// A null placeable is allowed and is booked under the item for multiple wonders;
// `CreditConfirmedClaims` passes one when a claimed uid is not in the registry.
Transaction WonderTransaction(const char* tag, const char* family, const MapPlaceable* placeable) {
    const std::string item =
        placeable ? fmt::format(Flow::WonderLevel, placeable->FocusLevelUid()) : Flow::MultipleWonders;
    return Transaction().AddTag(tag).SetAnalyticsData(Flow::Name, family, item);
}

}  // namespace

void MapPlaceableManager::ProvideMapPlaceableActionInvoker(IPlaceableActionInvoker& invoker) {
    // Removing first keeps one subscription when the same invoker is handed in again; with two,
    // each action would run twice.
    invoker.PlaceableAction.RemoveAll(this);
    invoker.PlaceableAction.Add(this, &MapPlaceableManager::ApplyActionForPlaceable);
}

void MapPlaceableManager::ApplyActionForPlaceable(std::string_view placeableUid) {
    const MapPlaceablePtr placeable = GetPlaceable(placeableUid);
    // An unknown uid is treated as locked and so does nothing, as does a wonder under
    // construction.
    switch (placeable ? placeable->State : LockedByLevel) {
        case WaitingForPreviousPlaceable: return WaitingForPreviousPlaceableAction();
        case ReadyForConstruction: return StartConstruction(placeableUid, false);
        case WaitingForInauguration: return Inaugurate(placeableUid);
        case Inaugurated: return PlaceableInauguratedActionWithPOIUid(placeable->POIEntityUid());
        default: return;
    }
}

void MapPlaceableManager::StartConstruction(std::string_view placeableUid, bool shouldFocus) {
    // Looked up in the registry's own dictionary and not through `GetPlaceable`, which would also
    // return the placeholder.
    const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid);
    if (!placeable || placeable->State != ReadyForConstruction) return;
    if (!placeable->IsEnoughToStartConstruction(CurrentPlayer())) return NotEnoughToStartConstructionAction();
    if (shouldFocus) FocusingRequired(placeable->FocusLevelUid());

    // Making the record is what pays for the wonder: `UpdateSpentCurrencies` sums the prices of
    // all registered wonders that have one, so it has to run after this line. The end time is the
    // present moment, which leaves nothing to wait for.
    RecordOf(*placeable).ConstructionEndTime = Now();
    UpdateSpentCurrencies();
    if (shouldFocus) _genericModalsBlocker->StartBlocking("WonderConstructionStart", 1);
    // With the record in place, a wonder that was ready moves on to `WaitingForInauguration`.
    // `ApplyActionForPlaceable` below then inaugurates it within the same call, and the
    // constructed event between them is raised before the inaugurated one.
    UpdatePlaceableState(*placeable);
    _eventDispatcher->TriggerEvent(PlaceableConstructedEvent(placeable->Uid()));
    ApplyActionForPlaceable(placeable->Uid());
    if (placeable->IsFake()) PlayFakeInauguration(placeable);
}

// Stands in for the show on the map: it calls the same two members that the map's events reach,
// with sounds at 0, 1, 3, 5 and 7 seconds and the end at 8.
void MapPlaceableManager::PlayFakeInauguration(const MapPlaceablePtr& placeable) {
    static constexpr std::pair<int, const char*> LaterSounds[] = {
        {1, "Placeables_Heart"}, {3, "Placeables_Firework"}, {5, "Placeables_Firework"}, {7, "Placeables_Firework"}};
    PlaceableInaugurationStarted();
    AudioProxy::PlaySound("Placeables_Accordion");
    AudioProxy::PlaySound("Placeables_PaintBrush");
    for (const auto& [seconds, sound] : LaterSounds)
        CallAfter(this, seconds, [sound] { AudioProxy::PlaySound(sound); });
    // The capture holds the wonder itself, so it outlives a config update that rebuilds the
    // registry in those 8 seconds.
    CallAfter(this, 8, [this, placeable] { PlaceableInaugurationEnded(placeable); });
}

void MapPlaceableManager::Inaugurate(std::string_view placeableUid) {
    const MapPlaceablePtr placeable = GetPlaceable(placeableUid);
    // The state is the guard against a second reward: it becomes `Inaugurated` below, and a
    // repeated call ends here.
    if (!placeable || placeable->State != WaitingForInauguration) return;
    // The wonder's coins come with the answer that names their entry, so that a save at any moment holds both or
    // neither; until then the claim waits in the list, which the next visit of the map sends again.
    const std::vector<std::string> uids{placeable->Uid()};
    // The uid has to be in the list before the answer comes, since `CreditConfirmedClaims` credits
    // only the uids that it can still remove from it.
    if (std::ranges::find(CurrentPlayer().NotValidatedVIPWonders(), placeable->Uid()) ==
        CurrentPlayer().NotValidatedVIPWonders().end())
        CurrentPlayer().NotValidatedVIPWonders().push_back(placeable->Uid());
    FocusingRequired(placeable->FocusLevelUid());

    // Ties the wonder to the record in the player's data. Without one, `placeable->Inaugurate()`
    // would make a record that only the wonder holds, and the save would not show the
    // inauguration.
    RecordOf(*placeable);
    // A copy, so that the wonder's own `Reward` keeps its VIP coins when they are taken out of
    // this transaction.
    RewardMap reward = placeable->Reward;
    reward.erase(WalletCurrencies::VIP_CURRENCY);
    _walletManager->TransactionController().MakeTransaction(
        WonderTransaction(TransactionTag::WonderReward, Flow::Reveal, placeable.get()).Earn(reward));
    placeable->State = Inaugurated;
    placeable->Inaugurate();
    // The server pays the claim only once it holds a save that shows the wonder inaugurated: the save leaves first.
    _playerManager->SaveSync(true);
    RpcCommands::Send<ClaimVIPCoinsForWonderCommand>(uids).Then(this, [this, uids](const auto& command) {
        // They fly with the rest of the reward, as its pop-up closes.
        if (command->IsConfirmed())
            CreditConfirmedClaims(uids, command->Dto.Entries, command->Dto.Records, TransactionTag::WonderReward);
    });
    // Raised outside the callback: the inauguration stands whether or not the claim is confirmed.
    _eventDispatcher->TriggerEvent(PlaceableInauguratedEvent(placeable->Uid()));
}

void MapPlaceableManager::ValidateFailedWonders() {
    // A copy, because crediting removes uids from the player's list while it walks these, and
    // because the answer's entries are matched to them by position.
    const std::vector<std::string> uids = CurrentPlayer().NotValidatedVIPWonders();
    // The flag is set only when there is something to send. The answer clears it before looking at
    // the result, so a refused claim can be sent again, while a call made in between sends
    // nothing.
    if (uids.empty() || std::exchange(_validationRpcInProcess, true)) return;
    RpcCommands::Send<ClaimVIPCoinsForWonderCommand>(uids).Then(this, [this, uids](const auto& command) {
        _validationRpcInProcess = false;
        if (command->IsConfirmed())
            CreditConfirmedClaims(uids, command->Dto.Entries, command->Dto.Records, TransactionTag::VIP);
    });
}

// Pairs `uids[i]` with `entries[i]` and makes one transaction for each claim that is still open.
// With 10 coins a wonder and three uids, one of them no longer in the list, it makes two
// transactions, 20 coins in all.
void MapPlaceableManager::CreditConfirmedClaims(const std::vector<std::string>& uids,
                                                const std::vector<std::int64_t>& entries,
                                                const std::vector<PBGame::PBGrant>& records, const char* tag) {
    std::optional<PBGame::PBLedger>& ledger = CurrentPlayer().PlayerDO().Ledger;
    // A server of before the ledger names no entries, and each claim is the game's to credit.
    const bool isNamed = entries.size() == uids.size();
    for (size_t i = 0; i < uids.size(); ++i) {
        // A wonder that is no longer waiting was credited before; one whose entry the count holds, by a login that
        // counted the server's coins after the claim.
        if (std::erase(CurrentPlayer().NotValidatedVIPWonders(), uids[i]) == 0) continue;
        // By now the uid has left the list, so a claim that the ledger already counts is closed
        // without coins.
        if (isNamed && LedgerMark::CountsVIP(ledger, std::span(entries).subspan(i, 1))) continue;
        _walletManager->TransactionController().MakeTransaction(
            WonderTransaction(tag, Flow::Reveal, _placeablesDictionary.GetOr(uids[i]).get())
                .Earn(WalletCurrencies::VIP_CURRENCY, _vipCoinsPerWonder)
                .SetIsShowFlyingIcons(false));
    }
    // After the loop, so that each `CountsVIP` above is asked of the ledger as it stood before
    // this answer was taken in.
    LedgerMark::TakeVIP(ledger, entries, records);
    // Only the claims sent again by `ValidateFailedWonders` carry the VIP tag and are shown here.
    // The string view makes this a comparison of text and not of pointers.
    if (_uiWalletManager && std::string_view(tag) == TransactionTag::VIP)
        _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::VIP);
}

void MapPlaceableManager::InstantFinish(std::string_view placeableUid) {
    const MapPlaceablePtr placeable = GetPlaceable(placeableUid);
    if (!placeable) return;
    if (placeable->State != UnderConstruction) {
        return BDebug::LogError(LogCat::City, "Attempt to instant finish {} in incorrect state: {} ", placeableUid,
                                placeable->State);
    }
    if (!placeable->HasConstructionConfig()) {
        return BDebug::LogError(LogCat::City, "Persistent construction data for {} doesn't exist", placeableUid);
    }
    // The price is worked out for this moment, and the same transaction is either paid or handed
    // to `NotEnoughToInstantFinish`.
    const Transaction payment = WonderTransaction(TransactionTag::Buildings, Flow::InstantFinish, placeable.get())
                                    .Spend(placeable->GetRemainingInstantPrice(Now()));
    if (!_walletManager->TransactionController().TryToMakeTransaction(payment))
        return NotEnoughToInstantFinish(payment);
    FocusingRequired(placeable->FocusLevelUid());
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Buildings);
    // Written to the record directly, so `ConstructionEndTimeChanged` is not raised. The state is
    // left for the next `UpdatePlaceableState` to move on.
    RecordOf(*placeable).ConstructionEndTime = Now();
}

// True means that the ad was asked for, not that it was watched; the end time is not changed here.
bool MapPlaceableManager::TryToFinishWithAd(std::string_view placeableUid) {
    const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid);
    if (!placeable || placeable->State != MapPlaceableState::UnderConstruction || !_adInvocationManager) return false;
    Analytics::LogEvent(AdEngagementEvent("construction"));
    const std::string uid(placeableUid);
    _adInvocationManager->ShowConstructionBoostAd(
        uid, Bind(this, [this, focus = placeable->FocusLevelUid()] { FocusingRequired(focus); }), {});
    return true;
}

void MapPlaceableManager::ApplyMapPlaceableBoostFromRewardedAds(std::string_view placeableUid) {
    const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid);
    if (!placeable) return;
    // At 25 percent, a construction of 3600 seconds saves 900, or the configured minimum if that
    // is more.
    const float share = std::clamp(_adsConfig.BuildingSavedPercent(), 0, 100) / 100.0f;
    const int saved =
        std::max(static_cast<int>(share * placeable->ConstructionTime()), _adsConfig.BuildingMinSavedTime());
    // The saving is capped by the time that is left: with 500 seconds to go, 900 take off only
    // 500, and the end falls on the present moment, not before it. Without a record the setter
    // changes nothing.
    placeable->SetConstructionEndTime(placeable->ConstructionEndTime() -
                                      std::min(placeable->GetRemainingTime(Now()), saved));
    AudioProxy::PlaySound("EnablingPowerup");
}

}  // namespace QFN
