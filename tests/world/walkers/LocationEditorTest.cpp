/*
 * Checks two helpers of the location editor: whether a shifted box meets the screen, and how one
 * editor record is turned into two kinds of config record.
 */
#include <gmock/gmock.h>

#include "world/walkers/LocationEditor.h"

namespace QFN {
namespace {

TEST(LocationEditorTest, AnItemLoadsWhileItsBoxMovedByTheOffsetMeetsTheScreen) {
    const Rect screen{0, 0, 1080, 1920};
    struct Case {
        Vec2 offset, position;
        bool meets;
    };
    // A box 200 by 100 whose place is the middle of its left edge.
    for (const auto& [offset, position, meets] :
         {Case{{0, 0}, {500, 500}, true}, Case{{0, -2000}, {500, 500}, false}, Case{{-1280, 0}, {1200, 500}, true},
          Case{{-1281, 0}, {100, 500}, false}, Case{{0, 0}, {1180, 1920}, true}}) {
        // The offset is added to the position before the comparison: 500 - 2000 puts the second
        // box at y = -1500, far outside the 0 to 1920 of the screen.
        EXPECT_EQ(WrapperDetail::Meets(screen, offset, position, {100, 0}, {200, 100}), meets)
            << offset.x << " " << offset.y << " " << position.x << " " << position.y;
    }
}

TEST(LocationEditorTest, AnAnimationsStartGoesIntoBothKindsOfRecord) {
    const AnimationEditorData data{"red", "walk_front", true};
    const PBConfig::AnimationData config = data.ToConfig();
    const FBConfig::AnimationDataT table = data.ToFbConfig();
    // Both records are converted to std::string first, so texts are compared by content whatever
    // string type each record uses.
    EXPECT_EQ(std::tuple(std::string(config.Skin), std::string(config.StartAnimation), config.StartingLoop),
              std::tuple(std::string("red"), std::string("walk_front"), true));
    EXPECT_EQ(std::tuple(std::string(table.Skin), std::string(table.StartAnimation), table.StartingLoop),
              std::tuple(std::string("red"), std::string("walk_front"), true));
}

}  // namespace
}  // namespace QFN
