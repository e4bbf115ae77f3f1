#include "engine/runtime/TypeRegistry.h"
#include "tutorial/lessons/Lessons.h"

namespace QFN {

void RegisterLessonTypes(TypeRegistry& registry) {
    registry.Add<BubbleStep, FirstLevelIntroSetup, SecondLevelIntroSetup, ThirdLevelIntroSetup, FirstLevelIntro,
                 ThirdLevelIntro, SecondLevelIntro>();
    registry.Add<FirstLevel, SecondLevel, Level4>();
    registry.Add<GlobeIntroSetup, GlobeIntro, FakeWonderRevealSetup, FakeWonderReveal>();
}

}  // namespace QFN
