#pragma once

#include <optional>
#include <vector>

#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Object.h"

namespace QFN {

class IEventDispatcher;
class ILevelRevealer;
class ILevelSkipper;
class ILocalizationManager;
class IMatch3SharedResourceProvider;
class Level;
class Node;
struct GoalUiItemFilled;
struct HelpingHandsAnimateGridEvent;
struct HelpingHandsAnimationSettings;

namespace Match3 {
class IGridController;
class Match3SimulationPlayer;
class TilesResources;
}  // namespace Match3

class HelpingHandsContentController;

/// The picture of a point of interest above a helping-hands level: what the level's controller asks of it through the
/// level's context.
class IHelpingHandsController : public IContextInitializable, public IContextReleasable {
public:
    /// Makes the picture under its holder, once; it stays hidden until Reveal.
    virtual void Spawn() = 0;
    virtual void Hide() = 0;
    /// The level is won: no more skipping, and the board's playback ends now.
    virtual void PreFinish() = 0;
    /// The end dialog is over: the picture completes and offers its buttons.
    virtual void NarrativeFinishedAction() = 0;
    virtual void Reveal() = 0;
    virtual void ResetForLevel(QFN::Level& level) = 0;
    /// Shifts the board's parts to make room for the picture, remembering where they were.
    virtual void AdjustPosition() = 0;
    virtual void RestorePosition() = 0;
    virtual void ResetContent() = 0;
    /// While a lesson's speaker stands beside the board of a wide window, the picture beside it stands at the foot of
    /// its column, leaving him the band under the panels; `false` brings it back. Over the board it stays.
    virtual void MakeWayForSpeaker(bool makeWay) = 0;
};

/// Runs the helping-hands picture for the level screen's controller of that mode, which makes one and registers it in
/// every level's context. The picture is made on the first Spawn and kept for every later level.
class HelpingHandsController : public Object, public IHelpingHandsController {
public:
    HelpingHandsController(Ref<Node> holder, const HelpingHandsAnimationSettings* settings);
    ~HelpingHandsController() override;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void Spawn() override;
    void Hide() override;
    void PreFinish() override;
    void NarrativeFinishedAction() override;
    void Reveal() override;
    void ResetForLevel(QFN::Level& level) override;
    void AdjustPosition() override;
    void RestorePosition() override;
    void ResetContent() override;
    void MakeWayForSpeaker(bool makeWay) override;

    /// Null before the first Spawn.
    [[nodiscard]] HelpingHandsContentController* Content() const;

private:
    void OnGoalItemFilled(const GoalUiItemFilled& event);
    void OnAnimateGrid();
    /// A stretch of the screen's width about `x`, in pixels.
    struct PictureColumn {
        float x = 0, width = 0;
        /// At the top of its free stretch, where the middle of the stretch is not wanted, or at the foot of the lowest.
        bool atTop = false, atFoot = false;
    };
    struct PicturePlace {
        float scale = 1;
        Vec2 centre{0};
    };
    /// The holder's local place and scale for one of the picture's places.
    struct HolderPlace {
        Vec3 position{0}, scale{1};
    };
    /// Scales the picture down to the largest room that the board, standing at `board` (pixels, with its frame) once it
    /// has slid, and the panels' shown parts leave on the screen, over the board or beside it, and centres it there.
    /// Beside the board, it also finds its place at the foot of its column, which it takes while a speaker stands
    /// there.
    void PlacePicture(const Rect& board, float unit, float duration, Curve ease);
    /// Slides and scales the picture's holder to one of its places.
    void MoveHolder(const HolderPlace& place, float duration, Curve ease);
    /// Once the level is over, moves the picture with its buttons into the room that the fading board leaves.
    void FitFinishedPicture();
    void FadeBoardOut();
    /// At once, for the next attempt or level.
    void ShowBoard();
    /// The largest size and the place for a picture of `size` pixels within the column, clear of the given parts.
    [[nodiscard]] static std::optional<PicturePlace> PlacePictureInColumn(Vec2 size, const PictureColumn& column,
                                                                          const Rect& screen,
                                                                          const std::vector<Rect>& keptClear,
                                                                          float nearY);
    void KillTweens();

    Ref<Node> _helpingHandsHolder;
    const HelpingHandsAnimationSettings* _helpingHandsAnimationSettings;
    IContext* _context = nullptr;
    Ref<HelpingHandsContentController> _contentController;
    std::vector<Ref<Node>> _gridTransformsList;
    std::vector<Ref<Node>> _gridAnimateTransforms;
    std::vector<Vec3> _initialGridPositions;
    Vec3 _holderScale{1};
    /// Where the holder stands beside the board, under the panels and at the foot of its column; none over the board.
    std::optional<HolderPlace> _besideAtTop, _besideAtFoot;
    bool _makingWay = false;
    /// Seconds that the picture takes to make way for a speaker, and to come back.
    static constexpr float MakeWayDuration = 0.35f;
    /// How much smaller than under the panels it stands at the foot of its column, to leave the speaker room.
    static constexpr float MakeWayScale = 0.6f;
    /// Pixels kept free between the board, the picture and the panels.
    static constexpr float RoomGap = 8;
    static constexpr float MinPictureScale = 0.35f;
    /// Seconds that the finished picture takes to take its place, and the board to fade away under it.
    static constexpr float FinishedFitDuration = 0.6f;
    std::vector<Tween> _tweeners;
    /// The grid's node, with its cells, tiles and frame, which fades away under the finished picture.
    Ref<Node> _board;
    Tween _boardFade;

    Match3::IGridController* _gridController = nullptr;
    ILevelRevealer* _levelRevealer = nullptr;
    ILevelSkipper* _levelSkipper = nullptr;
    Match3::TilesResources* _tilesResources = nullptr;
    IEventDispatcher* _eventDispatcher = nullptr;
    IMatch3SharedResourceProvider* _resourceProvider = nullptr;
    ILocalizationManager* _localization = nullptr;
    Match3::Match3SimulationPlayer* _simulationPlayer = nullptr;
};

}  // namespace QFN
