// The start and the end of a level on its screen: its panels slide in, and a won level's celebration can be skipped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class GameController;
class IForceWinLosable;
class LocalizedTextPro;
class UITargetRectTweener;

namespace Match3 {
class FxRenderer;
class IGridController;
class Match3SimulationPlayer;
}  // namespace Match3

/// A panel that prepares for the slide-in.
class ILevelRevealObserver {
public:
    virtual ~ILevelRevealObserver() = default;
    virtual void OnLevelRevealStart() = 0;
};

class ILevelRevealer {
public:
    virtual ~ILevelRevealer() = default;
    /// The observer must be an Object; it is held weakly, until the level's context is released.
    virtual void AddObserver(ILevelRevealObserver* observer) = 0;
    /// Slides the panels in. `onDone` follows the first panel's arrival, or comes at once without panels.
    virtual void Reveal(std::function<void()> onDone = {}) = 0;
    virtual void Hide(std::function<void()> onDone = {}) = 0;
    virtual void HideInstant() = 0;
    /// The part of the screen that the panels leave free where they stand, between the lowest edge of those above and
    /// the highest of those below, and between the columns that stand beside the board in a wide window; none without
    /// panels.
    [[nodiscard]] virtual std::optional<Rect> RoomBetweenPanels() const { return std::nullopt; }
    /// Where the panels' counters, titles and buttons stand on the screen, those shown: what a player reads while he
    /// plays, which nothing laid over the screen may cover.
    [[nodiscard]] virtual std::vector<Rect> ShownPanelParts() const { return {}; }
};

/// Slides the level screen's panels. A part of the screen, registered in the level's context.
class LevelRevealer : public Component, public ILevelRevealer, public IContextInitializable, public IContextReleasable {
public:
    static void Describe(TypeBuilder<LevelRevealer>& type);

    void InitializeByContext(IContext&) override { _observers.clear(); }
    void ReleaseByContext(IContext&) override { _observers.clear(); }

    void AddObserver(ILevelRevealObserver* observer) override;
    void Reveal(std::function<void()> onDone = {}) override;
    void Hide(std::function<void()> onDone = {}) override;
    void HideInstant() override;
    [[nodiscard]] std::optional<Rect> RoomBetweenPanels() const override;
    [[nodiscard]] std::vector<Rect> ShownPanelParts() const override;

private:
    [[nodiscard]] static bool DrawsAnything(Node& part);

    std::vector<Ref<UITargetRectTweener>> _tweeners;
    /// The parts of the panels that are read during play.
    std::vector<Ref<Node>> _readParts;
    std::vector<std::pair<Ref<Object>, ILevelRevealObserver*>> _observers;
};

/// Lets the player cut a won level's celebration short. A part of the screen, registered in the level's context.
class LevelSkipper : public Component, public ILevelSkipper, public IContextInitializable {
public:
    static void Describe(TypeBuilder<LevelSkipper>& type);
    static constexpr float KeepShownDuration = 4;

    void InitializeByContext(IContext& context) override;
    /// For each level: nothing can be skipped yet.
    void Init(IForceWinLosable& levelController);

    void AllowToSkip() override;
    void ForbidToSkip() override;
    void BlockSkippingWithLocalizedText(const std::string& textId) override;
    void UnblockSkipping() override;
    [[nodiscard]] bool Skipped() const override { return _skipped; }

    void OnSkipButton();
    /// A first tap that only tells the player that a second one skips.
    void OnShownButton();

private:
    void Update() override;
    void SetButtonReceivesTaps(bool receives);
    void ShowTitle(bool show);

    Ref<Button> _skipButton;
    Ref<Node> _skipTitle;
    Ref<LocalizedTextPro> _skipTitleText;

    IForceWinLosable* _levelController = nullptr;
    Ref<Object> _levelControllerLife;
    float _showTimer = -1;
    bool _skipBlocked = false;
    bool _skipped = false;
    bool _updating = false;

    Service<Match3::FxRenderer> _fxRenderer;
    Service<Match3::IGridController> _gridController;
    Service<Match3::Match3SimulationPlayer> _player;
    Service<GameController> _gameController;
};

}  // namespace QFN
