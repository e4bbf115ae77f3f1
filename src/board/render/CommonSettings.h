// The tuning of all that moves on the board. Speeds are in cells a second, times in seconds.
#pragma once

#include "core/context/IContext.h"
#include "engine/animation/Curve.h"
#include "engine/runtime/Asset.h"
#include "match3/engine/PropellerSettings.h"

namespace QFN {
template <class T>
class TypeBuilder;
}

namespace QFN::Match3 {

struct MotionSettings {
    static void Describe(TypeBuilder<MotionSettings>& type);

    /// Slides a second.
    float SwapSpeed = 0;
    /// Negative, since tiles fall towards row 0.
    float InitialFallingVelocity = 0;
    float LimitFallingVelocity = 0;
    float TimeToAccelerate = 0;
    float PauseAfterLbHit = 0.1f;
    Curve VelocityTransitionCurve = Ease::Linear;
};

struct ObjectsMotionSettings {
    static void Describe(TypeBuilder<ObjectsMotionSettings>& type);

    float RocketSpeed = 0, RocketAcceleration = 0;
    float TukTukSpeed = 0, TukTukAcceleration = 0;
    /// How near to a cell's centre a rocket or a tuk-tuk must come to hit it.
    float TileCollisiobRad = 0;
    float TimeForComet = 0.34f, TimeBetweenComets = 0.17f;
    float TimeForOneLightning = 0.5f, TimeBwtweenLightnings = 0.5f;
    /// For so long no tile falls into the cells in question.
    float BombBusyTime = 0, TntExpBusyTime = 0, ToadDestroyBusyTime = 0, IceBarDestroyBusyTime = 0,
          MetalBarDestroyBusyTime = 0, ShelfDestroyBusyTime = 0, GoldenScarabDestroyBusyTime = 0;
};

/// A data asset.
struct SettingsSource {
    static void Describe(TypeBuilder<SettingsSource>& type);

    Match3::MotionSettings MotionSettings;
    Match3::ObjectsMotionSettings ObjectsMotionSettings;
};

/// How tiles fly in a reshuffle. A data asset.
struct ShuffleAnimationsSettings {
    static void Describe(TypeBuilder<ShuffleAnimationsSettings>& type);

    /// Their speed.
    float unitsPerSound = 4;
    /// How far a path bows, as a share of its length.
    float perpOffset = 0.2f;
    std::optional<Curve> animationCurve;
    /// Degrees that a tile turns on its way.
    float angle = 0;
};

/// Serves the tuning that all levels share. A service of the level.
class CommonSettings : public ContextService {
public:
    void InitializeByContext(IContext& context) override;

    [[nodiscard]] const Match3::MotionSettings& MotionSettings() const { return _source->MotionSettings; }
    [[nodiscard]] const Match3::ObjectsMotionSettings& ObjectsMotionSettings() const {
        return _source->ObjectsMotionSettings;
    }

    /// Read from the configs for each level.
    Match3::PropellerSettings PropellerSettings;

private:
    Asset<SettingsSource> _source = "SettingsSource";
};

}  // namespace QFN::Match3
