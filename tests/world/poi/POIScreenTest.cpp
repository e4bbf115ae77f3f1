#include <gmock/gmock.h>

#include <cstdlib>

#include "account/player/IPlayerManager.h"
#include "assets/loadable/AsyncLoadable.h"
#include "assets/resources/IResourceCache.h"
#include "core/events/IEventDispatcher.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/input/UiEvents.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "hud/Notifiers.h"
#include "platform/share/NativeShare.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/locks/LockTypes.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/list/ScrollHelpers.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/ParisFixture.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/feed/WanderfeedItem.h"
#include "world/poi/feed/WanderfeedVideo.h"
#include "world/poi/screens/POICityScreen.h"
#include "world/poi/screens/POIFullScreenPlayer.h"
#include "world/poi/screens/POIGlobeScreen.h"
#include "world/poi/screens/POIScreenComponents.h"
#include "world/poi/ui/ShareButton.h"

namespace QFN {
namespace {

/// Paris up to its first wonder, and the menu's way to its points of interest.
class POIScreenTest : public ParisFixture {
protected:
    POIScreenTest() : ParisFixture(10) {}

    [[nodiscard]] ScreenType Screen() { return Resolve<IScreensBuilder>().CurrenScreenType(); }
    /// Where a developer asks for them, the pictures of the screen.
    void Shoot(std::string_view name) {
        if (const char* folder = std::getenv("POI_SHOTS")) driver->Shot(Path(folder) / fmt::format("{}.png", name));
    }
    /// Opens the pages as a link or another screen does, at what the parameter names.
    void OpenPages(const POIScreenParameter& parameter) {
        Resolve<PoiParameterStack>().PushTransition(parameter);
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::POIScreen);
        Settle();
    }
    void OpenAtEntity(std::string_view uid) {
        POIScreenParameter parameter;
        parameter.SetEntity(std::string(uid));
        OpenPages(parameter);
    }
    void OpenAtCity(std::string_view uid) {
        POIScreenParameter parameter;
        parameter.SetLocation(std::string(uid));
        OpenPages(parameter);
    }
    /// The captions under the people of the city's page, in their order.
    std::vector<std::string> FaceNames() {
        std::vector<std::string> names;
        for (Node* face : driver->FindVisible("POIFaceElement"))
            names.emplace_back(face->Find("name")->GetInChildren<Text>()->GetText());
        return names;
    }
};

/// The names on the trail of tabs, from the left.
std::vector<std::string> Tabs(Driver& driver) {
    std::vector<std::string> names;
    for (Node* tab : driver.FindVisible("POIScreen/trail/tab")) {
        if (auto* text = tab->GetInChildren<Text>()) names.emplace_back(text->GetText());
    }
    return names;
}

TEST_F(POIScreenTest, OpensTheGlobeFromTheMenuAndACityAndItsFeedFromThere) {
    const ScreenType before = Screen();
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
    Tap("explore");
    EXPECT_EQ(Screen(), ScreenType::POIScreen);
    EXPECT_FALSE(Sees("HudBottomBar"));
    // The earth spins before the list of cities shows.
    EXPECT_FALSE(Sees("POIScreen/globe/go"));
    driver->Await("the list of cities", [&] { return Sees("POIScreen/globe/go"); });
    EXPECT_THAT(Tabs(*driver), testing::ElementsAre("Earth"));
    EXPECT_EQ(TextOf("POIScreen/globe/postcard/progress/count"), "10/100");
    // Paris first, and last the placeholder of the cities to come.
    const auto items = driver->FindVisible("POIScreen/globe").at(0)->GetAllInChildren<GlobePOIUIItem>();
    ASSERT_GE(items.size(), 2U);
    EXPECT_EQ(items.front()->LocationUid, "paris");
    EXPECT_EQ(items.back()->LocationUid, "dummy_location");
    driver->Frames(70);
    Shoot("globe");

    Tap("POIScreen/globe/go");
    EXPECT_EQ(TextOf("POICityContent/top/name"), "Paris");
    EXPECT_EQ(TextOf("POICityContent/faces/header"), "Faces of <color=#EACE5BFF>PARIS</color>");
    EXPECT_THAT(Tabs(*driver), testing::ElementsAre("Earth", "Paris"));
    // The city page has its own way back and out; the screen's own are hidden.
    EXPECT_TRUE(Sees("POICityContent/close"));
    EXPECT_FALSE(Sees("POIScreen/buttons/close"));
    // The baker and the three trading cards' locals are faces, the sights fill the grid; the Louvre waits for its
    // level.
    EXPECT_THAT(driver->FindVisible("POIFaceElement"), testing::SizeIs(4));
    EXPECT_EQ(TextOf("POIMonumentElement/name"), "");
    // A locked local tells what opens them: the level their card stands beside, or once that is won, the card.
    EXPECT_THAT(FaceNames(), testing::ElementsAre("", "Win the card", "Level 12", "Level 15"));
    Shoot("city");

    auto& poi = Resolve<POIManager>();
    // The baker waits to be opened: a tap opens it, shakes it, and then its feed shows.
    EXPECT_TRUE(Sees("POIFaceElement/open"));
    Tap("POIFaceElement/open");
    EXPECT_TRUE(poi.GetEntity("paris_baker")->IsVisited());
    driver->Await("the baker's feed", [&] { return Sees("POIScreen/feed"); });
    Settle();
    EXPECT_EQ(TextOf("TextWanderfeedView/title"), "The baker of Rue Cler");
    EXPECT_THAT(Tabs(*driver), testing::ElementsAre("Earth", "Paris"));
    EXPECT_TRUE(poi.GetEntity("paris_baker")->IsVisited());
    EXPECT_TRUE(poi.GetEntity("paris_baker")->IsUnlocked());
    Shoot("feed");
    Back();
    EXPECT_EQ(FaceNames().front(), "The baker of Rue Cler") << "an opened face shows its own name";

    // A tab leads back to its place.
    Tap("POIScreen/trail/tab");
    EXPECT_TRUE(Sees("POIScreen/globe"));
    EXPECT_FALSE(Sees("POIScreen/feed"));
    Tap("POIScreen/buttons/close");
    EXPECT_EQ(Screen(), before);
}

TEST_F(POIScreenTest, APlayerWhoLeavesWhileTheEarthSpinsIsNotFollowedByTheEndOfItsSpin) {
    const ScreenType before = Screen();
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
    Tap("explore");
    ASSERT_FALSE(Sees("POIScreen/globe/go")) << "the earth still spins";
    driver->Tap("POIScreen/buttons/close");
    Pass(5);
    EXPECT_EQ(Screen(), before);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(POIScreenTest, AVisitedPointOfInterestOpensOnItsFeedAndBackWalksTheTabs) {
    Resolve<POIManager>().GetEntity("paris_baker")->Visit();
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        const ScreenType before = Screen();
        POIScreenParameter parameter;
        parameter.SetEntity("paris_baker");
        parameter.SetHideEntityTextStatus(hidden);
        OpenPages(parameter);
        EXPECT_EQ(TextOf("TextWanderfeedView/title"), "The baker of Rue Cler");
        if (hidden) {
            EXPECT_THAT(Tabs(*driver), testing::ElementsAre("Earth", "Paris"));
        } else {
            EXPECT_THAT(Tabs(*driver), testing::ElementsAre("Earth", "Paris", "The baker of Rue Cler"));
            // The first back only takes the point of interest's own tab away.
            Back();
            EXPECT_TRUE(Sees("POIScreen/feed"));
        }
        Back();
        EXPECT_EQ(TextOf("POICityContent/top/name"), "Paris");
        Back();
        EXPECT_TRUE(Sees("POIScreen/globe"));
        Back();
        EXPECT_EQ(Screen(), before);
    }
}

TEST_F(POIScreenTest, AnUnseenPointOfInterestOpensOnItsCity) {
    OpenAtEntity("paris_notredame");
    EXPECT_EQ(TextOf("POICityContent/top/name"), "Paris");
    EXPECT_FALSE(Sees("POIScreen/feed"));
    // The page leads the eye to it, opens it by itself and shows its feed; touches wait meanwhile.
    EXPECT_TRUE(Sees("POIScreen/blocker"));
    driver->Await("Notre-Dame's feed", [&] { return Sees("POIScreen/feed"); });
    Settle();
    EXPECT_TRUE(Resolve<POIManager>().GetEntity("paris_notredame")->IsVisited());
    EXPECT_EQ(TextOf("TextWanderfeedView/title"), "Notre-Dame");
    EXPECT_FALSE(Sees("POIScreen/blocker"));
}

// The city page's people and sights take their pictures through the screen's resource provider, which holds them.
TEST_F(POIScreenTest, ACityPagesPicturesComeThroughTheScreensProviderAndShow) {
    OpenAtCity("paris");
    Shoot("city");
    const auto elements = System<Scene>().Top().GetAllInChildren<POIElementControllerBase>();
    ASSERT_FALSE(elements.empty());
    const auto held = fmt::format("\n{}", Resolve<IResourceCacheHandle>().ToString());
    for (POIElementControllerBase* element : elements) {
        if (!element->GetNode().IsActiveInTree()) continue;
        const std::string icon = element->Entity()->IconName();
        SCOPED_TRACE(icon);
        // Held for the element itself, where a picture loaded by its name alone is held for the image.
        const size_t line = held.find(fmt::format("\n{} : ", icon));
        ASSERT_NE(line, std::string::npos);
        EXPECT_THAT(held.substr(line, held.find('\n', line + 1) - line),
                    testing::ContainsRegex("POI(Face|Monument)Controller"));
        const auto sprite = FindAsset<Sprite>(icon);
        ASSERT_TRUE(sprite);
        bool shown = false;
        for (AsyncLoadableImage* image : element->GetNode().GetAllInChildren<AsyncLoadableImage>(true)) {
            if (image->Image().sprite.Get() != sprite.get()) continue;
            shown = true;
            EXPECT_TRUE(image->Image().IsEnabled());
        }
        EXPECT_TRUE(shown);
    }
}

// The pages' way back comes after what lies over them: one press closes the pop-up and leaves the page where it was.
TEST_F(POIScreenTest, APopupOverThePagesTakesTheBackKeyFirst) {
    OpenAtCity("paris");
    ASSERT_EQ(TextOf("POICityContent/top/name"), "Paris");
    Resolve<GenericModalFactory>().ShowNoConnectionModal();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::NoConnectionModal));
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::NoConnectionModal));
    EXPECT_EQ(TextOf("POICityContent/top/name"), "Paris");
    EXPECT_FALSE(Sees("POIScreen/globe/go"));
    Back();
    EXPECT_TRUE(Sees("POIScreen/globe/go"));
}

// As from the passport's page of a city: the screen opens there, and its way back leads to the earth without its intro.
TEST_F(POIScreenTest, TheEarthReachedBackFromACityPageTurnsToTheCitiesTappedAndDraggedOnItsList) {
    OpenAtCity("paris");
    ASSERT_EQ(TextOf("POICityContent/top/name"), "Paris");
    Back();
    ASSERT_TRUE(Sees("POIScreen/globe/go"));
    auto& globe = driver->FindVisible("POIScreen/globe").at(0)->Require<POIGlobeScreen>();
    const auto items = globe.GetNode().GetAllInChildren<GlobePOIUIItem>();
    ASSERT_GE(items.size(), 3U) << "Paris, New York and the cities to come";
    const auto pointOf = [](const Node& item) {
        return System<Renderer>().ViewOf(item).WorldToScreen(Vec3(item.WorldRect().Center(), 0));
    };
    // The cities take no touch themselves: the overlay over the list does, and tells the list which one was tapped.
    for (const auto& [page, city] : {std::pair{size_t{1}, "newyork"}, std::pair{size_t{0}, "paris"}}) {
        const Vec2 point = pointOf(items[page]->GetNode());
        const Node* hit = UiEvents::HitTest(point);
        ASSERT_TRUE(hit && hit->Get<ScrollHelper>()) << (hit ? hit->Path() : "nothing");
        driver->Tap(point);
        Pass(1.5);
        EXPECT_EQ(globe.CurrentLocationUid(), city);
    }
    // A drag over the overlay moves the list under it a page, and picks no city by its end.
    const Vec2 from = pointOf(items[0]->GetNode()), to = pointOf(items[1]->GetNode());
    driver->Drag(from, from + (from - to), 12);
    Pass(1.5);
    EXPECT_EQ(globe.CurrentLocationUid(), "newyork");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(POIScreenTest, ASharedItemCountsOnceAndItsButtonStaysOff) {
    Resolve<POIManager>().GetEntity("paris_baker")->Visit();
    const auto analytics = RecordedAnalytics::Add();
    int shares = 0;
    Resolve<IEventDispatcher>().AddListener<POIShareClickEvent>(&Resolve<POIManager>(), [&shares] { ++shares; });
    OpenAtEntity("paris_baker");
    auto& share = driver->FindVisible("WanderfeedItem/canvas/bottom/share").at(0)->Require<ShareButton>();
    // A guest's message names nobody.
    EXPECT_EQ(share.Message(), "Look what I found on my travels in Tamsprig!");
    Tap("WanderfeedItem/canvas/bottom/share");
    Tap("WanderfeedItem/canvas/bottom/share");
    EXPECT_EQ(shares, 1);
    EXPECT_FALSE(driver->FindVisible("WanderfeedItem/canvas/bottom/share").at(0)->Require<Button>().IsInteractable());
    // The share sheet got the item's short link, with the message.
    const Bytes shared = System<FileSystem>().Read(Path(NativeShare::LastSharedFile()).replace_extension(".txt"));
    EXPECT_THAT(std::string(AsText(shared)),
                testing::HasSubstr("Look what I found on my travels in Tamsprig!\nhttps://"));
    EXPECT_THAT(analytics->events,
                testing::IsSupersetOf(
                    {testing::AllOf(testing::StartsWith("social_engagement"), testing::HasSubstr(R"("poi")"),
                                    testing::HasSubstr(R"("share")")),
                     testing::AllOf(testing::StartsWith("dau_interactions"), testing::HasSubstr(R"("poi_share")"),
                                    testing::HasSubstr(R"("paris_baker")"))}));
}

// The feed hands its entries on to other stories: an entry that shared one can share the next.
TEST_F(POIScreenTest, AnEntryThatSharedAStoryCanShareTheNextOneItShows) {
    for (const char* uid : {"paris_baker", "paris_notredame"}) Resolve<POIManager>().GetEntity(uid)->Visit();
    int shares = 0;
    Resolve<IEventDispatcher>().AddListener<POIShareClickEvent>(&Resolve<POIManager>(), [&shares] { ++shares; });
    const auto buttons = [&] {
        std::vector<std::pair<std::string, bool>> states;
        for (Node* item : driver->FindVisible("WanderfeedItem"))
            states.emplace_back(item->Require<WanderfeedItem>().ContentUid(),
                                item->Find("canvas/bottom/share")->Require<Button>().IsInteractable());
        return states;
    };
    OpenAtEntity("paris_baker");
    ASSERT_FALSE(buttons().empty());
    for (size_t i = 0; i < buttons().size(); ++i) {
        driver->FindVisible("WanderfeedItem")
            .at(i)
            ->Find("canvas/bottom/share")
            ->Require<ShareButton>()
            .OnButtonPressed();
        Settle();
    }
    const int shared = static_cast<int>(buttons().size());
    EXPECT_EQ(shares, shared);
    for (const auto& [content, on] : buttons()) EXPECT_FALSE(on) << content << " was shared";

    Back();
    Back();
    OpenAtEntity("paris_notredame");
    ASSERT_FALSE(buttons().empty());
    for (const auto& [content, on] : buttons()) EXPECT_TRUE(on) << content << " was never shared";
    Tap("WanderfeedItem/canvas/bottom/share");
    EXPECT_EQ(buttons().front().second, false);
    EXPECT_EQ(shares, shared + 1);
}

TEST(CullController, DrawsWhatOverlapsTheWindowButNotWhatOnlyTouchesIt) {
    const Rect window{0, 0, 100, 100};
    struct Case {
        Rect item;
        bool drawn;
    };
    for (const auto& [item, drawn] :
         {Case{{50, 50, 100, 100}, true}, Case{{100, 0, 50, 50}, false}, Case{{0, -40, 10, 40}, false},
          Case{{10, 150, 20, -60}, true}, Case{{-20, -20, 200, 200}, true}}) {
        EXPECT_EQ(CullController::Overlaps(window, item), drawn) << item.x << "," << item.y;
    }
}

TEST_F(POIScreenTest, CountsWhatOpensElsewhereUntilTheScreenShowsIt) {
    auto& events = Resolve<IEventDispatcher>();
    auto& badge = Resolve<NotifierAggregator>().GetNotifierByType(NotifierType::POINotifier);
    events.TriggerEvent(LockItemUnlockedEvent({.Uid = "paris_louvre", .LockItemType = LockItemType::POI}));
    events.TriggerEvent(LockItemUnlockedEvent({.Uid = "shovel", .LockItemType = LockItemType::Booster}));
    EXPECT_EQ(badge.GetStatus(), 1);
    EXPECT_EQ(Resolve<IPlayerManager>().Player().PlayerDO().NotificationsDictionary.at("poi"), 1);

    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
    Tap("explore");
    EXPECT_EQ(badge.GetStatus(), 0);
    events.TriggerEvent(LockItemUnlockedEvent({.Uid = "paris_arcdetriomphe", .LockItemType = LockItemType::POI}));
    EXPECT_EQ(badge.GetStatus(), 0);
}

TEST_F(POIScreenTest, PlaysAVideoOfTheFeedFullScreenWithItsControls) {
    WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 11, 20);
    const auto louvre = Resolve<POIManager>().GetEntity("paris_louvre");
    ASSERT_FALSE(louvre->IsLockedByLockManager());
    louvre->Unlock();
    louvre->Visit();
    OpenAtEntity("paris_louvre");
    EXPECT_FALSE(Sees("POIScreen/player/canvas"));
    ASSERT_THAT(driver->FindVisible("VideoWanderfeedView"), testing::SizeIs(1));
    auto& view = driver->FindVisible("VideoWanderfeedView").at(0)->Require<VideoWanderfeedView>();
    Node& holder = view.HolderTransform();
    Node* item = holder.Parent();
    const Vec2 size = holder.Size();
    Tap("VideoWanderfeedView/preview");
    ASSERT_TRUE(Sees("POIScreen/player/canvas"));
    EXPECT_FALSE(view.TitleShown());
    driver->Frames(30);
    auto& player = driver->FindVisible("POIScreen/player").at(0)->Require<POIFullScreenPlayer>();
    ASSERT_EQ(player.AdoptedVideo(), &view);
    // Upright it takes the screen's width, and keeps the video's shape.
    EXPECT_NEAR(holder.Size().x, 1080, 1);
    EXPECT_NEAR(holder.Size().y, 1080 * size.y / size.x, 1);
    ASSERT_THAT(driver->FindVisible("VideoWanderfeedView/render"), testing::SizeIs(1));
    auto& video = driver->FindVisible("VideoWanderfeedView/render").at(0)->Require<StillMotionVideo>();
    EXPECT_TRUE(video.IsPlaying());
    // The content's film takes the poster's place once it is open, and plays with its sound.
    ASSERT_TRUE(video.ShowsFilm());
    Await("the film", [&] { return Sees("VideoWanderfeedView/render/film"); });
    EXPECT_FALSE(Sees("VideoWanderfeedView/render/picture"));
    const auto& film = driver->FindVisible("VideoWanderfeedView/render/film").at(0)->Require<VideoPlayer>();
    EXPECT_TRUE(film.IsSoundPlaying());
    EXPECT_EQ(film.Picture()->Width(), 480);
    const int64_t started = video.Time();
    driver->Frames(30);
    EXPECT_GT(video.Time(), started);
    EXPECT_NEAR(video.Position(), video.Time() / (1000 * film.Duration()), 0.01);
    // The controls show at a touch of the picture, and go after three seconds alone.
    auto* controls = video.GetNode().GetInChildren<POIVideoControls>(true);
    ASSERT_TRUE(controls);
    EXPECT_EQ(controls->Video(), &video);
    EXPECT_FALSE(Sees("VideoWanderfeedView/render/controls/bar"));
    const auto touch = [&](std::string_view control) {
        if (controls->State() != ControlsVisualState::Shown) Tap("VideoWanderfeedView/render");
        driver->Frames(40);
        ASSERT_EQ(controls->State(), ControlsVisualState::Shown);
        Tap(fmt::format("VideoWanderfeedView/render/controls/bar/{}", control));
    };
    Tap("VideoWanderfeedView/render");
    driver->Frames(40);
    EXPECT_EQ(controls->State(), ControlsVisualState::Shown);
    Shoot("video");
    driver->Frames(240);
    EXPECT_EQ(controls->State(), ControlsVisualState::Hidden);

    touch("play");
    EXPECT_FALSE(video.IsPlaying());
    const int64_t paused = video.Time();
    driver->Frames(30);
    EXPECT_EQ(video.Time(), paused);
    touch("sound");
    EXPECT_TRUE(video.IsMuted());
    // The controls' marks are those of the screen's own atlas, which it holds while it is shown.
    const auto atlas = FindAsset<SpriteAtlas>("POI");
    ASSERT_TRUE(atlas);
    const auto held = fmt::format("\n{}", Resolve<IResourceCacheHandle>().ToString());
    for (const std::string_view name : {"POI", "VideoWanderfeedView", "WanderfeedItem", "POICityContent"})
        EXPECT_THAT(held, testing::HasSubstr(fmt::format("\n{} : ", name))) << name;
    for (const auto& [control, mark] :
         {std::pair{"sound", "TurnAudioOffIcon"}, std::pair{"play", "ControlsPlayIcon"}}) {
        const auto& icon = driver->FindVisible(fmt::format("VideoWanderfeedView/render/controls/bar/{}", control))
                               .at(0)
                               ->GetInChildren<Image>()
                               ->sprite;
        EXPECT_EQ(icon.Get(), atlas->GetSprite(mark).get()) << control;
    }

    // Turned into landscape, the stop buttons and the back key wait until it is upright again.
    touch("turn");
    EXPECT_EQ(player.LastAppliedOrientation(), DeviceOrientation::LandscapeLeft);
    driver->Frames(30);
    EXPECT_NEAR(holder.Size().x, 1920, 1);
    Back();
    EXPECT_TRUE(player.IsPlaying());
    touch("turn");
    EXPECT_EQ(player.LastAppliedOrientation(), DeviceOrientation::Portrait);
    driver->Frames(30);
    Back();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(Sees("POIScreen/player/canvas"));
    driver->Frames(30);
    // The video is back in its item, as it was, with its title.
    EXPECT_EQ(holder.Parent(), item);
    EXPECT_NEAR(holder.Size().x, size.x, 1);
    EXPECT_NEAR(holder.Size().y, size.y, 1);
    EXPECT_TRUE(view.TitleShown());
    EXPECT_TRUE(Sees("POIScreen/feed"));
}

/// The places' globe in a phone's window and in a laptop's.
class POIGlobeInAWindowTest : public POIScreenTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        POIScreenTest::SetUp();
    }
};

// However few pixels the window has, the list of cities stands apart from the postcard and its title, which stands
// within the card, so that the city under the one chosen is seen clear of them and a tap on it picks it.
TEST_P(POIGlobeInAWindowTest, TheListOfCitiesStandsClearOfThePostcardAndATapPicksTheCityBelow) {
    constexpr float MinimumRoomInPixels = 8;
    Resolve<IModalsBuilder>().ShowModal(ModalsType::Menu);
    Tap("explore");
    driver->Await("the list of cities", [&] { return Sees("POIScreen/globe/go"); });
    driver->Frames(70);
    const auto bounds = [&](std::string_view path) {
        const std::vector<Node*> found = driver->FindVisible(path);
        EXPECT_EQ(found.size(), 1u) << path;
        return found.empty() ? Rect{} : QFN::Screen::BoundsOf(*found.front());
    };
    const Rect list = bounds("POIScreen/globe/list"), card = bounds("POIScreen/globe/postcard"),
               title = bounds("POIScreen/globe/postcard/title");
    const Rect roomy = Rect::FromMinMax(list.Min() - Vec2(MinimumRoomInPixels), list.Max() + Vec2(MinimumRoomInPixels));
    for (const auto& [name, rect] : {std::pair{"postcard", card}, std::pair{"postcard's title", title}}) {
        const Rect both = Intersection(roomy, rect);
        EXPECT_FALSE(both.width > 0 && both.height > 0)
            << "the list at " << list.y << ".." << list.Max().y << " px comes within " << MinimumRoomInPixels
            << " px of the " << name << " at " << rect.y << ".." << rect.Max().y;
    }
    EXPECT_EQ(Intersection(card, title), title) << "the postcard's title crosses its edge";
    auto& globe = driver->FindVisible("POIScreen/globe").at(0)->Require<POIGlobeScreen>();
    ASSERT_EQ(globe.CurrentLocationUid(), "paris");
    const auto items = globe.GetNode().GetAllInChildren<GlobePOIUIItem>();
    ASSERT_GE(items.size(), 2U);
    const Vec2 below = QFN::Screen::BoundsOf(items[1]->GetNode()).Center();
    ASSERT_TRUE(list.Contains(below)) << "New York's place lies in the list";
    driver->Tap(below);
    Pass(1.5);
    EXPECT_EQ(globe.CurrentLocationUid(), "newyork");
    Shoot(fmt::format("globe-{}x{}", GetParam()[0], GetParam()[1]));
}

INSTANTIATE_TEST_SUITE_P(Windows, POIGlobeInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
