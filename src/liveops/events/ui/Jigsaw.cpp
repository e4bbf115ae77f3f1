/*
 * Uncovers pictures that are cut into a grid of pieces, in two separate ways. For live events,
 * JigsawView first sets the finished pieces with Refresh, then Animate starts one timed flight per
 * new piece through JigsawRevealAnimator, and EndAnimation closes the run. Init has to come first,
 * since it hands over the services and the grid size. The daily picture instead keeps two lists,
 * covered and uncovered, and moves randomly drawn pieces from one to the other as progress grows.
 */
#include "liveops/events/ui/Jigsaw.h"

#include "liveops/daily/ui/DailyEventPopupVisualStateSwitcher.h"

#include "liveops/events/ui/popups/GameEventModal.h"

#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/routines/Rx.h"
#include "core/ui/SmallComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace QFN {
namespace {

void SetAlpha(Image& image, float alpha) { image.color.a = alpha; }

// Accepts an empty reference, so parts that a template leaves out need no check at the call.
void ToggleNode(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// Earlier pieces come first, then the latest ones. A point that is in both lists appears twice.
std::vector<PBConfig::Point> GameEventJigsawCoordState::AllJigsawCoords() const {
    std::vector<PBConfig::Point> all = PrevJigsawCoords;
    all.insert(all.end(), CurJigsawCoords.begin(), CurJigsawCoords.end());
    return all;
}

// With four columns, X = 2 and Y = 1 give 2 + 4 * 1 = 6, the seventh piece. The range isn't
// checked: X = 4 and Y = 0 give 4, the first piece of the second row, and callers test the index
// against their list before using it.
int JigsawPieceIndex(const PBConfig::Point& point, int columns) {
    return static_cast<int>(point.X) + columns * static_cast<int>(point.Y);
}

void JigsawPieceView::Describe(TypeBuilder<JigsawPieceView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_backgroundImage, _foregroundImage, _delay);
}

// Both layers are opaque here. JigsawView uses this look for pieces already opened, as its
// unopened ones stay inactive; the daily picture uses it for pieces still covered.
void JigsawPieceView::InstantShow() {
    SetAlpha(*_foregroundImage, 1);
    SetAlpha(*_backgroundImage, 1);
    GetNode().SetActive(true);
}

void JigsawPieceView::InstantShowPiece() {
    SetAlpha(*_foregroundImage, 0);
    SetAlpha(*_backgroundImage, 1);
    GetNode().SetActive(true);
}

// Both fades start at once, and _delay is their length, not a wait before them.
void JigsawPieceView::AnimateReveal() {
    GetNode().SetActive(true);
    Tweens::Fade(*_foregroundImage, 0, _delay);
    Tweens::Fade(*_backgroundImage, 1, _delay);
}

// This drops the sprites too, so the piece needs SetSprites again before it is shown.
void JigsawPieceView::ResetState() {
    _foregroundImage->sprite = nullptr;
    _backgroundImage->sprite = nullptr;
    SetAlpha(*_foregroundImage, 0);
    SetAlpha(*_backgroundImage, 0);
    GetNode().SetActive(false);
}

// An event without a covered look of its own keeps the template's.
void JigsawPieceView::SetSprites(std::shared_ptr<const Sprite> foreground, std::shared_ptr<const Sprite> background) {
    if (foreground) _foregroundImage->sprite = std::move(foreground);
    // The background is assigned even when null, which clears the one from the event shown before.
    _backgroundImage->sprite = std::move(background);
}

void JigsawRevealAnimator::Describe(TypeBuilder<JigsawRevealAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_showAnimator, _holderTransform, _jigsawLandedCentralEffectGo, _trailGo, _overlayBorderTransform,
                _skrimImage, _jigsawLandedGo, _revealToTotalDurationRatio, _skrimAlphaTarget, _skrimFadeDuration);
    type.Optional({"_overlayBorderTransform"});
    // Registered by name for the end of the reveal clip. With a show animator set, this call is
    // what moves a flight on to its second half; without it the flight would never end.
    type.Method("OnRevealAnimationFinished", &JigsawRevealAnimator::OnRevealAnimationFinished);
    type.NeedsTriggers("_showAnimator", {"Reveal"});
}

// Forgets the landing effects, so Prepare has to follow before the next flights if they are to
// have any.
void JigsawRevealAnimator::Init(int columns, int rows) {
    _columns = columns;
    _rows = rows;
    ToggleNode(_trailGo, false);
    ReturnOverlayBorder();
    _jigsawLandedGos.clear();
}

// The list only grows: three effects made for one batch serve a later batch of two. An effect
// belongs to a piece's turn in the batch, not to its place in the grid. Without a template or
// holder the list stays empty, and the flights check its size.
void JigsawRevealAnimator::Prepare(int piecesCount) {
    while (std::ssize(_jigsawLandedGos) < piecesCount && _jigsawLandedGo && _holderTransform) {
        Node& effect = _jigsawLandedGo->Instantiate(_holderTransform.Get());
        effect.SetActive(false);
        _jigsawLandedGos.emplace_back(&effect);
    }
    ToggleNode(_jigsawLandedCentralEffectGo, false);
}

// With a width of 400 and four columns, a step is 100, so X = 0 gives 100 * (1.5 - 0) = 150 and X
// = 3 gives -150. With a height of 300 and three rows, Y = 0 gives 99 and Y = 1 gives 0. Without a
// holder the result is zero, and the piece then doesn't travel.
Vec3 JigsawRevealAnimator::PointToJigsawLocalPos(const PBConfig::Point& point) const {
    const Vec2 size = _holderTransform ? _holderTransform->Size() : Vec2(0);
    // From the middle of the grid, a column's width and a row's height a step; a row is taken a hair short, as 0.33 of
    // three rows.
    const auto columns = static_cast<float>(std::max(_columns, 1)), rows = static_cast<float>(std::max(_rows, 1));
    return {size.x / columns * ((columns - 1) / 2 - point.X), size.y * 0.99f / rows * ((rows - 1) / 2 - point.Y), 0};
}

// Starts the first half of a flight: the reveal, after which OnRevealAnimationFinished moves the
// piece. One set of flight data serves the whole animator, so a flight must have ended before the
// next begins. The check comes before the callback is stored, so a refused call leaves the running
// flight's callback alone.
void JigsawRevealAnimator::AnimateShow(int pieceIndex, const PBConfig::Point& point, JigsawPieceView& piece,
                                       float totalDuration, std::function<void()> animCallback) {
    if (_running) throw JigsawAnimationException("Attempt to start two jigsaw animations at a time");
    _animCallback = std::move(animCallback);
    const Vec3 place = PointToJigsawLocalPos(point);
    // The movement gets what the reveal leaves over: with a total of 1 second and a ratio of 0.5,
    // half a second. The offset is kept, since the second half takes away exactly what is added to
    // the position here.
    _running =
        TempAnimationParams{pieceIndex, &piece, -place, totalDuration - _revealToTotalDurationRatio * totalDuration};
    piece.InstantShow();
    // The piece starts large in the middle of the picture, from where it flies to its place.
    piece.GetNode().SetAsLastSibling();
    piece.GetNode().SetLocalPosition(Vec3(piece.GetNode().Position(), 0) + _running->Target);
    ToggleNode(_trailGo, true);
    // The frame becomes a child of the piece, stretched over it with zero offsets, so that it
    // follows the piece's move, turn and scaling with no tweens of its own.
    if (_overlayBorderTransform) {
        Node& border = *_overlayBorderTransform;
        border.SetParent(&piece.GetNode());
        border.SetAsLastSibling();
        border.SetAnchors(Vec2(0), Vec2(1));
        border.SetOffsets(Vec2(0), Vec2(0));
        border.SetRotation(0);
        border.SetScale(1);
        border.SetActive(true);
    }
    // With an animator the clip's own length decides when the movement starts; the ratio times the
    // reveal only in the other branch. A clip longer than that share makes the whole flight longer
    // than totalDuration.
    if (_showAnimator) {
        _showAnimator->SetEnabled(true);
        _showAnimator->SetTrigger("Reveal");
    } else {
        Rx::Invoke(this, _revealToTotalDurationRatio * totalDuration, [this] { OnRevealAnimationFinished(); });
    }
    if (_skrimImage) Tweens::Fade(*_skrimImage, _skrimAlphaTarget, _skrimFadeDuration).SetEase(Ease::InOutQuad);
    // An effect reused from an earlier batch may still be on, and has to go off to show again at
    // the landing.
    if (pieceIndex < std::ssize(_jigsawLandedGos)) _jigsawLandedGos[pieceIndex]->SetActive(false);
    ToggleNode(_jigsawLandedCentralEffectGo, false);
}

// The second half of the flight. A call that comes while no piece is in flight is ignored.
void JigsawRevealAnimator::OnRevealAnimationFinished() {
    if (!_running || !_running->Piece) return;
    Node& piece = _running->Piece->GetNode();
    // Keeps the tweens from getting a zero length when the reveal takes the whole duration.
    const float time = std::max(_running->MovementDuration, 0.01f);
    Tweens::MoveLocal(piece, Vec3(piece.Position(), 0) - _running->Target, time).SetEase(Ease::InOutCubic);
    Tweens::Rotate(piece, Vec3(0, 0, 360), time).SetRelative().SetEase(Ease::OutCubic);
    // Two loops of half the time each: the piece grows to 1.6 times its scale, then shrinks back
    // to it just as it lands.
    Tweens::Scale(piece, piece.Scale() * 1.6f, time / 2).SetLoops(2, LoopType::Yoyo);
    Rx::Invoke(this, time, [this] {
        // Sets the angle to exactly zero after the full turn, whatever the tween left.
        if (_running && _running->Piece) _running->Piece->GetNode().SetRotation(0);
        ToggleNode(_trailGo, false);
        ReturnOverlayBorder();
        if (_skrimImage) Tweens::Fade(*_skrimImage, 0, _skrimFadeDuration).SetEase(Ease::InOutQuad);
        if (_running && _running->PieceIndex < std::ssize(_jigsawLandedGos))
            _jigsawLandedGos[_running->PieceIndex]->SetActive(true);
        ToggleNode(_jigsawLandedCentralEffectGo, true);
        // The callback is taken out and the flight cleared before the call, so that the callback
        // may start the next flight without meeting the exception in AnimateShow.
        auto callback = std::exchange(_animCallback, nullptr);
        _running.reset();
        if (callback) callback();
    });
}

// Takes the frame off the piece and back under this node, hidden, so that it no longer depends on
// what happens to the piece.
void JigsawRevealAnimator::ReturnOverlayBorder() {
    if (!_overlayBorderTransform) return;
    _overlayBorderTransform->SetActive(false);
    _overlayBorderTransform->SetParent(&GetNode());
}

void JigsawRevealAnimator::Clean() {
    ReturnOverlayBorder();
    for (const Ref<Node>& effect : _jigsawLandedGos) ToggleNode(effect, false);
    ToggleNode(_jigsawLandedCentralEffectGo, false);
    if (_skrimImage) SetAlpha(*_skrimImage, 0);
}

void JigsawView::Describe(TypeBuilder<JigsawView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_transformsToScale, _jigsawPieces, _completeFullImageBackground, _backgroundImage,
                _completedCompositionHolder, _silhouetteImageHolder, _jigsawOverlayBorder, _onePieceAnimationDuration,
                _piecesAnimationPause, _finalCompositionFadeInDuration, _revealAnimator, _selfAnimator,
                _silouhetteReplaceableGo, _compositionReplaceableGo, _columns, _rows);
    type.Optional({"_transformsToScale", "_silouhetteReplaceableGo", "_compositionReplaceableGo"});
    type.NeedsTriggers("_selfAnimator", {"Bounce", "FullReveal", "AlreadyCompleted"});
    type.NeedsSounds({"GameEventJigsawReveal", "QuestHud_Settle", "GameEventAllJigsawsRevealed"});
}

// The replaceable parts get the resource manager first, because the member takes it over by move
// afterwards. The reset comes last and leaves the picture empty until a Refresh.
void JigsawView::Init(Service<IGameEventResourceManager> resourceManager, Service<IEventDispatcher> eventDispatcher) {
    if (_silouhetteReplaceableGo) _silouhetteReplaceableGo->Init(resourceManager);
    if (_compositionReplaceableGo) _compositionReplaceableGo->Init(resourceManager);
    _resourceManager = std::move(resourceManager);
    _eventDispatcher = std::move(eventDispatcher);
    if (_revealAnimator) _revealAnimator->Init(_columns, _rows);
    ResetState();
}

void JigsawView::ResetState() {
    for (const Ref<JigsawPieceView>& piece : _jigsawPieces) {
        if (piece) piece->ResetState();
    }
    ToggleNode(_silhouetteImageHolder, false);
    if (_completeFullImageBackground) _completeFullImageBackground->GetNode().SetActive(false);
    ToggleNode(_completedCompositionHolder, false);
    ToggleNode(_jigsawOverlayBorder, true);
    if (_backgroundImage) _backgroundImage->SetEnabled(true);
    // Stops the piece starts that Animate has scheduled and that are still waiting, so they can't
    // show pieces on a picture already reset. The list is emptied before the first one is stopped.
    for (Tween& tween : std::exchange(_tweens, {})) tween.Kill();
}

void JigsawView::Clean() {
    ResetState();
    if (_revealAnimator) _revealAnimator->Clean();
    if (_selfAnimator) _selfAnimator->Rebind();
}

// A reset hides the silhouette, and Refresh doesn't bring it back, so this has to be called again
// after Clean.
void JigsawView::RefreshSilhouette(const std::string& gameEventUid) {
    if (_silouhetteReplaceableGo) _silouhetteReplaceableGo->Refresh(gameEventUid, "silhouette");
    ToggleNode(_silhouetteImageHolder, true);
}

void JigsawView::Refresh(const GameEventViewModel& viewModel) {
    Refresh(viewModel.GameEventUid, viewModel.CoordsToInstantShow, viewModel.CoordsToAnimateShowing,
            viewModel.AreAllJigsawsOpened);
}

void JigsawView::Refresh(const std::string& gameEventUid, const std::vector<PBConfig::Point>& coordsToInstantShow,
                         const std::vector<PBConfig::Point>& coordsToAnimateShowing, bool allJigsawsOpened) {
    // Being complete isn't enough: if the last pieces are still to be animated, the picture is
    // built as unfinished, and Animate and EndAnimation complete it.
    const bool allDone = coordsToAnimateShowing.empty() && allJigsawsOpened;
    const auto foreground = _resourceManager ? _resourceManager->GetSprite(gameEventUid, "mainforeground") : nullptr;
    const auto background = _resourceManager ? _resourceManager->GetSprite(gameEventUid, "mainbackground") : nullptr;
    for (const Ref<JigsawPieceView>& piece : _jigsawPieces) {
        if (piece) piece->SetSprites(foreground, background);
    }
    if (_completeFullImageBackground) {
        _completeFullImageBackground->sprite = background;
        _completeFullImageBackground->GetNode().SetActive(allDone);
    }
    // Done even while the last pieces have yet to fly, because EndAnimation only fades the
    // composition in and neither loads nor activates it.
    if (allJigsawsOpened && _compositionReplaceableGo) {
        _compositionReplaceableGo->Refresh(gameEventUid, "animated_composition");
        ToggleNode(_completedCompositionHolder, true);
    }
    // The full image replaces the grid here, so no piece is switched on and the method ends early.
    if (allDone) {
        if (_backgroundImage) _backgroundImage->SetEnabled(false);
        ToggleNode(_jigsawOverlayBorder, false);
        if (_selfAnimator) _selfAnimator->SetTrigger("AlreadyCompleted");
        return;
    }
    // Only the earlier pieces appear now; those to animate stay inactive until their flight. A
    // point outside the piece list is skipped.
    for (const PBConfig::Point& point : coordsToInstantShow) {
        const int index = JigsawPieceIndex(point, _columns);
        if (index >= 0 && index < std::ssize(_jigsawPieces) && _jigsawPieces[index])
            _jigsawPieces[index]->InstantShow();
    }
    for (const Ref<Node>& rect : _transformsToScale) {
        if (rect) rect->SetSize(GetNode().Size());
    }
}

// Schedules everything up front by time. Refresh should have run with the same lists, as it gives
// the pieces their sprites. When there is nothing to animate, no end is announced.
void JigsawView::Animate(const std::vector<PBConfig::Point>& coordsToAnimateShowing, bool allJigsawsOpened) {
    if (coordsToAnimateShowing.empty() && allJigsawsOpened) return;
    _tweens.clear();
    if (_revealAnimator) _revealAnimator->Prepare(static_cast<int>(coordsToAnimateShowing.size()));
    // With 1 second a piece and a pause of 0.5, three pieces start at 0, 1.5 and 3 seconds. The
    // step has to be longer than a flight, or the next AnimateShow throws; the pause is the slack
    // for that.
    const float step = _onePieceAnimationDuration + _piecesAnimationPause;
    for (size_t i = 0; i < coordsToAnimateShowing.size(); ++i) {
        const PBConfig::Point point = coordsToAnimateShowing[i];
        // The point is captured by value, since the caller's list may be gone when the timer
        // fires. A piece that is skipped still uses up its time slot.
        _tweens.push_back(Rx::Invoke(this, static_cast<float>(i) * step, [this, i, point, allJigsawsOpened] {
            const int index = JigsawPieceIndex(point, _columns);
            if (index < 0 || index >= std::ssize(_jigsawPieces) || !_jigsawPieces[index] || !_revealAnimator) return;
            AudioProxy::PlaySound("GameEventJigsawReveal");
            _revealAnimator->AnimateShow(static_cast<int>(i), point, *_jigsawPieces[index], _onePieceAnimationDuration,
                                         [this, allJigsawsOpened] {
                                             // When the picture is complete, single landings don't
                                             // bounce, as EndAnimation gives the one final bounce.
                                             if (!allJigsawsOpened && _selfAnimator)
                                                 _selfAnimator->SetTrigger("Bounce");
                                             AudioProxy::PlaySound("QuestHud_Settle");
                                         });
        }));
    }
    if (coordsToAnimateShowing.empty()) return;
    // The last piece has no pause after it: three pieces end at 3 * 1.5 - 0.5 = 4 seconds.
    const float end = static_cast<float>(coordsToAnimateShowing.size()) * step - _piecesAnimationPause;
    Rx::Invoke(this, end, [this, allJigsawsOpened] { EndAnimation(allJigsawsOpened); });
}

// Runs by the clock and not on the last landing. The event goes out for a partly opened picture
// too; what follows it is for a complete one.
void JigsawView::EndAnimation(bool allJigsawsOpened) {
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(JigsawAnimationEnded::Instance);
    if (!allJigsawsOpened) return;
    AudioProxy::PlaySound("GameEventAllJigsawsRevealed");
    if (_selfAnimator) {
        _selfAnimator->SetTrigger("Bounce");
        _selfAnimator->SetTrigger("FullReveal");
    }
    if (_completedCompositionHolder) {
        Node& composition = *_completedCompositionHolder;
        // The whole picture comes in still, and starts to move once it is fully there.
        std::vector<std::pair<Ref<ClipPlayer>, float>> frozen;
        // Each player's own speed is noted before it is set to zero, so that clips with different
        // speeds get theirs back after the fade.
        for (ClipPlayer* player : composition.GetAllInChildren<ClipPlayer>(true)) {
            frozen.emplace_back(player, player->speed);
            player->speed = 0;
        }
        Tweens::Fade(composition, 1, _finalCompositionFadeInDuration)
            .From(0.0f)
            .SetEase(Ease::OutQuad)
            .OnComplete(this, [frozen] {
                for (const auto& [player, speed] : frozen) {
                    // A player may have been destroyed during the fade, hence the check.
                    if (player) player->speed = speed;
                }
            });
    }
}

void JigsawDailyEventView::Describe(TypeBuilder<JigsawDailyEventView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_transformsToScale, _jigsawPieces, _completeFullImageBackground, _completedCompositionHolder,
                _silhouetteImageHolder, _jigsawOverlayBorder, _revealAnimator, _selfAnimator);
    type.Optional({"_transformsToScale", "_revealAnimator", "_silhouetteImageHolder"});
}

// Puts the pieces back on the covered list in the template's order, on which the random draws
// depend. The pieces' looks change only with the next ShowPieces. Their sprites are left alone, as
// this view never sets any.
void JigsawDailyEventView::ResetState() {
    ToggleNode(_silhouetteImageHolder, false);
    if (_completeFullImageBackground) _completeFullImageBackground->GetNode().SetActive(false);
    ToggleNode(_completedCompositionHolder, false);
    ToggleNode(_jigsawOverlayBorder, true);
    _puzzleItemsActive.clear();
    _puzzleItemsInactive.assign(_jigsawPieces.begin(), _jigsawPieces.end());
}

// Sets the look of both lists at once, with no fade. The inactive list holds the covered pieces,
// not hidden ones: they are switched on as well.
void JigsawDailyEventView::ShowPieces() {
    for (const Ref<JigsawPieceView>& piece : _puzzleItemsInactive) {
        if (piece) piece->InstantShow();
    }
    for (const Ref<JigsawPieceView>& piece : _puzzleItemsActive) {
        if (piece) piece->InstantShowPiece();
    }
}

// Starts over with every piece covered, so the progress has to be applied again with Animate.
void JigsawDailyEventView::Refresh() {
    ResetState();
    ShowPieces();
    for (const Ref<Node>& rect : _transformsToScale) {
        if (rect) rect->SetSize(GetNode().Size());
    }
}

// Each draw moves the shared generator on, so the number and order of draws matter as much as the
// seed. The result is used as an index, so callers make sure that at least one piece is left.
int JigsawDailyEventView::NextRandom(int count) {
    // The tour's own generator, seeded by its window, so that every device uncovers the same pieces.
    return DailyEventRandomSystem::Next(count);
}

// Brings the number of uncovered pieces up to the progress, rounded down: 0.3 gives 3 of 12, and
// with one already uncovered, two more are drawn. A lower progress than before covers nothing
// again, and one above 1 stops when the covered list is empty.
void JigsawDailyEventView::Animate(float progress) {
    const int target = static_cast<int>(progress * TotalPuzzleCount);
    const int more = std::min(target - ActivePuzzleItemsCount(), static_cast<int>(_puzzleItemsInactive.size()));
    for (int i = 0; i < more; ++i) {
        const int index = NextRandom(static_cast<int>(_puzzleItemsInactive.size()));
        _puzzleItemsActive.push_back(_puzzleItemsInactive[index]);
        // Erasing keeps the order of the rest. Swapping in the last piece would be quicker, but
        // would change which piece later draws pick.
        _puzzleItemsInactive.erase(_puzzleItemsInactive.begin() + index);
    }
    ShowPieces();
}

// Draws as Animate does, one piece from the shrinking list, but fades it. ShowPieces isn't called,
// since it would set the final look at once.
void JigsawDailyEventView::AnimateSingleOnePuzzleItemReveal() {
    if (_puzzleItemsInactive.empty()) return;
    const int index = NextRandom(static_cast<int>(_puzzleItemsInactive.size()));
    // A copy of the reference, because the next line removes the list's own entry.
    const Ref<JigsawPieceView> piece = _puzzleItemsInactive[index];
    _puzzleItemsInactive.erase(_puzzleItemsInactive.begin() + index);
    if (piece) piece->AnimateReveal();
    _puzzleItemsActive.push_back(piece);
}

void JigsawDailyEventView::Clean() {
    ResetState();
    if (_revealAnimator) _revealAnimator->Clean();
    if (_selfAnimator) _selfAnimator->Rebind();
}

}  // namespace QFN
