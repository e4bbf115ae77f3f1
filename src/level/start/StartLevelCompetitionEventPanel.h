// The competition panel of the start-level pop-up: the foremost competition's name and time left, with a short table of
// its players while it runs, or the way to its prize or its results once it has ended.
#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"

namespace QFN {

class Button;
class ClockCountdownText;
class CompetitionGameEvent;
class EventPictureRenderer;
class IAccountManager;
class ICoroutineExecutor;
class IEventDispatcher;
class IGameEventManager;
class ILocalizationManager;
class IScreensBuilder;
class Template;
class Text;

/// Asked by the start-level pop-up only when the race panel stays hidden. It initialises itself on first use.
class StartLevelCompetitionEventPanel : public ContextedUiBehaviour {
public:
    static constexpr auto ChestIcon = "chest_icon";
    static constexpr auto HudIcon = "hud_icon";
    /// How many other players the table shows beside the player, and without the player.
    static constexpr int OthersBesideOwn = 4, OthersAlone = 5;

    static void Describe(TypeBuilder<StartLevelCompetitionEventPanel>& type);

    /// Whether the panel shows: never on a retry, and only for a running competition that shows its HUD icon.
    bool TryToShow(bool isRetryModal);
    void Hide();

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnDisable() override { Hide(); }

private:
    void RefreshView();
    Routine Fetching();
    void FillLeaderboard();
    void OnShowEvent();
    void OnClaim();

    Ref<Node> _root, _loadingHolder, _leaderboardStateHolder, _claimStateHolder, _noClaimStateHolder;
    Ref<Button> _showEventButton, _claimButton, _checkResultsButton;
    Ref<Node> _leaderboardRoot;
    Asset<Template> _playerPrefab;
    Ref<Text> _eventTitle;
    Ref<ClockCountdownText> _clockText;
    Ref<EventPictureRenderer> _chestImage, _eventPictureRendererNoClaim;

    Service<IEventDispatcher> _eventDispatcher;
    Service<ICoroutineExecutor> _coroutineExecutor;
    Service<IGameEventManager> _gameEventManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<ILocalizationManager> _localizationManager;
    Service<IAccountManager> _accountManager;

    Ref<CompetitionGameEvent> _competitionGameEvent;
    RoutineHandle _fetchingCoroutine;
    bool _isRetryModal = false;
};

}  // namespace QFN
