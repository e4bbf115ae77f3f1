#include "support/RoadFixture.h"

namespace QFN {

void RoadFixture::PlayLevel(std::string_view expected, bool mustWin) {
    const Data answer = driver->Execute("play-level");
    ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
    EXPECT_EQ(answer["level"].AsString(), expected);
    if (mustWin) EXPECT_TRUE(answer["won"].AsBool()) << expected;
}

void RoadFixture::Relaunch() {
    driver.reset();
    Quit();
    Launch();
    driver.emplace(*game);
}

}  // namespace QFN
