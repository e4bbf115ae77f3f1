#include "world/poi/POIScreen.h"

#include "account/player/IPlayerManager.h"
#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/log/BDebug.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/hud/Notifiers.h"
#include "world/globe/SafeMapOpener.h"
#include "world/poi/POILikesManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/ui/LikesWidget.h"

namespace QFN {

void POIEntityCard::Describe(TypeBuilder<POIEntityCard>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _name, _type, _lockReason, _lockedMark, _newMark, _button, OnTap);
    type.NeedsSounds({"GenericButtonTap"});
}

void POIEntityCard::Setup(const POIEntity& entity, std::function<void()> onTap) {
    _onTap = std::move(onTap);
    const bool locked = entity.IsLockedByLockManager();
    _icon->Show(entity.IconName());
    _name->SetText(entity.Name());
    _type->SetText(entity.LocalizedType());
    _lockReason->SetText(locked ? entity.GetLockReasonText() : "");
    _lockedMark->SetActive(locked);
    _newMark->SetActive(!locked && !entity.IsVisited());
}

void POIEntityCard::OnTap() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (_onTap) _onTap();
}

void POIFeedItem::Describe(TypeBuilder<POIFeedItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_picture, _pictureFrame, _playMark, _title, _description, _author, _likesWidget, _tapButton);
}

void POIFeedItem::Setup(const POIContentBase& content) {
    const auto* visual = dynamic_cast<const POIVisualContent*>(&content);
    const auto* image = dynamic_cast<const POIImageContent*>(&content);
    const auto* video = dynamic_cast<const POIVideoContent*>(&content);
    // A video shows its poster frame, and the mark that it plays.
    const std::string picture = image ? image->ImageUrl() : video ? video->PreviewImageUrl() : std::string();
    _pictureFrame->SetActive(!picture.empty());
    if (!picture.empty()) _picture->Show(picture);
    _playMark->SetActive(video != nullptr);
    _title->SetText(visual ? visual->Title() : "");
    const std::string description = visual && !content.SourceContentConfig->TextUrl.empty() ? visual->Description()
                                    : image                                                 ? image->PreviewText()
                                    : video                                                 ? video->PreviewText()
                                                                                            : std::string();
    _description->SetText(description);
    _description->GetNode().SetActive(!description.empty());
    const std::string author = visual ? visual->SubTitleRaw() : "";
    _author->SetText(author);
    _author->GetNode().SetActive(!author.empty());
    // A video plays on a tap, so only pictures and texts take a double tap as a like.
    _likesWidget->Setup(content, video ? nullptr : _tapButton.Get());
}

void POIScreenViewPresenter::Describe(TypeBuilder<POIScreenViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_cityPage, _feedPage, _entitiesHolder, _itemsHolder, _cityName, _cityQuote, _cityQuoteAuthor,
                _entityName, _entityType, _entityIcon, _entityCardPrefab, _feedItemPrefab, OnBack);
}

void POIScreenViewPresenter::OnEnable() { System<Input>().backPressed.Add(this, &POIScreenViewPresenter::OnBack); }

void POIScreenViewPresenter::OnDisable() { System<Input>().backPressed.RemoveAll(this); }

void POIScreenViewPresenter::Clear(Node& holder) { holder.DestroyChildren(); }

void POIScreenViewPresenter::ShowCity(const POILocation& city,
                                      const std::function<void(const POIEntityPtr&)>& onEntity) {
    _feedPage->SetActive(false);
    _cityPage->SetActive(true);
    _cityName->SetText(city.Name());
    _cityQuote->SetText(city.Citation());
    _cityQuoteAuthor->SetText(city.Author());
    Clear(*_entitiesHolder);
    for (const auto& entity : city.AllEntities()) {
        if (entity->IsIsolated()) continue;
        Node& card = _entityCardPrefab->Instantiate(_entitiesHolder.Get());
        card.Require<POIEntityCard>().Setup(*entity, [onEntity, entity] { onEntity(entity); });
    }
}

void POIScreenViewPresenter::ShowFeed(const POIEntity& entity) {
    _cityPage->SetActive(false);
    _feedPage->SetActive(true);
    _entityName->SetText(entity.Name());
    _entityType->SetText(entity.LocalizedTypeExplanation());
    _entityIcon->Show(entity.IconName());
    Clear(*_itemsHolder);
    for (const auto& item : entity.AllContentInstances()) {
        _feedItemPrefab->Instantiate(_itemsHolder.Get()).Require<POIFeedItem>().Setup(*item);
    }
}

void POIScreenViewPresenter::RefreshPOILikeCount() {
    for (LikesWidget* widget : GetNode().GetAllInChildren<LikesWidget>()) widget->Refresh();
}

void POIScreenController::OnContextInitialized() {
    Context->Inject(_poiManager, _parameterStack, _playerManager, _eventDispatcher, _poiLikesManager);
}

void POIScreenController::RefreshLikes(const std::vector<std::string>& contentUids) {
    _poiLikesManager->GetAllLikeInfo(contentUids, Bind(this, [this](bool loaded) {
                                         if (loaded && View && IsVisible()) View->RefreshPOILikeCount();
                                     }));
}

void POIScreenController::OnShow() {
    View->BackEvent.RemoveAll(this);
    View->BackEvent.Add(this, &POIScreenController::GoBack);
    _tabStack.clear();
    _currentScreenType = POIScreenType::None;
    Apply(_parameterStack->PopParameter());
}

void POIScreenController::OnHide() {
    if (View) View->BackEvent.RemoveAll(this);
}

void POIScreenController::OnTransitionCompleted() {}

void POIScreenController::Apply(const std::optional<POIScreenParameter>& parameter) {
    if (parameter && !parameter->PoiEntityUid.empty()) {
        const auto entity = _poiManager->GetEntity(parameter->PoiEntityUid);
        if (!entity) {
            BDebug::LogError(LogCat::Poi, "TryOpenEntity: entity {} not found", parameter->PoiEntityUid);
        } else if (entity->IsVisited() || !entity->IsConnectedToLocation()) {
            _entityUid = entity->Uid();
            if (entity->IsConnectedToLocation()) _locationUid = entity->LocationUid();
            if (!parameter->HideEntityText && entity->IsConnectedToLocation())
                _tabStack.push_back(POIScreenType::Location);
            SwitchScreen(POIScreenType::Wanderfeed);
            return;
        }
    }
    const auto city = parameter ? parameter->GetLocationUid(*_poiManager) : std::nullopt;
    _locationUid = city && !city->empty() ? *city : _playerManager->CurrentLocationUid();
    SwitchScreen(POIScreenType::Location);
}

void POIScreenController::OpenEntity(const POIEntityPtr& entity) {
    if (entity->IsLockedByLockManager()) return;
    // The lock that kept it is gone: the first look opens it.
    if (!entity->IsUnlocked()) entity->Unlock();
    _entityUid = entity->Uid();
    SwitchScreen(POIScreenType::Wanderfeed);
}

void POIScreenController::SwitchScreen(POIScreenType type) {
    if (type == POIScreenType::Entity) type = POIScreenType::Wanderfeed;
    if (_currentScreenType == type) return;
    if (type == POIScreenType::Location) {
        const auto city = _poiManager->GetLocation(_locationUid);
        if (!city) {
            BDebug::LogError(LogCat::Poi, "{} has no points of interest", _locationUid);
            Exit();
            return;
        }
        std::erase(_tabStack, POIScreenType::Wanderfeed);
        if (_tabStack.empty()) _tabStack.push_back(type);
        _currentScreenType = type;
        View->ShowCity(*city, [this](const POIEntityPtr& entity) { OpenEntity(entity); });
        RefreshLikes(city->AllUnlockedContentUids());
    } else {
        const auto entity = _poiManager->GetEntity(_entityUid);
        if (!entity) return;
        entity->Visit();
        _tabStack.push_back(type);
        _currentScreenType = type;
        View->ShowFeed(*entity);
        RefreshLikes(entity->AllContentUids());
    }
    // What opened while the player was away has now been seen.
    if (const auto notifiers = Context->TryResolve<NotifierAggregator>()) notifiers->ResetPoiUnlockerNotifier();
    _eventDispatcher->TriggerEvent(POIScreenChanged(type));
}

void POIScreenController::GoBack() {
    if (_tabStack.size() < 2) {
        Exit();
        return;
    }
    _tabStack.pop_back();
    SwitchScreen(_tabStack.back());
}

void POIScreenController::Exit() {
    _tabStack.clear();
    _currentScreenType = POIScreenType::None;
    _eventDispatcher->TriggerEventNextFrame(POIScreenSystemExitEvent());
    auto& screens = Context->Resolve<IScreensBuilder>();
    const std::string city = _locationUid.empty() ? _playerManager->CurrentLocationUid() : _locationUid;
    const std::shared_ptr<IContext> context = Context;
    screens.ShowPreviousIfAnyOf([context, city] { SafeMapOpener(*context).OpenMapScreen(city); },
                                {ScreenType::MapScreen, ScreenType::MainScreen, ScreenType::MayorScreen});
}

}  // namespace QFN
