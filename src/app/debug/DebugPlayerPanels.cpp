/*
 * Drives three debug panels that change the player's state directly: account id and saves, wallet
 * and boosters, and the wonders of a city. Each panel takes the managers it needs from Screen(),
 * so it has to be linked before its handlers run. Wallet edits go through Earn as tagged debug
 * transactions, with amounts below zero for removal, and RefreshAll then saves and redraws. The
 * wonders panel keeps two lists whose order matches its two dropdowns, so a selected index picks
 * the entry, and it refills them after each completion.
 */
#include "app/debug/DebugPlayerPanels.h"

#include <charconv>

#include "account/login/AccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "account/save/LocalGameSave.h"
#include "app/debug/DebugControls.h"
#include "app/debug/DebugScreenController.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "core/device/MultiDevice.h"
#include "core/ui/UiExtensions.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/WalletTransactionController.h"
#include "economy/wallet/Wallets.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Digest.h"
#include "engine/system/FileSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "level/boosters/BoostersManager.h"
#include "util/NumberFormatExtension.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

// Accepts only text that is a whole decimal int: "-3" gives -3, while "12a", " 7", "+5", empty
// text and a number too large for int give none. The check on `end` is what rejects trailing
// characters, since from_chars alone would succeed on "12a".
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void DebugProgressPanelController::Describe(TypeBuilder<DebugProgressPanelController>& type) {
    type.Extends<DebugPanelController>();
    // The three handlers at the end are registered by name beside the fields; OnStart binds only
    // the two uid buttons.
    QFN_MEMBERS(_uidInput, _setUidButton, _randomizeUidButton, OnResetClicked, OnSaveClicked,
                OnResetFacebookLinkRewardClicked);
}

void DebugProgressPanelController::OnStart() {
    _setUidButton->onClick.Add(this, &DebugProgressPanelController::OnSetUidClicked);
    _randomizeUidButton->onClick.Add(this, &DebugProgressPanelController::OnRandomizeUidClicked);
}

void DebugProgressPanelController::OnInit() { _uidInput->SetText(MultiDevice::GetUserId()); }

// An empty field changes nothing. Otherwise the id is stored first and a quit is requested after
// it, instead of switching the running game over to the new id.
void DebugProgressPanelController::OnSetUidClicked() {
    if (_uidInput->GetText().empty()) return;
    MultiDevice::SetUserId(_uidInput->GetText());
    Runtime::Current().quitRequested = true;
}

// Only fills the field; the new id is not applied until OnSetUidClicked reads it.
void DebugProgressPanelController::OnRandomizeUidClicked() { _uidInput->SetText(Digest::NewUuid()); }

// The offline profile is a file of its own, so it is removed in addition to the local save. Unlike
// setting the uid, this requests no quit.
void DebugProgressPanelController::OnResetClicked() {
    LocalGameSave::Delete();
    System<FileSystem>().Remove(AccountManager::OfflineProfilePath());
}

void DebugProgressPanelController::OnSaveClicked() { Screen().playerManager->Save(true); }

void DebugProgressPanelController::OnResetFacebookLinkRewardClicked() {
    // Bound by reference, so the assignment below changes the player itself. A flag that is
    // already false returns early and causes no save.
    bool& received = Screen().playerManager->Player().IsFBConnectRewardReceived();
    if (!received) return;
    received = false;
    Screen().playerManager->Save(false);
}

void DebugWalletPanelController::Describe(TypeBuilder<DebugWalletPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_earnedLifes, _earnedCoins, _earnedPremium, _earnedArtPoints, _earnedCulturePoints, _earnedVipPoints,
                _earnedLifesInput, _earnedCoinsInput, _earnedPremiumInput, _earnedArtPointsInput,
                _earnedCulturePointsInput, _earnedVipPointsInput, _extraRewards, _minutes, _addExtra,
                _timedInfiniteBoosters, _nullifyAllBoostersAndCurrencies, _removeInfLives, _lineBreaker, _bomb, _bolt);
    // These buttons may be absent from the panel, which is why OnStart checks each of them before
    // binding.
    type.Optional({"_timedInfiniteBoosters", "_nullifyAllBoostersAndCurrencies", "_removeInfLives"});
}

void DebugWalletPanelController::OnStart() {
    // Without a linked screen or a wallet manager nothing is bound, and the rows keep no name,
    // value or handler from here.
    if (!debugScreenController || !Screen().walletManager) return;
    WalletManager& wallet = *Screen().walletManager;
    // The returned getters outlive this call inside the rows. They hold the uid by value and refer
    // to the wallet manager itself, so that manager must live as long as the rows can refresh.
    const auto earned = [&wallet](std::string uid) {
        return [&wallet, uid] { return Data(ToCurrency(wallet.Balance().GetBalance().GetEarned(uid))); };
    };
    // The same getter over the resource wallet, which the art, culture and VIP rows read instead
    // of the main balance.
    const auto earnedResource = [&wallet](std::string uid) {
        return [&wallet, uid] { return Data(ToCurrency(wallet.DebugResourceWalletBalance().GetEarned(uid))); };
    };
    const auto add = [this](std::string uid) { return [this, uid] { MakeAddTransaction(uid); }; };
    const auto sub = [this](std::string uid) { return [this, uid] { MakeSubTransaction(uid); }; };

    // An empty onAdd or onSub means that the row has no such action: art cannot be subtracted and
    // culture cannot be added.
    struct Row {
        DebugAddSubItem* item;
        std::string name;
        std::function<void()> onAdd, onSub;
        std::function<Data()> value;
    };
    const std::vector<Row> rows{
        {_earnedLifes, "Lives", [this] { Earn("life", 1), RestartRefillTimer(); },
         [this] { Earn("life", -1), RestartRefillTimer(); }, earned("life")},
        {_earnedCoins, "Coins", add("regular"), sub("regular"), earned("regular")},
        {_earnedPremium, "Gems", add("premium"), sub("premium"), earned("premium")},
        {_earnedArtPoints, "Art", add("art"), {}, earnedResource("art")},
        {_earnedCulturePoints, "Culture", {}, sub("culture"), earnedResource("culture")},
        {_earnedVipPoints, "VIP", add("vip"), sub("vip"), earnedResource("vip")},
    };
    // Refresh comes last because the row needs its getValue in place to show a number.
    for (const Row& row : rows) {
        row.item->setName(row.name);
        row.item->onAdd = row.onAdd;
        row.item->onSub = row.onSub;
        row.item->getValue = row.value;
        row.item->Refresh();
    }

    using Self = DebugWalletPanelController;
    for (const auto& [input, handler] : {std::pair{_earnedLifesInput.Get(), &Self::EarnedLifesEndEdit},
                                         {_earnedCoinsInput.Get(), &Self::EarnedCoinsEndEdit},
                                         {_earnedPremiumInput.Get(), &Self::EarnedPremiumEndEdit},
                                         {_earnedArtPointsInput.Get(), &Self::EarnedArtEndEdit},
                                         {_earnedCulturePointsInput.Get(), &Self::EarnedCultureEndEdit},
                                         {_earnedVipPointsInput.Get(), &Self::EarnedVIPEndEdit}})
        input->onEndEdit.Add(this, handler);
    ReplaceOnClick(_addExtra, this, &Self::AddExtraHandler);
    if (_nullifyAllBoostersAndCurrencies)
        _nullifyAllBoostersAndCurrencies->onClick.Add(this, &Self::NullifyAllBoostersAndCurrencies);
    if (_removeInfLives) _removeInfLives->onClick.Add(this, &Self::RemoveInfiniteLives);
    if (_timedInfiniteBoosters) _timedInfiniteBoosters->onClick.Add(this, &Self::TimedInfiniteBoosters);
}

int DebugWalletPanelController::GetIntValueOfText(std::string_view text) { return ParseInt(text).value_or(0); }

// Pass refresh = false when several transactions follow each other, and call RefreshAll once at
// the end. The tag must be the one RefreshAll gives to the UI wallet, or the change would not be
// among those it visualizes.
void DebugWalletPanelController::Earn(const std::string& uid, int64_t amount, bool refresh) {
    Screen().walletManager->TransactionController().MakeTransaction(
        Transaction().Earn(uid, amount).AddTag(Tag).SetDebug(true));
    if (refresh) RefreshAll();
}

void DebugWalletPanelController::RestartRefillTimer() {
    if (LivesManager* lives = Screen().livesManager) lives->DebugRefreshRefillTimer();
}

// Treats the typed number as the wanted total and earns the difference: with 7 held, typing 10
// earns 3 and typing 2 earns -5. Text that is not a number, or is negative, leaves the wallet
// alone.
void DebugWalletPanelController::EndEditHandler(const std::string& value, const std::string& uid) {
    const std::optional<int> typed = ParseInt(value);
    if (!typed || *typed < 0) return;
    const int64_t current = Screen().walletManager->Balance().GetValueFor(uid);
    Earn(uid, *typed - current);
}

void DebugWalletPanelController::EarnedLifesEndEdit(const std::string& value) {
    EndEditHandler(value, "life");
    // Runs even when the typed value was rejected, so ending an edit restarts the timer either
    // way.
    RestartRefillTimer();
}

// The field's text is used as the currency uid exactly as typed, one unit per click.
void DebugWalletPanelController::AddExtraHandler() { Earn(_extraRewards->GetText(), 1); }

void DebugWalletPanelController::TimedInfiniteBoosters() {
    // Text that does not parse counts as 0 minutes, and that 0 is still passed on for each toggle
    // that is on.
    const int minutes = GetIntValueOfText(_minutes->GetText());
    for (const auto& [toggle, uid] :
         {std::pair{_lineBreaker.Get(), "linecrush"}, {_bomb.Get(), "bomb"}, {_bolt.Get(), "lightningstrike"}})
        if (toggle && toggle->IsOn()) Screen().boosterManager->SetInfiniteBoosterTimePeriod(uid, minutes);
}

void DebugWalletPanelController::RemoveInfiniteLives() {
    // Writes the end time only while infinite lives are active. There is no save here;
    // NullifyAllBoostersAndCurrencies calls this before RefreshAll so that its save includes the
    // change.
    if (LivesManager* lives = Screen().livesManager; lives && lives->IsInfiniteLivesActive())
        Screen().playerManager->Player().InfiniteLivesEndTimestamp() = 0;
}

void DebugWalletPanelController::NullifyAllBoostersAndCurrencies() {
    // A copy of the balance, so the transactions made in the loop do not disturb the dictionary
    // being walked.
    const Balance balance = Screen().walletManager->Balance().GetBalance();
    for (const auto& [uid, earned] : balance.EarnedDictionary) {
        const int64_t spent = balance.GetSpent(uid), bought = balance.GetBought(uid);
        // Cancels what is left by earning a negative amount. With 50 earned, 20 bought and 30
        // spent, 40 remain, so -40 is earned and 10 + 20 - 30 gives 0. A currency with nothing
        // left gets no transaction.
        if (spent < earned + bought) Earn(uid, spent - earned - bought, false);
    }
    Inventory& inventory = Screen().playerManager->PlayerInventory();
    // Walks a copy of the equipped list, since unequipping may change the list itself.
    for (const std::string& uid : std::vector(inventory.EquippedAutoBoosters())) inventory.UnequipAutoBooster(uid);
    for (const std::string_view uid : InventoryItems::BoosterUids)
        if (const int amount = inventory.GetBoosterAmount(uid); amount > 0) inventory.AddBooster(uid, -amount);
    RemoveInfiniteLives();
    RefreshAll();
}

// Saves first, then has the UI play the tagged transactions, then redraws the rows that exist.
// Every Earn ends here unless told not to.
void DebugWalletPanelController::RefreshAll() {
    Screen().playerManager->Save(false);
    if (IUIWalletManager* ui = Screen().uiWalletManager) ui->VisualizeAllTransactionsWithTag(Tag);
    for (DebugAddSubItem* row : {_earnedLifes.Get(), _earnedCoins.Get(), _earnedPremium.Get(), _earnedArtPoints.Get(),
                                 _earnedCulturePoints.Get(), _earnedVipPoints.Get()})
        if (row) row->Refresh();
}

void DebugWondersPanelController::Describe(TypeBuilder<DebugWondersPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_locationDropdown, _wonderDropdown, _completeButton, _completeAllOnLocationButton);
}

void DebugWondersPanelController::OnInit() {
    for (const auto& city : Screen().config->Get<FBConfig::LocationConfig>().Values()) _locationConfig.push_back(city);
    // Must come before the options are built: a dropdown index is used directly as an index into
    // this list. Cities of equal order keep their config order.
    std::ranges::stable_sort(_locationConfig, {}, &FBConfig::LocationConfig::CityOrder);
    std::vector<std::string> uids;
    for (const auto& city : _locationConfig) uids.push_back(city.Uid());
    _locationDropdown->SetOptions(uids);

    ReplaceOnClick(_completeButton, this, &DebugWondersPanelController::CompleteHandler);
    ReplaceOnClick(_completeAllOnLocationButton, this, &DebugWondersPanelController::CompleteAllHandler);
    _locationDropdown->onValueChanged.Add(this, &DebugWondersPanelController::LocationDropdownChangedHandler);
    _wonderDropdown->onValueChanged.Add(this, &DebugWondersPanelController::WonderDropdownChangedHandler);
    // Setting the value silently raises no change event, so the handler is called by hand to fill
    // the wonder list for the first city.
    _locationDropdown->SetValueSilently(0);
    LocationDropdownChangedHandler(0);
}

void DebugWondersPanelController::LocationDropdownChangedHandler(int cityIndex) {
    // Also covers a config without cities, where even index 0 is out of range.
    if (cityIndex < 0 || cityIndex >= std::ssize(_locationConfig)) return;
    MapPlaceableManager& wonders = *Screen().mapPlaceableManager;
    wonders.UpdateAllPlaceables();
    // Kept in the same order as the options below, so that CompleteHandler can use the dropdown's
    // value as an index.
    _currentWonders = wonders.GetPlaceablesByLocation(_locationConfig[cityIndex].Uid());
    std::vector<std::string> options;
    for (const auto& wonder : _currentWonders) options.push_back(ToString(wonder->State) + " - " + wonder->Uid());
    _wonderDropdown->SetOptions(options);
}

void DebugWondersPanelController::Finish(MapPlaceable& wonder) {
    // A reference into the player's map, where a missing uid gets an empty entry. The new record
    // is therefore stored in the player by the assignment, and linked to the wonder before its
    // state changes.
    auto& record = Screen().playerManager->Player().Placeables()[wonder.Uid()];
    if (!record) {
        record = std::make_shared<PBGame::PBMapPlaceable>(wonder.Uid());
        wonder.SetupPB(record);
    }
    wonder.State = MapPlaceableState::Inaugurated;
    wonder.Inaugurate();
}

void DebugWondersPanelController::CompleteHandler() {
    const int selected = _wonderDropdown->Value();
    // Completes the selected wonder and all those listed before it: index 2 finishes 0, 1 and 2.
    // The second bound stops at the end of a shorter or empty list.
    for (int i = 0; i <= selected && i < std::ssize(_currentWonders); ++i) Finish(*_currentWonders[i]);
    Refill();
}

void DebugWondersPanelController::CompleteAllHandler() {
    for (const auto& wonder : _currentWonders) Finish(*wonder);
    Refill();
}

// Replaces _currentWonders and the option texts, which contain each wonder's state. Call it only
// after a loop over that list has ended, never from inside one.
void DebugWondersPanelController::Refill() {
    Screen().mapPlaceableManager->UpdateAllPlaceables();
    LocationDropdownChangedHandler(_locationDropdown->Value());
}

}  // namespace QFN
