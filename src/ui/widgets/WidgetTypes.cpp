/*
 * Hands the widget classes to a TypeRegistry as template arguments, in one Add call for each
 * family, such as lists, layout, currency or palettes. Nothing is created or stored here. What a
 * template can set on a class is told by that class's own Describe, so a new member needs no
 * change in these lists, while a new class does.
 */
#include "ui/widgets/WidgetTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "ui/widgets/behaviours/AboutWidgets.h"
#include "ui/widgets/behaviours/ActivityDimmer.h"
#include "ui/widgets/behaviours/AnimatorShowable.h"
#include "ui/widgets/behaviours/BackgroundImageController.h"
#include "ui/widgets/behaviours/BindingSetters.h"
#include "ui/widgets/behaviours/ButtonBehaviours.h"
#include "ui/widgets/behaviours/Notice.h"
#include "ui/widgets/behaviours/Placement.h"
#include "ui/widgets/behaviours/Switches.h"
#include "ui/widgets/behaviours/TutorialEnabledController.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/bubbles/SpeechBubbleController.h"
#include "ui/widgets/currency/GenericRewardItem.h"
#include "ui/widgets/currency/UICurrencyComponents.h"
#include "ui/widgets/currency/UICurrencyInsufficientComponent.h"
#include "ui/widgets/currency/UIPriceComponent.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "ui/widgets/effects/MeshEffects.h"
#include "ui/widgets/effects/MotionWidgets.h"
#include "ui/widgets/effects/SkeletonGraphicController.h"
#include "ui/widgets/layout/CustomLayoutGroup.h"
#include "ui/widgets/layout/LayoutAdapters.h"
#include "ui/widgets/list/DebugSandboxController.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollAnimaionController.h"
#include "ui/widgets/list/LoopScrollListItem.h"
#include "ui/widgets/list/LoopScrollSnappedItemVisibilitySwitcher.h"
#include "ui/widgets/list/ScrollHelpers.h"
#include "ui/widgets/narrative/NarrativeCharacterWidget.h"
#include "ui/widgets/orientation/OrientationRotator.h"
#include "ui/widgets/orientation/OrientationTracker.h"
#include "ui/widgets/orientation/SafeAreaCorrection.h"
#include "ui/widgets/orientation/WidePopupFit.h"
#include "ui/widgets/orientation/WideWindowPlacement.h"
#include "ui/widgets/orientation/WideWindowRow.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/progress/UIProgressBarComponent.h"
#include "ui/widgets/text/AnimatableNumberText.h"
#include "ui/widgets/text/ExpandableTextController.h"
#include "ui/widgets/text/FloatingTexts.h"
#include "ui/widgets/text/HyperLinksHandler.h"
#include "ui/widgets/text/NumberAnimations.h"
#include "ui/widgets/text/TMPVertexAttributeModifier.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "ui/widgets/theme/Palettes.h"
#include "ui/widgets/theme/ThemeDefinition.h"
#include "ui/widgets/theme/ThemeablePlacements.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "ui/widgets/timers/UITimerComponent.h"

namespace QFN {

// A new widget takes two edits here: the header that declares it among the includes, and its name
// in the list of its family. Many headers declare several widgets, so a class need not have an
// include of its own name.
void RegisterWidgetTypes(TypeRegistry& registry) {
    registry.Add<LoopScroll, LoopScrollListItem, LoopScrollAnimaionController, LoopScrollSnappedItemVisibilitySwitcher,
                 AutoDisableNotVisibleListItemsInScrollWithMask, ScrollHelper, ScrollRectNoTouchInput, ScrollableItem,
                 InitOnStartAdvanced, DebugSandboxController>();
    registry.Add<CustomHorizontalLayoutGroup, CustomVerticalLayoutGroup, CustomLayoutElement, CustomContentSizeFitter,
                 ProportionalGridCellSize, DynamicCellSizeForGridLayout, CircularLayout, InverseCanvasScaler,
                 ScaleToAbsoluteSize, WidthStretchAnchoringWithLimit, LayoutMaxSize>();
    // UILocalizedTextProvider is registered with the currency components, not with the text
    // widgets further down.
    registry.Add<UICurrencyBaseComponent, UICurrencyAnimatedComponent, UICurrencyBaseComponentWithButton,
                 UICurrencyBaseComponentWithName, UICurrencyComponentLeagueReward, UICurrencyComponentWithSignedValue,
                 UICurrencyGenerationRateComponent, UICurrencyInsufficientComponent,
                 UICurrencyInsufficientComponentWithGoal, UICurrencyFXedComponent, UILocalizedTextProvider,
                 UIPriceComponent, UIRewardComponent>();
    // CountDownTextSetter is not in this list although it writes a clock text: it takes its value
    // from an Observable and stands with the binding setters below.
    registry.Add<UITimerComponent, ClockCountdownText, GenericRewardItem>();
    registry.Add<ProgressBar, UIProgressBarComponent, UIProgressBarComponent_Items, UIProgressBarItem,
                 UIQuantityProgressBarComponent>();
    registry
        .Add<UITextNumberIncrementationAnimation, BalanceChangingAnimator, TextMeshNumberDeltaAnimation,
             AnimatableNumberText, SimpleIncrementText, FadedTemporaryText, FloatingTextEffect, FloatingTextController,
             ExpandableTextController, TMPVertexAttributeModifier, HyperLinksHandler, TMProHyperlinksClickHandler>();
    // GenericSpeechBubble and SpeechBubbleController have includes of their own names; the other
    // classes of this list come in through a header named otherwise.
    registry.Add<GenericSpeechBubble, SpeechBubbleActivator, SpeechBubbleTriggerButton, SpeechBubbleTipOrientation,
                 SpeechBubbleController, SpeechBubbleLauncher>();
    registry.Add<NarrativeCharacterWidget, GenericNarrativeMessage, GlobalNarrativeSettings>();
    registry.Add<PaletteSettings, StagePalette, PopupStagePaletteScriptableObject, PaletteApplier, StagePaletteApplier,
                 PopupStagePaletteApplier, StageHoldersEnabler, ThemeDefinition, ThemeablePlacements,
                 ThemeablePlacement_Standalone>();
    registry.Add<OrientationTracker, OrientationRotator, CameraOrientationRotator, MapCameraOrientationRotator,
                 LandscapeOrientationOverlay, SafeAreaCorrection, ResolutionScaler, WideWindowPlacement, WidePopupFit,
                 WideWindowRow>();
    // Two of these depend on more than their registration. AnimatorShowable declares that its
    // animator needs the states "Visible" and "Hidden" and the parameter "Show". ActivityDimmer is
    // reached through static calls, which work on the instance that woke last.
    registry.Add<ButtonSound, ButtonActiveStateSwitcher, TriggerAnimationPlayOnButtonClick, AnimatorShowable,
                 ActivityDimmer, Notice, NoticeView, TutorialEnabledController, DelayedEnabling, ObjectEnabler,
                 DisableOnDisable, DisableAnimatorOnTrigger, DelayedAnimatorEnabled, TriggerInvoker,
                 AnimationToTriggerInvoker, AnimatorTriggerInvoker>();
    // All eight come from BindingSetters.h. Their shared base, the template SingleValueSetter, is
    // not listed itself; only the concrete setters are. AnimatorTriggerByNameSetter,
    // InteractableButtonSetter and CountDownTextSetter add no members to it and so have no
    // Describe of their own, while FloatValueProvider and FloatSetter extend Component directly.
    registry.Add<AnimatorTriggerByNameSetter, ColorSwitchSetter, InteractableButtonSetter, MaterialSwitchSetter,
                 SyncTransformAsChildrenSetter, CountDownTextSetter, FloatValueProvider, FloatSetter>();
    // UserIdVersionWidget and OurGamesItem are both declared in AboutWidgets.h.
    // BackgroundImageController has no Describe of its own, because its members are set by code:
    // the getter by whoever owns the level screen's background, the nodes in OnWake.
    registry.Add<AlignRectTransformByTargetOnAwake, CopyCoordsComponent, SetGlobalPosition, SetTouchableAnchors,
                 DraggablePanelComponent, MouseClickCatcher, BackgroundImageController, UserIdVersionWidget,
                 OurGamesItem>();
    // No class in this list has an include of its own name; they are declared in headers that hold
    // several.
    registry.Add<ShadowEffect, GradientEffect, HSVImage, AnimateMaterialAlpha, SetMaterialPropertySlider,
                 UIShadowsController, CanvasLayer>();
    registry.Add<ParticleSystemEmitterSizeScaler, UIParticleSystemActivator, FallRotateAnimator, RotateAnimator,
                 TestLineAnimator, BulletsController>();
    // Only SkeletonGraphicController has an include of its own name here.
    registry.Add<SkeletonGraphicController, SpineUIAnimationHandler, SpineUIScaler, SkeletonGraphicReinit,
                 VisibilityController>();
}

}  // namespace QFN
