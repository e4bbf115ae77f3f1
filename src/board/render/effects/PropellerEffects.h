// The flights of a propeller, alone or carrying another power-up.
#pragma once

#include <array>

#include "board/render/effects/EffectBase.h"
#include "engine/animation/Curve.h"
#include "match3/model/CardinalDirections.h"

namespace QFN::Match3 {

class Grid;
class ISpecialTileRenderer;
class PropellerLayerRenderer;

/// Tells to which side an arc must bend to stay over the board.
class TrajectoryMultiplierDeterminer {
public:
    explicit TrajectoryMultiplierDeterminer(const Grid& grid);

    /// -1 when one of the columns is among the two leftmost, else 1 for the two rightmost, else 0.
    [[nodiscard]] int GetTrajectoryMultiplier(std::initializer_list<int> sourceCoordXValues) const;
    /// The point is in cells from the board's lower left corner.
    [[nodiscard]] bool IsPointOutsideBoardRegion(Vec2 point, int offsetX, int offsetY) const;

private:
    int _gridMinX = INT_MAX, _gridMaxX = INT_MIN, _gridMinY = INT_MAX, _gridMaxY = INT_MIN;
};

struct PropellerEffectSettings {
    static void Describe(TypeBuilder<PropellerEffectSettings>& type);

    [[nodiscard]] float GetFlightDuration(float distanceInCells) const;

    /// Seconds for no distance, and for the diagonal of the largest board.
    Range FlightDuration{0.97f, 1.55f};
    /// How far the arc bows: 1 is a half circle.
    float PerpPercent = 0.7f;
    Curve Ease = QFN::Ease::Linear;
    float TargetScale = 1.3f;
    Curve ScaleEase = QFN::Ease::Linear;
};

/// Seconds that a propeller flies over a distance with the level's settings; a board without them logs the want and
/// takes 1.1.
[[nodiscard]] float GetPropellerFlightDuration(const PropellerEffectSettings* settings, float distanceInCells);

struct PropellerComboFlightEffectSettings {
    static void Describe(TypeBuilder<PropellerComboFlightEffectSettings>& type);

    [[nodiscard]] float GetFlightDuration(float distanceInCells) const;

    float FlightDurationMax = 2;
    float FlightDurationMin = 1;
    Curve Ease = QFN::Ease::Linear;
    float PerpPercent = 0.2f;
    /// How far each piece is from where it began, in distances between the two.
    Curve IntroCurveForLeftHolderX, IntroCurveForRightHolderX, IntroCurveForLeftHolderY, IntroCurveForRightHolderY;
    float IntroTime = 0.5f;
    Curve LoopCurveForLeftHolderX, LoopCurveForRightHolderX, LoopCurveForLeftHolderY, LoopCurveForRightHolderY;
    float LoopTime = 0.5f;
    int AdditionalStepBeforeExplostion = 1;
};

/// Carries one propeller along an arc, and releases itself at the end.
class PropellerFlightEffect : public ActivePoolItem {
public:
    /// The index of a propeller that is no part of a combination.
    static constexpr int Alone = -1;

    static void Describe(TypeBuilder<PropellerFlightEffect>& type);

    /// 1 bends to the left of the flight and -1 to the right. Away from the edges, a cell's flights take turns.
    [[nodiscard]] static int GetPerpPercentDeterminer(Coords source, Coords target,
                                                      const TrajectoryMultiplierDeterminer& determiner);

    void OnRelease() override;

    /// The callback is dropped if the effect is released before it arrives.
    void Launch(Coords sourceCoords, Coords targetCoords, int propellerComboIndex,
                const TrajectoryMultiplierDeterminer& trajDeterminer, const PropellerEffectSettings& settings,
                std::function<void()> callback, Vec2 sourcePosition, Vec2 targetPosition, Vec2 cellSize, float duration,
                Vec3 rescale);

private:
    void OnArrived();

    static inline std::map<Coords, int> CoordToMultiplierMap;

    Ref<Animator> _animator;
    Ref<PropellerLayerRenderer> _propellerRenderer;
    std::function<void()> _callback;
};

/// Spins a propeller and another power-up around each other, and then flies the pair to its target.
class PropellerComboFlightEffect : public ActivePoolItem {
public:
    using Settings = PropellerComboFlightEffectSettings;

    static void Describe(TypeBuilder<PropellerComboFlightEffect>& type);

    void OnInstantiate() override;
    void OnRelease() override;

    /// `dir` leads from the propeller to the other piece. The effect must lie halfway between them.
    void LaunchRotation(TileSpeciality propellerSpec, TileSpeciality otherSpec, CardinalDirections dir,
                        const Settings& settings, Vec3 propellerWorldPos, Vec3 otherWorldPos,
                        Vec3 propellerRendererGlobalScale, Vec3 otherRendererGlobalScale);
    /// The callback runs once: on arrival, or when the effect is released before that.
    void LaunchFlight(Coords propellerCoord, Coords otherCoord,
                      const TrajectoryMultiplierDeterminer& multiplierDeterminer, Vec2 targetLocalPosition,
                      float duration, const Settings& settings, std::function<void()> callback);

    [[nodiscard]] std::array<Node*, 4> AllTransforms() const;

private:
    [[nodiscard]] ISpecialTileRenderer* RendererOf(TileSpeciality speciality) const;
    void ResetHolders();
    Routine Orbit(Settings settings);

    Ref<PropellerLayerRenderer> _propellerLayerRenderer;
    Ref<ISpecialTileRenderer> _bombRenderer, _rowBreakerRenderer, _columnBreakerRenderer;
    Ref<Node> _leftHolder, _rightHolder, _hinge;
    Ref<Animator> _animator;
    Ref<ISpecialTileRenderer> _leftRenderer, _rightRenderer;
    /// Which piece is drawn in front; the template's clip may switch it.
    bool _sortLeftCloser = false;
    std::function<void()> _callback;
};

}  // namespace QFN::Match3
