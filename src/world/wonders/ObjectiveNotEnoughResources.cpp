/*
 * Sets a wonder's price in three kinds of stars against the player's balance, in a view run by a
 * controller. When the pop-up shows, the controller hands its stored wonder to the view, which
 * fills three progress bars and a thumbnail. A press then goes from the button through the
 * GoButtonClicked signal to OnGo, which logs an error and closes the pop-up. The controller needs
 * its wonder before it is shown.
 */
#include "world/wonders/ObjectiveNotEnoughResources.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/TierProgress.h"
#include "log/BDebug.h"
#include "world/poi/POIManager.h"

namespace QFN {

void ObjectiveNotEnoughResourcesViewPresenter::Describe(TypeBuilder<ObjectiveNotEnoughResourcesViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_buildingThumbnail, _goButton, _tierProgressItems);
}

void ObjectiveNotEnoughResourcesViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_poiManager);
    _playerManager = context.Link<IPlayerManager>();
}

void ObjectiveNotEnoughResourcesViewPresenter::OnShow() {
    ReplaceOnClick(_goButton.Get(), this, [this] {
        AudioProxy::PlaySound("GenericButtonTap");
        GoButtonClicked();
    });
}

void ObjectiveNotEnoughResourcesViewPresenter::SetupPlaceable(const MapPlaceable& placeable) {
    // The size has to be tested too, since all_of is true of an empty list; indexes 0 to 2 below
    // rely on it.
    const bool complete =
        _tierProgressItems.size() == 3 && std::ranges::all_of(_tierProgressItems, [](const auto& bar) { return bar; });
    if (complete && _playerManager) {
        const PBGame::PBTiersProgression balance = _playerManager->Player().GetTiersCurrenciesBalance();
        const PBGame::PBTiersProgression& price = placeable.TiersCurrenciesPrice;
        _tierProgressItems[0]->Setup(balance.Classic, price.Classic);
        _tierProgressItems[1]->Setup(balance.Medium, price.Medium);
        _tierProgressItems[2]->Setup(balance.Difficult, price.Difficult);
    } else {
        BDebug::LogError(LogCat::Ui, "Expected to have 3 not null TierProgress components in array _tierProgressItems");
    }
    // Runs even when the bars could not be filled. Without an entity, or a Sprite asset under its
    // icon's name, the image keeps what it had.
    const auto entity = _poiManager ? _poiManager->GetEntity(placeable.POIEntityUid()) : nullptr;
    if (entity && _buildingThumbnail && FindAsset<Sprite>(entity->IconName()))
        _buildingThumbnail->sprite = entity->IconName();
}

void ObjectiveNotEnoughResourcesController::OnInitializeByContext(IContext& context) {
    _playerManager = context.Link<IPlayerManager>();
}

void ObjectiveNotEnoughResourcesController::OnShow() {
    // With no wonder set, the view is neither filled nor listened to.
    if (!_currentMapPlaceable) return;
    View->SetupPlaceable(*_currentMapPlaceable);
    // Removing first keeps a single subscription if OnShow runs twice without an OnHide, so one
    // press calls OnGo once.
    View->GoButtonClicked.Remove(this, &ObjectiveNotEnoughResourcesController::OnGo);
    View->GoButtonClicked.Add(this, &ObjectiveNotEnoughResourcesController::OnGo);
}

void ObjectiveNotEnoughResourcesController::OnHide() {
    if (View) View->GoButtonClicked.Remove(this, &ObjectiveNotEnoughResourcesController::OnGo);
}

void ObjectiveNotEnoughResourcesController::OnGo() {
    BDebug::LogError(LogCat::Modals, "ObjectiveNotEnoughResourcesController modal should not be opened");
    HideModal();
}

}  // namespace QFN
