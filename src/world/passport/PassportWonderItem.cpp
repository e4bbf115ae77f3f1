/*
 * Fills one wonder's passport entry from its map object and passes button presses to the callbacks
 * given to Setup. Setup stores the wonder and both callbacks, then sets the icon and the holders.
 * Later presses read those stored members, so Setup has to come first.
 */
#include "world/passport/PassportWonderItem.h"

#include "assets/loadable/AsyncLoadable.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "liveops/events/GameEventBase.h"
#include "world/passport/PassportPageTools.h"
#include "world/poi/POIManager.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {

void PassportWonderItem::Describe(TypeBuilder<PassportWonderItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_wonderIcons, _lockedHolders, _unlockedHolders, _locationLockedHolders, _locationUnlockedHolders,
                _clickableArea, _restoreButtonHolder, _restoreButton);
    // Names given as strings must change together with the fields.
    type.Optional({"_locationLockedHolders", "_locationUnlockedHolders"});
}

void PassportWonderItem::Setup(MapPlaceablePtr wonder, bool cityUnlocked, POIManager* poiManager,
                               std::function<void(PassportWonderItem&)> clickCallback,
                               std::function<void()> restoreButtonClickCallback) {
    _wonder = std::move(wonder);
    // Reads the member because the parameter was moved from just above. The wonder must not be
    // null; a null manager is fine and leads to the wonder's own thumbnail.
    const auto entity = poiManager ? poiManager->GetEntity(_wonder->POIEntityUid()) : nullptr;
    const std::string icon = entity ? entity->IconName() : _wonder->Config().Thumbnail;
    for (const Ref<AsyncLoadableImage>& image : _wonderIcons) {
        if (image) image->Show(icon);
    }
    // Two independent choices: a wonder not yet inaugurated in an unlocked city turns on
    // _lockedHolders and _locationUnlockedHolders.
    const bool inaugurated = _wonder->State == MapPlaceableState::Inaugurated;
    for (const Ref<Node>& holder : _lockedHolders) PassportPage::Toggle(holder, !inaugurated);
    for (const Ref<Node>& holder : _unlockedHolders) PassportPage::Toggle(holder, inaugurated);
    for (const Ref<Node>& holder : _locationLockedHolders) PassportPage::Toggle(holder, !cityUnlocked);
    for (const Ref<Node>& holder : _locationUnlockedHolders) PassportPage::Toggle(holder, cityUnlocked);
    _clickCallback = std::move(clickCallback);
    _restoreCallback = std::move(restoreButtonClickCallback);
    // Each Setup hides the restore button again, so EnableRestoreButton must follow it.
    PassportPage::Toggle(_restoreButtonHolder, false);
    PassportPage::Replace(_clickableArea, this, [this] { OnClicked(); });
    PassportPage::Replace(_restoreButton, this, [this] {
        if (_restoreCallback) _restoreCallback();
    });
}

void PassportWonderItem::OnClicked() {
    // Only LockedByLevel blocks the press; other states that are not inaugurated still reach the
    // callback.
    if (_wonder && _wonder->State != MapPlaceableState::LockedByLevel && _clickCallback) _clickCallback(*this);
}

void PassportWonderItem::EnableRestoreButton() { PassportPage::Toggle(_restoreButtonHolder, true); }

}  // namespace QFN
