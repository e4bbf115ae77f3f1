// The icon of the current live event, on the level's screens, the board's labels and the start-level pop-up.
#pragma once

#include "assets/resources/HeldResource.h"
#include "base/Enum.h"
#include "core/screens/ScreenType.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace QFN {

class GameEventBase;
class GenericResourceProvider;
class IGameEventManager;
class IRaceEventManager;
class RaceEvent;
class IScreensBuilder;
class InfoController;
class Button;

QFN_ENUM(DisplayIconType, int, EventIcon, ScoreIcon, HudIcon);

/// Finds the event to show, loads its icon by name, hides itself without one, shrinks for collection events and
/// shows a double-score badge while the event's streak lasts.
class GameEventIcon : public ContextedUiBehaviour {
public:
    static constexpr std::string_view EventIconEnding = "_icon";
    static constexpr std::string_view ScoreIconEnding = "_score_icon";
    static constexpr std::string_view HUDIconEnding = "_hud_icon";

    static void Describe(TypeBuilder<GameEventIcon>& type);

    /// The icon of the current event.
    void Refresh();
    void RefreshForGameEvent(const std::string& gameEventUid);
    /// For the start-level pop-up: shown only when the level carries points for the event.
    void RefreshByLevel(const std::string& levelUid);
    void ReleaseLoadedSprite();
    [[nodiscard]] Ref<Image> ImageRef() const { return _image; }
    /// On a level's screen, whether the attempt in play is among the event's failed attempts yet, as its first move
    /// makes it. Without it the icon counts the attempt in play on every level screen.
    void SetAttemptInPlayCounted(std::function<bool()> counted) { _attemptInPlayCounted = std::move(counted); }
    /// Counts the attempt in play as the bridges of the level's context do: once its first move is made.
    void CountAttemptInPlayIn(IContext& level);

protected:
    void InitWithContextInternal(IContext& context) override;
    void UnInitWithContextInternal(IContext* context) override;

private:
    [[nodiscard]] std::string GetCurrentGameEventUid() const;
    [[nodiscard]] bool IsEnabledForGameEvent(const std::string& uid) const;
    [[nodiscard]] std::string GetIconName(const std::string& uid) const;
    void LoadSprite(const std::string& uid);
    [[nodiscard]] bool IsDoubleScoreActive(const std::string& uid) const;
    void RefreshDoubleScore(bool active);
    void RefreshChildren(const std::string& optionalExplicitGameEventUid);
    void ChangeIconSize(bool scale);
    [[nodiscard]] GameEventBase* GetGameEvent(const std::string& uid) const;
    /// Null unless a race of that uid is launched.
    [[nodiscard]] RaceEvent* GetRace(const std::string& uid) const;
    void GameEventExpiredHandler(GameEventBase& gameEvent);
    void ToggleDoubleScoreEventInfo();
    [[nodiscard]] ScreenType CurrentScreen() const;

    Ref<Image> _image;
    DisplayIconType _iconType = DisplayIconType::EventIcon;
    std::vector<Ref<Node>> _secondBadgeElements;
    Ref<Node> _timer;
    Ref<Node> _badgeRoot;
    float _badgeRotationOffset = 0;
    Ref<Button> _infoButton;
    Ref<InfoController> _infoBubble;
    /// The names of the events (uids without digits, before their first "_") that never show.
    std::vector<std::string> _hideForSpecificGameEvents;
    Ref<Node> _childIcon;
    float _scale = 1;
    std::function<bool()> _attemptInPlayCounted;

    Vec2 _initialDeltaSize{};
    Vec2 _originalSize{};
    Service<IGameEventManager> _gameEventManager;
    Service<IRaceEventManager> _raceEventManager;
    Service<GenericResourceProvider> _genericResourceProvider;
    Service<IScreensBuilder> _screensBuilder;
    HeldResource _loadedSprite;
    std::string _lastLoadedSpriteName;

    /// The uid that any icon loaded last.
    static inline std::string _latestUsedGameEventUid;
};

}  // namespace QFN
