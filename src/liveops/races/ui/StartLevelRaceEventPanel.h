// The race panel of the start-level pop-up: an invitation to join the foremost race, a small live leaderboard while
// it runs, and a claim or check-results state once it has ended.
#pragma once

#include "base/Math.h"
#include "core/events/Events.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "liveops/races/IRaceEventManager.h"

namespace QFN {

class ISocialManager;

class AsyncAvatar;
class Button;
class ClockCountdownText;
class CurrencyIconsLoader;
class EventPictureRenderer;
class IAccountManager;
class ICoroutineExecutor;
class IEventDispatcher;
class IGameEventResourceManager;
class ILocalizationManager;
class Image;
class IScreensBuilder;
class LocalizedTextPro;
class Template;
class Text;
class PlayerEventLeaderboardItem;
struct PlayerRowViewData;
struct Sprite;
struct RaceEventVisualConfig;

/// A button of an event panel opened the event's pop-ups; the start-level pop-up closes.
QFN_EVENT(StartLevelEventPanelShownCallbackEvent);
/// Whether an event panel is shown, for the start-level pop-up's layout.
QFN_EVENT(StartLevelEventPanelShownStatusEvent, bool);

/// One row of the panel's leaderboard.
class StartLevelEventPanelPlayerView : public Component {
public:
    static void Describe(TypeBuilder<StartLevelEventPanelPlayerView>& type);

    /// `place` counts from 1; `visualConfig`, `icons` and `socialManager` may be null.
    void Setup(const PlayerRowViewData& row, int place, const RaceEvent& raceEvent,
               const RaceEventVisualConfig* visualConfig, CurrencyIconsLoader* icons,
               const ISocialManager* socialManager = nullptr);
    /// A row of a competition's leaderboard, placed as the server ranks it. The player's own rows carry a text id for
    /// their name, which the localization turns into the player's word for themself.
    void Setup(const PlayerEventLeaderboardItem& item, bool isOwn, const ILocalizationManager* localization);

private:
    Ref<Text> _nameText, _scoreText, _placeText;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Image> _placeImage, _eventIcon;
    std::vector<Asset<Sprite>> _placeSprites;
    Ref<Node> _ownBackground, _friendBackground;
    Color _normalNicknameColor = Color::White(), _friendNickNameColor = Color::White();
};

/// On the start-level pop-up, which asks it to show each time it opens. It initialises itself on first use.
class StartLevelRaceEventPanel : public ContextedUiBehaviour {
public:
    static constexpr auto StartLevelDescription = "RACE_EVENT_STARTLEVEL_DESCRIPTION";
    static constexpr auto EventPictureStringFormat = "{0}_fennec_picture";
    static constexpr auto ChestIcon = "{0}_chest_icon";
    static constexpr auto CurrentStage = "CURRENT_STAGE";

    static void Describe(TypeBuilder<StartLevelRaceEventPanel>& type);

    /// Whether the panel will show; it then loads first. A retry shows only a joined race that runs.
    bool TryToShow(bool isRetryModal);
    void Hide();

protected:
    void InitWithContextInternal(IContext& context) override;
    void UnInitWithContextInternal(IContext* context) override;
    void OnDisable() override { Hide(); }

private:
    Routine Loading();
    void RefreshView(RaceEvent& raceEvent);
    void OnRaceEventUpdated(const RaceEventUpdateRequest&) { TryToShow(_isRetryModal); }
    void OnJoin();
    void OnShowEvent();
    void SetStateHolders(Node* active);

    Ref<Node> _root, _loadingHolder, _joinStateHolder, _leaderboardStateHolder, _claimStateHolder, _noClaimStateHolder;
    Ref<Button> _joinButton, _showEventButton, _claimButton, _checkResultsButton;
    Ref<Node> _leaderboardRoot;
    Asset<Template> _playerPrefab;
    Ref<ClockCountdownText> _clockText;
    Ref<Text> _raceEventTitle;
    Ref<LocalizedTextPro> _raceEventStartDescription;
    Ref<Image> _finishLineImage;
    Ref<Text> _stagedRaceEventNameText;
    Ref<LocalizedTextPro> _stageRaceEventSubText;
    Ref<EventPictureRenderer> _eventPictureRendererStart, _eventPictureRendererNoClaim, _chestImage;

    Service<ILocalizationManager> _localizationManager;
    Service<IAccountManager> _accountManager;
    Service<IGameEventResourceManager> _resourceManager;
    Service<IRaceEventManager> _raceEventManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<ICoroutineExecutor> _coroutineExecutor;
    Service<IScreensBuilder> _screensBuilder;
    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<ISocialManager> _socialManager;

    RoutineHandle _fetchingCoroutine;
    Ref<RaceEvent> _raceEvent;
    bool _isRetryModal = false;
};

}  // namespace QFN
