#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/debug/DebugPanelController.h"
#include "config_tables/CityTables.h"

// The debug panels that change the player's own state: who they are, their wallet, and their cities' wonders.
namespace QFN {

class Button;
class DebugAddSubItem;
class Dropdown;
class InputField;
class MapPlaceable;
class Text;
class Toggle;

/// The player's id, a forced save and a reset of the saved game on this device.
class DebugProgressPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugProgressPanelController>& type);

    void OnInit() override;
    /// Stores the typed id and quits; an empty field does nothing.
    void OnSetUidClicked();
    void OnRandomizeUidClicked();
    /// Deletes the saved game and the offline profile on this device; the running game keeps its state.
    void OnResetClicked();
    void OnSaveClicked();
    void OnResetFacebookLinkRewardClicked();

private:
    void OnStart() override;

    Ref<InputField> _uidInput;
    Ref<Button> _setUidButton, _randomizeUidButton;
};

/// Lives, coins, gems and resources by steps or by typed amounts, any item by its uid, timed infinite boosters, and
/// a wipe of every currency and booster. Every change is a transaction tagged "Debug".
class DebugWalletPanelController : public DebugPanelController {
public:
    static constexpr std::string_view Tag = "Debug";

    static void Describe(TypeBuilder<DebugWalletPanelController>& type);

    void MakeAddTransaction(const std::string& uid) { Earn(uid, 1); }
    void MakeSubTransaction(const std::string& uid) { Earn(uid, -1); }
    /// Sets the uid's value to the typed number; a negative number or none is ignored.
    void EndEditHandler(const std::string& value, const std::string& uid);
    void EarnedLifesEndEdit(const std::string& value);
    void EarnedCoinsEndEdit(const std::string& value) { EndEditHandler(value, "regular"); }
    void EarnedPremiumEndEdit(const std::string& value) { EndEditHandler(value, "premium"); }
    void EarnedArtEndEdit(const std::string& value) { EndEditHandler(value, "art"); }
    void EarnedCultureEndEdit(const std::string& value) { EndEditHandler(value, "culture"); }
    void EarnedVIPEndEdit(const std::string& value) { EndEditHandler(value, "vip"); }
    void AddExtraHandler();
    void TimedInfiniteBoosters();
    void RemoveInfiniteLives();
    void NullifyAllBoostersAndCurrencies();
    /// Saves, shows the HUD the "Debug" changes and redraws the rows.
    void RefreshAll();

    [[nodiscard]] static int GetIntValueOfText(std::string_view text);

private:
    void OnStart() override;
    /// One transaction that earns `amount` of the uid, a negative amount taking away.
    void Earn(const std::string& uid, int64_t amount, bool refresh = true);
    void RestartRefillTimer();

    Ref<DebugAddSubItem> _earnedLifes, _earnedCoins, _earnedPremium, _earnedArtPoints, _earnedCulturePoints,
        _earnedVipPoints;
    Ref<InputField> _earnedLifesInput, _earnedCoinsInput, _earnedPremiumInput, _earnedArtPointsInput,
        _earnedCulturePointsInput, _earnedVipPointsInput;
    Ref<InputField> _extraRewards, _minutes;
    Ref<Button> _addExtra, _timedInfiniteBoosters, _nullifyAllBoostersAndCurrencies, _removeInfLives;
    Ref<Toggle> _lineBreaker, _bomb, _bolt;
};

/// Finishes the wonders of a city, up to the chosen one or all of them.
class DebugWondersPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugWondersPanelController>& type);

    void OnInit() override;
    void LocationDropdownChangedHandler(int cityIndex);
    void WonderDropdownChangedHandler(int) {}
    /// The chosen wonder and every one listed before it.
    void CompleteHandler();
    void CompleteAllHandler();

private:
    void Finish(MapPlaceable& wonder);
    void Refill();

    Ref<Dropdown> _locationDropdown, _wonderDropdown;
    Ref<Button> _completeButton, _completeAllOnLocationButton;
    std::vector<FBConfig::LocationConfig> _locationConfig;
    std::vector<std::shared_ptr<MapPlaceable>> _currentWonders;
};

}  // namespace QFN
