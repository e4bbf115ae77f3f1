// What the player does with wonders.
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/records/LedgerMark.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/CurrencyFlow.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/log/BDebug.h"
#include "currency/Currencies.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "net/RpcCommands.h"
#include "net/commands/VIPCommands.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using enum MapPlaceableState;
namespace Flow = CurrencyFlow::Buildings;

Transaction WonderTransaction(const char* tag, const char* family, const MapPlaceable* placeable) {
    const std::string item =
        placeable ? fmt::format(Flow::WonderLevel, placeable->FocusLevelUid()) : Flow::MultipleWonders;
    return Transaction().AddTag(tag).SetAnalyticsData(Flow::Name, family, item);
}

}  // namespace

void MapPlaceableManager::ProvideMapPlaceableActionInvoker(IPlaceableActionInvoker& invoker) {
    invoker.PlaceableAction.RemoveAll(this);
    invoker.PlaceableAction.Add(this, &MapPlaceableManager::ApplyActionForPlaceable);
}

void MapPlaceableManager::ApplyActionForPlaceable(std::string_view placeableUid) {
    const MapPlaceablePtr placeable = GetPlaceable(placeableUid);
    switch (placeable ? placeable->State : LockedByLevel) {
        case WaitingForPreviousPlaceable: return WaitingForPreviousPlaceableAction();
        case ReadyForConstruction: return StartConstruction(placeableUid, false);
        case WaitingForInauguration: return Inaugurate(placeableUid);
        case Inaugurated: return PlaceableInauguratedActionWithPOIUid(placeable->POIEntityUid());
        default: return;
    }
}

void MapPlaceableManager::StartConstruction(std::string_view placeableUid, bool shouldFocus) {
    const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid);
    if (!placeable || placeable->State != ReadyForConstruction) return;
    if (!placeable->IsEnoughToStartConstruction(CurrentPlayer())) return NotEnoughToStartConstructionAction();
    if (shouldFocus) FocusingRequired(placeable->FocusLevelUid());

    RecordOf(*placeable).ConstructionEndTime = Now();
    UpdateSpentCurrencies();
    if (shouldFocus) _genericModalsBlocker->StartBlocking("WonderConstructionStart", 1);
    UpdatePlaceableState(*placeable);
    _eventDispatcher->TriggerEvent(PlaceableConstructedEvent(placeable->Uid()));
    ApplyActionForPlaceable(placeable->Uid());
    if (placeable->IsFake()) PlayFakeInauguration(placeable);
}

void MapPlaceableManager::PlayFakeInauguration(const MapPlaceablePtr& placeable) {
    static constexpr std::pair<int, const char*> LaterSounds[] = {
        {1, "Placeables_Heart"}, {3, "Placeables_Firework"}, {5, "Placeables_Firework"}, {7, "Placeables_Firework"}};
    PlaceableInaugurationStarted();
    AudioProxy::PlaySound("Placeables_Accordion");
    AudioProxy::PlaySound("Placeables_PaintBrush");
    for (const auto& [seconds, sound] : LaterSounds)
        CallAfter(this, seconds, [sound] { AudioProxy::PlaySound(sound); });
    CallAfter(this, 8, [this, placeable] { PlaceableInaugurationEnded(placeable); });
}

void MapPlaceableManager::Inaugurate(std::string_view placeableUid) {
    const MapPlaceablePtr placeable = GetPlaceable(placeableUid);
    if (!placeable || placeable->State != WaitingForInauguration) return;
    RpcCommands::Send<ClaimVIPCoinsForWonderCommand>(std::vector{placeable->Uid()})
        .Then(this, [this, placeable](const auto& command) {
            if (!command->IsConfirmed()) return CurrentPlayer().NotValidatedVIPWonders().push_back(placeable->Uid());
            // The wonder's reward, its coins among them, was credited as it was inaugurated.
            LedgerMark::TakeVIP(CurrentPlayer().PlayerDO().Ledger, command->Dto.Entries);
        });
    FocusingRequired(placeable->FocusLevelUid());

    RecordOf(*placeable);
    _walletManager->TransactionController().MakeTransaction(
        WonderTransaction(TransactionTag::WonderReward, Flow::Reveal, placeable.get()).Earn(placeable->Reward));
    placeable->State = Inaugurated;
    placeable->Inaugurate();
    _playerManager->Save();
    _eventDispatcher->TriggerEvent(PlaceableInauguratedEvent(placeable->Uid()));
}

void MapPlaceableManager::ValidateFailedWonders() {
    const std::vector<std::string> uids = CurrentPlayer().NotValidatedVIPWonders();
    if (uids.empty() || std::exchange(_validationRpcInProcess, true)) return;
    RpcCommands::Send<ClaimVIPCoinsForWonderCommand>(uids).Then(this, [this, uids](const auto& command) {
        _validationRpcInProcess = false;
        if (command->IsConfirmed()) CreditConfirmedClaims(uids, command->Dto.Entries);
    });
}

void MapPlaceableManager::CreditConfirmedClaims(const std::vector<std::string>& uids,
                                                const std::vector<std::int64_t>& entries) {
    for (const std::string& uid : uids) {
        if (std::erase(CurrentPlayer().NotValidatedVIPWonders(), uid) == 0) continue;
        _walletManager->TransactionController().MakeTransaction(
            WonderTransaction(TransactionTag::VIP, Flow::Reveal, _placeablesDictionary.GetOr(uid).get())
                .Earn(WalletCurrencies::VIP_CURRENCY, _vipCoinsPerWonder)
                .SetIsShowFlyingIcons(false));
    }
    // A wonder that is no longer waiting was credited before.
    LedgerMark::TakeVIP(CurrentPlayer().PlayerDO().Ledger, entries);
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::VIP);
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
    const Transaction payment = WonderTransaction(TransactionTag::Buildings, Flow::InstantFinish, placeable.get())
                                    .Spend(placeable->GetRemainingInstantPrice(Now()));
    if (!_walletManager->TransactionController().TryToMakeTransaction(payment))
        return NotEnoughToInstantFinish(payment);
    FocusingRequired(placeable->FocusLevelUid());
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Buildings);
    RecordOf(*placeable).ConstructionEndTime = Now();
}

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
    const float share = std::clamp(_adsConfig.BuildingSavedPercent(), 0, 100) / 100.0f;
    const int saved =
        std::max(static_cast<int>(share * placeable->ConstructionTime()), _adsConfig.BuildingMinSavedTime());
    placeable->SetConstructionEndTime(placeable->ConstructionEndTime() -
                                      std::min(placeable->GetRemainingTime(Now()), saved));
    AudioProxy::PlaySound("EnablingPowerup");
}

}  // namespace QFN
