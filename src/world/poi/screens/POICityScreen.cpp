#include "world/poi/screens/POICityScreen.h"

#include "core/log/BDebug.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "world/poi/POILocation.h"
#include "world/poi/POIManager.h"
#include "world/poi/POIScreen.h"
#include "world/poi/screens/POIGlobeScreen.h"

namespace QFN {

void POICityScreen::Describe(TypeBuilder<POICityScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_entitiesHolder, _cityName, _cityQuote, _cityQuoteAuthor, _locationImage, _entityCardPrefab);
}

void POICityScreen::InitializeByContext(IContext& context) {
    context.Inject(_screenSystem, _poiManager, _globeScreen, _screenController);
}

void POICityScreen::OnShow(bool) {
    const auto city = _poiManager->GetLocation(_screenSystem->LocationUid());
    _entitiesHolder->DestroyChildren();
    if (!city) {
        BDebug::LogError(LogCat::Poi, "{} has no points of interest", _screenSystem->LocationUid());
        _cityName->SetText("");
        _cityQuote->SetText("");
        _cityQuoteAuthor->SetText("");
        return;
    }
    _cityName->SetText(city->Name());
    _cityQuote->SetText(city->Citation());
    _cityQuoteAuthor->SetText(city->Author());
    if (const auto sprite = _globeScreen->GetBgSpriteByUid(city->Uid())) _locationImage->sprite = sprite;
    for (const auto& entity : city->AllEntities()) {
        if (entity->IsIsolated()) continue;
        Node& card = _entityCardPrefab->Instantiate(_entitiesHolder.Get());
        card.Require<POIEntityCard>().Setup(*entity, [this, entity] { GotoWanderfeed(entity); });
    }
    _screenController->RefreshLikes(city->AllUnlockedContentUids());
}

void POICityScreen::GotoWanderfeed(const POIEntityPtr& entity) {
    if (entity->IsLockedByLockManager()) return;
    // The lock that kept it is gone: the first look opens it.
    if (!entity->IsUnlocked()) entity->Unlock();
    _screenSystem->SetEntityUid(entity->Uid());
    _screenSystem->SwitchScreen(POIScreenType::Wanderfeed, true, false);
}

}  // namespace QFN
