#pragma once

// The strip at the top of the HUD: lives, stars or the event's score, and the wallet. It pops its widgets up over the
// pop-ups while reward icons land on them, and counts their numbers up.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Math.h"
#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "currency/Balance.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

class AlphaGroup;
class Animator;
class BalanceIncrementAnimation;
class Button;
class ClockCountdownText;
class CurrencyImpactReceiver;
class IEventDispatcher;
class IEventScores;
class IGenericModalsBlocker;
class IHudState;
class ILocalizationManager;
class IPlayerManager;
class IScreensBuilder;
class IScreensManager;
class IUIWalletManager;
class PaletteApplier;
class ScoreTopBarWidgetAnimator;
class StarsTopBarWidgetAnimator;
class Text;
struct LevelRewardInterruptionEvent;
struct PlaceableConstructedEvent;

/// Shows and hides itself with the triggers "Show" and "Hide", and takes touches only while it is shown.
class SafeAnimatedWithInputUIComponent : public Component {
public:
    static void Describe(TypeBuilder<SafeAnimatedWithInputUIComponent>& type);

    virtual void Show();
    virtual void Hide();
    [[nodiscard]] bool IsShown() const { return _isShown; }
    /// Runs once, at the next show.
    void SetOnNextShow(std::function<void()> callback) { _onNextShow = std::move(callback); }

protected:
    void OnWake() override { SetInput(_isShown); }
    virtual void OnShow() {}
    virtual void OnHide() {}
    void SetInput(bool enabled);
    void PlayTrigger(std::string_view set, std::string_view reset);

    Ref<QFN::Animator> _animator;
    /// What switches its touches; without one the node's own.
    Ref<AlphaGroup> _input;
    bool _isShown = false;
    std::function<void()> _onNextShow;
};

/// The widgets that a pop-up can show for a while: bit i names the top bar's widget i.
QFN_FLAGS(TopBarWidgets, int, None = 0, Lives = 1, Stars = 2, Coins = 4);

class TopBarWidgetPlace;

/// A widget of the top bar. A temporary show lifts it over the pop-ups, for an animation or for a pop-up that asks.
class TopBarWidget : public SafeAnimatedWithInputUIComponent {
public:
    static constexpr int TopSortingOrder = 150;
    /// How it comes and goes where a screen's place holds it, if its animator has them: without the way in from the
    /// bar's row, which would cross what the place keeps it off.
    static constexpr std::string_view ShowInPlace = "ShowInPlace", HideInPlace = "HideInPlace";

    static void Describe(TypeBuilder<TopBarWidget>& type);

    virtual void Init(IContext& context);
    void Show() override;
    void Hide() override;
    void TemporaryShow(bool animatedDelta);
    void StopTemporaryShow(bool animatedDelta);
    virtual void ShowBalance() = 0;
    virtual void HideBalance() = 0;
    void MoveCanvasOnTop();
    void MoveCanvasBack();

    [[nodiscard]] bool IsOnTop() const { return _liftedFrom.Get() != nullptr; }
    /// Where the centre of the widget goes when it is lifted, and its scale there, if the screen on show keeps it a
    /// place of its own.
    struct Placement {
        Vec2 centre;
        float scale = 1;
    };
    [[nodiscard]] std::optional<Placement> LiftedPlacement();
    /// Where it stands in the world without what its show or hide motion adds.
    [[nodiscard]] Rect RestingRect();
    /// Where it would rest in the world at home: while a screen's place holds it, under the node that it was lifted
    /// from, at the position and scale that it had there.
    [[nodiscard]] Rect HomeRect();

    bool TemporaryShown = false;
    /// Its bit among the bar's widgets, which a screen's place names; set by the bar.
    TopBarWidgets Flag = TopBarWidgets::None;

protected:
    void OnHide() override { MoveCanvasBack(); }
    virtual void OnTemporaryShow() { MoveCanvasOnTop(); }
    void OnDestroy() override;
    /// At a screen's place, it follows what the place keeps it clear of as the pop-up over the screen changes.
    void LateUpdate() override;
    /// Lifted to a screen's place, with the motion to come and go there.
    [[nodiscard]] bool HeldByPlace() const;

    bool _shouldBeHiddenAfterTemporaryShowing = true;
    /// A count-up's temporary show is in force.
    bool _shownByAnimatedDelta = false;
    /// A pop-up's request (`ChangeTemporaryVisibilityEvent`) to show it is in force.
    bool _shownByRequest = false;

private:
    /// Where it waits while it is lifted: the HUD draws sealed below the pop-ups.
    Ref<Node> _liftedFrom;
    int _liftedIndex = 0;
    /// Its resting position and scale at home, while a screen's place holds it.
    std::optional<Vec3> _homePosition;
    Vec3 _homeScale{1};
    /// Fading out at a screen's place before it goes home.
    std::optional<Tween> _returning;
    /// Its scale over the pop-ups before a place scales it, while a screen's place holds it.
    Vec3 _liftedScale{1};

    /// Where it stands while lifted over the pop-up on show, and the place, where that rested, and the page that gave
    /// it.
    struct Held {
        Ref<TopBarWidgetPlace> place;
        Ref<Node> page;
        Rect placeRect;
        Placement placement;
    };
    std::optional<Held> _held;

    void ReturnHome();
    /// Rests with its centre on the placement, lifted.
    void StandAt(const Placement& placement);
};

/// A place that a screen keeps for widgets of the top bar while they are lifted over it, where the bar's own place
/// would cover what the screen shows there. A widget stands centred on the node, its top on the node's top or lower:
/// `_gap` below each of `_clearOf` that shows in its columns and that it would otherwise cover, at `_scale` of its
/// size. Only the places of enabled nodes count. A place with `_onlyOver` holds only while the widget, in its own
/// place, would cover one of those that shows: a pop-up's close button, say; a place enabled before it keeps the widget
/// clear of those too. A place with `_clearOfTextsIn`, a pop-up's window say, also keeps the widget off every text and
/// button that shows in it, and off the picture that a text is written on, a ribbon or a plate; a place enabled before
/// it does so too. All of them count where they rest, without what their motion adds, so that a widget placed while a
/// pop-up opens, or slides back from the board, does not end over the close button or the page's lines once in place.
class TopBarWidgetPlace : public Component {
public:
    static void Describe(TypeBuilder<TopBarWidgetPlace>& type);

    /// The latest enabled place for that widget that holds it, if any: a pop-up's place that does not hold gives way
    /// to the screen's under it.
    [[nodiscard]] static TopBarWidgetPlace* For(TopBarWidgets widget, const Rect& home);
    /// Where the centre of a widget of this size, once scaled, goes in the world.
    [[nodiscard]] Vec2 CentreFor(Vec2 size) const;
    [[nodiscard]] float Scale() const { return _scale; }
    /// Whether a widget whose own place is `home` goes here.
    [[nodiscard]] bool HoldsFor(const Rect& home) const;
    /// Whether a widget of this size, once scaled, centred there, stays clear of what the place keeps it off and of
    /// the frames of the pages over it.
    [[nodiscard]] bool StaysClearAt(Vec2 centre, Vec2 size) const;
    /// The page over the screen whose frame and lines the place keeps a widget off, if one shows.
    [[nodiscard]] const Node* PageOver() const;
    /// Where its node rests in the world, without what its motion adds.
    [[nodiscard]] Rect RestingRect() const;

private:
    /// The nodes that a widget here stays clear of, and the pages over the screen that have a place of their own for
    /// the same widgets.
    struct Keeping {
        std::vector<const Node*> clearOf;
        std::vector<const Node*> windowsOver;
    };
    [[nodiscard]] Keeping WhatItKeepsClear() const;

    void OnEnable() override;
    void OnDisable() override;

    TopBarWidgets _widgets = TopBarWidgets::None;
    std::vector<Ref<Node>> _clearOf;
    float _gap = 12;
    float _scale = 1;
    std::vector<Ref<Node>> _onlyOver;
    Ref<Node> _clearOfTextsIn;
};

/// The stars that the player has to spend, of the three tiers together: what the wallet's panel and a city's wonders
/// count and spend. It reads them as it hides and as a wonder's restoring spends them; a level's star steps it up as it
/// lands (`StarsTopBarWidgetAnimator`).
class StarsTopBarWidget : public TopBarWidget {
public:
    static void Describe(TypeBuilder<StarsTopBarWidget>& type);

    void Init(IContext& context) override;
    void ShowBalance() override {}
    void HideBalance() override {}
    void RefreshScores();

private:
    void OnHide() override { RefreshScores(); }
    void OnTemporaryShow() override {}
    void OnDestroy() override;
    void OnRanksModalsClick();
    void OnPlaceableConstructed(const PlaceableConstructedEvent& event);

    std::vector<Ref<Text>> _scoresText;
    Ref<Button> _openRanksButton;
    Ref<CurrencyImpactReceiver> _impactReceiver;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IEventScores> _eventScores;
};

/// The stars that the player has to spend: the three tiers' balances together.
[[nodiscard]] int StarsToSpend(const IPlayerManager& playerManager);

/// The mayor event's score; its animator writes the texts.
class MayorTopBarWidget : public TopBarWidget {
public:
    static void Describe(TypeBuilder<MayorTopBarWidget>& type);

    void Init(IContext& context) override;
    void ShowBalance() override {}
    void HideBalance() override {}

private:
    void OnLeaderboardModalsClick();

    Ref<Button> _openLeaderboardButton;
    Ref<CurrencyImpactReceiver> _impactReceiver;
    Service<IScreensManager> _screensManager;
    Service<IEventScores> _eventScores;
};

/// Drives the top bar from the HUD's visibility, the flights of reward icons, interruptions and pop-ups' requests.
class TopBarController : public Component {
public:
    using Widgets = TopBarWidgets;

    /// A pop-up shows or hides some widgets for a while, after a delay.
    struct ChangeTemporaryVisibilityEvent : IEvent {
        ChangeTemporaryVisibilityEvent(Widgets widgets, bool visible, float delay = 0)
            : WidgetsToChange(widgets), Visible(visible), Delay(delay) {}

        Widgets WidgetsToChange;
        bool Visible;
        float Delay;
    };

    /// The wallet's count-up on the bar, for the numbers in pop-ups that follow it: each new number that it shows of a
    /// currency, and at its end one without a number.
    struct WalletCountedEvent : IEvent {
        std::string CurrencyUid;
        std::optional<int64_t> Shown;
    };

    static inline const std::vector<std::string> _livesWidgetInvokers{"life", "life_inf"};
    static inline const std::vector<std::string> _walletWidgetInvokers{"regular",
                                                                       "premium",
                                                                       "vip",
                                                                       "art",
                                                                       "adventure",
                                                                       "culture",
                                                                       "shovel",
                                                                       "linecrush",
                                                                       "bomb",
                                                                       "lightningstrike",
                                                                       "lightningstrike_inf",
                                                                       "bomb_inf",
                                                                       "linecrush_inf"};
    static inline const std::vector<std::string> _scoreWidgetInvokers{"side_map_event_score", "mayor_event_score"};

    static void Describe(TypeBuilder<TopBarController>& type);

    /// Again at each of the HUD manager's; handlers are held once.
    void Init(IContext& context);
    void Subscribe();
    void Unsubscribe();
    void Show();
    void Hide();

    void HudShownHandler(bool shown);
    void AnimateDelta(const CurrencyDictionary& currencyDictionary, float timeTillFirstLand);
    void LevelRewardInterruptionEventHandler(const LevelRewardInterruptionEvent& event);
    void ChangeTemporaryVisibilityHandler(const ChangeTemporaryVisibilityEvent& event);
    void CloseCurrentScreen();

    [[nodiscard]] bool IsShown() const { return _isShown; }
    [[nodiscard]] TopBarWidget* Widget(int index) const;

private:
    struct PendingChange {
        Tween Timer;
        std::function<void()> Change;
    };

    void OnDestroy() override { Unsubscribe(); }
    void ShowAll();
    void HideAll();
    void EnableTrophiesDependentObjects(bool enabled);
    void AnimateSet(TopBarWidget* widget, BalanceIncrementAnimation* animation, const CurrencyDictionary& set,
                    float timeTillFirstLand);
    void ApplyPending(int slot);
    void OnWalletCounted(const std::string& uid, int64_t shown);

    Ref<TopBarWidget> _livesWidget, _starsWidget, _walletWidget, _scoreWidget;
    Ref<MayorTopBarWidget> _mayorWidget;
    Ref<BalanceIncrementAnimation> _walletAnimator, _livesAnimator;
    Ref<StarsTopBarWidgetAnimator> _starsTopBarWidgetAnimator;
    Ref<ScoreTopBarWidgetAnimator> _scoreAnimator, _mayorAnimator;
    Ref<QFN::Animator> _animator;
    std::vector<Ref<Node>> _trophiesDependentObjects;
    Ref<PaletteApplier> _paletteApplier;
    Ref<ClockCountdownText> _eventCountdown;
    Ref<Button> _closeScreenButton;

    std::vector<Ref<TopBarWidget>> _topBarWidgets;
    std::array<std::optional<PendingChange>, 3> _pending;
    bool _canceled = false;
    bool _isShown = false;

    Service<IUIWalletManager> _uiWalletManager;
    Service<IHudState> _hudManager;
    Service<IEventScores> _eventScores;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IScreensBuilder> _screensBuilder;
    Service<ILocalizationManager> _localizationManager;
    Service<IScreensManager> _screensManager;
    Service<IGenericModalsBlocker> _modalsBlocker;
};

}  // namespace QFN
