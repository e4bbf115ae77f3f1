// The renderers of the blockers that lie along a row or a column. They are drawn pointing right from the tile's own
// cell, and an orientation is in degrees anticlockwise from there.
#pragma once

#include "board/render/layers/RiggedLayerRenderer.h"
#include "core/scene/ActivePoolItem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "match3/model/Tile.h"
#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

/// A machine and the bar that it pushes out along a row or a column. The bar shrinks towards the machine as its cells
/// are freed, and the machine's bucket stays upright however the bar is turned.
class BarLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<BarLayerRenderer>& type);

    static constexpr std::string_view Shake = "Shake";

    /// Wakes the parts that know the pool.
    void InitialSetup();
    /// Sizes the bar for a piece of `sizeX` by `sizeY` cells. A size of 0 leaves the bar as it is.
    void UpdateSize(int sizeX, int sizeY, int orientation, bool animate, bool showClip);
    /// The bar shrinks away, and the piece is gone once it has.
    void PlayDestroy(std::function<void()> onDone) override;

    /// 0.8 of a cell for two cells, and another 0.8 and 2 units for each more; -2, no bar at all, for one cell.
    [[nodiscard]] static std::optional<float> BarWidth(int sizeX, int sizeY, float cellWidth);

protected:
    /// How the piece looks on the board and in the help panel.
    virtual void ShowClip(bool showClip) = 0;

    Ref<Animator> _animator;
    Ref<Node> _content;
    Ref<Node> _bucket;
    Ref<Node> _bar;
    Ref<ActivePoolItem> _activePoolItem;
    float _shrinkTime = 1;
    /// The last that it was given.
    int _orientation = 0;
};

class IceBarLayerRenderer : public BarLayerRenderer {
public:
    static void Describe(TypeBuilder<IceBarLayerRenderer>& type);

    void PlayPreview() override;

private:
    void ShowClip(bool showClip) override { _iceBarClip->SetActive(showClip); }

    Ref<Node> _iceBarClip;
};

/// In the help panel it shows its fire, turned and moved by the panel's angle and offset.
class MetalBarLayerRenderer : public BarLayerRenderer {
public:
    static void Describe(TypeBuilder<MetalBarLayerRenderer>& type);

    void PlayPreview() override;

private:
    void ShowClip(bool showClip) override;

    Ref<Node> _tileRectTransform;
    Ref<Node> _metalBarFirePreview;
    Ref<Node> _metalBarEndSegment;
    Vec2 _helpPanelOffset{-7, 0};
    int _helpPanelAngle = 180;
};

/// One mug on a shelf.
class ShelfMugLayerSubItemRenderer : public Component {
public:
    static void Describe(TypeBuilder<ShelfMugLayerSubItemRenderer>& type);

    void Setup(float rotation, Vec2 anchoredPosition);
    /// It breaks, and is gone.
    void Destroy();

private:
    Ref<Image> _image;
};

/// A board along a row or a column, with a mug over each cell. Code turns `content` and sizes `shelf`, whose width is
/// 0.8 of a cell and 2 units for each cell past the first, from the first mug to the last.
class ShelfLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<ShelfLayerRenderer>& type);

    /// A size of 0 leaves the shelf as it is.
    void UpdateSize(int sizeX, int sizeY, int orientation);
    void SetupMugs(int sizeX, int sizeY, int orientation);
    void ClearMugs();
    /// The mug of the cell that the tile's `ShelfMugCoords` names.
    void DestroyMug(const Tile& tile, Coords mainCellCoords, int sizeX, int sizeY);
    void PlayPreview() override;
    void PlayDestroy(std::function<void()> onDone) override { DestroyWith({}, std::move(onDone), ShelfShrinkTime); }

    [[nodiscard]] int MugsLeft() const { return int(_mugsDict.size()); }

    float ShelfShrinkTime = 0.5f;

private:
    Ref<Node> _content;
    Ref<Node> _shelf;
    float _scaleFactor = 0.8f;
    float _padding = 2.6112f;
    float _mugPadding = 9;
    int _mugAngle = 45;
    Asset<Template> _mugTemplate;
    Ref<Node> _mugsParent;
    std::map<int, Ref<ShelfMugLayerSubItemRenderer>> _mugsDict;
};

/// Counts the tiles of its colour that it still waits for, and drives off once it has them all.
class TukTukLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<TukTukLayerRenderer>& type);

    static constexpr std::string_view ShakeAnimation = "shake";
    static constexpr std::string_view IdleAnimation = "idle";
    static constexpr std::string_view DestroyAnimation = "exit";

    void InitialSetup();
    /// Its length in cells along the way it faces.
    void SetLength(int cells);
    /// A new count shakes it, and 0 sends it off; the same count only idles.
    void UpdateSize(TileKinds color, int orientation, int count, bool showPreview);
    void SetLayer(int level) override { _currentLevel = level; }
    void PlayPreview() override;
    /// An effect drives off in its place.
    void PlayDestroy();
    using RiggedLayerRenderer::PlayDestroy;

    [[nodiscard]] int CurrentCount() const { return _currentCount; }

private:
    Ref<Node> _content;
    Ref<ActivePoolItem> _tuktukActivePoolItem;
    Ref<Node> _tileRectTransform;
    Vec2 _helpPanelOffset{-16, 0};
    Ref<Text> _numberText;
    Ref<Image> _tuktukImage;
    Asset<Sprite> _tuktukHelpPanelImage;
    Ref<Particles> _hitParticleSystem;
    Ref<Particles> _smokeParticleSystem;
    float _destroyNumberDelay = 0.5f;
    Ref<Node> _body;
    Ref<Node> _numberHolder;
    int _cells = 2;
    int _currentCount = -1;
};

/// A boat that rows along its path, turning at the corners, and cheers at its goal. Its rig has an idle, a rowing and a
/// victory for each way it faces, and a quarter turn out of each way into the next.
class GondolaLayerRenderer : public RiggedLayerRenderer {
public:
    struct Animations {
        std::string Won;
        std::string Rowing;
        std::string Idle;
        /// Empty where it does not turn.
        std::string Turn;
    };

    struct Trip {
        /// Local positions of the tile's node, and the orientation at each of them.
        std::vector<Vec3> Path;
        std::vector<int> Orientation;
        bool Won = false;
        bool FastSpeed = false;
        /// Called one waypoint before the end of a trip that wins.
        std::function<void()> OnGoalInSight;
    };

    static void Describe(TypeBuilder<GondolaLayerRenderer>& type);

    static constexpr int MinimumPathLength = 2;

    void InitialSetup();
    /// Afloat, facing that way, idling.
    void SetupGondola(int orientation);
    /// Fills both with the animations of a way it faces, and both with the turn between them.
    void GetAnimations(int before, int after, Animations& beforeAnimations, Animations& afterAnimations) const;
    /// Calls back once, however the move ends.
    void MoveGondola(Node& tileNode, const Trip& trip, std::function<void()> callback);
    void PlayPreview() override;
    /// Stays a moment to celebrate, then leaves the water.
    void PlayDestroy(std::function<void()> onDone) override;

    [[nodiscard]] int CurrentOrientation() const { return _currentOrientation; }
    /// The seconds that a trip of so many points takes.
    [[nodiscard]] float DurationOf(int points, bool fastSpeed) const;

private:
    [[nodiscard]] std::string IdleName() const override;
    void ReachWaypoint(int index, const Trip& trip);
    void PlayTurn(const Animations& after, bool won);
    void SetAfloat(bool isAfloat);

    Ref<Node> _waterFx;
    float _idleDelay = 1;
    float _celebrationDelay = 0.3f;
    float _gondolaSpeedNormal = 1;
    float _gondolaBaseSpeedMultiplier = 0.25f;
    float _gondolaMaxSpeedLimit = 3;
    float _gondolaTurnDelay = 0.7f;
    std::string _preview = "board/board-right-idle";
    std::string _rightIdle = "charAnim/right-idle", _rightRowing = "charAnim/right-rowing",
                _rightVictory = "charAnim/right-victory", _rightUp = "right-up", _rightDown = "right-down";
    std::string _leftIdle = "charAnim/left-idle", _leftRowing = "charAnim/left-rowing",
                _leftVictory = "charAnim/left-victory", _leftUp = "left-up", _leftDown = "left-down";
    std::string _upIdle = "charAnim/up-idle", _upRowing = "charAnim/up-rowing", _upVictory = "charAnim/up-victory",
                _upLeft = "up-left", _upRight = "up-right";
    std::string _downIdle = "charAnim/down-idle", _downRowing = "charAnim/down-rowing",
                _downVictory = "charAnim/down-victory", _downLeft = "down-left", _downRight = "down-right";
    int _currentOrientation = 0;
};

}  // namespace QFN::Match3
