/*
 * Shows one pre-level booster as a slot or as a list item, and equips or unequips it on a tap.
 * Init stores the booster's config and the managers, then a refresh derives one state from the
 * inventory and the locks and sets every visible part from it. Clicks act on that stored state and
 * refresh again after a change. A change made elsewhere therefore shows only after another
 * refresh. The list item also knows boosters that are free for a period, which count as owned
 * while they last.
 */
#include "level/views/BoostSlots.h"

#include "account/player/Inventory.h"
#include "config_records/BoosterRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/CoroutineUtils.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/boosters/BoostersManager.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

namespace {

/// A count sits on a badge, its parent, and the two show together.
void ShowCount(const Ref<Text>& count, const Node& slot, bool on) {
    if (!count) return;
    Node& node = count->GetNode();
    node.SetActive(on);
    // When the count sits directly on the slot, its parent is the slot itself, which must not be
    // hidden along with the number.
    if (Node* badge = node.Parent(); badge && badge != &slot) badge->SetActive(on);
}

}  // namespace

// Ownership comes before the lock: a booster that is owned but locked is NotEquipped or Equipped,
// and so remains usable. The lock only decides between Locked and HaveNo when there is none.
BoostSlotState BoostItemSlot::GetState(bool hasBooster, bool isEquipped, bool isLocked) {
    if (hasBooster) return isEquipped ? State::Equipped : State::NotEquipped;
    return isLocked ? State::Locked : State::HaveNo;
}

void BoostItemSlot::Describe(TypeBuilder<BoostItemSlot>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _lockImage, _lockBGImage, _quantity, _addMoreButton, _bgTransform, _animator);
    type.NeedsTriggers("_animator", {"BoosterBought"});
}

void BoostItemSlot::Init(std::shared_ptr<const PBConfig::BoosterConfig> config, IInventory& inventory,
                         ILockManager& lockManager, IAssetsManager*, AddMoreCallback callback) {
    _config = std::move(config);
    // Kept as plain pointers, so the inventory and the lock manager must outlive the slot's use of
    // them.
    _inventory = &inventory;
    _lockManager = &lockManager;
    _equipUnequipButton = GetNode().Get<Button>();
    // An empty callback keeps the one from an earlier Init.
    if (callback) _onAddMoreCallback = std::move(callback);
    _icon->sprite = Asset<Sprite>(std::string(_config->Thumbnail));
    // The config is read at the time of the click, so after another Init the button offers the new
    // booster.
    ReplaceOnClick(_addMoreButton, this, [this] { _onAddMoreCallback(*_config); });
    if (_equipUnequipButton) ReplaceOnClick(_equipUnequipButton, this, &BoostItemSlot::OnEquipUnequipClick);
    // Must be set before Refresh, which looks up the inventory and the lock by this uid.
    _boosterUid = _config->Uid;
    Refresh();
}

void BoostItemSlot::Refresh() {
    // A refresh before Init does nothing.
    if (!_config || !_inventory) return;
    _currentState = GetState(_inventory->HasBooster(_boosterUid), _inventory->IsEquippedAutoBooster(_boosterUid),
                             _lockManager->IsLocked(_boosterUid, LockItemType::Booster));
    const bool locked = _currentState == State::Locked;
    SetActiveSafe(_lockImage, locked);
    SetActiveSafe(_lockBGImage, locked);
    SetActiveSafe(_addMoreButton, _currentState == State::HaveNo);
    ShowCount(_quantity, GetNode(), _currentState == State::NotEquipped);
    if (_currentState == State::NotEquipped)
        _quantity->SetText(std::to_string(_inventory->GetBoosterAmount(_boosterUid)));
    if (_bgTransform) _bgTransform->SetScale(_currentState == State::Equipped ? 1.3f : 1.f);
    // With none in stock or a lock, the slot ignores taps, and only the add-more button can lead
    // on from HaveNo.
    if (_equipUnequipButton)
        _equipUnequipButton->SetInteractable(_currentState == State::Equipped || _currentState == State::NotEquipped);
}

void BoostItemSlot::OnEquipUnequipClick() {
    switch (_currentState) {
        case State::NotEquipped:
            _inventory->EquipAutoBooster(_boosterUid);
            AudioProxy::PlaySound("EnablingPowerup");
            break;
        case State::Equipped: _inventory->UnequipAutoBooster(_boosterUid); break;
        // Refresh makes the button inert in this state, so a tap that arrives here means the
        // stored state and the button disagree.
        case State::HaveNo:
            BDebug::LogError(LogCat::Match3, "Something went wrong - no boosters {} to equip", _boosterUid);
            return;
        case State::Locked: return;
    }
    Refresh();
}

// The purchase must already be in the inventory, or Refresh still finds HaveNo and keeps the
// add-more button.
void BoostItemSlot::OnBoosterBought() {
    if (_animator) _animator->SetTrigger("BoosterBought");
    Refresh();
}

void BoostListItem::Describe(TypeBuilder<BoostListItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_equipButton, _addMoreButton, _icon, _lockedIcon, _lockTip, _lockTipText, _lockTipSeconds, _selected,
                _infiniteTimer, _bgTransform, _lockImage, _quantity, _animator, _checkedScale);
    type.Optional({"_lockTip", "_lockTipText"});
    type.Method("OnEquipClick", &BoostListItem::OnEquipClick);
    type.Method("OnAddMoreClick", &BoostListItem::OnAddMoreClick);
}

void BoostListItem::OnWake() {
    ReplaceOnClick(_addMoreButton, this, &BoostListItem::OnAddMoreClick);
    ReplaceOnClick(_equipButton, this, &BoostListItem::OnEquipClick);
}

// The callback is dropped with the item's disappearance, so the add-more button does nothing until
// Init supplies one again.
void BoostListItem::OnDisable() {
    _callback = nullptr;
    SetActiveSafe(_lockTip, false);
}

void BoostListItem::Init(std::shared_ptr<const PBConfig::BoosterConfig> config, IInventory& inventory,
                         IBoosterManager& booster, ILockManager& lockManager, ILocalizationManager& localization,
                         AddMoreCallback callback) {
    _config = std::move(config);
    _inventory = &inventory;
    _boosterManager = &booster;
    _lockManager = &lockManager;
    _callback = std::move(callback);
    // Binds the clicks here too, so that they do not depend on the item having woken before.
    OnWake();
    const Asset<Sprite> thumbnail(std::string(_config->Thumbnail));
    _icon->sprite = thumbnail;
    _lockedIcon->sprite = thumbnail;
    // The timer asks for the remaining time through the manager and config stored above, so both
    // must be set by now.
    _infiniteTimer->Init(localization, this,
                         [this](const std::string&) { return _boosterManager->GetTimeLeft(_config->Uid); });
    RefreshState();
}

void BoostListItem::RefreshState() {
    if (!_config || !_inventory) return;
    const std::string& uid = _config->Uid;
    const bool infinite = _boosterManager->IsInfiniteBoosterActive(uid);
    // A booster in its free period counts as owned even with an empty stock, so it can be
    // NotEquipped or Equipped but not HaveNo or Locked.
    _currentState =
        BoostItemSlot::GetState(_inventory->HasBooster(uid) || infinite, _inventory->IsEquippedAutoBooster(uid),
                                _lockManager->IsLocked(uid, LockItemType::Booster));
    // Done before the parts are set, so that anything the animator's rebind resets is overwritten
    // by the state below.
    RefreshHighlightState(false);

    const bool equipped = _currentState == State::Equipped;
    const bool locked = _currentState == State::Locked;
    SetActiveSafe(_lockImage, locked);
    SetActiveSafe(_selected, equipped);
    SetActiveSafe(_addMoreButton, _currentState == State::HaveNo);
    // The countdown takes its place only on an equipped free booster; an equipped one from the
    // stock shows just the selection.
    SetActiveSafe(_infiniteTimer, equipped && infinite);
    ShowCount(_quantity, GetNode(), _currentState == State::NotEquipped);
    if (_currentState == State::NotEquipped) _quantity->SetText(std::to_string(_inventory->GetBoosterAmount(uid)));
    if (_bgTransform) _bgTransform->SetScale(equipped ? _checkedScale : 1.f);
    // A locked booster still answers a tap, with the level that unlocks it.
    _equipButton->SetInteractable(locked || _currentState == State::NotEquipped || (equipped && !infinite));
    // The tip is left alone while the lock lasts, so a refresh does not cut short a reason that is
    // being read.
    if (!locked) SetActiveSafe(_lockTip, false);
    SetActiveSafe(_icon, !locked);
    SetActiveSafe(_lockedIcon, locked);
}

// The rebind follows in both directions, so a highlight starts from its beginning and one switched
// off does not stop halfway.
void BoostListItem::RefreshHighlightState(bool on) {
    if (!_animator) return;
    _animator->SetEnabled(on);
    _animator->Rebind();
}

void BoostListItem::OnEquipClick() {
    // Any tap ends the highlight, even one that changes nothing else.
    RefreshHighlightState(false);
    if (!_config || !_inventory) return;
    if (_currentState == State::Locked) return ShowLockReason();
    if (_currentState == State::NotEquipped) {
        // A free booster may be in no stock at all: the booster manager equips it for its period.
        if (_boosterManager->IsInfiniteBoosterActive(_config->Uid))
            _boosterManager->EquipInfiniteBooster(_config->Uid);
        else
            _inventory->EquipAutoBooster(_config->Uid);
        AudioProxy::PlaySound("EnablingPowerup");
    } else if (_currentState == State::Equipped && !_boosterManager->IsInfiniteBoosterActive(_config->Uid)) {
        // Only a booster from the stock can be taken off. A free one stays equipped for its
        // period, which matches the button being inert then.
        _inventory->UnequipAutoBooster(_config->Uid);
    }
    RefreshState();
}

void BoostListItem::ShowLockReason() {
    if (!_lockTip || !_lockTipText) return;
    const std::string reason = _lockManager->LockedReasonText(_config->Uid, LockItemType::Booster);
    // Without a reason there is neither a sound nor an empty tip.
    if (reason.empty()) return;
    AudioProxy::PlaySound("GenericButtonTap");
    _lockTipShower.Show(*_lockTip, *_lockTipText, reason, *this, _lockTipSeconds);
}

std::string BoostListItem::ShownLockReason() const { return TimedTip::Shown(_lockTip, _lockTipText); }

void BoostListItem::OnAddMoreClick() {
    // Both are checked because a click may come before Init, or after OnDisable has cleared the
    // callback.
    if (_callback && _config) _callback(*_config);
}

}  // namespace QFN
