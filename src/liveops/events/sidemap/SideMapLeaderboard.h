// The leaderboard pop-up of side-map and mayor events.
#pragma once

#include "liveops/events/ui/popups/EventLeaderboardModal.h"

namespace QFN {

class IScreensBuilder;
class IScreensManager;

/// The event leaderboard in the side-map event's own dress: its name, description, picture and reward chest, in its
/// palette, with no league header.
class SideMapLeaderboardViewPresenter : public EventLeaderboardViewPresenter {
public:
    static void Describe(TypeBuilder<SideMapLeaderboardViewPresenter>& type);

    using EventLeaderboardViewPresenter::Refresh;
    void Refresh(const EventLeaderboardViewModel& viewModel) override;
    void EnableButtons() override;
    void RefreshHeaderForLeague(League) override {}

protected:
    void OnContextInitialized(IContext& context) override;

private:
    void RefreshChest(const std::string& eventUid);

    Ref<Image> _bgImage;
    Ref<Node> _chestHolder;
    Ref<Text> _eventName;
    Ref<Text> _subtitleText;
    Ref<Button> _infoButton;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    bool _isEnded = false;
};

/// Both leaderboards of side-map kinds: their okay button leads on to the next round.
class SideMapLeaderboardModalController : public EventLeaderboardModalController {
protected:
    void OnInitializeByContext(IContext& context) override;
    void OnOkayButtonPressed() override;

private:
    Service<IScreensManager> _screensManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IPlayerManager> _playerManager;
};

}  // namespace QFN
