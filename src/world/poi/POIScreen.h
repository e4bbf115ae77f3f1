// The point-of-interest screen: a city's page of sights and people, and the photo feed of one of them.
#pragma once

#include <functional>

#include "engine/runtime/Asset.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "world/poi/POILocation.h"
#include "world/poi/POIScreenParameter.h"

namespace QFN {

class AsyncLoadableImage;
class Button;
class IEventDispatcher;
class IPlayerManager;
class LikesWidget;
class POILikesManager;
class PoiParameterStack;
class Template;
class Text;

/// One point of interest on a city's page: open, or locked with the reason.
class POIEntityCard : public Component {
public:
    static void Describe(TypeBuilder<POIEntityCard>& type);
    void Setup(const POIEntity& entity, std::function<void()> onTap);

private:
    void OnTap();

    Ref<AsyncLoadableImage> _icon;
    Ref<Text> _name, _type, _lockReason;
    Ref<Node> _lockedMark, _newMark;
    Ref<Button> _button;
    std::function<void()> _onTap;
};

/// One item of a photo feed: its picture, if it has one, its title and its text.
class POIFeedItem : public Component {
public:
    static void Describe(TypeBuilder<POIFeedItem>& type);
    void Setup(const POIContentBase& content);

private:
    Ref<AsyncLoadableImage> _picture;
    Ref<Node> _pictureFrame, _playMark;
    Ref<Text> _title, _description, _author;
    Ref<LikesWidget> _likesWidget;
    Ref<Button> _tapButton;
};

class POIScreenViewPresenter : public ScreensViewPresenter {
public:
    static void Describe(TypeBuilder<POIScreenViewPresenter>& type);

    void ShowCity(const POILocation& city, const std::function<void(const POIEntityPtr&)>& onEntity);
    void ShowFeed(const POIEntity& entity);
    /// Shows the like counts that the server just sent.
    void RefreshPOILikeCount();

    Signal<> BackEvent;

private:
    void OnBack() { BackEvent(); }
    void OnEnable() override;
    void OnDisable() override;
    void Clear(Node& holder);

    Ref<Node> _cityPage, _feedPage, _entitiesHolder, _itemsHolder;
    Ref<Text> _cityName, _cityQuote, _cityQuoteAuthor, _entityName, _entityType;
    Ref<AsyncLoadableImage> _entityIcon;
    Asset<Template> _entityCardPrefab, _feedItemPrefab;
};

/// Opens on the newest request of the PoiParameterStack: a point of interest the player has seen goes straight to its
/// feed, any other to its city's page. Back leaves a feed for its city, and a city for the screen before.
class POIScreenController : public BaseScreensController<POIScreenViewPresenter> {
public:
    void SwitchScreen(POIScreenType type);
    void GoBack();
    void Exit();
    /// The top of the breadcrumb; the city when nothing is shown.
    [[nodiscard]] POIScreenType GetCurrentTabType() const {
        return _tabStack.empty() ? POIScreenType::Location : _tabStack.back();
    }

private:
    void OnContextInitialized() override;
    void OnShow() override;
    void OnHide() override;
    void OnTransitionCompleted() override;
    void Apply(const std::optional<POIScreenParameter>& parameter);
    /// Asks for the counts of the items not asked for yet, and shows them when they come.
    void RefreshLikes(const std::vector<std::string>& contentUids);
    void OpenEntity(const POIEntityPtr& entity);

    Service<POIManager> _poiManager;
    Service<PoiParameterStack> _parameterStack;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<POILikesManager> _poiLikesManager;
    std::string _locationUid, _entityUid;
    std::vector<POIScreenType> _tabStack;
    POIScreenType _currentScreenType = POIScreenType::None;
};

}  // namespace QFN
