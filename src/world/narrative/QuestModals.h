// Two small pop-ups of the quest flow: the next wonder of the city, and the question whether to allow notifications.
#pragma once

#include "config/ConfigDictionary.h"
#include "config_tables/LevelTables.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class POIManager;

class Button;
class IPlayerManager;
class LocalizedTextPro;
class MapPlaceableManager;
class Text;

class NextDestinationViewPresenter : public ModalsViewPresenter {
public:
    static constexpr std::string_view LEVEL_PREFIX = "QUEST_HUD_LEVEL_PROGRESS_PREFIX";
    static constexpr std::string_view WG_CONFIRMATION_GO_BUTTON = "WG_CONFIRMATION_GO_BUTTON";
    static constexpr std::string_view PLAY_LEVEL = "START_LEVEL_AD_REWARD_BUTTON_TITLE";

    static void Describe(TypeBuilder<NextDestinationViewPresenter>& type);

    void SetupAsPlayLevel(bool playLevel);
    /// Nothing for an empty uid.
    void SetupNextPlaceable(const std::string& placeablePoiEntityUid);
    void SetupLevel(std::string_view level);

private:
    void OnGoButton() { TriggerOnCloseClicked(); }

    Ref<Button> _goButton;
    Ref<Node> _buildingThumbnail;
    /// What stands in the wonder's place while the view shows no picture of it.
    Ref<Node> _buildingPlaceholder;
    Ref<Text> _buildingName, _buildingLevels;
    Ref<LocalizedTextPro> _buttonTitle;

    void OnContextInitialized(IContext& context) override;
    Service<POIManager> _poiManager;
};

using INextDestinationViewPresenter = NextDestinationViewPresenter;

/// Tells which wonder of the city comes next, once a wonder's inauguration is over. What follows is its opener's.
class NextDestinationModalController : public BaseModalsController<INextDestinationViewPresenter> {
public:
    /// Before most other pop-ups.
    [[nodiscard]] int DisplayPriority() const override { return -1200; }

    /// These two hold for the next showing only.
    void SetupAsPlay() { _playLevel = true; }
    void SetupCloseCallback(std::function<void()> closeCallback) { _closeCallback = std::move(closeCallback); }
    /// Dropped from the queue unshown, it runs its close callback all the same.
    void OnDiscard() override;

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    Service<IPlayerManager> _playerManager;
    ConfigDictionary<FBConfig::LevelConfig> _levelConfig;
    std::string _placeablePoiEntityUid;
    std::function<void()> _closeCallback;
    Service<MapPlaceableManager> _mapPlaceableManager;
    bool _playLevel = false;
};

class NotificationViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<NotificationViewPresenter>& type);

    Signal<> Accepted;
    Signal<> Declined;

private:
    void OnShow() override;

    Ref<Button> _acceptButton, _declineButton;
};

using INotificationViewPresenter = NotificationViewPresenter;

/// Asks whether to allow notifications; either answer closes it. Nothing opens it at present.
class NotificationController : public BaseModalsController<INotificationViewPresenter> {
private:
    void OnShow() override;
    void OnHide() override { _answers = nullptr; }

    std::shared_ptr<Object> _answers;
};

}  // namespace QFN
