#pragma once

#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "engine/scene/Component.h"
#include "world/passport/PassportManager.h"

namespace QFN {

class Animator;
class BaseNotifierWidget;
class GameEventIcon;
class GenericHudManager;
class IEventDispatcher;
class IGenericModalsBlocker;
class IModalsManager;
class IScreensManager;
class NotifierAggregator;
struct GameEventPassportHudRevealAnimationTriggerEvent;

/// Asks the passport's button to play its reveal and then open the passport on a tab.
QFN_EVENT(PassportHudRevealGenericEvent, PassportTab);

/// The passport's button: a tap opens the passport, and a completed event's stamp flies into it before it opens on the
/// events' tab.
class PassportHud : public Component {
public:
    static constexpr std::string_view BlockSource = "PassportAchievement";
    static constexpr float BlockFallbackSeconds = 10;

    static void Describe(TypeBuilder<PassportHud>& type);

    void Init(IContext& context);
    void ButtonHandler();
    /// The reveal's animation calls these.
    void RevealAnimationDoneCallback();
    void PlayRevealSound();

    /// The events whose stamps are shown going into the passport.
    [[nodiscard]] static bool IsGameEventInsidePassportModal(std::string_view gameEventUid);

private:
    void OnStart() override;
    void OnDestroy() override { Unsubscribe(); }
    void Subscribe();
    void Unsubscribe();
    void OnGameEventReveal(const GameEventPassportHudRevealAnimationTriggerEvent& event);
    void OnGenericReveal(const PassportHudRevealGenericEvent& event);
    [[nodiscard]] bool IsRevealAllowed() const;
    void StartReveal();

    Ref<BaseNotifierWidget> _notifierWidget;
    Ref<GameEventIcon> _revealAnimGameEventFaceIcon;
    std::vector<Ref<Node>> _gameEventIconHolders, _reserveIconHolders;
    Ref<Animator> _animator;
    Ref<Node> _revealAnimHolder;
    std::string _revealGameEventAnimTrigger = "Reveal";

    std::string _currentlyCompletedGameEvent;
    PassportTab _tabToOpen = PassportTab::Info;
    std::function<void()> _allDoneCallback;
    Service<PassportManager> _passportManager;
    Service<NotifierAggregator> _notifierAggregator;
    Service<IGenericModalsBlocker> _modalsBlocker;
    Service<IModalsManager> _modalsManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<GenericHudManager> _hudManager;
    Service<IScreensManager> _screensManager;
};

}  // namespace QFN
