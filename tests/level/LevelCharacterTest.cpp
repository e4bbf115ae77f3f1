/*
 * Opens two levels of one city in turn and checks that the character standing on the screen is the
 * same node in both, with its rig and its head in view.
 */
#include "engine/animation/Rig.h"
#include "level/views/Match3CharacterController.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

class LevelCharacterTest : public LevelFixture {
protected:
    // Needs an open level, as it takes the first visible match.
    [[nodiscard]] Match3CharacterController& Character() {
        return *driver->FindVisible("LevelCanvas/character").front()->Get<Match3CharacterController>();
    }
};

TEST_F(LevelCharacterTest, TheCitysFennecStandsOnTheScreenAndStaysForTheNextLevel) {
    Open("paris3");
    Node* fennec = Character().Character();
    ASSERT_TRUE(fennec);
    EXPECT_EQ(fennec->name, "paris_FennecSpine");
    ASSERT_TRUE(fennec->Get<Rig>());
    EXPECT_TRUE(Sees("LevelCanvas/character/head"));

    Open("paris4");
    EXPECT_EQ(Character().Character(), fennec);
}

}  // namespace
}  // namespace QFN
