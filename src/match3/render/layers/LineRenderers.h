// The renderers of the blockers that lie along a row or a column. They are drawn pointing right from the tile's own
// cell, and an orientation is in degrees anticlockwise from there.
#pragma once

#include "engine/animation/Particles.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "match3/model/TileTypes.h"
#include "match3/render/layers/RiggedLayerRenderer.h"

namespace QFN::Match3 {

/// A machine, which stays upright, and the bar that it pushes out.
class BarLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<BarLayerRenderer>& type);

    /// The length counts the machine's cell.
    void UpdateSize(int cells, int orientation, bool animate);
    void PlayPreview() override;
    void PlayDestroy(std::function<void()> onDone) override;

private:
    void Resize(int cells, bool animate);

    Ref<Node> _content;
    Ref<Node> _bar;
    float _shrinkTime = 0.3f;
    Tween _shrink;
};

class IceBarLayerRenderer : public BarLayerRenderer {};
class MetalBarLayerRenderer : public BarLayerRenderer {};

/// A board that runs right or down, with a mug in each cell.
class ShelfLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<ShelfLayerRenderer>& type);

    void SetupMugs(Coords size);
    /// The mug so many cells from the tile's own.
    void DestroyMug(int position);
    void PlayPreview() override;

private:
    Ref<Node> _shelf;
    Ref<Node> _mugsParent;
    Asset<Template> _mugTemplate;
    std::vector<Ref<Rig>> _mugs;
};

/// Counts the tiles of its colour that it still waits for.
class TukTukLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<TukTukLayerRenderer>& type);

    void UpdateSize(TileKinds color, int orientation, int cells);
    void SetLayer(int level) override;
    void PlayHit() override;
    void PlayPreview() override;

private:
    Ref<Node> _content;
    Ref<Node> _body;
    Ref<Node> _numberHolder;
    Ref<Text> _numberText;
    Ref<Particles> _smokeParticleSystem;
};

class GondolaLayerRenderer : public RiggedLayerRenderer {
public:
    struct Trip {
        /// Local positions of the tile's node, and the orientation of each step between them.
        std::vector<Vec3> Path;
        std::vector<int> Orientation;
        bool Won = false;
        bool FastSpeed = false;
        /// Called one waypoint before the end of a trip that wins.
        std::function<void()> OnGoalInSight;
    };

    static void Describe(TypeBuilder<GondolaLayerRenderer>& type);

    void SetupGondola(int orientation);
    /// Calls back once, however the move ends.
    void MoveGondola(Node& tileNode, const Trip& trip, std::function<void()> callback);
    void PlayPreview() override;

private:
    [[nodiscard]] std::string IdleName() const override { return Facing("idle"); }
    [[nodiscard]] std::string Facing(std::string_view action) const;
    void ReachWaypoint(int orientation, bool won);

    Ref<Node> _boat;
    float _gondolaSpeedNormal = 1;
    float _gondolaBaseSpeedMultiplier = 0.25f;
    float _gondolaMaxSpeedLimit = 3;
    float _turnTime = 0.25f;
    int _currentOrientation = 0;
    Tween _turn;
};

}  // namespace QFN::Match3
