// The buttons through which a player equips a pre-level booster, or asks to buy more of it.
#pragma once

#include <functional>

#include "base/Enum.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "ui/widgets/behaviours/TimedTip.h"

namespace PBConfig {
struct BoosterConfig;
}

namespace QFN {

class Animator;
class BoostersManager;
class Button;
class ClockCountdownText;
class IAssetsManager;
class ILocalizationManager;
class Image;
class Inventory;
class LockManager;
class Text;
struct Sprite;
using IBoosterManager = BoostersManager;
using IInventory = Inventory;
using ILockManager = LockManager;

QFN_ENUM(BoostSlotState, int, HaveNo = 0, Equipped = 1, NotEquipped = 2, Locked = 3);

/// An older slot of one pre-level booster, with the same states as the list item. Its own button equips and unequips.
class BoostItemSlot : public Component {
public:
    using State = BoostSlotState;
    using AddMoreCallback = std::function<void(const PBConfig::BoosterConfig&)>;

    static void Describe(TypeBuilder<BoostItemSlot>& type);

    /// A booster that the player owns shows as owned even while it is locked.
    [[nodiscard]] static State GetState(bool hasBooster, bool isEquipped, bool isLocked);

    void Init(std::shared_ptr<const PBConfig::BoosterConfig> config, IInventory& inventory, ILockManager& lockManager,
              IAssetsManager* assetsManager, AddMoreCallback callback);
    void Refresh();
    void OnBoosterBought();

    [[nodiscard]] State CurrentState() const { return _currentState; }

private:
    void OnEquipUnequipClick();

    Ref<Image> _icon;
    Ref<Node> _lockImage;
    Ref<Node> _lockBGImage;
    Ref<Text> _quantity;
    Ref<Button> _addMoreButton;
    Ref<Node> _bgTransform;
    Ref<Animator> _animator;

    Ref<Button> _equipUnequipButton;
    AddMoreCallback _onAddMoreCallback = [](const PBConfig::BoosterConfig&) {};
    std::shared_ptr<const PBConfig::BoosterConfig> _config;
    IInventory* _inventory = nullptr;
    ILockManager* _lockManager = nullptr;
    State _currentState = State::HaveNo;
    std::string _boosterUid;
};

/// One booster of the level-start boosts list: equips it, shows its count or its free time, or asks to buy more.
class BoostListItem : public Component {
public:
    using State = BoostSlotState;
    using AddMoreCallback = BoostItemSlot::AddMoreCallback;

    static void Describe(TypeBuilder<BoostListItem>& type);

    void Init(std::shared_ptr<const PBConfig::BoosterConfig> config, IInventory& inventory, IBoosterManager& booster,
              ILockManager& lockManager, ILocalizationManager& localization, AddMoreCallback callback);
    void RefreshState();
    void RefreshHighlightState(bool on);
    void OnEquipClick();
    void OnAddMoreClick();

    [[nodiscard]] State CurrentState() const { return _currentState; }
    /// What a tap on the locked booster says: the level that unlocks it, or nothing while no tip shows.
    [[nodiscard]] std::string ShownLockReason() const;
    [[nodiscard]] const PBConfig::BoosterConfig* Config() const { return _config.get(); }

private:
    void OnWake() override;
    void OnDisable() override;
    void ShowLockReason();

    Ref<Button> _equipButton;
    Ref<Button> _addMoreButton;
    Ref<Image> _icon;
    Ref<Image> _lockedIcon;
    Ref<Node> _lockTip;
    Ref<Text> _lockTipText;
    float _lockTipSeconds = TimedTip::DefaultSeconds;
    Ref<Node> _selected;
    Ref<ClockCountdownText> _infiniteTimer;
    Ref<Node> _bgTransform;
    Ref<Node> _lockImage;
    Ref<Text> _quantity;
    Ref<Animator> _animator;
    float _checkedScale = 1.2f;

    AddMoreCallback _callback;
    IInventory* _inventory = nullptr;
    IBoosterManager* _boosterManager = nullptr;
    ILockManager* _lockManager = nullptr;
    std::shared_ptr<const PBConfig::BoosterConfig> _config;
    State _currentState = State::HaveNo;
    TimedTip _lockTipShower;
};

}  // namespace QFN
