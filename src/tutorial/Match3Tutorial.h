// The in-board lessons: a scrim with windows over chosen cells, a bubble, a hand or an arrow, lifted panels of the
// level screen, and a board that takes only the move being taught.
#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Math.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialStepSetup.h"

namespace QFN {

class Button;
class GameController;
class LevelController;
class LocalizedTextPro;

QFN_ENUM(StartCondition, int, LevelStart = 0, HelpingHandsReveal = 1);
QFN_ENUM(CompleteCondition, int, Move = 0, Tap = 1, SuperBoostActivated = 2, BoostEnabled = 3, BoostDisabled = 4);
QFN_ENUM(Match3Element, int, None = 0, Goals = 1, Fennec = 2, Moves = 3, HelpingHands = 4, Hammer = 5, SuperBoost = 6,
         Vadu = 7, BoostDescription = 8);
QFN_ENUM(SpeechBubbleAnchor, int, Center = 0, Top = 1, Bottom = 2);
QFN_ENUM(ArrowDirection, int, Up = 0, Right = 1, Down = 2, Left = 3);
QFN_ENUM(HandMovement, int, LeftToRight = 0, RightToLeft = 1, TopToDown = 2, DownToTop = 3, Tap = 4);

/// Cells of the board, both corners included. Cells are written as [x, y] with y growing upwards.
struct SwapRect {
    static void Describe(TypeBuilder<SwapRect>& type);

    Vec2 BottomLeft{};
    Vec2 TopRight{};
};

/// One sub-lesson, as the tutorial's template gives it.
struct SubStepSetup {
    static void Describe(TypeBuilder<SubStepSetup>& type);

    QFN::CompleteCondition CompleteCondition = QFN::CompleteCondition::Move;
    float DelayTimeAfterCompletion = 0;
    float SuperBoostValue = 0;
    bool DisableMenu = true;
    QFN::SpeechBubbleAnchor SpeechBubbleAnchor = QFN::SpeechBubbleAnchor::Center;
    std::string SpeechBubbleAnchorId;
    Vec2 SpeechBubblePosition{};
    std::string SpeechBubbleTextId;
    bool HighlightGoals = false;
    bool HighlightFennec = true;
    bool HighlightMoves = false;
    bool HighlightHelpingHands = false;
    bool HighlightHammer = false;
    bool HighlightSuperBoost = false;
    bool HighlightVadu = false;
    bool HighlightBoostDescription = false;
    bool ShowArrow = false;
    Match3Element ArrowMatch3Element = Match3Element::None;
    Vec2 ArrowPosition{};
    QFN::ArrowDirection ArrowDirection = QFN::ArrowDirection::Up;
    bool DisableHintSystem = true;
    std::vector<Vec2> AllowedToMoveTiles;
    bool ShowHand = false;
    Vec2 TileCoords{};
    QFN::HandMovement HandMovement = QFN::HandMovement::LeftToRight;
    std::vector<SwapRect> HighlightingRects;

    [[nodiscard]] bool Highlights(Match3Element element) const;
};

/// Runs an in-board lesson on one level, until that level is first won.
class Match3TutorialSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<Match3TutorialSetup>& type);

    void Init(IContext& context) override;
    /// Warns of a lesson whose name or level is missing: the name keys its completion, the level binds it.
    void Validate() override;
    [[nodiscard]] const std::string& LevelUid() const { return _levelUid; }

private:
    std::string _levelUid;
};

/// The overlay of the in-board lessons, on the tutorial's template. Inactive but while a lesson runs.
class Match3TutorialGameObjectProxy : public Component {
public:
    static void Describe(TypeBuilder<Match3TutorialGameObjectProxy>& type);

    void HideAll();
    void ShowSpeechBubble(SpeechBubbleAnchor anchor, Vec2 position, std::string_view textId);
    void ShowSpeechBubbleWithCustomAnchor(std::string_view anchorUid, Vec2 position, std::string_view textId);
    void HideSpeechBubble();
    void AddMaskRect(Vec2 position, Vec2 size);
    void RemoveAllMaskRects();
    void ShowHand(Vec2 position, HandMovement movement);
    void HideHand();
    void ShowArrow(Vec2 position, ArrowDirection direction);
    /// At a point of the world, moved by `relativePosition`.
    void ShowArrow(Vec3 absolutePosition, Vec2 relativePosition, ArrowDirection direction);
    /// Moves the shown arrow back along its way until its tip stops short of `element`, which it points at: the
    /// arrow shows what it speaks of without covering it.
    void KeepArrowClearOf(const Node& element, ArrowDirection direction);
    /// Keeps the shown bubble inside the window and, while the arrow shows, behind the arrow's back with its tail
    /// between them, where the two read as one; a bubble beside the arrow or past its tip stays where it is.
    void KeepBubbleByTheArrow();
    void HideArrow();
    void EnableTapArea(std::function<void()> callback);
    void DisableTapArea();
    /// Puts the board's anchor at that point of the world.
    void SetAnchor(Vec3 position);
    void EnableScrim(bool enable);
    void EnableLockInput(bool enable);
    void ResetFollowCoroutine();

private:
    void SetBubbleText(std::string_view textId);
    [[nodiscard]] Node* HandFor(HandMovement movement) const;
    /// While the arrow shows, the bubble's tail points where it does; without it, the tail hangs as drawn.
    void PointTheTailAtTheArrow();
    void HangTheTailAsDrawn();

    Ref<Node> _boardAnchor, _topHudAnchor, _bottomHudAnchor;
    Ref<Button> _tapArea;
    Ref<Node> _scrimHolder, _lockInputHolder, _handHolderRect;
    Ref<Node> _swipeHandHF, _swipeHandHR, _swipeHandVF, _swipeHandVR, _tapHand;
    Ref<Node> _speechBubbleRect;
    Ref<LocalizedTextPro> _speechBubbleText;
    Ref<Node> _arrowHolderRect, _arrowUpHolder, _arrowDownHolder;
    Ref<Node> _maskRoot, _maskRectPrefab;
    RoutineHandle _followingCoroutine, _tailCoroutine;
    std::vector<Ref<Node>> _maskRects;
    struct TailPose {
        Vec2 pivot, position;
        float rotation = 0;
    };
    std::optional<TailPose> _tailAsDrawn;
    ArrowDirection _arrowDirection = ArrowDirection::Up;
};

/// An in-board lesson: its sub-lessons run one after another on the level screen, and all ends when the player
/// leaves it.
class Match3Tutorial : public BaseStep {
public:
    static constexpr float BevelSize = 0.01f;

    static void Describe(TypeBuilder<Match3Tutorial>& type);

    void Setup() override;

private:
    Routine InitStep();
    Routine WaitForNoDialog();
    Routine DeInitStep();
    Routine SubStepCoroutine(size_t index);
    void AbortAction();
    void HighlightAll(const SubStepSetup* subStep);
    Routine WaitForCompletion(const SubStepSetup& subStep, GameController& game);
    Routine HoldInputLocked(std::function<bool()> isDone, Ref<GameController> game);
    [[nodiscard]] IContext* LevelContext() const;

    Ref<Match3TutorialGameObjectProxy> _match3TutorialGameObjectProxy;
    QFN::StartCondition _startCondition = QFN::StartCondition::LevelStart;
    std::vector<SubStepSetup> _subSteps;
    Ref<LevelController> _levelController;
};

}  // namespace QFN
