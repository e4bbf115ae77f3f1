#pragma once

#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/motion/SmallAnimators.h"
#include "engine/animation/Curve.h"
#include "match3/actions/PresentationCues.h"
#include "match3/model/Coords.h"
#include "match3/model/Stage.h"
#include "match3/model/TileTypes.h"

namespace QFN {
struct LevelHolder;
class IScreensBuilder;
}  // namespace QFN

namespace QFN::Match3 {

class IBoardEventLooks;

/// How a booster that is put on the board fades and shrinks into its cell.
struct BoostRevealSettings {
    static void Describe(TypeBuilder<BoostRevealSettings>& type);

    float PauseBetweenBoosts = 0;
    float SingleBoostRevealTime = 0;
    float AlphaFadeInTime = 0;
    float StartScale = 1;
    Curve BoostRevealCurve = Ease::Linear;
};

/// How the tiles tumble off a lost board.
struct GridFallAnimSettings {
    static void Describe(TypeBuilder<GridFallAnimSettings>& type);

    float StartDelay = 0;
    float MinX = 0, MaxX = 0;
    float EndY = 0;
    float Duration = 0;
    Ease EaseX = Ease::Linear, EaseY = Ease::Linear;
    float OvershootX = 0;
    float OvershootYMin = 0, OvershootYMax = 0;
    float RotationMin = 0, RotationMax = 0;
    std::string StartSoundFxUid;
};

/// How matched tiles run together into the power-up that they make.
struct BoostConvergeParams {
    static void Describe(TypeBuilder<BoostConvergeParams>& type);

    float Time = 0.16f;
    QFN::Curve Curve = Ease::Linear;
    float RelativeTimeCut = 0.7f;
};

struct TileShrinkParams {
    static void Describe(TypeBuilder<TileShrinkParams>& type);

    float Time = 0.1f;
    float TargetScale = 0.375f;
    QFN::Curve Curve = Ease::Linear;
};

/// The tuning of the board's look and motion. Owned by the board's node.
class M3BoardSettings : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<M3BoardSettings>& type);

    void InitializeByContext(IContext& context) override;

    [[nodiscard]] const ShakeTweenParams& GetShakeParams(ShakeSettingsType type) const;
    /// Null for what is no colour.
    [[nodiscard]] const Material* GetScoreMaterial(TileKinds kind) const;
    [[nodiscard]] const Material* GetRandomScoreMaterial() const;
    [[nodiscard]] Asset<Sprite> GetTeleportSprite(int spriteId) const;
    /// The floor of a cell, in the look of the level's stage.
    [[nodiscard]] Asset<Sprite> GetCheckmateNormalSprite(Coords cell) const;
    [[nodiscard]] Color GetBoosterColor(BoosterItem booster) const { return _boosterColors.GetOr(booster); }
    [[nodiscard]] float GetBoltDelayForTileSpecialty(TileSpeciality speciality) const {
        return _tileSpecialtyBoltDelays.GetOr(speciality);
    }

    float BackgroundsScale = 1;
    Color BoardDimColor{0, 0, 0, 0.6f};
    float DimTime = 0.5f;
    float BombBombActivationTime = 0;
    float InitialBoosterSpawnDelay = 0.3f;
    BoostRevealSettings BoostReveal;
    GridFallAnimSettings GridFallAnim;
    /// `Normal` is for the matches of the player's own move, `Auto` for those that follow.
    BoostConvergeParams BoostConvergeParamsNormal, BoostConvergeParamsAuto;
    TileShrinkParams TileShrinkParamsNormal, TileShrinkParamsAuto;
    /// Of a tile's layers when it is hit.
    ShakeTweenParams TileShakePositionSettings, TileShakeRotationSettings;

    std::string GlowParam = "_Glow";
    float GlowMinValue = 1;
    float GlowMaxValue = 1.2f;
    float GlowInOutDuration = 0.5f;

private:
    std::vector<Asset<Sprite>> _teleportSprites;
    /// The two colours of the checkerboard.
    OrderedMap<Stage, std::array<Asset<Sprite>, 2>> _stageCellBgs;
    std::vector<Material> _scoreFontMaterials;
    OrderedMap<BoosterItem, Color> _boosterColors;
    OrderedMap<TileSpeciality, float> _tileSpecialtyBoltDelays;
    ShakeTweenParams _shakeParams, _boltBombShakeParams, _boltBoltShakeParams, _bombBombShakeParams, _bombParams,
        _tuktukShakeParams;

    Service<LevelHolder> _currentLevelHolder;
    /// Null outside a level.
    Service<IBoardEventLooks> _eventLooks;
    Service<IScreensBuilder> _screensBuilder;
};

}  // namespace QFN::Match3
