/*
 * Runs lessons on top of a match-3 level: a setup object decides when a lesson applies, a step
 * object queues its stages as coroutines, and an overlay component draws scrim, bubble, hand and
 * arrow. Each sub-lesson measures the board, dresses the overlay, restricts the moves, waits for
 * its completion condition and then clears up again. The board anchor has to be set before windows
 * or a hand are placed, since both are positioned relative to it. Two endless loops keep the
 * bubble and its tail in place until the matching hide call stops them. Leaving the level screen
 * aborts the running stage, through the same cleanup that ends a finished lesson.
 */
#include "tutorial/Match3Tutorial.h"

#include "account/level/Level.h"
#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "board/render/HintSystem.h"
#include "board/render/IGridController.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "engine/animation/Pose.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "level/GameController.h"
#include "level/IAllowedMoves.h"
#include "level/LevelController.h"
#include "level/boosters/SuperBoostEvents.h"
#include "level/screen/InputController.h"
#include "log/BDebug.h"
#include "tutorial/BubbleTail.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/TutorialElementsHighlighter.h"
#include "tutorial/TutorialPlaybackController.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/cities/LocationManager.h"
#include "world/narrative/DialogModal.h"

namespace QFN {
namespace {

// The list that HighlightAll walks. An element left out of it would be neither lifted nor put
// back, even with its flag set in the sub-lesson.
constexpr std::array Elements{Match3Element::Goals,        Match3Element::Fennec,          Match3Element::Moves,
                              Match3Element::HelpingHands, Match3Element::Hammer,          Match3Element::SuperBoost,
                              Match3Element::Vadu,         Match3Element::BoostDescription};

// Lessons write cells as floats, so they are rounded to the nearest integer. A plain cast would
// truncate and turn 2.9999 into 2.
Match3::Coords CellOf(Vec2 cell) {
    return {static_cast<int>(std::lround(cell.x)), static_cast<int>(std::lround(cell.y))};
}

// Degrees to turn the upward-drawn arrow, counter-clockwise positive, so Right is a quarter turn
// clockwise. ShowArrow replaces the half turn of Down with 0, because that direction has art of
// its own.
float AngleOf(ArrowDirection direction) {
    switch (direction) {
        case ArrowDirection::Right: return -90;
        case ArrowDirection::Down: return 180;
        case ArrowDirection::Left: return 90;
        default: return 0;
    }
}

/// The way the arrow's tip points, in the overlay's plane.
Vec2 WayOf(ArrowDirection direction) {
    switch (direction) {
        case ArrowDirection::Right: return {1, 0};
        case ArrowDirection::Down: return {0, -1};
        case ArrowDirection::Left: return {-1, 0};
        default: return {0, 1};
    }
}

/// Where a node stands at rest, without what its motions add, as a rectangle of `space`.
Rect RestingRectIn(const Node& space, const Node& node) {
    // Takes all four corners, because under a rotation the images of Min and Max alone no longer
    // bound the node: a square turned by 45 degrees would collapse to a line. The extremes start
    // inverted so that the first corner replaces both.
    const Mat4 world = Pose::RestingWorldMatrix(node);
    const Rect local = node.LocalRect();
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vec2 corner : {local.Min(), local.Max(), Vec2(local.x, local.Max().y), Vec2(local.Max().x, local.y)}) {
        const Vec2 point(space.ToLocal(Vec3(world * Vec4(corner, 0, 1))));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

/// The least and the most of a rectangle along an axis.
std::pair<float, float> SpanOf(const Rect& rect, Vec2 axis) {
    // Projecting two corners is enough because the axes used here run along x or y. A negative
    // axis swaps the ends, hence the ordering: x from 10 to 30 along {-1, 0} gives -10 and -30,
    // returned as {-30, -10}. The larger value is thus the end that lies furthest along the axis.
    const float a = glm::dot(rect.Min(), axis), b = glm::dot(rect.Max(), axis);
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace

void SwapRect::Describe(TypeBuilder<SwapRect>& type) { QFN_MEMBERS(BottomLeft, TopRight); }

void SubStepSetup::Describe(TypeBuilder<SubStepSetup>& type) {
    QFN_MEMBERS(CompleteCondition, DelayTimeAfterCompletion, SuperBoostValue, DisableMenu, SpeechBubbleAnchor,
                SpeechBubbleAnchorId, SpeechBubblePosition, SpeechBubbleTextId, HighlightGoals, HighlightFennec,
                HighlightMoves, HighlightHelpingHands, HighlightHammer, HighlightSuperBoost, HighlightVadu,
                HighlightBoostDescription, ShowArrow, ArrowMatch3Element, ArrowPosition, ArrowDirection,
                DisableHintSystem, AllowedToMoveTiles, ShowHand, TileCoords, HandMovement, HighlightingRects);
}

// Maps an element to its flag. None and values outside the list count as not highlighted, so
// HighlightAll switches them off.
bool SubStepSetup::Highlights(Match3Element element) const {
    switch (element) {
        case Match3Element::Goals: return HighlightGoals;
        case Match3Element::Fennec: return HighlightFennec;
        case Match3Element::Moves: return HighlightMoves;
        case Match3Element::HelpingHands: return HighlightHelpingHands;
        case Match3Element::Hammer: return HighlightHammer;
        case Match3Element::SuperBoost: return HighlightSuperBoost;
        case Match3Element::Vadu: return HighlightVadu;
        case Match3Element::BoostDescription: return HighlightBoostDescription;
        default: return false;
    }
}

// The setup

void Match3TutorialSetup::Describe(TypeBuilder<Match3TutorialSetup>& type) {
    type.Extends<BaseTutorialStepSetup>();
    QFN_MEMBERS(_levelUid);
}

void Match3TutorialSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    // Both conditions capture this object and read the level when they are evaluated, so the setup
    // has to outlive whoever holds them. A lesson enters while the level screen is up with its own
    // level, and exits once that level's stage is above 0.
    EnterCondition = [this] { return HasAny(LastScreenType, ScreenType::Levels) && CurrentLevelUid() == _levelUid; };
    ExitCondition = [this] { return LocationManager->GetLevelStage(_levelUid) > 0; };
}

void Match3TutorialSetup::Validate() {
    // Whatever categories the log shows: these are faults of the lesson list, as its authors meet them.
    if (Name.empty()) Log::Warning("Please provide non empty name for Match3TutorialSetup with order: {0}", Order);
    if (_levelUid.empty()) Log::Warning("Please provide non empty levelUid for Match3TutorialSetup: {}", Name);
}

// The overlay

void Match3TutorialGameObjectProxy::Describe(TypeBuilder<Match3TutorialGameObjectProxy>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_boardAnchor, _topHudAnchor, _bottomHudAnchor, _tapArea, _scrimHolder, _lockInputHolder,
                _handHolderRect, _swipeHandHF, _swipeHandHR, _swipeHandVF, _swipeHandVR, _tapHand, _speechBubbleRect,
                _speechBubbleText, _arrowHolderRect, _arrowUpHolder, _arrowDownHolder, _maskRoot, _maskRectPrefab);
}

// Brings the overlay back to blank, at the start of a lesson, after a sub-lesson and on abort. The
// calls tolerate references that are not set, and they also stop the bubble and tail loops and
// drop the tap callback. Highlighted panels are not part of the overlay and stay as they are.
void Match3TutorialGameObjectProxy::HideAll() {
    EnableScrim(false);
    EnableLockInput(false);
    HideSpeechBubble();
    HideHand();
    HideArrow();
    RemoveAllMaskRects();
    DisableTapArea();
}

void Match3TutorialGameObjectProxy::SetBubbleText(std::string_view textId) {
    if (_speechBubbleText) _speechBubbleText->SetTextId(textId);
}

void Match3TutorialGameObjectProxy::ShowSpeechBubble(SpeechBubbleAnchor anchor, Vec2 position,
                                                     std::string_view textId) {
    // A loop left from an earlier bubble that followed an element would pull this one away again
    // on the next frame.
    ResetFollowCoroutine();
    Vec2 at = position;
    // Top and Bottom measure y from the matching HUD anchor, while Center takes y as given but
    // never above the top anchor. With that anchor at y 500, Top with -80 gives 420, and Center
    // with 620 gives 500.
    if (anchor == SpeechBubbleAnchor::Top) at.y += _topHudAnchor->LocalPosition().y;
    if (anchor == SpeechBubbleAnchor::Bottom) at.y += _bottomHudAnchor->LocalPosition().y;
    if (anchor == SpeechBubbleAnchor::Center) at.y = std::min(at.y, _topHudAnchor->LocalPosition().y);
    _speechBubbleRect->SetPosition(at);
    SetBubbleText(textId);
    _speechBubbleRect->SetActive(true);
}

void Match3TutorialGameObjectProxy::ShowSpeechBubbleWithCustomAnchor(std::string_view anchorUid, Vec2 position,
                                                                     std::string_view textId) {
    ResetFollowCoroutine();
    SetBubbleText(textId);
    _speechBubbleRect->SetActive(true);
    const TutorialElementsHighlighter* element = TutorialElementsHighlighter::GetElementOfType(anchorUid);
    // Without an element under that id the bubble still shows its words, at the position it
    // already has, and no loop is started.
    if (!element) return;
    const Ref<Node> target = &element->GetNode();
    const Ref<Node> bubble = _speechBubbleRect;
    const Ref<Match3TutorialGameObjectProxy> self = this;
    // The lambda captures nothing and takes its data as parameters on purpose: parameters are
    // copied into the coroutine's frame, whereas captures would die with the temporary lambda at
    // its first suspension. The loop has no end of its own; ResetFollowCoroutine stops it.
    _followingCoroutine = StartRoutine(
        [](Ref<Match3TutorialGameObjectProxy> self, Ref<Node> bubble, Ref<Node> target, Vec2 offset) -> Routine {
            for (;;) {
                if (bubble && target) {
                    TutorialScene::PlaceOver(*bubble, *target, offset);
                    // The element stands larger in some windows than in others, and the words take more lines in
                    // some languages: the same offset would put the bubble over the arrow that points at it.
                    if (self) self->KeepBubbleByTheArrow();
                }
                co_await NextFrame();
            }
        }(self, bubble, target, position));
}

void Match3TutorialGameObjectProxy::HideSpeechBubble() {
    ResetFollowCoroutine();
    if (_speechBubbleRect) _speechBubbleRect->SetActive(false);
}

void Match3TutorialGameObjectProxy::AddMaskRect(Vec2 position, Vec2 size) {
    // Each window cuts its hole in the scrim inside it, so the scrim hangs below the innermost one.
    Node* parent = _maskRects.empty() ? _maskRoot.Get() : _maskRects.back().Get();
    Node& window = _maskRectPrefab->Clone(parent);
    window.SetActive(true);
    // `position` is an offset from the board anchor in world units, so SetAnchor has to come
    // first.
    window.SetWorldPosition(Vec2(_boardAnchor->WorldPosition()) + position);
    const Vec3 scale = parent->WorldScale();
    // The size arrives in world units but is set in the parent's, so the parent's scale is divided
    // out: 200 units under a parent of scale 2 become 100.
    window.SetSize(size / Vec2(scale));
    _maskRects.emplace_back(&window);
    // Moving the scrim under the new window would shift it along with that window, so it is put
    // back over the mask root to keep covering the same area.
    _scrimHolder->SetParent(&window);
    _scrimHolder->SetWorldPosition(Vec2(_maskRoot->WorldPosition()));
}

void Match3TutorialGameObjectProxy::RemoveAllMaskRects() {
    // The scrim hangs inside the innermost window and has to be moved out before the windows are
    // destroyed, or it would go with them.
    if (_scrimHolder && _maskRoot) {
        _scrimHolder->SetParent(_maskRoot.Get());
        _scrimHolder->SetAsFirstSibling();
        _scrimHolder->SetPosition({0, 0});
    }
    for (const Ref<Node>& window : _maskRects) {
        // The windows are nested, so destroying the outermost can take the others along; hence the
        // test of each reference.
        if (window) window->Destroy();
    }
    _maskRects.clear();
}

// Gives the hand drawn for a movement, or null if that hand is not set. The switch has no default,
// so a number outside the enumeration, as bad data might hold, falls through to the exception.
Node* Match3TutorialGameObjectProxy::HandFor(HandMovement movement) const {
    switch (movement) {
        case HandMovement::LeftToRight: return _swipeHandHF.Get();
        case HandMovement::RightToLeft: return _swipeHandHR.Get();
        case HandMovement::TopToDown: return _swipeHandVF.Get();
        case HandMovement::DownToTop: return _swipeHandVR.Get();
        case HandMovement::Tap: return _tapHand.Get();
    }
    throw std::invalid_argument(fmt::format("No hand moves as {}", static_cast<int>(movement)));
}

void Match3TutorialGameObjectProxy::ShowHand(Vec2 position, HandMovement movement) {
    // Clears the previous hand first, so that two movements never play at once. The holder itself
    // stays active after HideHand; it is the hands inside it that are switched.
    HideHand();
    _handHolderRect->SetWorldPosition(Vec2(_boardAnchor->WorldPosition()) + position);
    _handHolderRect->SetActive(true);
    if (Node* hand = HandFor(movement)) hand->SetActive(true);
}

void Match3TutorialGameObjectProxy::HideHand() {
    for (const Ref<Node>& hand : {_swipeHandHF, _swipeHandHR, _swipeHandVF, _swipeHandVR, _tapHand}) {
        if (hand) hand->SetActive(false);
    }
}

void Match3TutorialGameObjectProxy::ShowArrow(Vec2 position, ArrowDirection direction) {
    // Kept for KeepBubbleByTheArrow, which runs frames later and needs to know which way the arrow
    // points.
    _arrowDirection = direction;
    _arrowHolderRect->SetPosition(position);
    _arrowHolderRect->SetRotation(AngleOf(direction));
    _arrowHolderRect->SetActive(true);
    // One drawing serves Down and the other is turned for the remaining directions, so exactly one
    // of the two is active.
    _arrowDownHolder->SetActive(direction == ArrowDirection::Down);
    _arrowUpHolder->SetActive(direction != ArrowDirection::Down);
    // The down-pointing art is drawn upright already.
    if (direction == ArrowDirection::Down) _arrowHolderRect->SetRotation(0);
    PointTheTailAtTheArrow();
}

void Match3TutorialGameObjectProxy::ShowArrow(Vec3 absolutePosition, Vec2 relativePosition, ArrowDirection direction) {
    // The first call sets direction, art and tail; its position is replaced right away. The world
    // point has to be set before the offset is added, as the reverse order would overwrite the
    // offset, which is in the units of the holder's parent.
    ShowArrow(Vec2(0), direction);
    _arrowHolderRect->SetWorldPosition(Vec2(absolutePosition));
    _arrowHolderRect->SetPosition(_arrowHolderRect->Position() + relativePosition);
}

void Match3TutorialGameObjectProxy::KeepArrowClearOf(const Node& element, ArrowDirection direction) {
    // The arrow bobs some 7 units towards what it points at and back: at the end of its way it just stops short.
    constexpr float Clearance = 8;
    const Node* art = direction == ArrowDirection::Down ? _arrowDownHolder.Get() : _arrowUpHolder.Get();
    const Node* space = _arrowHolderRect ? _arrowHolderRect->Parent() : nullptr;
    if (!art || !space) return;
    // Swapping the components gives the perpendicular axis: a way of {1, 0} gives an across of {0,
    // 1}. Arrow and element are compared in the holder's parent space, the one in which the holder
    // is moved below.
    const Vec2 way = WayOf(direction), across(std::abs(way.y), std::abs(way.x));
    const Rect arrow = RestingRectIn(*space, *art), target = RestingRectIn(*space, element);
    const auto [arrowLeft, arrowRight] = SpanOf(arrow, across);
    const auto [targetLeft, targetRight] = SpanOf(target, across);
    const auto [arrowBack, arrowTip] = SpanOf(arrow, way);
    const auto [targetNear, targetFar] = SpanOf(target, way);
    // Beside the element, or past it and pointing away, the arrow stands where the lesson put it.
    if (arrowRight <= targetLeft || targetRight <= arrowLeft || arrowBack >= targetFar) return;
    // Example for Down, where spans run along {0, -1}: an arrow at y 100 to 160 has its tip at
    // -100, and an element at y 60 to 120 has its near edge at -120. `into` is -100 + 8 + 120 =
    // 28, so the arrow rises by 28 and its tip stops at 128, 8 above the element. An arrow that
    // already stops short gives 0 or less and is not moved.
    if (const float into = arrowTip + Clearance - targetNear; into > 0)
        _arrowHolderRect->SetPosition(_arrowHolderRect->Position() - way * into);
}

void Match3TutorialGameObjectProxy::KeepBubbleByTheArrow() {
    // Clear of the window's edges by as much as the bubble's own padding.
    constexpr float Margin = 24;
    Node* bubble = _speechBubbleRect.Get();
    const Node* space = bubble ? bubble->Parent() : nullptr;
    // Called from the follow loop just after the bubble has been placed over its target, so the
    // shift is worked out afresh each frame and does not add up.
    if (!bubble || !space || !bubble->IsActiveInTree()) return;
    const Rect rect = RestingRectIn(*space, *bubble);
    Vec2 shift(0);
    const Node* arrow = _arrowDirection == ArrowDirection::Down ? _arrowDownHolder.Get() : _arrowUpHolder.Get();
    if (arrow && arrow->IsActiveInTree()) {
        const Vec2 way = WayOf(_arrowDirection), across(std::abs(way.y), std::abs(way.x));
        const Rect at = RestingRectIn(*space, *arrow);
        const auto [arrowLeft, arrowRight] = SpanOf(at, across);
        const auto [bubbleLeft, bubbleRight] = SpanOf(rect, across);
        const auto [arrowBack, arrowTip] = SpanOf(at, way);
        const auto [bubbleBack, bubbleFront] = SpanOf(rect, way);
        // The tail, turned towards the arrow, reaches out of the bubble's edge by about its own length.
        const Node* tail = bubble->Find("tail");
        const float reach = tail ? tail->LocalRect().height * std::abs(tail->Scale().y) : 0;
        // Acts only where bubble and arrow overlap sideways and the bubble starts before the tip.
        // Example for Up: arrow at y 300 to 360, bubble at 200 to 310, tail 20 long. `into` is 310
        // + 20 - 300 = 30, so the bubble drops to 170 to 280 and the tail fills the gap.
        if (bubbleLeft < arrowRight && arrowLeft < bubbleRight && bubbleBack < arrowTip) {
            if (const float into = bubbleFront + reach - arrowBack; into > 0) shift -= way * into;
        }
    }
    const Rect window = space->LocalRect();
    // The smallest and largest shift that keep the bubble inside the margins. With a window from
    // -400 to 400 and a bubble from 250 to 450, they are -626 and -74, so a shift of 0 becomes -74
    // and the bubble ends at 376. Applied last, this limit wins over the distance to the arrow.
    const Vec2 low = window.Min() + Margin - rect.Min(), high = window.Max() - Margin - rect.Max();
    for (int axis = 0; axis < 2; ++axis) {
        // A bubble wider than the window stands in its middle.
        if (low[axis] > high[axis])
            shift[axis] = (low[axis] + high[axis]) / 2;
        else
            shift[axis] = std::clamp(shift[axis], low[axis], high[axis]);
    }
    if (shift != Vec2(0)) bubble->SetPosition(bubble->Position() + shift);
}

void Match3TutorialGameObjectProxy::HideArrow() {
    if (_arrowHolderRect) _arrowHolderRect->SetActive(false);
    HangTheTailAsDrawn();
}

void Match3TutorialGameObjectProxy::PointTheTailAtTheArrow() {
    Node* tail = _speechBubbleRect ? _speechBubbleRect->Find("tail") : nullptr;
    if (!tail) return;
    // Stored once, before the first turn. Taken again at a later arrow, it could record a tail
    // that is already turned, and the drawn pose would be lost.
    if (!_tailAsDrawn) _tailAsDrawn = TailPose{tail->Pivot(), tail->Position(), tail->Rotation()};
    // Each frame, as the bubble takes the size of its words and the arrow settles where its element stands.
    _tailCoroutine.Stop();
    _tailCoroutine = StartRoutine([](Ref<Node> bubble, Ref<Node> up, Ref<Node> down) -> Routine {
        for (;;) {
            // Falls back to the down arrow when the up one is not showing, and the test below
            // skips the frame if neither is. Bubble and arrow may therefore appear in either
            // order, and the loop picks them up once both are visible.
            const Node* arrow = up && up->IsActiveInTree() ? up.Get() : down.Get();
            if (bubble && bubble->IsActiveInTree() && arrow && arrow->IsActiveInTree())
                PointTheTailAt(*bubble, Screen::BoundsOf(*arrow).Center());
            co_await NextFrame();
        }
    }(_speechBubbleRect, _arrowUpHolder, _arrowDownHolder));
}

void Match3TutorialGameObjectProxy::HangTheTailAsDrawn() {
    // Stopped before the pose is restored, as the loop would otherwise turn the tail again. If no
    // arrow has ever been shown there is no stored pose and the tail is left alone.
    _tailCoroutine.Stop();
    Node* tail = _speechBubbleRect ? _speechBubbleRect->Find("tail") : nullptr;
    if (!tail || !_tailAsDrawn) return;
    tail->SetPivot(_tailAsDrawn->pivot);
    tail->SetPosition(_tailAsDrawn->position);
    tail->SetRotation(_tailAsDrawn->rotation);
}

void Match3TutorialGameObjectProxy::EnableTapArea(std::function<void()> callback) {
    // Drops the callback of an earlier sub-lesson, so that one tap does not call both.
    _tapArea->onClick.RemoveAll(this);
    _tapArea->onClick.Add(this, std::move(callback));
    _tapArea->GetNode().SetActive(true);
}

void Match3TutorialGameObjectProxy::DisableTapArea() {
    if (!_tapArea) return;
    _tapArea->onClick.RemoveAll(this);
    _tapArea->GetNode().SetActive(false);
}

// The origin for AddMaskRect and ShowHand. Things already placed are not recalculated when it
// changes.
void Match3TutorialGameObjectProxy::SetAnchor(Vec3 position) { _boardAnchor->SetWorldPosition(Vec2(position)); }

void Match3TutorialGameObjectProxy::EnableScrim(bool enable) {
    if (_scrimHolder) _scrimHolder->SetActive(enable);
}

void Match3TutorialGameObjectProxy::EnableLockInput(bool enable) {
    if (_lockInputHolder) _lockInputHolder->SetActive(enable);
}

void Match3TutorialGameObjectProxy::ResetFollowCoroutine() { _followingCoroutine.Stop(); }

// The lesson

void Match3Tutorial::Describe(TypeBuilder<Match3Tutorial>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_match3TutorialGameObjectProxy, _startCondition, _subSteps);
    // The overlay may be left out of the step's own data; Setup then takes it from the playback
    // controller among the parents.
    type.Optional({"_match3TutorialGameObjectProxy"});
}

// Null when there is no helper or no level, so callers test it before resolving anything.
IContext* Match3Tutorial::LevelContext() const { return _helper ? _helper->LevelContext : nullptr; }

void Match3Tutorial::Setup() {
    BaseStep::Setup();
    if (!_match3TutorialGameObjectProxy) {
        if (const auto* playback = GetNode().GetInParents<TutorialPlaybackController>())
            _match3TutorialGameObjectProxy = playback->Match3Overlay();
    }
    // Stages run in the order they are added. Each is aborted on leaving the level screen;
    // `blocking` sets whether non-immediate pop-ups are held back meanwhile, and `withAbortAction`
    // whether the abort also runs the full cleanup.
    const auto add = [this](std::function<Routine()> work, bool blocking, bool withAbortAction = true) {
        Substep& substep = AddSubstep(std::move(work));
        substep.SetupAbortCondition([this] { return IsNotLevelScreen(); });
        if (withAbortAction) substep.SetupAbortAction([this] { AbortAction(); });
        substep.isBlockingNonImmediatePopups = blocking;
    };
    if (_startCondition == StartCondition::LevelStart) {
        add([this] { return DisableMenuButton(); }, false, false);
        add([this] { return WaitForTheBoardReady(); }, true);
        // The level's start dialog opens with the board; the lesson begins once it has been heard out. It holds
        // back no pop-up meanwhile, so that a dialog waiting in the queue can still come and go.
        add([this] { return WaitForNoDialog(); }, false);
    } else {
        add([this] { return WaitForHelpingHandsButtonsIsReady(); }, false);
        add([this] { return DisableMenuButton(); }, false, false);
    }
    add([this] { return InitStep(); }, true);
    // The index is captured by value, so each stage reads its own entry when it runs; `_subSteps`
    // must keep its entries until then.
    for (size_t i = 0; i < _subSteps.size(); ++i) add([this, i] { return SubStepCoroutine(i); }, true);
    add([this] { return DeInitStep(); }, true);
}

// Sets each listed element on or off, so one call also undoes the highlights of the previous
// sub-lesson. A null sub-step switches them all off.
void Match3Tutorial::HighlightAll(const SubStepSetup* subStep) {
    for (const Match3Element element : Elements)
        TutorialMatch3ElementsHighlighter::EnableHighlightOfMatchElementsOfType(
            element, subStep && subStep->Highlights(element));
}

Routine Match3Tutorial::WaitForNoDialog() {
    // The board is the lesson's from now on: an idle hint while the dialog is heard out would show a move other than
    // the one that the lesson is about to ask for.
    if (IContext* level = LevelContext()) {
        if (auto hints = level->TryResolve<Match3::HintSystem>()) hints->SetHintsActiveAndEnabled(false);
    }
    // The dialog is asked for on the reveal that readied the board; give it the frame to take its place.
    co_await NextFrame();
    co_await WaitFor([this] { return !ModalsManager->IsShowingModal(typeid(DialogModalController), true); });
}

Routine Match3Tutorial::InitStep() {
    if (_match3TutorialGameObjectProxy) {
        // Blanked before it is activated, so that nothing left visible in the template flashes up.
        _match3TutorialGameObjectProxy->HideAll();
        _match3TutorialGameObjectProxy->GetNode().SetActive(true);
    }
    HighlightAll(nullptr);
    _levelController = TutorialScene::Find<LevelController>();
    co_await NextFrame();
}

Routine Match3Tutorial::DeInitStep() {
    // A finished lesson takes the same way out as an aborted one, so whatever a sub-lesson changes
    // outside the overlay has to be undone in AbortAction.
    AbortAction();
    co_await NextFrame();
}

void Match3Tutorial::AbortAction() {
    if (_match3TutorialGameObjectProxy) {
        _match3TutorialGameObjectProxy->HideAll();
        _match3TutorialGameObjectProxy->GetNode().SetActive(false);
    }
    HighlightAll(nullptr);
    // On abort the player may already have left the level, so its services are looked up anew and
    // may be absent.
    if (IContext* level = LevelContext()) {
        if (auto hints = level->TryResolve<Match3::HintSystem>()) hints->SetHintsActiveAndEnabled(true);
        if (auto moves = level->TryResolve<IAllowedMoves>()) moves->AllowAll();
    }
    if (_levelController) _levelController->SetMenuButtonInteractable(true);
}

Routine Match3Tutorial::SubStepCoroutine(size_t index) {
    const SubStepSetup& subStep = _subSteps.at(index);
    IContext* level = LevelContext();
    Match3TutorialGameObjectProxy* overlay = _match3TutorialGameObjectProxy.Get();
    // Without a level or an overlay the stage ends at once, with no waiting, and the queue moves
    // on.
    if (!level || !overlay) co_return;
    auto& grid = level->Resolve<Match3::IGridController>();
    // Held as references rather than plain pointers because they are used again after the waits
    // below, during which the level may close.
    const Ref<GameController> game = &level->Resolve<GameController>();
    const Service<IAllowedMoves> moves = &level->Resolve<IAllowedMoves>();

    // Cells are measured on the board as it is seen, so the windows follow its scale.
    const Vec2 origin = grid.ToDisplacedWorldPosition({0, 0});
    const Vec2 cell = {grid.ToDisplacedWorldPosition({1, 0}).x - origin.x,
                       grid.ToDisplacedWorldPosition({0, 1}).y - origin.y};
    const Vec2 size{static_cast<float>(game->Grid().Width), static_cast<float>(game->Grid().Height)};
    // Positions are those of cell centres, hence the half cell. On a board 9 cells wide with cells
    // of 100 and the first at x -400, the middle is -400 + 100 * (4.5 - 0.5) = 0.
    const Vec2 center = origin + cell * (size / 2.0f - 0.5f);
    overlay->SetAnchor(Vec3(center, 0));
    // The offset of a cell from the board's middle, which is now the anchor. On that board column
    // 0 gives -400 and column 4 gives 0; fractional cells work too, as the middle of an even span
    // needs.
    const auto fromCenter = [&](Vec2 at) { return cell * (at - size / 2.0f + 0.5f); };
    overlay->EnableScrim(true);

    HighlightAll(&subStep);
    if (_levelController) _levelController->SetMenuButtonInteractable(!subStep.DisableMenu);

    // No text means no bubble, and an anchor id takes precedence over the Top, Center or Bottom
    // anchor.
    if (subStep.SpeechBubbleTextId.empty()) {
        overlay->HideSpeechBubble();
    } else if (!subStep.SpeechBubbleAnchorId.empty()) {
        overlay->ShowSpeechBubbleWithCustomAnchor(subStep.SpeechBubbleAnchorId, subStep.SpeechBubblePosition,
                                                  subStep.SpeechBubbleTextId);
    } else {
        overlay->ShowSpeechBubble(subStep.SpeechBubbleAnchor, subStep.SpeechBubblePosition, subStep.SpeechBubbleTextId);
    }

    overlay->RemoveAllMaskRects();
    for (const SwapRect& rect : subStep.HighlightingRects) {
        const Vec2 b = rect.BottomLeft, t = rect.TopRight;
        const float bevel = 2 * BevelSize * cell.x;
        // Both corners count, hence the + 1. Cells [2, 3] to [4, 3] with cells of 100 give a
        // window centred on [3, 3], 302 wide and 102 high: three cells by one, plus a bevel of 2.
        overlay->AddMaskRect(fromCenter((b + t) / 2.0f),
                             {cell.x * (t.x - b.x + 1) + bevel, cell.y * (t.y - b.y + 1) + bevel});
    }

    if (subStep.ShowHand) {
        overlay->ShowHand(fromCenter(subStep.TileCoords), subStep.HandMovement);
    } else {
        overlay->HideHand();
    }

    if (!subStep.ShowArrow) {
        overlay->HideArrow();
    } else if (subStep.ArrowMatch3Element == Match3Element::None) {
        overlay->ShowArrow(subStep.ArrowPosition, subStep.ArrowDirection);
    } else if (const auto elements =
                   TutorialMatch3ElementsHighlighter::GetMatch3ElementsOfType(subStep.ArrowMatch3Element);
               !elements.empty()) {
        // Several highlighters may share a type; the arrow points at the first. With none, the
        // branch below warns and uses the lesson's position without an element to add it to.
        const Node& element = elements.front()->GetNode();
        overlay->ShowArrow(element.WorldPosition(), subStep.ArrowPosition, subStep.ArrowDirection);
        // The element is larger in some windows than in others (the goals of a wide one), so that the same offset
        // would put the arrow over what it speaks of.
        overlay->KeepArrowClearOf(element, subStep.ArrowDirection);
    } else {
        BDebug::LogWarning(LogCat::Tutorial,
                           fmt::format("Couldn't find match3 element of type {} for pointing arrow on tutorial step",
                                       ToString(subStep.ArrowMatch3Element)));
        overlay->ShowArrow(subStep.ArrowPosition, subStep.ArrowDirection);
    }

    if (auto hints = level->TryResolve<Match3::HintSystem>())
        hints->SetHintsActiveAndEnabled(!subStep.DisableHintSystem);

    // Tap and SuperBoostActivated hand over an empty list, whatever tiles the lesson names.
    const bool restricts = subStep.CompleteCondition == CompleteCondition::Move ||
                           subStep.CompleteCondition == CompleteCondition::BoostEnabled ||
                           subStep.CompleteCondition == CompleteCondition::BoostDisabled;
    std::vector<Match3::Coords> allowedCells;
    if (restricts) std::ranges::transform(subStep.AllowedToMoveTiles, back_inserter(allowedCells), CellOf);
    moves->AllowOnly(std::move(allowedCells));
    if (subStep.SuperBoostValue > 0)
        EventDispatcher->TriggerEvent(SuperBoostProgressSetterEvent(subStep.SuperBoostValue));

    co_await WaitForCompletion(subStep, *game);

    if (moves) moves->AllowAll();
    // Clears the overlay before the delay, so the board is seen plain while input is held.
    // Highlighted panels stay lifted until the next sub-lesson or the final cleanup resets them.
    overlay->HideAll();
    if (subStep.DelayTimeAfterCompletion > 0) {
        overlay->EnableLockInput(true);
        const double start = Time::Now(), delay = subStep.DelayTimeAfterCompletion;
        co_await HoldInputLocked([start, delay] { return Time::Now() - start >= delay; }, game);
        overlay->EnableLockInput(false);
    }
}

Routine Match3Tutorial::HoldInputLocked(std::function<bool()> isDone, Ref<GameController> game) {
    // Remembers whether the input was ever found unlocked. Other code may unlock it during the
    // wait, so it is checked and locked again each frame. A lock that somebody else held all along
    // is left in place at the end.
    bool wasUnlocked = game && !game->IsInputLocked();
    while (!isDone()) {
        if (game && !game->IsInputLocked()) {
            wasUnlocked = true;
            game->LockInput(true);
        }
        co_await NextFrame();
    }
    if (game && wasUnlocked) game->LockInput(false);
}

Routine Match3Tutorial::WaitForCompletion(const SubStepSetup& subStep, GameController& game) {
    const Ref<GameController> held = &game;
    switch (subStep.CompleteCondition) {
        case CompleteCondition::Move: {
            // Removed before it is added, so that a subscription left by an aborted run does not
            // become a double one.
            EventDispatcher->RemoveListener<RemainingMovesChanged>(this, &BaseStep::IntSubscriber);
            EventDispatcher->AddListener<RemainingMovesChanged>(this, &BaseStep::IntSubscriber);
            // Any change of the remaining moves counts as the move; it is the restriction to the
            // allowed cells that ties it to the one being taught. The flag is cleared afterwards
            // so that the next Move sub-lesson waits for its own.
            co_await Until([this] { return _intSubscribtionInvoked; });
            _intSubscribtionInvoked = false;
            EventDispatcher->RemoveListener<RemainingMovesChanged>(this, &BaseStep::IntSubscriber);
            break;
        }
        case CompleteCondition::Tap: {
            // Shared between callback and coroutine, so a tap arriving after an abort does not
            // write into a coroutine frame that is gone. The other waits below use the same
            // pattern.
            auto tapped = std::make_shared<bool>(false);
            _match3TutorialGameObjectProxy->EnableTapArea([tapped] { *tapped = true; });
            co_await HoldInputLocked([tapped] { return *tapped; }, held);
            _match3TutorialGameObjectProxy->DisableTapArea();
            break;
        }
        case CompleteCondition::SuperBoostActivated: {
            auto fired = std::make_shared<bool>(false);
            const auto owner = std::make_shared<Object>();
            EventDispatcher->AddListener<SuperBoostInvokedEvent>(owner, [fired, held] {
                *fired = true;
                // Unlocks the input as the event arrives instead of on the next frame. The wait
                // does not lock it again, because it checks `fired` before touching the lock.
                if (held) held->LockInput(false);
            });
            co_await HoldInputLocked([fired] { return *fired; }, held);
            EventDispatcher->Unsubscribe(owner);
            break;
        }
        case CompleteCondition::BoostEnabled:
        case CompleteCondition::BoostDisabled: {
            auto heard = std::make_shared<bool>(false);
            const auto owner = std::make_shared<Object>();
            if (subStep.CompleteCondition == CompleteCondition::BoostEnabled) {
                EventDispatcher->AddListener<BoostEnabledEvent>(owner, [heard] { *heard = true; });
            } else {
                EventDispatcher->AddListener<BoostDisabledEvent>(owner, [heard] { *heard = true; });
            }
            // The input is not locked here, unlike in the tap and super boost cases, since the
            // player has to work the boost to finish.
            co_await Until([heard] { return *heard; });
            EventDispatcher->Unsubscribe(owner);
            break;
        }
        // An unknown condition is logged and not waited for, so the sub-lesson ends immediately.
        default:
            BDebug::LogWarning(LogCat::Tutorial,
                               fmt::format("Unhandled complete condition: {}", ToString(subStep.CompleteCondition)));
    }
}

}  // namespace QFN
