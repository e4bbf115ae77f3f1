/*
 * Hands the classes of the core code to a TypeRegistry, through six Add calls that name them as
 * template arguments. It keeps no state of its own, so each registry that should know these
 * classes has to be passed in. DebugLogConfig also gets its member description here.
 */
#include "core/CoreTypes.h"

#include "core/audio/AudioContextSettings.h"
#include "core/diagnostics/LogTools.h"
#include "core/motion/ModalsSlideDownAnimation.h"
#include "core/motion/ScaleAnimators.h"
#include "core/motion/ShineEffectController.h"
#include "core/motion/SkeletonUiRandomPlayer.h"
#include "core/motion/SmallAnimators.h"
#include "core/motion/UITargetRectTweener.h"
#include "core/scene/ActivePoolItem.h"
#include "core/scene/CapsuleVolume.h"
#include "core/ui/SettingButtons.h"
#include "core/ui/SmallComponents.h"
#include "engine/runtime/TypeRegistry.h"
#include "log/BDebug.h"

namespace QFN {

// Here, because the log itself links no engine.
void DebugLogConfig::Describe(TypeBuilder<DebugLogConfig>& type) { QFN_MEMBERS(LogMask); }

void RegisterCoreTypes(TypeRegistry& registry) {
    // A class left out of these lists still compiles and is simply not added here. A new one needs
    // its header included above and its name in one of the calls.
    registry.Add<AudioContextSettings, ActivePoolItem, BDebugReporterProxy, EnvSelection>();
    registry.Add<UITargetRectTweener, ModalsSlideDownAnimation, SkeletonUiRandomPlayer, ShineEffector,
                 ShineEffectController>();
    registry.Add<ThrobbingAnimator, ScaleUpAnimator, ImpactAnimator, SpriteArrayAnimator, TransformFollower>();
    registry.Add<YoyoAnimator, UvImageScroller, UIShearEffect, Rotate, CapsuleVolume, DebugLogConfig>();
    registry
        .Add<SliderWrapper, Touchable, TouchableExtention, TextCustomOutlineModifier, TextMaterial, ImageSizeFitter>();
    registry.Add<GenericColorPalette, GameEventReplaceableGo, ButtonDelegate, AnimationEventCatcher,
                 AnimationEventHandler>();
}

}  // namespace QFN
