/*
 * Names the board's tunable fields to the type system and looks up sprites, materials and shake
 * settings among them. The Describe functions register the fields by name, and the getters read
 * what was loaded into them. GetCheckmateNormalSprite also needs the services that
 * InitializeByContext takes from the context, so that has to run first.
 */
#include "board/render/M3BoardSettings.h"

#include "base/Random.h"
#include "board/render/LevelHolder.h"
#include "board/render/LevelLinks.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN::Match3 {

void BoostRevealSettings::Describe(TypeBuilder<BoostRevealSettings>& type) {
    QFN_MEMBERS(PauseBetweenBoosts, SingleBoostRevealTime, AlphaFadeInTime, StartScale, BoostRevealCurve);
}

void GridFallAnimSettings::Describe(TypeBuilder<GridFallAnimSettings>& type) {
    QFN_MEMBERS(StartDelay, MinX, MaxX, EndY, Duration, EaseX, EaseY, OvershootX, OvershootYMin, OvershootYMax,
                RotationMin, RotationMax, StartSoundFxUid);
    // The name is a plain string, which the compiler does not check against the member: a rename
    // has to be made here too.
    type.SoundNames({"StartSoundFxUid"});
}

void BoostConvergeParams::Describe(TypeBuilder<BoostConvergeParams>& type) {
    QFN_MEMBERS(Time, Curve, RelativeTimeCut);
}

void TileShrinkParams::Describe(TypeBuilder<TileShrinkParams>& type) { QFN_MEMBERS(Time, TargetScale, Curve); }

void M3BoardSettings::Describe(TypeBuilder<M3BoardSettings>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(BackgroundsScale, BoardDimColor, DimTime, BombBombActivationTime, InitialBoosterSpawnDelay, BoostReveal,
                GridFallAnim, BoostConvergeParamsNormal, BoostConvergeParamsAuto, TileShrinkParamsNormal,
                TileShrinkParamsAuto, TileShakePositionSettings, TileShakeRotationSettings);
    QFN_MEMBERS(GlowParam, GlowMinValue, GlowMaxValue, GlowInOutDuration, _teleportSprites, _stageCellBgs,
                _scoreFontMaterials, _boosterColors, _tileSpecialtyBoltDelays);
    QFN_MEMBERS(_shakeParams, _boltBombShakeParams, _boltBoltShakeParams, _bombBombShakeParams, _bombParams,
                _tuktukShakeParams);
}

void M3BoardSettings::InitializeByContext(IContext& context) {
    context.Inject(_currentLevelHolder);
    // This and the screens builder may be missing, and GetCheckmateNormalSprite tests both before
    // use. The level holder gets no such test there.
    _eventLooks = context.TryResolve<IBoardEventLooks>();
    _screensBuilder = context.TryResolve<IScreensBuilder>();
}

const ShakeTweenParams& M3BoardSettings::GetShakeParams(ShakeSettingsType type) const {
    switch (type) {
        case ShakeSettingsType::BoltBomb: return _boltBombShakeParams;
        case ShakeSettingsType::BombBomb: return _bombBombShakeParams;
        case ShakeSettingsType::Bomb: return _bombParams;
        case ShakeSettingsType::BoltBolt: return _boltBoltShakeParams;
        case ShakeSettingsType::TukTuk: return _tuktukShakeParams;
        // A type without a case of its own gets the general shake, so the caller has a valid
        // reference for any value.
        default: return _shakeParams;
    }
}

const Material* M3BoardSettings::GetScoreMaterial(TileKinds kind) const {
    // Kinds with a material count from 1. With five materials, kind 1 takes index 0 and kind 5
    // index 4, while kinds 0 and 6 fall outside and give null.
    const int index = int(kind) - 1;
    return index >= 0 && index < std::ssize(_scoreFontMaterials) ? &_scoreFontMaterials[index] : nullptr;
}

const Material* M3BoardSettings::GetRandomScoreMaterial() const {
    return _scoreFontMaterials.empty() ? nullptr : &Random::Pick(_scoreFontMaterials);
}

Asset<Sprite> M3BoardSettings::GetTeleportSprite(int spriteId) const {
    // Has to come before the clamp, whose upper bound would be -1 for an empty list. With four
    // sprites, id 9 gives the last and id -2 the first.
    if (_teleportSprites.empty()) return {};
    return _teleportSprites[std::clamp(spriteId, 0, int(_teleportSprites.size()) - 1)];
}

Asset<Sprite> M3BoardSettings::GetCheckmateNormalSprite(Coords cell) const {
    // Cells that share a side get different indices: (2, 3) gives 1 and (2, 4) gives 0.
    const int index = (cell.X + cell.Y) & 1;
    const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
    if (screen == ScreenType::SideMapLevelScreen || screen == ScreenType::MayorLevelScreen) {
        // Without an event look the error is logged and the stage's floor below is used instead.
        if (auto sprite = _eventLooks ? _eventLooks->EventCellBackground(index) : std::nullopt) return *sprite;
        BDebug::LogError(LogCat::Match3, "No checkmate normal sprites for event");
    }
    const Stage stage = _currentLevelHolder->level ? _currentLevelHolder->level->Stage() : Stage::Good;
    if (_stageCellBgs.contains(stage)) return _stageCellBgs.at(stage)[index];
    BDebug::LogError(LogCat::Match3, "No checkmate normal sprites found");
    return {};
}

}  // namespace QFN::Match3
