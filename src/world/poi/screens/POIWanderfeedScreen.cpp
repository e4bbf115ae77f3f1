#include "world/poi/screens/POIWanderfeedScreen.h"

#include "assets/loadable/AsyncLoadable.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/ScrollView.h"
#include "world/poi/POIManager.h"
#include "world/poi/POIScreen.h"
#include "world/poi/screens/POIFullScreenPlayer.h"
#include "world/poi/screens/POIScreenComponents.h"

namespace QFN {

void POIWanderfeedScreen::Describe(TypeBuilder<POIWanderfeedScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_itemsHolder, _scroll, _entityName, _entityType, _entityIcon, _feedItemPrefab);
}

void POIWanderfeedScreen::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_screenSystem, _poiManager, _screenController, _fullScreenPlayer);
}

void POIWanderfeedScreen::OnShow(bool) {
    _itemsHolder->DestroyChildren();
    const auto entity = _poiManager->GetEntity(_screenSystem->EntityUid());
    if (!entity) return;
    entity->Visit();
    _entityName->SetText(entity->Name());
    _entityType->SetText(entity->LocalizedTypeExplanation());
    _entityIcon->Show(entity->IconName());
    for (const auto& item : entity->AllContentInstances()) {
        auto& feedItem = _feedItemPrefab->Instantiate(_itemsHolder.Get()).Require<POIFeedItem>();
        feedItem.InitByContext(*_context);
        feedItem.Setup(*item, [this](const std::string& picture) { _fullScreenPlayer->Play(picture); });
    }
    // The way out waits below the last item.
    auto& end =
        FindAsset<Template>("POIScrollEndButton")->Instantiate(_itemsHolder.Get()).Require<POIScrollEndButton>();
    end.Init(*_context, "GOTO_MAP", [this] { _screenSystem->Exit(); });
    end.SetupShape(0, _itemsHolder->Size().x);
    _screenController->RefreshLikes(entity->AllContentUids());
}

void POIWanderfeedScreen::SetScrollActive(bool active) {
    if (auto* scroll = _scroll ? _scroll->Get<ScrollView>() : nullptr) scroll->SetEnabled(active);
}

int POIWanderfeedScreen::SpawnedItemsCount() const {
    int count = 0;
    for (int i = 0; i < _itemsHolder->ChildCount(); ++i) count += _itemsHolder->Child(i).Get<POIFeedItem>() != nullptr;
    return count;
}

}  // namespace QFN
