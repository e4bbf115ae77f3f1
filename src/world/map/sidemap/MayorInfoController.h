// The mayor's panel on the mayor screen: the introduction of the event on the first visit, and the reigning mayor.
#pragma once

#include <memory>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/animation/Tween.h"
#include "hud/HudDrivenComponents.h"

namespace QFN {

class AsyncAvatar;
class EventLeaderboardCommonViewData;
class GameEventReplaceableGo;
class IGameEventManager;
class IGameEventResourceManager;
class MayorGameEvent;
class PlayerEventLeaderboardItem;
class Text;

/// The card of the reigning mayor: picture, flag and name. Hidden while there is none.
class CurrentMayorInfoViewPresenter : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<CurrentMayorInfoViewPresenter>& type);

    void Setup(const PlayerEventLeaderboardItem* mayor);

private:
    void InitWithContextInternal(IContext& context) override;
    void OnDisable() override;

    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Text> _name;
    std::unique_ptr<EventLeaderboardCommonViewData> _commonViewData;
};

/// Shown on the screens of its mask while a mayor event runs: in its first round, on the first visit of a session,
/// the event's own introduction for a few seconds; and the card of the current mayor once the server named one.
/// Linked and initialised by the side-map view.
class MayorInfoController : public ScreenHudDrivenHudComponent {
public:
    static constexpr std::string_view IntroAssetName = "intro_info_bubble";
    static constexpr std::string_view CurrentMayorAssetName = "current_mayor_info";

    static void Describe(TypeBuilder<MayorInfoController>& type);

    void Init(IContext& context) override;
    [[nodiscard]] bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override;

    [[nodiscard]] bool IntroductionShown() const { return _infoShown; }

private:
    [[nodiscard]] MayorGameEvent* CurrentMayorEvent() const;
    [[nodiscard]] bool ShouldShowInfoBubble() const;
    [[nodiscard]] bool ShouldShowCurrentMayor() const;
    void ShowInfoBubble();
    void ShowCurrentMayor();

    Ref<GameEventReplaceableGo> _infoBubble, _currentMayor;
    float _infoBubbleHideDelay = 5;

    Service<IGameEventManager> _gameEventManager;
    Service<IScreensManager> _screensManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Tween _hideBubble;
    bool _shown = false;
    /// The introduction has been seen; it is never shown again by this panel.
    bool _infoShown = false;
};

}  // namespace QFN
