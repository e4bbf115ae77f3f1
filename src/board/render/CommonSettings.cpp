/*
 * Lists the tunable fields of the motion and shuffle settings for the type builder, and builds the
 * propeller settings from the configs when a context is initialized.
 */
#include "board/render/CommonSettings.h"

#include "config/IConfig.h"
#include "config_records/AssistRecords.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN::Match3 {

void MotionSettings::Describe(TypeBuilder<MotionSettings>& type) {
    QFN_MEMBERS(SwapSpeed, InitialFallingVelocity, LimitFallingVelocity, TimeToAccelerate, PauseAfterLbHit,
                VelocityTransitionCurve);
}

void ObjectsMotionSettings::Describe(TypeBuilder<ObjectsMotionSettings>& type) {
    // The second list holds the busy times. A field added to the struct has to be added to one of
    // these lists too, or it will not be described.
    QFN_MEMBERS(RocketSpeed, RocketAcceleration, TukTukSpeed, TukTukAcceleration, TileCollisiobRad, TimeForComet,
                TimeBetweenComets, TimeForOneLightning, TimeBwtweenLightnings);
    QFN_MEMBERS(BombBusyTime, TntExpBusyTime, ToadDestroyBusyTime, IceBarDestroyBusyTime, MetalBarDestroyBusyTime,
                ShelfDestroyBusyTime, GoldenScarabDestroyBusyTime);
}

void SettingsSource::Describe(TypeBuilder<SettingsSource>& type) { QFN_MEMBERS(MotionSettings, ObjectsMotionSettings); }

void ShuffleAnimationsSettings::Describe(TypeBuilder<ShuffleAnimationsSettings>& type) {
    QFN_MEMBERS(unitsPerSound, perpOffset, animationCurve, angle);
}

void CommonSettings::InitializeByContext(IContext& context) {
    const auto record = context.Resolve<IConfig>().TryGetDefaultFromDictionary<PBConfig::PropellerTargetingConfig>();
    // The qualifier is needed because inside the class the plain name means the member. The record
    // stays in a local while its raw pointer is in use.
    PropellerSettings = Match3::PropellerSettings(record.get());
}

}  // namespace QFN::Match3
