// Pictures of pieces in a grid, twelve of them, four across and three down, unless a template says otherwise, that live
// events uncover piece by piece.
#pragma once

#include "config_records/Geometry.h"
#include "core/context/Service.h"
#include "core/events/Events.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class GameEventReplaceableGo;
struct GameEventViewModel;
class IEventDispatcher;
class IGameEventResourceManager;
class Image;
struct Sprite;
class Template;

/// The pieces that a completion event's milestones have opened: before the latest change, and by it.
struct GameEventJigsawCoordState {
    std::vector<PBConfig::Point> PrevJigsawCoords, CurJigsawCoords;
    [[nodiscard]] std::vector<PBConfig::Point> AllJigsawCoords() const;
};

/// A game event's picture has finished uncovering its pieces.
struct JigsawAnimationEnded : EventSingleton<JigsawAnimationEnded> {};

class JigsawAnimationException : public std::logic_error {
    using std::logic_error::logic_error;
};

/// The place of a piece in the list of a picture's pieces, row after row: X runs across, Y down.
[[nodiscard]] int JigsawPieceIndex(const PBConfig::Point& point, int columns = 4);

/// One piece: the covered look over the picture's part.
class JigsawPieceView : public Component {
public:
    static void Describe(TypeBuilder<JigsawPieceView>& type);

    /// Covered.
    void InstantShow();
    /// Uncovered.
    void InstantShowPiece();
    /// Uncovers it over a short fade.
    void AnimateReveal();
    void ResetState();
    void SetSprites(std::shared_ptr<const Sprite> foreground, std::shared_ptr<const Sprite> background);

    [[nodiscard]] Image& ForegroundImage() const { return *_foregroundImage; }
    [[nodiscard]] Image& BackgroundImage() const { return *_backgroundImage; }

private:
    Ref<Image> _backgroundImage, _foregroundImage;
    float _delay = 0.5f;
};

/// Flies one piece from the middle of the picture into its place.
class JigsawRevealAnimator : public Component {
public:
    static void Describe(TypeBuilder<JigsawRevealAnimator>& type);

    /// The grid of the picture whose pieces it flies.
    void Init(int columns = 4, int rows = 3);
    void Prepare(int piecesCount);
    void AnimateShow(int pieceIndex, const PBConfig::Point& point, JigsawPieceView& piece, float totalDuration,
                     std::function<void()> animCallback);
    /// At the end of the reveal state of the show animator.
    void OnRevealAnimationFinished();
    void Clean();
    /// From the picture's middle.
    [[nodiscard]] Vec3 PointToJigsawLocalPos(const PBConfig::Point& point) const;
    [[nodiscard]] Vec3 PointToHolderLocalPos(const PBConfig::Point& point) const {
        return -PointToJigsawLocalPos(point);
    }

private:
    struct TempAnimationParams {
        int PieceIndex = 0;
        Ref<JigsawPieceView> Piece;
        Vec3 Target{0};
        float MovementDuration = 0;
    };

    Ref<Animator> _showAnimator;
    Ref<Node> _holderTransform, _jigsawLandedCentralEffectGo, _trailGo;
    /// The frame that the flying piece carries, and gives back where it lies between flights.
    Ref<Node> _overlayBorderTransform;
    Ref<Image> _skrimImage;
    Asset<Template> _jigsawLandedGo;
    float _revealToTotalDurationRatio = 0.5f, _skrimAlphaTarget = 0.47f, _skrimFadeDuration = 0.5f;
    int _columns = 4, _rows = 3;
    std::optional<TempAnimationParams> _running;
    std::function<void()> _animCallback;
    std::vector<Ref<Node>> _jigsawLandedGos;

    void ReturnOverlayBorder();
};

/// A completion event's picture. Lies in the event's pop-up, which fills and animates it.
class JigsawView : public Component {
public:
    static void Describe(TypeBuilder<JigsawView>& type);

    void Init(Service<IGameEventResourceManager> resourceManager, Service<IEventDispatcher> eventDispatcher);
    /// The pieces of the completion event pop-up's view model.
    void Refresh(const GameEventViewModel& viewModel);
    void Refresh(const std::string& gameEventUid, const std::vector<PBConfig::Point>& coordsToInstantShow,
                 const std::vector<PBConfig::Point>& coordsToAnimateShowing, bool allJigsawsOpened);
    /// Uncovers the pieces one after another, and tells the bus when the last one has landed.
    void Animate(const std::vector<PBConfig::Point>& coordsToAnimateShowing, bool allJigsawsOpened);
    void Clean();
    void RefreshSilhouette(const std::string& gameEventUid);

    [[nodiscard]] const std::vector<Ref<JigsawPieceView>>& Pieces() const { return _jigsawPieces; }
    /// The grid's columns, as the template lays out the pieces.
    [[nodiscard]] int Columns() const { return _columns; }

private:
    void ResetState();
    void EndAnimation(bool allJigsawsOpened);

    std::vector<Ref<Node>> _transformsToScale;
    std::vector<Ref<JigsawPieceView>> _jigsawPieces;
    Ref<Image> _completeFullImageBackground, _backgroundImage;
    Ref<Node> _completedCompositionHolder, _silhouetteImageHolder, _jigsawOverlayBorder;
    float _onePieceAnimationDuration = 1, _piecesAnimationPause = 0.5f, _finalCompositionFadeInDuration = 0.25f;
    int _columns = 4, _rows = 3;
    Ref<JigsawRevealAnimator> _revealAnimator;
    Ref<Animator> _selfAnimator;
    Ref<GameEventReplaceableGo> _silouhetteReplaceableGo, _compositionReplaceableGo;
    Service<IGameEventResourceManager> _resourceManager;
    Service<IEventDispatcher> _eventDispatcher;
    std::vector<Tween> _tweens;
};

/// The daily tour's picture, whose share of uncovered pieces follows the day's progress.
class JigsawDailyEventView : public Component {
public:
    static constexpr int TotalPuzzleCount = 12;
    static void Describe(TypeBuilder<JigsawDailyEventView>& type);

    void Refresh();
    void Animate(float progress);
    void AnimateSingleOnePuzzleItemReveal();
    [[nodiscard]] float CurrentRevealProgressRatio() const {
        return static_cast<float>(_puzzleItemsActive.size()) / TotalPuzzleCount;
    }
    [[nodiscard]] int ActivePuzzleItemsCount() const { return static_cast<int>(_puzzleItemsActive.size()); }
    void Clean();
    void Finish() {}

private:
    void ResetState();
    void ShowPieces();
    [[nodiscard]] static int NextRandom(int count);

    std::vector<Ref<Node>> _transformsToScale;
    std::vector<Ref<JigsawPieceView>> _jigsawPieces;
    Ref<Image> _completeFullImageBackground;
    Ref<Node> _completedCompositionHolder, _silhouetteImageHolder, _jigsawOverlayBorder;
    Ref<JigsawRevealAnimator> _revealAnimator;
    Ref<Animator> _selfAnimator;
    std::vector<Ref<JigsawPieceView>> _puzzleItemsActive, _puzzleItemsInactive;
};

}  // namespace QFN
