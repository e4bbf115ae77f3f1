/*
 * Checks the weekly congratulations pop-up through its texts and buttons, and the helper ToOrdinal
 * by itself. Open hands the controller a result and a callback, shows it and lets it settle; each
 * pop-up test then taps a way out and counts how often the callback ran.
 */
#include <gmock/gmock.h>

#include "social/settings/WeeklyEventCongrats.h"
#include "support/PopupFixture.h"
#include "util/NumberFormatExtension.h"

namespace QFN {
namespace {

class WeeklyEventCongratsTest : public PopupFixture {
protected:
    WeeklyEventCongratsController& Open(bool rewarded, int place, std::function<void()> callback) {
        auto& congrats = Popup<WeeklyEventCongratsController>(ModalsType::WeeklyEventCongrats);
        congrats.Setup(rewarded, place, LeaderboardFilter::PlayersWeekly, std::move(callback));
        congrats.ShowModal();
        Settle();
        return congrats;
    }
};

TEST(WeeklyPlace, IsAnEnglishOrdinal) {
    // 13 and 111 take "th" although they end in 3 and 1, while 22 and 103 follow their last digit;
    // 0 stays bare.
    for (const auto& [place, text] : std::vector<std::pair<int, std::string>>{
             {1, "1st"}, {22, "22nd"}, {13, "13th"}, {111, "111th"}, {103, "103rd"}, {0, "0"}})
        EXPECT_EQ(ToOrdinal(place), text);
}

TEST_F(WeeklyEventCongratsTest, ShowsThePlaceAndRunsTheRewardOnceItCloses) {
    int closed = 0;
    auto& congrats = Open(true, 22, [&closed] { ++closed; });
    EXPECT_EQ(TextOf("WeeklyEventCongratsModal/place"), "You finished 22nd this week!");
    EXPECT_FALSE(Sees("WeeklyEventCongratsModal/missing"));
    EXPECT_FALSE(Sees("WeeklyEventCongratsModal/over"));
    Tap("WeeklyEventCongratsModal/collect");
    EXPECT_FALSE(IsOpen(ModalsType::WeeklyEventCongrats));
    EXPECT_EQ(closed, 1);

    congrats.ShowModal();
    Settle();
    Tap("WeeklyEventCongratsModal/collect");
    EXPECT_EQ(closed, 1) << "a second showing without a new setup runs nothing";
}

TEST_F(WeeklyEventCongratsTest, AMissingPlaceShowsItsOwnLineAndAnUnrewardedOneNoCheer) {
    int closed = 0;
    Open(false, 0, [&closed] { ++closed; });
    EXPECT_FALSE(Sees("WeeklyEventCongratsModal/place"));
    EXPECT_FALSE(Sees("WeeklyEventCongratsModal/cheer"));
    EXPECT_TRUE(Sees("WeeklyEventCongratsModal/over"));
    // The veil closes the pop-up as well as collect does, but the callback of this unrewarded
    // result must stay uncalled.
    Tap("WeeklyEventCongratsModal/veil");
    EXPECT_FALSE(IsOpen(ModalsType::WeeklyEventCongrats));
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace QFN
