#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageSnap.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/globe/Globe.h"
#include "world/globe/GlobeCitiesList.h"
#include "world/globe/GlobeInput.h"
#include "world/globe/GlobeRotation.h"
#include "world/globe/LocationsPanel.h"
#include "world/passport/PassportManager.h"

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

    /// To Paris's map and back, so that the cards show what the levels won since count.
    void BackFromTheMap() {
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Settle();
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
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
    EXPECT_TRUE(Sees("card_paris"));
    EXPECT_FALSE(Sees("card_newyork")) << "the card in focus shows alone";

    driver->Drag({400, 220}, {100, 220});  // The list of cities, from the bottom of the screen.
    Settle();
    EXPECT_EQ(Current(), "newyork") << "a city that may be previewed becomes the current one";
    EXPECT_TRUE(Sees("card_newyork"));
    EXPECT_FALSE(Sees("card_paris")) << "no sliver of the card before it, beside the buttons of the left corner";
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

/// The same globe in a wide window, where the cards beside the one in the middle show as well.
class WideGlobeTest : public GlobeTest {
protected:
    void SetUp() override {
        options.engine.window.size = {960, 540};
        GlobeTest::SetUp();
    }
};

// The pill of a card beside the middle one does what it says at the first tap; the card itself still opens its passport
// page.
TEST_F(WideGlobeTest, APillOfACardBesideTheMiddleOneEntersItsCityAtTheFirstTap) {
    ASSERT_EQ(Current(), "paris");
    AwaitFacing("PARIS_NAME", "NEWYORK_NAME");
    ASSERT_TRUE(Sees("card_newyork/preview")) << "the next card shows beside Paris's";
    Tap("card_newyork/preview");
    EXPECT_EQ(Current(), "newyork");
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    driver->Await(
        "the city's pictures or its map", [&] { return IsOpen(ModalsType::CityLoading) || Sees("previewBack"); }, 600);
}

// The card of the city that the globe faces stands under the globe's middle, as upright: the wide window's corner
// buttons are far from the cards, which need not keep clear of them on one side only.
TEST_F(WideGlobeTest, TheCardInFocusStandsUnderTheGlobesMiddle) {
    AwaitFacing("PARIS_NAME", "NEWYORK_NAME");
    Node* pages = System<Scene>().Top().Find("cities/pages");
    ASSERT_TRUE(pages);
    for (int page = 0; const char* city : {"paris", "newyork"}) {
        pages->Require<PageSnap>().GoToPage(page++);
        Settle();
        const Node* card = System<Scene>().Top().Find(fmt::format("card_{}", city));
        ASSERT_TRUE(card) << city;
        EXPECT_NEAR(Screen::BoundsOf(*card).Center().x, Screen::Size().x / 2, 2) << city;
    }
}

// A city card's three stars count its levels won at the first, second and third stage, out of its hundred, each in its
// stage's own tier as a level's marker shows it.
TEST_F(GlobeTest, ACityCardsStarsFillWithItsLevelsWonAtEachStageInTheirTiers) {
    auto& cities = Resolve<LocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 40, 1);
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 20, 2);
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 10, 3);
    BackFromTheMap();
    for (const auto& [tier, fill] : {std::pair{"good", 0.4f}, {"better", 0.2f}, {"best", 0.1f}}) {
        const Node* star = System<Scene>().Top().Find(fmt::format("card_paris/face/card/progress/{}/fill", tier));
        ASSERT_TRUE(star) << tier;
        const Image& image = star->Require<Image>();
        ASSERT_TRUE(image.sprite) << tier;
        EXPECT_EQ(image.sprite->name, fmt::format("stage_star_{}", tier));
        EXPECT_NEAR(image.fillAmount, fill, 1e-4) << tier;
    }
    EXPECT_EQ(TextOf("card_paris/face/card/progress/total/label"), "23%");
}

// The screen asks the list for its city as it opens, which may be before the list has started: the list scrolls there
// a frame after it starts, and to the city asked for last.
TEST_F(GlobeTest, ACityAskedOfTheCardsBeforeTheyStartIsScrolledToAFrameAfter) {
    Node& holder = Node::Create("holder", nullptr, false);
    holder.SetSize({1080, 1920});
    Node& screen = FindAsset<Template>("EarthScreen")->Instantiate(&holder);
    Node& cities = *screen.Find("cities");
    cities.SetParent(&holder);
    screen.Destroy();
    auto& list = cities.Require<GlobeCitiesList>();
    list.Init(App().Context());
    list.OnShow();
    list.SelectLocation("rome");
    list.SelectLocation("newyork");
    const PageSnap& pages = cities.Find("pages")->Require<PageSnap>();
    EXPECT_EQ(pages.CurrentPage(), 0);
    holder.SetActive(true);
    Frames(3);
    EXPECT_EQ(pages.CurrentPage(), 1) << "New York's card, the second";
    holder.Destroy();
}

// What a star shows lit is the share of the city's levels that it counts: fourteen of a hundred levels won light a
// seventh of the first star, not only the tips of its lower points.
TEST_F(GlobeTest, ACityCardsStarShowsLitTheShareOfTheLevelsItCounts) {
    auto& cities = Resolve<LocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 14, 1);
    BackFromTheMap();
    Node* star = System<Scene>().Top().Find("card_paris/face/card/progress/good/fill");
    ASSERT_TRUE(star);
    Image& image = star->Require<Image>();
    ASSERT_NEAR(image.fillAmount, 0.14f, 1e-4);
    const auto lit = [&](float amount) {
        image.fillAmount = amount;
        const Bitmap drawn = System<Renderer>().Capture(*star, System<Renderer>().ViewOf(*star));
        int count = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) count += drawn.At(x, y)[3] > 128 ? 1 : 0;
        return count;
    };
    const int whole = lit(1), shown = lit(0.14f);
    ASSERT_GT(whole, 100);
    EXPECT_NEAR(static_cast<float>(shown) / static_cast<float>(whole), 0.14f, 0.04f) << shown << " of " << whole;
    EXPECT_EQ(lit(0), 0);
}

// A city card's bar that reads "0%" shows next to nothing: Paris's first level won fills a third of a hundredth of it,
// where the bar drew its whole rounded ends, a green ball, beside the "0%".
TEST_F(GlobeTest, ACityCardsBarThatReadsNoneShowsNextToNothing) {
    auto& cities = Resolve<LocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 1, 1);
    BackFromTheMap();
    EXPECT_EQ(TextOf("card_paris/face/card/progress/total/label"), "0%");
    Node* fill = System<Scene>().Top().Find("card_paris/face/card/progress/total/fill");
    ASSERT_TRUE(fill);
    Image& image = fill->Require<Image>();
    const float won = image.fillAmount;
    ASSERT_NEAR(won, 1.0f / 300, 1e-4);
    const auto lit = [&](float amount) {
        image.fillAmount = amount;
        const Bitmap drawn = System<Renderer>().Capture(*fill, System<Renderer>().ViewOf(*fill));
        int count = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) count += drawn.At(x, y)[3] > 128 ? 1 : 0;
        return count;
    };
    const int whole = lit(1), shown = lit(won);
    ASSERT_GT(whole, 100);
    EXPECT_LT(shown * 100, whole) << shown << " of " << whole;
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

// The press that closes a pop-up asks nothing more; one while it leaves finds no pop-up shown, and asks before leaving.
TEST_F(GlobeTest, TheBackKeyClosesAPopupAndOnlyThenAsksBeforeLeavingTheGame) {
    Resolve<PassportManager>().ShowPassportModal();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::Passport));
    driver->Back();
    driver->Frames(2);
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
    ASSERT_TRUE(Sees("PassportModal/window")) << "still on its way out";
    driver->Back();
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::GenericModal));
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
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

TEST_F(GlobeTest, TheCitiesPanelsPassportButtonOpensThePassportOverThePanel) {
    Popup<LocationPanelController>(ModalsType::LocationsPanel).ShowModal();
    Settle();
    Tap("LocationsPanel/passport");
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::Passport));
    EXPECT_TRUE(IsOpen(ModalsType::LocationsPanel));
}

/// The camera rig of a globe of its own, beside the game's.
class GlobeRigTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Node& globe = FindAsset<Template>("Globe")->Instantiate();
        globe.Get<GlobeInput>()->SetEnabled(false);
        _rig = &globe.Require<GlobeRotation>();
        _rig->Reset();
        _rig->onMoveEnded.Add(Owner::Forever(), [this](const std::string& tag) { ended.push_back(tag); });
        _rig->onEndIdle.Add(Owner::Forever(), [this] { idleChanges.push_back("moving"); });
        _rig->onBeginIdle.Add(Owner::Forever(), [this] { idleChanges.push_back("resting"); });
    }
    GlobeRotation& Rig() { return *_rig; }
    void AwaitRest() {
        Frames();
        Await("the rig to rest", [this] { return !_rig->IsMoving(); });
    }

    std::vector<std::string> ended, idleChanges;

private:
    Ref<GlobeRotation> _rig;
};

TEST_F(GlobeRigTest, TurnsTheShortWayRoundAndEndsATaggedMoveWhenItArrivesOrIsReplaced) {
    Rig().GoToCoordinates(350, 0, "start");
    AwaitRest();
    EXPECT_THAT(ended, testing::ElementsAre("start"));

    Rig().GoToCoordinates(10, 0, "paris");
    float previous = Rig().Yaw();
    for (int frame = 0; frame < 30; ++frame) {
        Frames();
        EXPECT_GE(Rig().Yaw(), previous - 1e-3f) << "forward by 20 degrees, not back by 340";
        previous = Rig().Yaw();
    }
    Rig().GoToCoordinates(120, 0, "newyork");
    EXPECT_THAT(ended, testing::ElementsAre("start", "paris")) << "replaced at once";
    AwaitRest();
    EXPECT_NEAR(Rig().Yaw(), 120, 0.1f);
    EXPECT_THAT(ended, testing::ElementsAre("start", "paris", "newyork"));
}

TEST_F(GlobeRigTest, KeepsPitchAndZoomWithinTheirBoundsExceptForTheIntrosDistance) {
    Rig().AddRotation(0, 500, 0);
    EXPECT_FLOAT_EQ(Rig().TargetPitch(), 62);
    Rig().AddRotation(0, -1000, 0);
    EXPECT_FLOAT_EQ(Rig().TargetPitch(), -62);

    const float farthest = Rig().TargetZoom();
    Rig().AddZoom(100000);
    EXPECT_FLOAT_EQ(Rig().TargetZoom(), 1300) << "the nearest";
    Rig().AddZoom(-100000);
    EXPECT_FLOAT_EQ(Rig().TargetZoom(), farthest);
    Rig().ZoomIn(0);
    EXPECT_FLOAT_EQ(Rig().TargetZoom(), 1300);
    Rig().ResetTargetZoomToDefault();
    EXPECT_FLOAT_EQ(Rig().TargetZoom(), 3400) << "not clamped";
}

TEST_F(GlobeRigTest, AnOffsetAimsBesideTheTargetsUntilItIsResetIntoThem) {
    Rig().GoToCoordinates(40, 10, {});
    Rig().SetTargetCoordOffset(30, 5);
    Pass(3);
    EXPECT_NEAR(Rig().Yaw(), 70, 0.1f);
    EXPECT_NEAR(Rig().Pitch(), 19, 0.1f) << "short of the tilt that follows the intro";
    EXPECT_FLOAT_EQ(Rig().TargetYaw(), 40);

    Rig().ResetTargetCoordOffset();
    EXPECT_FLOAT_EQ(Rig().TargetYaw(), 70) << "moved by exactly the offset";
    EXPECT_FLOAT_EQ(Rig().TargetPitch(), 15);
    Rig().ResetTargetCoordOffset();
    EXPECT_FLOAT_EQ(Rig().TargetPitch(), 11) << "without an offset only the tilt after the intro";
}

TEST_F(GlobeRigTest, IdleRotationRaisesNoIdleEvents) {
    Rig().AddIdleRotation(30);
    AwaitRest();
    EXPECT_THAT(idleChanges, testing::IsEmpty());
    Rig().AddRotation(30, 0, 0);
    AwaitRest();
    EXPECT_THAT(idleChanges, testing::ElementsAre("moving", "resting"));
}

}  // namespace
}  // namespace QFN
