#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensManager.h"
#include "world/globe/Globe.h"
#include "world/globe/LocationsPanel.h"

namespace QFN {
namespace {

class GlobeIntroTest : public PopupFixture {
protected:
    std::string Current() { return Resolve<IPlayerManager>().CurrentLocationUid(); }
};

/// On the globe of a new player, once its intro is over.
class GlobeTest : public GlobeIntroTest {
protected:
    void SetUp() override {
        GlobeIntroTest::SetUp();
        Await("the end of the intro", [] { return GlobeHelper::IsIntroFinished; });
        Settle();
    }

    /// Waits for the globe to come to rest with that city's mark in front and the other's behind.
    void AwaitFacing(std::string_view city, std::string_view other) {
        Await(fmt::format("the turn to {}", city), [&] { return Sees(city) && !Sees(other); });
    }
};

TEST_F(GlobeTest, TheNextCardTurnsTheGlobeToItsCityATapOnItOpensItsPassportPageAndItsPillEntersIt) {
    ASSERT_EQ(Current(), "paris");
    AwaitFacing("PARIS_NAME", "NEWYORK_NAME");

    driver->Drag({400, 220}, {100, 220});  // The list of cities, from the bottom of the screen.
    Settle();
    EXPECT_EQ(Current(), "newyork") << "a city that may be previewed becomes the current one";
    AwaitFacing("NEWYORK_NAME", "PARIS_NAME");
    EXPECT_FALSE(IsOpen(ModalsType::CityLoading));

    Tap("card_newyork");
    EXPECT_TRUE(IsOpen(ModalsType::Passport));
    EXPECT_FALSE(IsOpen(ModalsType::CityLoading));

    Back();
    ASSERT_FALSE(IsOpen(ModalsType::Passport));
    Tap("card_newyork/preview");
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    driver->Await(
        "the city's pictures or its map", [&] { return IsOpen(ModalsType::CityLoading) || Sees("previewBack"); }, 3600);
}

TEST_F(GlobeTest, ASwipeTurnsTheGlobeAndTheBackKeyAsksBeforeLeavingTheGame) {
    driver->Drag({400, 460}, {100, 510});
    Await("Paris to go round the back", [&] { return !Sees("PARIS_NAME"); });
    EXPECT_EQ(Current(), "paris") << "turning chooses nothing";

    Back();
    EXPECT_TRUE(IsOpen(ModalsType::GenericModal));
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
    EXPECT_FALSE(Runtime::Current().quitRequested);
}

TEST_F(GlobeIntroTest, AFirstTapOnlyHurriesTheIntroOn) {
    const auto framesOfANewIntro = [this](bool tap) {
        Restart();
        driver.emplace(*game);
        Await("the globe", [this] { return !Resolve<IScreensManager>().IsTransitionInProgress(); });
        EXPECT_FALSE(GlobeHelper::IsIntroFinished);
        if (tap) driver->Tap(Vec2(270, 500));
        int frames = 0;
        for (; !GlobeHelper::IsIntroFinished && frames < DefaultPatience; ++frames) Frames();
        return frames;
    };
    const int untouched = framesOfANewIntro(false), tapped = framesOfANewIntro(true);
    EXPECT_LT(tapped * 2, untouched);
    EXPECT_EQ(Current(), "paris");
    EXPECT_FALSE(IsOpen(ModalsType::CityLoading)) << "the tap entered no city";
}

TEST_F(GlobeTest, TheCitiesPanelNumbersTheCitiesAndAnOpenOneTakesThePlayerThere) {
    int selected = 0;
    Resolve<IEventDispatcher>().AddListener<LocationSelectedEvent>(Owner::Forever(), [&] { ++selected; });
    auto& panel = Popup<LocationPanelController>(ModalsType::LocationsPanel);
    panel.HighlightItem("newyork");
    panel.ShowModal();
    Settle();
    EXPECT_EQ(TextOf("row_paris/title"), "1. Paris");
    EXPECT_EQ(TextOf("row_newyork/title"), "2. New York");
    EXPECT_TRUE(Sees("row_newyork/highlight"));
    EXPECT_FALSE(Sees("row_paris/highlight"));

    Tap("row_newyork");
    EXPECT_FALSE(IsOpen(ModalsType::LocationsPanel));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(Current(), "newyork");
    EXPECT_TRUE(IsOpen(ModalsType::CityLoading)) << "the globe sets off for it";
}

}  // namespace
}  // namespace QFN
