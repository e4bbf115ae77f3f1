/*
 * Passes the lessons' setups and scripts to the type registry as template arguments, so a new
 * lesson class has to be named here as well as declared in Lessons.h for this function to register
 * it.
 */
#include "engine/runtime/TypeRegistry.h"
#include "tutorial/lessons/Lessons.h"

namespace QFN {

void RegisterLessonTypes(TypeRegistry& registry) {
    // Bases declared in Lessons.h come before the classes derived from them: BubbleStep precedes
    // FirstLevelIntro, which precedes ThirdLevelIntro.
    registry.Add<BubbleStep, FirstLevelIntroSetup, SecondLevelIntroSetup, ThirdLevelIntroSetup, FirstLevelIntro,
                 ThirdLevelIntro, SecondLevelIntro>();
    registry.Add<FirstLevel, SecondLevel, Level4>();
    registry.Add<GlobeIntroSetup, GlobeIntro, FakeWonderRevealSetup, FakeWonderReveal>();
    registry.Add<TCIntro1Setup, TC_Intro1, TC_Intro2Setup, TC_Intro2, BoostersIntroSetup, BoostersIntro>();
    registry.Add<PreviewIntroSetup, PreviewIntro_JIT, DTIntroSetup, DTIntro>();
    registry
        .Add<HudIntroSetup, MenuIntroSetup, POIHudButtonIntroSetup, TrophiesIntroSetup, SocialHudButtonIntroSetup>();
    registry.Add<HudBubbleIntro, MenuIntro, POIHudButtonIntro, TrophiesIntro, QuestsIntro>();
    registry.Add<HelpingHandsLessonSetup, SpecialLevelIntroSetup, SpecialLevelItemHighlightingSetup, TCLevelSetup,
                 SpecialLevelIntro, SpecialLevelItemHighlighting, TCLevel, ReplayIntroSetup, ReplayIntro>();
    // The base-first order also holds across calls: SelfieModalIntroSetup follows
    // ArtHudButtonIntroSetup, whose own base, HudIntroSetup, was added in an earlier call.
    registry.Add<BlueprintIntroSetup, BlueprintIntro, BasketIntroSetup, BasketIntro, ArtHudButtonIntroSetup,
                 SocialHudButtonIntro, POIIntroSetup, POILikeIntroducingSetup, SelfieModalIntroSetup>();
    registry.Add<POIIntro2, POILikeIntroducing, SelfieIntro, SelfieModalIntro>();
    registry.Add<SettingsIntroSetup, SettingsIntroTutorial, VIPCoinsTutorialSetup, VIPCoinsTutorial,
                 WeekendTutorialSetup, WeekendTutorial>();
}

}  // namespace QFN
