// The in-level boosters: the bar of buttons, and the handlers that turn a booster's touches into its move.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "economy/store/BoosterBought.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "match3/actions/PlayerInput.h"
#include "match3/model/Coords.h"
#include "match3/model/Stage.h"
#include "match3/model/TileTypes.h"
#include "ui/widgets/behaviours/TimedTip.h"
#include "ui/widgets/theme/IBoosterBackgrounds.h"

namespace PBConfig {
struct BoosterConfig;
}

namespace QFN {

class IBoostDescriptionPanel;

using Match3::BoosterItem;

class Button;
class GameController;
class IConfig;
class IEventDispatcher;
class IInputController;
class ILevelAnalyticsReporter;
class IModalsBuilder;
class IPlayerManager;
class IVibrationsWrapper;
class Image;
class Level;
class Node;
class LockManager;
class Animator;
class Template;
class Text;
struct Gesture;
struct InputState;
struct Sprite;

namespace Match3 {
class HighlightSystem;
class IGridController;
}  // namespace Match3

/// Turns the touches made while a booster is active into its move, and spends the booster once that move is made.
class BoostHandlerBase : public Object {
public:
    /// Throws nothing: a record whose kind cannot be read gives a handler without uid, with an error line.
    [[nodiscard]] static std::shared_ptr<BoostHandlerBase> MakeHandler(const std::string& uid,
                                                                       const PBConfig::BoosterConfig& config);

    void Init(Match3::IGridController& gridController, IInputController& input, GameController& gameController,
              IPlayerManager& playerManager);

    /// Each resolves with whether this touch made the booster's move. Only for cells on the board.
    Promise<bool> Start(Match3::Coords cell, InputState& state) {
        return Spend(&BoostHandlerBase::OnStart, cell, state);
    }
    Promise<bool> Down(Match3::Coords cell, InputState& state) { return Spend(&BoostHandlerBase::OnDown, cell, state); }
    Promise<bool> Up(Match3::Coords cell, InputState& state) { return Spend(&BoostHandlerBase::OnUp, cell, state); }

    /// Whether a booster of the kind can act on the cell of the current board.
    [[nodiscard]] bool CheckApplicability(Match3::Coords cell, BoosterItem kind) const;
    [[nodiscard]] int Count() const;
    void Refresh() { OnRefreshEvent(); }

    BoosterItem Type = BoosterItem::None;
    std::string Id;
    Signal<> OnRefreshEvent;

protected:
    explicit BoostHandlerBase(BoosterItem type) : Type(type) {}

    virtual Promise<bool> OnStart(Match3::Coords cell, InputState& state) { return Promise<bool>::Resolved(false); }
    virtual Promise<bool> OnDown(Match3::Coords cell, InputState& state) { return Promise<bool>::Resolved(false); }
    virtual Promise<bool> OnUp(Match3::Coords cell, InputState& state) { return Promise<bool>::Resolved(false); }

    /// True once the move was made. A move that the game refuses makes nothing, so nothing is spent.
    Promise<bool> MakeMove(const Match3::IPlayerInput& input);

    Service<Match3::IGridController> GridController;
    Service<IInputController> InputController;
    Service<QFN::GameController> GameController;

private:
    using Action = Promise<bool> (BoostHandlerBase::*)(Match3::Coords, InputState&);
    Promise<bool> Spend(Action action, Match3::Coords cell, InputState& state);

    Service<IPlayerManager> _playerManager;
};

/// A button of the bar, as the bar and the input see it.
class IBoostHolder {
public:
    virtual ~IBoostHolder() = default;

    [[nodiscard]] virtual BoosterItem Item() const = 0;
    [[nodiscard]] virtual const std::string& Id() const = 0;
    virtual void Lock(bool value) = 0;
    virtual void Hint(float cycleTime, int cyclesCount) = 0;
    virtual void StopHint() = 0;
    /// Puts it down, and counts a use.
    virtual void Finish() = 0;
    /// Puts it down unused, for another booster.
    virtual void Release() = 0;
    virtual void RefreshOnReopen(Stage currentStage) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    [[nodiscard]] virtual Image* BoostBgImage() const = 0;
    [[nodiscard]] virtual Image* BoostBgHighlightImage() const = 0;

    Signal<IBoostHolder&> OnPressed;
    Signal<IBoostHolder&> OnReleased;
};

/// The active booster: its button and its handler. The button may be gone, with the screen, before the wrapper.
class BoostWrapper {
public:
    BoostWrapper(IBoostHolder* holder, std::shared_ptr<BoostHandlerBase> handler)
        : Handler(std::move(handler)), _boostHolder(holder), _life(dynamic_cast<Object*>(holder)) {}

    [[nodiscard]] IBoostHolder* Holder() const { return _life.IsAlive() ? _boostHolder : nullptr; }
    [[nodiscard]] BoosterItem Item() const { return Holder() ? Holder()->Item() : BoosterItem::None; }
    void Finish() const {
        if (IBoostHolder* holder = Holder()) holder->Finish();
    }
    bool operator==(const BoostWrapper& other) const { return _boostHolder == other._boostHolder; }

    std::shared_ptr<BoostHandlerBase> Handler;

private:
    IBoostHolder* _boostHolder;
    Owner _life;
};

using BoosterItemDict = OrderedMap<BoosterItem, Asset<Sprite>>;

/// The icons of the boosters.
class BoostResources : public Component {
public:
    static void Describe(TypeBuilder<BoostResources>& type);

    BoosterItemDict BoosterItems;
};

class IBoostButtonsController : public Match3::IBoosterHints {
public:
    virtual void InitButtonsForLevel(const Level& level) = 0;
    /// Redraws every count.
    virtual void Refresh() = 0;

    Signal<const BoostWrapper&> OnBoostEnabled;
    Signal<const BoostWrapper&> OnBoostDisabled;
};

/// One booster's button: its icon and count, the lock, and the button that buys more.
class BoostButton : public Component, public IBoostHolder {
public:
    static void Describe(TypeBuilder<BoostButton>& type);
    static constexpr float BoostButtonScaleMult = 1.1f;

    struct Services {
        LockManager* Locks = nullptr;
        IVibrationsWrapper* Vibrations = nullptr;
        Match3::HighlightSystem* Highlights = nullptr;
        Match3::IGridController* Board = nullptr;
        IModalsBuilder* Modals = nullptr;
        IEventDispatcher* Events = nullptr;
        ILevelAnalyticsReporter* Reporter = nullptr;
        IBoostDescriptionPanel* Description = nullptr;
        /// Tells when a locked booster opens, for a tap on it.
        std::function<void(const BoostButton&)> ShowLockReason;
    };
    void Init(const Services& services, std::shared_ptr<BoostHandlerBase> handler, const BoostResources* resources,
              Stage currentStage);

    [[nodiscard]] BoosterItem Item() const override { return _boosterItem; }
    [[nodiscard]] const std::string& Id() const override;
    void Lock(bool value) override { _locked = value; }
    void Hint(float cycleTime, int cyclesCount) override;
    void StopHint() override { _buttonTween.Kill(); }
    void Finish() override;
    void Release() override;
    void RefreshOnReopen(Stage currentStage) override;
    void Hide() override { SetActive(false); }
    void Show() override { SetActive(true); }
    [[nodiscard]] Image* BoostBgImage() const override { return _boostBg.Get(); }
    [[nodiscard]] Image* BoostBgHighlightImage() const override { return _boostBgHighlight.Get(); }

    [[nodiscard]] bool Pressed() const { return _pressed; }
    /// Locked by its level and none owned, or the hammer before its level: the lock shows, and neither count nor a
    /// way to buy. A prize of a booster not reached yet that was used up in this level shows empty instead: it was
    /// the player's to use, and more can be had.
    [[nodiscard]] bool IsShownLocked() const;
    void SetPressed(bool pressed);

    void OnUseButton();
    void OnAddButton();
    void OnLockedTap();

private:
    void OnWake() override;
    void OnDestroy() override;
    void ReadLock();
    void Redraw();
    void OnPress();
    void OnRelease();
    void ButtonPressed(bool pressed);
    void OnBoughtHandler();
    void OnBoosterBought(const BoosterBoughtEvent& event);
    void OnLevelFinished(const struct LevelFinishedEvent& event);
    void OnBoosterInputCancelled(const struct BoosterInputCancelled& event);
    void OnNewTouchHandler(const Gesture& gesture);
    void OnTouchDownHandler(const Gesture& gesture);
    void StopWatchingTouches();
    void OnTouchUpHandler(const Gesture& gesture);
    void SetInteractableState(bool interactable);
    [[nodiscard]] bool IsBoosterLocked() const;
    [[nodiscard]] int Owned() const;

    Ref<Animator> _hintAnimator;
    Ref<Image> _iconImage;
    Ref<Node> _lockImageGo;
    Ref<Text> _counterText;
    std::vector<Ref<Button>> _addButtons;
    Ref<Image> _boostBg, _boostBgHighlight;
    Ref<Button> _useButton;
    /// Over the button while it shows locked, so that a tap on it says when the booster opens.
    Ref<Button> _lockTap;

    Vec3 _buttonScaleDefault{1}, _buttonScalePressed{BoostButtonScaleMult};
    Tween _buttonTween;
    BoosterItem _boosterItem = BoosterItem::None;
    bool _locked = false;
    std::shared_ptr<BoostHandlerBase> _handler;
    Services _services;
    Stage _currentStage = Stage::Good;
    bool _fingerOnScreenAfterOffTransition = false;
    bool _pressed = false;
    /// Some were owned since the level opened.
    bool _heldInLevel = false;
};

/// The row of booster buttons at the bottom of the level's screen. A part of the screen, registered in the level's
/// context as IBoostButtonsController.
class BoostButtonsController : public Component,
                               public IBoostButtonsController,
                               public IBoosterBackgrounds,
                               public IContextInitializable,
                               public IContextReleasable {
public:
    static void Describe(TypeBuilder<BoostButtonsController>& type);
    static constexpr int MaxButtonsPerLevel = 4;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void InitButtonsForLevel(const Level& level) override;
    void Refresh() override;
    void Hint(const std::string& boosterId, float cycleTime, int cyclesCount) override;
    void StopHint() override;

    /// Throw for a uid without a button.
    [[nodiscard]] Image* GetBoosterBgByID(const std::string& uid) const override;
    [[nodiscard]] Image* GetBoosterBgHighlightByID(const std::string& uid) const override;
    [[nodiscard]] bool HasButton(const std::string& uid) const override { return _buttonsDict.contains(uid); }
    [[nodiscard]] const std::vector<Ref<BoostButton>>& Buttons() const { return _boostHolders; }
    /// Which level opens the booster, over its button, for a while.
    void ShowLockReason(const BoostButton& button);
    /// The words of the tip while it shows, else empty.
    [[nodiscard]] std::string ShownLockReason() const;

private:
    void OnInputLock(const struct InputLockedEvent& event);
    void OnBoostEnable(IBoostHolder& holder);
    void OnBoostDisable(IBoostHolder& holder);
    BoostButton& CreateButton();
    [[nodiscard]] std::shared_ptr<BoostHandlerBase> GetHandler(BoosterItem kind) const;
    [[nodiscard]] BoostWrapper GetBoostWrapper(IBoostHolder& holder) const {
        return {&holder, GetHandler(holder.Item())};
    }

    Asset<Template> _buttonTemplate;
    Ref<BoostResources> _boostResources;
    Ref<Node> _lockTip;
    Ref<Text> _lockTipText;
    float _lockTipSeconds = TimedTip::DefaultSeconds;
    TimedTip _lockTipShower;

    IBoostHolder* _currentBoost = nullptr;
    std::vector<Ref<BoostButton>> _boostHolders;
    std::vector<std::shared_ptr<BoostHandlerBase>> _handlers;
    OrderedMap<std::string, Ref<BoostButton>> _buttonsDict;
    BoostButton::Services _services;

    Service<IEventDispatcher> _eventDispatcher;
    Service<IPlayerManager> _playerManager;
    Service<Match3::IGridController> _gridController;
    Service<IInputController> _input;
    Service<GameController> _gc;
    Service<IConfig> _config;
};

}  // namespace QFN
