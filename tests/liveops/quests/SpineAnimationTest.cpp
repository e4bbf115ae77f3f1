/*
 * Shows a character by name on a scene node, waits for it to load, and checks its starting
 * animation and speed.
 */
#include <gmock/gmock.h>

#include "engine/animation/Rig.h"
#include "engine/scene/Node.h"
#include "liveops/quests/AsyncLoadableSpineAnimation.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

class SpineAnimationTest : public GameFixture {
protected:
    SpineAnimationTest() { Start(); }
};

TEST_F(SpineAnimationTest, PlaysTheLoadedCharactersStartingAnimationAtItsTimeScale) {
    Node& holder = Node::Create("holder");
    auto& animation = holder.Add<AsyncLoadableSpineAnimation>();
    // Set while nothing is loaded yet, so the component has to remember the value and apply it
    // when the character arrives.
    animation.SetTimeScale(0.5f);
    animation.Show("LevelFennec", {.StartAnimation = "Intro"}, true);
    Await("the character", [&] { return animation.Animation() != nullptr; });
    EXPECT_FLOAT_EQ(animation.Animation()->speed, 0.5f);
    EXPECT_EQ(animation.Animation()->Current(0)->name, "Intro");

    // A name that cannot be loaded still removes the character shown before and logs an error.
    animation.Show("NoSuchCharacter", {}, false);
    Frames(5);
    EXPECT_FALSE(animation.Animation()) << "the earlier one went";
    EXPECT_FALSE(TakeErrors().empty());
    holder.Destroy();
}

}  // namespace
}  // namespace QFN
