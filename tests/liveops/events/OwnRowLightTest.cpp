#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "liveops/events/ui/popups/EventLeaderboardRows.h"
#include "liveops/leaderboards/RankUiItem.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

class OwnRowLightTest : public GameFixture {};

/// The light that a table's own row gets once it has climbed shines round the row and leaves its name, score and place
/// as they were, in the global tables and in the events' ones.
TEST_F(OwnRowLightTest, ShinesRoundTheRowAndLeavesItsInsideAsItWas) {
    Start();
    const struct {
        const char* row;
        void (*light)(Node&);
    } rows[] = {
        {"RankRow", [](Node& row) { row.Require<RankUiItem>().SetPlayRankProgressFx(true); }},
        {"EventLeaderboardRow", [](Node& row) { row.Require<EventLeaderboardItemView>().SetPlayRankProgressFx(true); }},
        {"MayorLeaderboardRow", [](Node& row) { row.Require<EventLeaderboardItemView>().SetPlayRankProgressFx(true); }},
    };
    constexpr int Margin = 60;
    for (const auto& [name, light] : rows) {
        SCOPED_TRACE(name);
        Node& row = Asset<Template>(name)->Instantiate(&Node::Create("table"));
        Frames(2);
        const Rect bounds = row.WorldRect();
        const Rect seen{bounds.x - Margin, bounds.y - Margin, bounds.width + 2 * Margin, bounds.height + 2 * Margin};
        const PixelSize size{static_cast<int>(seen.width), static_cast<int>(seen.height)};
        const Bitmap before = System<Renderer>().Capture(row, View::OfRect(seen, size));
        light(row);
        Pass(0.5);
        const Bitmap after = System<Renderer>().Capture(row, View::OfRect(seen, size));

        // Inside the row's rim, where its card is solid, every pixel is as it was.
        constexpr int Rim = 30;
        int changed = 0;
        for (int y = Margin + Rim; y < size.height - Margin - Rim; ++y)
            for (int x = Margin + Rim; x < size.width - Margin - Rim; ++x)
                changed += !std::equal(before.At(x, y), before.At(x, y) + 4, after.At(x, y));
        EXPECT_EQ(changed, 0);

        // Just above the row, where nothing was drawn, the light shows.
        const int aboveY = Margin - 12;
        int lit = 0;
        for (int x = Margin + 40; x < size.width - Margin - 40; ++x) {
            EXPECT_EQ(before.At(x, aboveY)[3], 0);
            lit += after.At(x, aboveY)[3] > 40;
        }
        EXPECT_GT(lit, (size.width - 2 * Margin - 80) * 3 / 4);
    }
}

}  // namespace
}  // namespace QFN
