/*
 * Runs the real game's city map and checks what the player sees and hears on it: fragments,
 * wonders, level markers, pop-ups, the camera and the way from one city to the next. Tests usually
 * set up progress with Win, open the map with ShowMap or come back to it with ComeBackFrom, let
 * time or frames pass, and then look into the scene through Find. Opening the map anew replaces
 * its views, so pointers to them are fetched again afterwards. Progress, wallet and screens are
 * shared through the services that Resolve returns, so the order of winning, recording and opening
 * decides what the map plays.
 */
#include <gmock/gmock.h>

#include <set>

#include "world/wonders/MapPlaceableManager.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/LocationBundleManager.h"
#include "config/IConfig.h"
#include "config_tables/BundleTables.h"
#include "config_tables/LevelTables.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/IapPurchaseProcessor.h"
#include "economy/store/PaymentSheet.h"
#include "economy/store/StoreModal.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wallet/WalletManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/input/Input.h"
#include "engine/input/UiEvents.h"
#include "engine/render/Groups.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "hud/GenericHudManager.h"
#include "hud/RewardInterruption.h"
#include "liveops/quests/QuestManager.h"
#include "support/DrawnAt.h"
#include "support/HeardSounds.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/globe/SafeMapOpener.h"
#include "world/map/city/AnimatedPictures.h"
#include "world/map/city/CityObjectViews.h"
#include "world/map/city/CityView.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/location/LocationController.h"
#include "world/map/location/MapCamera.h"
#include "world/map/markers/LevelLink.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/markers/PlayerPin.h"
#include "world/map/popups/CityLoadingModal.h"
#include "world/map/screen/ClickableOverlay.h"
#include "world/map/screen/MapFlow.h"
#include "world/narrative/StoryModal.h"
#include "world/poi/POIEntity.h"
#include "world/poi/map/MapPoiPopupController.h"

namespace QFN {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// Paris's map on screen, from the real game.
class CityMapTest : public PopupFixture {
protected:
    // Expects that opening the map has logged no error, so a test that goes on from here starts
    // with an empty list, and a later check sees just the errors of its own steps.
    void ShowMap() {
        OpenMap();
        TakeKnownErrors();
    }

    // Records the levels from first to last, both included, as won at the given stage. It opens no
    // screen: a test calls ShowMap or ComeBackFrom afterwards to see the map with the new
    // progress.
    void Win(int first, int last, int stage = 1) {
        WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), first, last, stage);
    }
    /// Opens Paris, wins its levels from the first to that one, and shows its map.
    void ShowParisWonUpTo(int last) {
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        Win(1, last);
        ShowMap();
    }
    // The pointers belong to the scene and hold only while the map keeps that marker. The caller
    // puts the pin's parent back to wasShown when done, or pins of levels already checked would
    // stay on the map.
    struct ShownPin {
        Node* marker = nullptr;
        PlayerPin* pin = nullptr;
        bool wasShown = false;  ///< Over the next level, where it is shown anyway.
    };
    /// Brings the map to a level and, that many frames later, shows the pin over its marker, whether the level is next
    /// or not. No pin when the marker is missing.
    ShownPin ShowPinOver(const std::string& uid, int frames) {
        auto& location = Find<LocationController>("location");
        // A hundredth of a second makes the glide a jump; the frames after it give the map time to
        // draw the fragment there and to place its markers, without which no marker would be
        // found.
        location.MoveToLevel(MoveToLevelSettings(uid).SetFocusingTime(0.01f));
        Frames(frames);
        Node* marker = location.GetManager<LevelMarkerManager>()->GetLevelMarker(uid);
        PlayerPin* pin = marker ? marker->GetInChildren<PlayerPin>(true) : nullptr;
        if (!pin) return {marker};
        // The parent is what is switched on and off, not the pin itself. It is switched on here
        // because a pin under a hidden parent could not be measured in place.
        Node& stand = *pin->GetNode().Parent();
        const bool wasShown = stand.IsActive();
        stand.SetActive(true);
        return {marker, pin, wasShown};
    }
    /// As `ShowParisWonUpTo`, then closes what the map opens by itself over some seconds, the next level's pop-up too.
    void ShowParisWonUpToWithNothingOpen(int last) {
        ShowParisWonUpTo(last);
        // Closing one pop-up can let the next one open, so one round is not enough. Each gives the
        // map three seconds to open something, closes it, and leaves a second for the closing.
        for (int round = 0; round < 3; ++round) {
            Pass(3);
            Resolve<IModalsManager>().HideAllModals();
            Pass(1);
        }
    }

    /// Opens Paris's map for a new player and taps its first level's marker, as every new player does.
    void TapTheFirstLevelOfANewMap() {
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        ShowMap();
        Pass(3);
        // The number at the end of the marker's name follows the stage the level was won at: 0 for
        // a level not won yet, as here, and 1 in "level_marker_paris1_1", which a later test taps
        // after winning it once.
        Tap("level_marker_paris1_0");
    }

    /// Whether New York's map is on the disk, as the last levels of Paris, won well, fetch it ahead.
    [[nodiscard]] bool IsNewYorksMapFetched() {
        return Resolve<LocationBundleManager>().AreLocationBundlesLoaded("newyork");
    }

    /// Makes New York the player's city and opens its map: at once when it was fetched ahead, else once its download
    /// is through.
    void OpenNewYorksMap() {
        Resolve<IPlayerManager>().SetCurrentLocation("newyork");
        // Read before the map is opened: opening starts the download when the bundles are not
        // there, and the answer could then have changed by the time it is used.
        const bool fetched = IsNewYorksMapFetched();
        SafeMapOpener(App().Context()).OpenMapScreen("newyork");
        if (fetched) {
            EXPECT_FALSE(IsOpen(ModalsType::CityLoading)) << "a map on the disk needs no loading";
        } else {
            // The pop-up does not lead on by itself; its button appears when the download is
            // through and has to be tapped.
            Await("the download", [this] { return Sees("CityLoadingModal/go"); });
            Tap("CityLoadingModal/go");
        }
        Await("New York's map",
              [this] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen; });
        Settle();
    }

    /// Shown or not.
    template <class T>
    [[nodiscard]] static T& Find(std::string_view name) {
        // Walks the whole scene, hidden nodes included, and keeps the first node that has both the
        // name and a T; a node with the right name but without a T is passed over. It throws when
        // there is none, so callers may use the reference unchecked. The reference lasts only as
        // long as that node, so tests call this again after the map was opened anew.
        T* found = nullptr;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (!found && node.name == name) found = node.Get<T>();
        });
        if (!found) throw std::runtime_error(fmt::format("No {} is in the scene", name));
        return *found;
    }

    /// The map opens as it does after the level's screen, which wrote the record once the map had gone.
    /// At stage 0 the level was lost, or left.
    void ComeBackFrom(const std::string& levelUid, int stage = 1, LevelOutcome lost = LevelOutcome::Lose) {
        const bool won = stage > 0;
        // The map must be gone before the record is written, or the next ShowScreen would not open
        // it from the start, and the effects of the level would have nothing to begin with.
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
        Settle();
        LastLevelPlayedData last;
        last.Location = "paris";
        // The three ids are set to the same level, the plain case in which the level played, the
        // marker tapped and the base of the animations agree.
        last.LevelUid = last.LastPlayedMarkerUid = last.AnimationsBaseLevelUid = levelUid;
        last.LevelStage = stage;
        last.ProgressUpdate = won;
        // The lost argument counts only at stage 0; with any higher stage the outcome is a win,
        // whatever was passed.
        last.LevelOutcome = won ? LevelOutcome::Win : lost;
        // Has to come before the map is shown, since the map decides from this record which
        // rewards, dialogs and pop-ups to play.
        PlayerProfileLocal::SetLastLevelPlayedData(last);
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Settle();
    }

    [[nodiscard]] ILocation& Paris() { return *Resolve<ILocationManager>().GetLocationByUid("paris"); }
    // Counts the levels from first to last, both included, whose BuildingWaiting is 2. Each number
    // must name a level of Paris, because its state is used without a check for null.
    [[nodiscard]] int Waiting(int first, int last) {
        int count = 0;
        for (int number = first; number <= last; ++number)
            count += Paris().GetLevelState(fmt::format("paris{}", number))->BuildingWaiting == 2;
        return count;
    }

    /// The map opens without a single error line.
    void TakeKnownErrors() { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

    /// The scenery that stands on the map now, by template.
    [[nodiscard]] static std::vector<std::string> Scenery() {
        std::vector<std::string> names;
        const auto& city = Find<CityView>("city").GetNode().Children();
        const auto scenery = std::ranges::find(city, std::string("scenery"), &Node::name);
        // A map without the scenery node has no scenery, which is an empty answer and no failure.
        // A piece counts below only when both its view and the view's first child are active, so a
        // view that still waits for its content is left out.
        if (scenery == city.end()) return {};
        for (Node* view : (*scenery)->Children()) {
            if (view->IsActive() && !view->Children().empty() && view->Children().front()->IsActive())
                names.push_back(view->name);
        }
        return names;
    }

    /// The sprites of the background fragments that are drawn now.
    [[nodiscard]] std::vector<std::string> Fragments() const {
        std::vector<std::string> names;
        // The city's views are of several kinds; the cast picks out the background fragments and
        // passes over the rest, empty views too.
        for (const auto& [object, view] : Find<CityView>("city").ObjectsViews()) {
            if (auto* fragment = dynamic_cast<CityBackgroundSpriteView*>(view.Get()))
                names.push_back(fragment->GetSpriteName());
        }
        // The views come in no promised order. The numbers in the names have two digits, so
        // sorting by name puts the fragments from the first to the last, and tests can compare
        // whole lists.
        std::ranges::sort(names);
        return names;
    }

    // The material belongs to the fragment's view, so the reference is good while that fragment
    // stays drawn. Scrolling far away or opening the map again ends it. A fragment that is out of
    // view makes this throw, so tests scroll to it first.
    [[nodiscard]] const Material& FragmentMaterial(std::string_view sprite) const {
        for (const auto& [object, view] : Find<CityView>("city").ObjectsViews()) {
            auto* fragment = dynamic_cast<CityBackgroundSpriteView*>(view.Get());
            if (fragment && fragment->GetSpriteName() == sprite) return fragment->Renderer().material;
        }
        throw std::runtime_error(fmt::format("The fragment {} is not drawn", sprite));
    }

    /// Puts the view's bottom edge at a share of the map's height.
    void ScrollTo(float share) {
        // Three frames let the city notice the new view and exchange its fragments, and then no
        // error may have been logged on the way.
        JumpTo(share);
        Frames(3);
        TakeKnownErrors();
    }
    /// The same, without a frame for anything to arrive.
    static void JumpTo(float share) {
        auto& location = Find<LocationController>("location");
        auto& camera = Find<MapCamera>("mapCamera");
        // The highest place for the view's bottom edge is the map's height less the view's, so a
        // larger share is held back there. On a map 10000 high with a view 2000 high, a share of
        // 0.5 gives 5000 and a share of 1 gives 8000. The camera wants the position with its sign
        // turned.
        const float top = location.ContentContainer().Size().y - camera.GetViewport().height;
        camera.FocusOnPosition({0, -std::min(top, share * location.ContentContainer().Size().y)});
    }

    /// Whether anyone but the asset library, which lets go of what nobody else holds, still has a fragment's picture.
    [[nodiscard]] static bool IsPictureHeld(const std::string& fragment) {
        auto& library = System<AssetLibrary>();
        // Loading gives the picture that is already in memory, or brings it in when there is none.
        // The sprite returned is a temporary that ends with this line, so the weak pointer is all
        // that is kept and the test itself does not count as a holder.
        const std::weak_ptr<const Texture> texture = library.Load<Sprite>(fragment)->texture;
        // The sprite goes before its texture, because a sprite holds its texture and would keep it
        // in use. If the texture is still alive after both calls, somebody else holds it.
        library.UnloadIfUnused<Sprite>(fragment);
        library.UnloadIfUnused<Texture>(fragment);
        return !texture.expired();
    }
    /// Each fragment of the city whose picture someone holds, and whether the fragments drawn show their own.
    [[nodiscard]] std::vector<std::string> HeldPictures(std::string_view city) const {
        // The names are tried from 01 to 15 and so come out in the same order as from Fragments,
        // which lets tests compare the two lists directly: equal lists mean that no picture is
        // held for a fragment out of view.
        std::vector<std::string> held;
        for (int number = 1; number <= 15; ++number) {
            const std::string name = fmt::format("{}_map_{:02}", city, number);
            if (IsPictureHeld(name)) held.push_back(name);
        }
        for (const auto& [object, view] : Find<CityView>("city").ObjectsViews()) {
            auto* fragment = dynamic_cast<CityBackgroundSpriteView*>(view.Get());
            if (!fragment) continue;
            // Checked on the way, for whichever city is on screen and not only the one asked
            // about: each drawn fragment must be ready and hold the sprite of its own name, since
            // a late load could put one fragment's picture on another.
            EXPECT_TRUE(fragment->IsReady()) << fragment->GetSpriteName();
            EXPECT_EQ(fragment->Renderer().sprite ? fragment->Renderer().sprite->name : "", fragment->GetSpriteName())
                << "each fragment shows its own picture";
        }
        return held;
    }

    /// The grey of the flock in the square of the first wonder.
    [[nodiscard]] static float DovesGrey() {
        // Takes the first flock that is shown and has a material group. It throws when no flock is
        // in view, so the map has to be scrolled to the square before. The tests expect a value
        // above 0 while the wonder is covered and 0 once it is open.
        const MaterialGroup* grey = nullptr;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (!grey && node.name == "CityDoves" && node.IsActiveInTree())
                grey = node.GetInChildren<MaterialGroup>(true);
        });
        if (!grey) throw std::runtime_error("No doves are shown");
        return grey->material.GetFloat("_Grey");
    }
};

TEST_F(CityMapTest, PlaysTheCitysOwnTuneOverTheGlobesOne) {
    ShowMap();
    EXPECT_EQ(AudioProxy::CurrentMusicId(), "paris_theme");
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Settle();
    EXPECT_EQ(AudioProxy::CurrentMusicId(), "Main");
    // Opening the map a second time shows that the city's tune is put on at each opening, and that
    // the globe's tune does not stay on after the first change.
    ShowMap();
    EXPECT_EQ(AudioProxy::CurrentMusicId(), "paris_theme");
}

TEST_F(CityMapTest, TheBackKeyClosesThePopUpInFrontAndThenLeadsToTheGlobe) {
    TapTheFirstLevelOfANewMap();
    // Without the pop-up the first Back would already leave the map, and the rest of the test
    // would check something else.
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart));
    // The first key press may close the pop-up and nothing more; the second, with nothing in
    // front, leaves the map.
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    Back();
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MainScreen);
    TakeKnownErrors();
}

TEST_F(CityMapTest, DrawsOnlyTheFragmentsNearTheViewAsItScrolls) {
    ShowMap();
    EXPECT_THAT(Fragments(), ElementsAre("paris_map_01", "paris_map_02", "paris_map_03"))
        << "the view and a little ahead";
    EXPECT_TRUE(Find<CityView>("city").IsReady());
    // A weak pointer watches the picture without keeping it in memory, which a shared one would do
    // and so spoil the check after the scroll.
    std::weak_ptr<const Sprite> bottom;
    for (const auto& [object, view] : Find<CityView>("city").ObjectsViews()) {
        auto* fragment = dynamic_cast<CityBackgroundSpriteView*>(view.Get());
        if (fragment && fragment->GetSpriteName() == "paris_map_01") bottom = fragment->Renderer().sprite.Shared();
    }
    // Makes sure that the picture was there at first; otherwise finding it gone later would prove
    // nothing.
    ASSERT_FALSE(bottom.expired());
    EXPECT_THAT(Scenery(), ElementsAre("CityCafe"));
    // A copy, taken before the scroll, because the map's own rectangle changes with the camera.
    const Rect seen = Find<LocationController>("location").VisibleWorldRect();

    ScrollTo(1);
    EXPECT_NE(Find<LocationController>("location").VisibleWorldRect().y, seen.y)
        << "what the view sees scrolls with it";
    EXPECT_TRUE(bottom.expired()) << "the picture of a fragment far from the view leaves memory";
    const std::vector<std::string> top = Fragments();
    EXPECT_THAT(top, Contains("paris_map_15"));
    EXPECT_THAT(top, Not(Contains("paris_map_01")));
    // The view and a little ahead cover at most four fragments, so a city that kept what it had
    // scrolled past would go over this bound.
    EXPECT_LE(top.size(), 4u);
    EXPECT_THAT(Scenery(), testing::IsEmpty());
    Frames(3);
    EXPECT_EQ(Fragments(), top) << "a pass that sees the same fragments changes nothing";
}

TEST_F(CityMapTest, AWonderIsCoveredUntilItIsBuiltAndOpenedFromTheMap) {
    options.offline = true;
    ShowMap();
    // This reference is used only until the map is opened again further down, which replaces the
    // fragment and its material; the test then asks for the material anew.
    const Material& site = FragmentMaterial("paris_map_02");
    ASSERT_TRUE(site.GetTexture("_MaskTex0")) << "Notre-Dame waits under its cover";
    EXPECT_EQ(site.GetFloat("_BlendValueDarkness0"), site.GetFloat("_DarknessValue")) << "darkened, to be built";
    EXPECT_EQ(Find<WonderMapPresenter>("wonders").GetWonderView("paris_louvre"), nullptr) << "its level is ahead";
    WonderMapView* view = Find<WonderMapPresenter>("wonders").GetWonderView("paris_notredame");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentState(), MapPlaceableState::ReadyForConstruction);
    // The flock stands in the square and is found only with that part of the map in view.
    ScrollTo(0.1f);
    EXPECT_GT(DovesGrey(), 0);

    Win(1, 10);
    // The stars from the ten wins pay for the wonder, and opening the map again lets its card take
    // up the new balance. The view found before belongs to the old map, so it is looked up once
    // more.
    ShowMap();
    view = Find<WonderMapPresenter>("wonders").GetWonderView("paris_notredame");
    ASSERT_NE(view, nullptr);

    std::vector<std::string> shows;
    auto& events = Resolve<IEventDispatcher>();
    events.AddListener<PlaceableInaugurationStarted>(Owner::Forever(), [&](const PlaceableInaugurationStarted& event) {
        shows.push_back("started " + event.Data->Uid());
    });
    events.AddListener<PlaceableInaugurationEnded>(Owner::Forever(), [&](const PlaceableInaugurationEnded& event) {
        shows.push_back("ended " + event.Data->Uid());
    });
    HeardSounds heard;
    // From here on the sounds go to heard, which writes down their ids. It is a local object, so
    // it is taken out again before the test ends.
    AudioProxy::SetInstances(nullptr, nullptr, &heard);
    view->OnPlaceableAction();
    // A brush paints the site through its cover as the cover fades, and its strokes are cleaned once it has gone.
    const auto painted = [&] {
        // An untouched texel of the brush is 255, so those below it are the painted ones. The
        // material is looked up at each call, and the count is 0 again after the strokes have been
        // cleaned.
        const Bitmap& brush = FragmentMaterial("paris_map_02").GetPaintable("_BrushMaskTex")->Pixels();
        return std::ranges::count_if(brush.pixels, [](std::uint8_t texel) { return texel < 255; });
    };
    long most = 0;
    // Eight seconds in steps of a quarter: the strokes are there only during the painting, so the
    // test keeps the highest count seen on the way. Looking at the end alone would find 0 and
    // could not tell a cleaned brush from one that did not paint.
    for (int step = 0; step < 32; ++step) {
        Pass(0.25);
        most = std::max(most, static_cast<long>(painted()));
    }
    EXPECT_GT(most, 100);
    EXPECT_EQ(painted(), 0);
    EXPECT_THAT(shows, ElementsAre("started paris_notredame", "ended paris_notredame"));
    // The brush's swish, the ribbon's cut, the fireworks, the tune and the heart, each once.
    std::vector<std::string> opening;
    // Buttons and pop-ups make sounds as well; only the ids of the opening are kept, in the order
    // they were heard.
    std::ranges::copy_if(heard.ids, std::back_inserter(opening),
                         [](const std::string& id) { return id.starts_with("Placeables_"); });
    EXPECT_THAT(opening, ElementsAre("Placeables_PaintBrush", "Placeables_InagurationCheckMark", "Placeables_Firework",
                                     "Placeables_Accordion", "Placeables_Heart"));
    AudioProxy::SetInstances(nullptr, nullptr, nullptr);
    // The inauguration has ended the wonder's quest, and the next wonder's quest waits for the Louvre.
    auto& quests = Resolve<QuestManager>();
    EXPECT_EQ(quests.GetQuest("paris_notredame_restore")->GetState(), QuestState::AllObjectivesClaimed);
    // The Louvre's quest depends on the state of the first one, and this call makes the quests
    // look at their conditions again before the next check.
    quests.QuestsConditionsRefresh();
    EXPECT_EQ(quests.GetQuest("paris_louvre_restore")->GetObjectiveState("paris_build_louvre"),
              ObjectiveState::InProgress);
    ScrollTo(0.08f);
    const Material& opened = FragmentMaterial("paris_map_02");
    // Two ways of being uncovered are accepted: the mask may have been taken away, or it may still
    // be set with a blend of 0, which does not show.
    EXPECT_TRUE(!opened.GetTexture("_MaskTex0") || opened.GetFloat("_BlendValue0") == 0) << "the cover is gone";
    EXPECT_EQ(DovesGrey(), 0);

    // The second action on the same wonder must not start a second opening, so the list of shows
    // keeps its two entries, the start and the end of the first.
    view->OnPlaceableAction();
    Pass(1);
    EXPECT_EQ(shows.size(), 2u) << "a wonder opens once";
    // Tapped once it is open, the wonder shows its point of interest after the next destination.
    EXPECT_TRUE(Resolve<IModalsManager>().IsShowingModal(typeid(MapPoiPopupController), true));
    const POIEntityPtr& place = Popup<MapPoiPopupController>(ModalsType::MapPoiPopup).Entity();
    EXPECT_EQ(place ? place->Uid() : "", "paris_notredame");
    // Closing the next destination lets the camera show the next wonder's site, and then the story opens.
    Resolve<IModalsManager>().HideAllModals();
    Pass(3);
    Resolve<IModalsManager>().HideAllModals();
    Pass(1);
    ShowMap();
    // An opened wonder has no card on a map that is opened afterwards, so there is no view to be
    // found for it.
    EXPECT_EQ(Find<WonderMapPresenter>("wonders").GetWonderView("paris_notredame"), nullptr);
    // The story that followed has readied the Louvre, the next wonder to be built.
    EXPECT_EQ(Resolve<MapPlaceableManager>().GetPlaceablesByLocation("paris").at(1)->State,
              MapPlaceableState::ReadyForConstruction);
    // Going to the top and back makes the city drop this fragment and draw it anew, so the check
    // covers a fresh material and not the one from which the opening removed the cover.
    ScrollTo(1);
    ScrollTo(0.08f);
    EXPECT_FALSE(FragmentMaterial("paris_map_02").GetTexture("_MaskTex0"))
        << "a fragment shown anew has no cover there";
}

TEST_F(CityMapTest, AWondersCardSaysBuildOnlyOnceTheStarsInHandPayForIt) {
    options.offline = true;
    // The words shown on the card's button.
    const auto shown = [](WonderMapView& view) {
        std::vector<std::string> words;
        // Nodes outside "build" are passed over, and under it the labels that are shown are
        // collected, so a label that is hidden for the present state does not appear in the list.
        view.GetNode().ForEachInTree([&](Node& part) {
            if (part.name != "build") return;
            part.ForEachInTree([&](Node& label) {
                const Text* text = label.Get<Text>();
                if (text && label.IsActiveInTree()) words.push_back(text->GetText());
            });
        });
        return words;
    };
    // Three wins are not enough for the first wonder, so its card is there and ready but cannot be
    // paid for.
    ShowParisWonUpToWithNothingOpen(3);
    WonderMapView* view = Find<WonderMapPresenter>("wonders").GetWonderView("paris_notredame");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->CurrentState(), MapPlaceableState::ReadyForConstruction);
    EXPECT_THAT(shown(*view), ElementsAre("Details")) << "no star is in hand yet";
    // The same call opens the wonder when the stars suffice. Here it must lead to the story and
    // leave the state as it was.
    view->OnPlaceableAction();
    Settle();
    EXPECT_TRUE(Resolve<IModalsManager>().IsShowingModal(typeid(StoryModalController), true))
        << "the tap shows what the wonder still needs";
    EXPECT_EQ(view->CurrentState(), MapPlaceableState::ReadyForConstruction);
    Resolve<IModalsManager>().HideAllModals();
    Pass(1);

    // This opens the map again with ten wins, so the card has to be looked up anew before its word
    // is read.
    ShowParisWonUpToWithNothingOpen(10);
    view = Find<WonderMapPresenter>("wonders").GetWonderView("paris_notredame");
    ASSERT_NE(view, nullptr);
    EXPECT_THAT(shown(*view), ElementsAre("Build"));
}

TEST_F(CityMapTest, AWondersCardKeepsItsWordOnItsButtonInTheLongestLanguages) {
    options.offline = true;
    ShowParisWonUpToWithNothingOpen(3);
    WonderMapView* view = Find<WonderMapPresenter>("wonders").GetWonderView("paris_notredame");
    ASSERT_NE(view, nullptr);
    Node* details = nullptr;
    // The card holds one such button for several looks, so the one that is shown now is picked,
    // and below it the label that is shown and has a text.
    view->GetNode().ForEachInTree([&](Node& part) {
        if (part.name == "details" && part.IsActiveInTree()) details = &part;
    });
    ASSERT_NE(details, nullptr);
    Text* word = nullptr;
    details->ForEachInTree([&](Node& label) {
        if (Text* text = label.Get<Text>(); text && label.IsActiveInTree() && !text->GetText().empty()) word = text;
    });
    ASSERT_NE(word, nullptr);
    // The Russian, Polish and Portuguese words are the longest of the shipped ones.
    for (const char* shown : {"Details", "Подробнее", "Szczegóły", "Detalhes"}) {
        word->SetText(shown);
        // The new word changes the size of the label, and the time that passes lets the layout
        // take that in. The rectangles read without it could still be those of the word before.
        Pass(1);
        const Rect face = details->WorldRect();
        const Rect lines = word->GetNode().WorldRect();
        // Only the width is compared, as the words differ in length and not in height. The label's
        // left and right ends must both lie within the button.
        EXPECT_TRUE(lines.Min().x >= face.Min().x && lines.Max().x <= face.Max().x)
            << shown << " stands out of its button: " << lines.Min().x << ".." << lines.Max().x << " in "
            << face.Min().x << ".." << face.Max().x;
    }
}

TEST_F(CityMapTest, AWondersOpeningLeavesTheMapFreeWhenItsPopUpsAreClosedWithAllOthers) {
    options.offline = true;
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    Win(1, 10);
    ShowMap();
    WonderMapView* view = Find<WonderMapPresenter>("wonders").GetWonderView("paris_notredame");
    ASSERT_NE(view, nullptr);
    // Free means three things at once: the location does not block the HUD, the overlay that
    // catches taps is away, and at least one level marker is shown. An opening that is broken off
    // could leave any one of them behind, and the player would be stuck.
    const auto isFree = [] {
        bool markers = false;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (node.Get<LevelMarkerController>() && node.IsActiveInTree()) markers = true;
        });
        return !Find<LocationController>("location").BlockHud() &&
               !Find<ClickableOverlay>("overlay").GetNode().IsActiveInTree() && markers;
    };
    // The tenth win's levels come first.
    for (int round = 0; round < 3 && !isFree(); ++round) {
        Pass(3);
        Resolve<IModalsManager>().HideAllModals();
        Pass(1);
    }
    // The map must be free before the opening, or the next check, that the opening holds it, would
    // pass for another reason.
    ASSERT_TRUE(isFree());
    view->OnPlaceableAction();
    Pass(1);
    EXPECT_FALSE(isFree()) << "the opening holds the map";
    Pass(8);
    // This is the moment that the test is about: the opening waits here for its reward pop-up, and
    // closing all pop-ups must let it go on as a collected reward would.
    ASSERT_TRUE(IsOpen(ModalsType::CurrenciesRewardModal));
    // A change of screen or a lesson closes all pop-ups; the opening goes on to the next wonder and the story.
    // The story waits for the reward's count on the top bar too.
    Resolve<IModalsManager>().HideAllModals();
    Await("the story", [&] { return IsOpen(ModalsType::Story); }, 60 * 6);
    Resolve<IModalsManager>().HideAllModals();
    Pass(1);
    EXPECT_TRUE(isFree()) << "the HUD, the markers and the taps are back";
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// A level's pop-up that waits behind the story, as the race's level flow leaves one, comes after the restore that the
// player asked for: the opening, its reward, the next wonder and the story. The reward names all that the opening
// pays, the restoration of the wonder's quest too, and the coins rise by that once it is collected.
TEST_F(CityMapTest, ARestoreFromTheStoryPlaysBeforeAQueuedLevelAndItsRewardNamesAllItPays) {
    options.offline = true;
    ShowParisWonUpToWithNothingOpen(10);
    auto& modals = Resolve<IModalsManager>();
    // One list takes both the opening and the pop-ups as they are shown, so the check at the end
    // covers the order between them and not just that each of them came.
    std::vector<std::string> seen;
    auto& events = Resolve<IEventDispatcher>();
    events.AddListener<PlaceableInaugurationStarted>(Owner::Forever(), [&] { seen.emplace_back("opening"); });
    modals.ModalShownType.Add(Owner::Forever(), [&](ModalsType type) { seen.emplace_back(ToString(type)); });

    Popup<StoryModalController>(ModalsType::Story).ShowModal(ShowMode::Delayed, ModalsTags::Quest);
    Settle();
    // Asks for the next level while the story is open. Its pop-up cannot be shown now and goes
    // into the queue, where it has to stay until the restore has played out.
    events.TriggerEvent(LevelFlowRequestedEvent(false));
    Pass(3);
    ASSERT_TRUE(IsOpen(ModalsType::Story));
    ASSERT_TRUE(modals.HasModalInQueue()) << "level 11's pop-up waits";

    // Two counts of the same coins: the wallet's balance rises as soon as the reward is paid,
    // while the number shown on the top bar follows when the coins have landed. The test reads
    // both, to tell a late payment from a late display.
    const auto coins = [&] { return Resolve<IWalletManager>().Balance().GetValueFor("regular"); };
    const auto shownCoins = [&] { return ShownBalance(Resolve<WalletManager>()).GetOr("regular"); };
    const int64_t before = coins();
    Tap("StoryModal/restore");
    Await("the reward", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); }, 2000);
    const MapPlaceablePtr wonder = Resolve<MapPlaceableManager>().GetPlaceable("paris_notredame");
    // The wonder's own reward and the 100 coins of its quest, which the opening completes. The
    // player sees them as one amount, so the pop-up's texts are searched for the sum and not for
    // the two parts.
    const int paid = wonder->Reward.at("regular") + 100;
    // Paid already when the pop-up opens; collecting only sends the coins flying.
    EXPECT_EQ(coins(), before + paid);
    Pass(3);  // Each reward flies into its slot.
    std::vector<std::string> texts;
    for (Node* node : driver->FindVisible("CurrenciesRewardModal/reward")) {
        node->ForEachInTree([&](Node& part) {
            if (const Text* text = part.Get<Text>(); text && part.IsActiveInTree()) texts.push_back(text->GetText());
        });
    }
    EXPECT_THAT(texts, Contains(std::to_string(paid))) << "the wonder's coins and its quest's, as one amount";
    EXPECT_EQ(shownCoins(), before) << "nothing flies before the reward is collected";
    Tap("CurrenciesRewardModal/reward/collect");
    Pass(4);
    // The number on the bar has now caught up by exactly what the pop-up named, so nothing was
    // counted twice or left out.
    EXPECT_EQ(shownCoins(), before + paid);

    for (int round = 0; round < 10 && !IsOpen(ModalsType::LevelStart); ++round) {
        // Only the two pop-ups that belong to the opening are closed. The level's start ends the
        // loop and must stay open for the check below.
        if (IsOpen(ModalsType::NextDestinationModal) || IsOpen(ModalsType::Story)) Back();
        Pass(2);
    }
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    // The story comes twice: first the one from which the player asked for the restore, then the
    // one that follows the next destination. The queued level is last, behind all of them.
    EXPECT_THAT(
        seen, ElementsAre("Story", "opening", "CurrenciesRewardModal", "NextDestinationModal", "Story", "LevelStart"));
    Resolve<IModalsManager>().HideAllModals();
    TakeKnownErrors();
}

// The wonder's reward flies to the top bar, which counts the coins and then the hammer up over the map: the next
// destination opens once the last of them has been counted, and not over a counter still lifted.
TEST_F(CityMapTest, TheNextDestinationWaitsUntilTheWondersRewardHasLandedAndBeenCounted) {
    options.offline = true;
    ShowParisWonUpToWithNothingOpen(10);
    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    // The cast to a reference throws when the third widget is not the wallet, so a change in the
    // bar's order ends the test here and not with a wrong answer later.
    auto& wallet = dynamic_cast<WalletTopBarWidget&>(*bar.Widget(2));
    auto& counting = *wallet.GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    // Holds what the bar showed at the moment the next destination opened. It is empty until then,
    // and once it is set, later showings do not change it.
    std::optional<std::string> atOpening;
    Resolve<IModalsManager>().ModalShownType.Add(Owner::Forever(), [&](ModalsType type) {
        if (type != ModalsType::NextDestinationModal || atOpening) return;
        const CurrencyDictionary shown = ShownBalance(Resolve<WalletManager>());
        const auto& real = Resolve<IWalletManager>().Balance();
        // Read inside the call that announces the pop-up. A moment later the counter could have
        // finished and the wait would look right although the pop-up came too early. One text for
        // the whole state lets a failure show each part of it.
        atOpening = fmt::format("counting {}, lifted {}, coins {}/{}, hammers {}/{}", counting.IsAnimating(),
                                wallet.IsOnTop(), shown.GetOr("regular"), real.GetValueFor("regular"),
                                shown.GetOr("shovel"), real.GetValueFor("shovel"));
    });
    Popup<StoryModalController>(ModalsType::Story).ShowModal(ShowMode::Delayed, ModalsTags::Quest);
    Settle();
    Tap("StoryModal/restore");
    Await("the reward", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); }, 2000);
    Pass(3);
    Tap("CurrenciesRewardModal/reward/collect");
    Await("the next destination", [&] { return atOpening.has_value(); }, 60 * 30);
    const auto& real = Resolve<IWalletManager>().Balance();
    // The expected text has the real balance on both sides of the slash, so it matches only if the
    // shown coins and hammers had already reached it when the pop-up opened.
    EXPECT_EQ(*atOpening, fmt::format("counting false, lifted false, coins {0}/{0}, hammers {1}/{1}",
                                      real.GetValueFor("regular"), real.GetValueFor("shovel")));
    Resolve<IModalsManager>().HideAllModals();
    TakeKnownErrors();
}

TEST_F(CityMapTest, TheEventFlowOfACompletedCityFliesToTheNewestOneAndLeavesTheCityListAsItWas) {
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    Win(1, 100);
    // The second pass takes the levels to stage 3, where they are complete. With stages left to
    // play in Paris, the flow would have a reason to stay there.
    Win(1, 100, 3);
    // New York has been entered once, so it has levels to play.
    cities.InitStateOfLocation("newyork");
    ShowMap();
    ASSERT_THAT(cities.GetListOfUnlockedLocations(), ElementsAre("paris", "newyork"));

    Resolve<IEventDispatcher>().TriggerEvent(EventFlowRequestedEvent());
    // Looked at without letting time pass: the request alone must have started the way to the
    // globe.
    EXPECT_EQ(Resolve<IScreensManager>().GetTransitionTargetScreenType(), ScreenType::MainScreen);
    // Compared again after the request, because the search for the newest city must not add to the
    // list or change its order.
    EXPECT_THAT(cities.GetListOfUnlockedLocations(), ElementsAre("paris", "newyork"));
    // The globe flies there and opens New York's map, which the last levels of Paris fetched ahead: no city-loading
    // pop-up waits for it.
    Pass(10);
    Settle();
    // The map was on the disk, which explains why no loading pop-up is expected two lines on;
    // without this a missing pop-up could have other causes.
    EXPECT_TRUE(IsNewYorksMapFetched());
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "newyork");
    EXPECT_FALSE(IsOpen(ModalsType::CityLoading));
    EXPECT_EQ(Resolve<IScreensManager>().GetTransitionTargetScreenType(), ScreenType::MapScreen);
    TakeKnownErrors();
}

TEST_F(CityMapTest, TheHundredthWinEndsTheCityWithItsDialogAndOnlyThenFliesToTheNextOne) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    ShowMap();
    // Won after the map was shown, so the map that opens next is the first to see the completed
    // city and has its end still to play.
    Win(1, 100);
    ComeBackFrom("paris100");
    Pass(10);
    EXPECT_TRUE(IsOpen(ModalsType::DialogModal));
    EXPECT_EQ(Resolve<IScreensManager>().GetTransitionTargetScreenType(), ScreenType::MapScreen)
        << "the globe waits for the end of the dialog";
    // Each tap brings the next phrase. The limit of ten keeps a dialog that does not end from
    // holding the test forever; the checks after the loop then fail.
    for (int phrase = 0; phrase < 10 && IsOpen(ModalsType::DialogModal); ++phrase) {
        Pass(1);
        driver->Tap("DialogModal/tapArea");
        Settle();
    }
    Pass(10);
    // Only now, with the dialog heard out, may the globe be there and the player's city have
    // changed.
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MainScreen);
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "newyork");
    TakeKnownErrors();
}

TEST_F(CityMapTest, TheFirstWinsDialogComesBeforeTheNextLevelsStart) {
    TapTheFirstLevelOfANewMap();
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    // The pop-up of the first level is closed by the key, and the win is then recorded directly,
    // without playing the level.
    Back();
    Win(1, 1);
    ComeBackFrom("paris1");
    Pass(15);
    EXPECT_TRUE(IsOpen(ModalsType::DialogModal));
    // Both could open after the first win. Fifteen seconds have passed with the dialog left alone,
    // so a pop-up that waited for a time and not for the dialog's end would be open by now.
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart)) << "the next level waits for the end of the dialog";
    for (int phrase = 0; phrase < 10 && IsOpen(ModalsType::DialogModal); ++phrase) {
        Pass(1);
        driver->Tap("DialogModal/tapArea");
        Settle();
    }
    Pass(15);
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Level 2");
    TakeKnownErrors();
}

TEST_F(CityMapTest, APinchHidesTheHudAndShowsAgainOnlyWhatItHid) {
    ShowMap();
    auto& hud = Resolve<GenericHudManager>();
    auto& camera = Find<MapCamera>("mapCamera");
    // Zooms in, notes whether the HUD went away, and lets go again. The three seconds after that
    // give the map time to spring back and the HUD time to return, so the caller checks the state
    // at rest.
    const auto pinch = [&] {
        camera.Zoom(20);
        Pass(1);
        const bool hidden = !hud.IsHudVisible();
        camera.ZoomEnd();
        Pass(3);
        return hidden;
    };
    ASSERT_TRUE(hud.IsHudVisible());
    EXPECT_TRUE(pinch()) << "zoomed in, the map has the screen to itself";
    EXPECT_TRUE(hud.IsHudVisible()) << "and back at rest, the HUD returns";

    // Now something other than the pinch hides the HUD. The pinch after it finds the HUD hidden
    // already, so its result says nothing and is dropped; what counts is that its end does not
    // bring the HUD back.
    hud.TryToHide(false);
    Pass(1);
    ASSERT_FALSE(hud.IsHudVisible());
    pinch();
    EXPECT_FALSE(hud.IsHudVisible()) << "the pinch did not hide it, so it does not show it";
    TakeKnownErrors();
}

TEST_F(CityMapTest, TheTenthWinOfABlockRevealsTheNextTenAndThenTellsTheStory) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    ShowMap();
    // The next block must start out unseen, or its reveal would have nothing to show.
    EXPECT_EQ(Paris().GetLevelState("paris11")->StateType(), LevelStateType::Invisible);
    Win(1, 10);
    ComeBackFrom("paris10");
    // Checked right after the return, before the reveal has had time to play: levels 11 to 20 make
    // 10, and level 10, just won, is not one of them.
    EXPECT_EQ(Waiting(11, 20), 10) << "the whole next block waits for its reveal";
    EXPECT_EQ(Waiting(10, 10), 0);
    auto& markers = *Find<LocationController>("location").GetManager<LevelMarkerManager>();
    EXPECT_EQ(markers.GetLevelMarkerController("paris11"), nullptr) << "nothing lands before the map is ready";

    Pass(15);
    // After the reveal no level waits any more, and the flow has let go of the markers. Of the new
    // block only level 11 can be played; level 12 is seen but locked.
    EXPECT_EQ(Waiting(11, 20), 0);
    EXPECT_FALSE(markers.IsWaitingForNextDestinationFlow());
    EXPECT_EQ(Paris().GetLevelState("paris11")->StateType(), LevelStateType::AvailableToPlay);
    EXPECT_EQ(Paris().GetLevelState("paris12")->StateType(), LevelStateType::Lock);
    EXPECT_NE(markers.GetLevelMarkerController("paris11"), nullptr);
    EXPECT_TRUE(IsOpen(ModalsType::Story)) << "the story tells what the new levels are for";
    TakeKnownErrors();
}

TEST_F(CityMapTest, ANewStageOffersTheAffordableWonderOnceAndThenLeadsToTheNextLevel) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    ShowMap();
    Win(1, 10);
    ComeBackFrom("paris10");
    Pass(15);
    // The story after the tenth win is closed without restoring the wonder, so the stars are still
    // there and the wonder can be offered later.
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    // Winning level 1 at its second stage is the new stage of the test's name. It pays again, and
    // the story offers the wonder that has become affordable.
    Win(1, 1, 2);
    ComeBackFrom("paris1", 2);
    Pass(10);
    EXPECT_TRUE(IsOpen(ModalsType::Story)) << "Notre-Dame can be restored with the stars won";
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart));
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    // The same situation once more with another level: the wonder is still not built and still
    // affordable, and only the earlier offer keeps the story from coming.
    Win(2, 2, 2);
    ComeBackFrom("paris2", 2);
    Pass(10);
    EXPECT_FALSE(IsOpen(ModalsType::Story)) << "the same wonder is not offered twice";
    // The shop, after a few won levels while no tip jar is picked, and a promotion may come first, and on the days of
    // an event its dialog, which is heard out.
    const auto shown = [&] { return driver->Execute("state")["modal"].AsString(); };
    for (int closed = 0; closed < 3 && !IsOpen(ModalsType::LevelStart) && !shown().empty(); ++closed) {
        if (IsOpen(ModalsType::DialogModal)) {
            HearOutDialog();
            // Takes back the step that the loop adds after continue, so dialogs do not use up the
            // three tries meant for the shop and the promotion.
            --closed;
            continue;
        }
        Back();
        Pass(2);
    }
    EXPECT_TRUE(IsOpen(ModalsType::LevelStart)) << shown();
    TakeKnownErrors();
}

TEST_F(CityMapTest, ALossOffersTheLevelAgainButLeavingItOffersNothing) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    ShowMap();
    // With two levels won, level 3 is the next to play and the one that is lost here.
    Win(1, 2);
    ComeBackFrom("paris3", 0);
    Pass(5);
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Level 3");
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    // Both ways of leaving are recorded at stage 0 like the loss above, so the outcome alone makes
    // the difference between an offer and none.
    for (const LevelOutcome left : {LevelOutcome::Exit, LevelOutcome::ExitWithoutPlaying}) {
        ComeBackFrom("paris3", 0, left);
        Pass(5);
        EXPECT_FALSE(IsOpen(ModalsType::LevelStart)) << ToString(left);
    }
    TakeKnownErrors();
}

// The player lost in Paris and then went to New York: its map has no such level to offer again.
TEST_F(CityMapTest, ALossInAnotherCityOffersNothingOnThisCitysMap) {
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    ShowMap();
    Win(1, 100);
    // New York needs progress of its own for its map to open as the player's city and not as a
    // preview.
    WinNewYorkFirst(cities);
    for (int number = 2; number <= 20; ++number)
        if (const LevelStatePtr next =
                cities.GetLocationByUid("newyork")->GetLevelState(fmt::format("newyork{}", number)))
            next->SetStateType(number == 2 ? LevelStateType::AvailableToPlay : LevelStateType::Lock);
    // The city is changed before the return, while the record still names a level of Paris. The
    // map has to notice that the two do not belong together.
    Resolve<IPlayerManager>().SetCurrentLocation("newyork");
    ComeBackFrom("paris3", 0);
    Pass(5);
    // A map that did not open would show no pop-up either, so the screen and the city are checked
    // before that.
    ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "newyork");
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart));
    TakeKnownErrors();
}

TEST_F(CityMapTest, AStarFliesToTheBarOnlyAfterALevelThatPaidOne) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    ShowMap();
    // Collects the id of each currency that is sent to the bar. A star goes by the id "classic".
    std::vector<std::string> flown;
    Resolve<IUIWalletManager>().CurrenciesScheduledToVisualizeEvent.Add(Owner::Forever(),
                                                                        [&flown](const CurrencyCounts& counts) {
                                                                            for (const auto& [uid, count] : counts)
                                                                                flown.push_back(uid);
                                                                        });
    // The first level of all moves on a stage and pays no star.
    ComeBackFrom("special0");
    Pass(5);
    EXPECT_THAT(flown, testing::Not(testing::Contains("classic")));
    // Emptied so that the second check sees only what the next return sends.
    flown.clear();
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    Win(1, 1);
    ComeBackFrom("paris1");
    Pass(5);
    EXPECT_THAT(flown, testing::Contains("classic"));
    TakeKnownErrors();
}

TEST_F(CityMapTest, AButtonCutsTheRewardsShortUnlessTheLevelsDialogIsStillToCome) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    ShowMap();
    int acted = 0;
    const auto act = [&] {
        // Asks for an action to be run once the rewards are done, and allows it half a second.
        // That is too short for the effects to end by themselves, so a result of 1 means they were
        // cut short or there were none. The exchange returns the count and sets it back to 0.
        RunAfterLevelReward(Resolve<IScreensManager>(), Owner::Forever(), [&acted] { ++acted; });
        Pass(0.5);
        return std::exchange(acted, 0);
    };
    EXPECT_EQ(act(), 1) << "with nothing to show, at once";

    Win(1, 1);
    ComeBackFrom("paris1");
    // The dialog of the first win is still to come, so the request may not cut it off, and nothing
    // has been run when the half second is over.
    EXPECT_EQ(act(), 0) << "the first win has a word from the city's people";
    Pass(15);
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    Win(2, 2);
    ComeBackFrom("paris2");
    // The second win has no dialog in this city, so the same request now goes ahead at once.
    EXPECT_EQ(act(), 1) << "the flight of the rewards is cut short";
    TakeKnownErrors();
}

TEST_F(CityMapTest, AFlingGlidesOnSlowingDownAndStopsWithinTheMap) {
    ShowMap();
    auto& camera = Find<MapCamera>("mapCamera");
    // Lets the camera come to rest first, since a movement left over from the opening would be
    // taken for part of the drag.
    Frames(30);
    const float start = camera.GetPosition().y;
    driver->Drag({270, 700}, {270, 300}, 8);
    const float released = camera.GetPosition().y;
    EXPECT_GT(released, start) << "dragged up, the map shows what lies above";
    const float speed = camera.GetVelocity().y;
    EXPECT_GT(speed, 0);

    Pass(1);
    // A speed that falls evenly in proportion to itself has e to the power of -2, about 0.135,
    // left after a second; the ratio is tested, so the speed of the drag itself does not matter.
    EXPECT_NEAR(camera.GetVelocity().y / speed, 0.135f, 0.02f) << "a second takes all but 13.5% of the speed";
    EXPECT_GT(camera.GetPosition().y, released) << "it glides on";
    Pass(5);
    // Exactly 0, which pure decay would not reach: below some small speed the glide is ended. The
    // ten frames after it then find the camera in the same place.
    EXPECT_EQ(camera.GetVelocity().y, 0);
    const float rest = camera.GetPosition().y;
    Frames(10);
    EXPECT_EQ(camera.GetPosition().y, rest);
    // The upper edge of the view may not pass the end of the content; half a pixel is left for
    // rounding.
    EXPECT_LE(camera.VisibleRect().Max().y, Find<LocationController>("location").ContentContainer().Size().y + 0.5f);
    TakeKnownErrors();
}

TEST_F(CityMapTest, TheStoresSheetKeepsTheMapBelowItStill) {
    ShowMap();
    auto& camera = Find<MapCamera>("mapCamera");
    Frames(30);
    bool answered = false;
    const auto sheet = PaymentSheet::Ask({.nameTextId = "", .price = "$4.99", .iconSprite = ""},
                                         [&answered](bool) { answered = true; });
    ASSERT_TRUE(sheet);
    Pass(1);
    // The same point at which the drag begins, to show that the sheet is what takes the touch
    // there and that the drag is not kept from the map by chance.
    const Node* hit = UiEvents::HitTest({270, 700});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsInside(sheet->GetNode())) << hit->name;
    const float start = camera.GetPosition().y;
    driver->Drag({270, 700}, {270, 300}, 8);
    Pass(1);
    EXPECT_EQ(camera.GetPosition().y, start) << "a drag over the sheet's veil leaves the map where it was";
    // The drag must not count as an answer either: the sheet still waits, and the test then
    // cancels it itself.
    EXPECT_FALSE(answered);
    sheet->Cancel();
    Pass(1);
    TakeKnownErrors();
}

// The map's markers stay hidden under whatever pop-up is still on screen when one over it closes, and come back with
// the last of them.
TEST_F(CityMapTest, APopUpClosingOverAnotherLeavesTheMapsMarkersHiddenUnderTheOneThatStays) {
    ShowParisWonUpToWithNothingOpen(3);
    // Level 4 is the next to play after three wins, so its marker stands in view on the map.
    const std::string marker = "level_marker_paris4_0";
    ASSERT_TRUE(Sees(marker));
    const auto openStore = [this] {
        Popup<StoreModalController>(ModalsType::Store).Show(StoreCategory::Featured, false, ShowMode::Immediate);
        Settle();
    };
    // One arrangement of two pop-ups: under opens the lower one, over puts another on top of it,
    // closeOver closes just that one, and stays names the pop-up that must then still be open.
    struct Case {
        std::string name;
        std::function<void()> under, over, closeOver;
        ModalsType stays;
    };
    const Case cases[] = {
        {"a purchase cancelled in the shop", openStore,
         [this] {
             Resolve<IapPurchaseProcessor>().Purchase("coins_2", {.PurchaseSource = "test", .ShowGacha = false});
             Await("the store's sheet", [this] { return Sees("PaymentSheet/cancel"); });
         },
         [this] {
             Tap("PaymentSheet/cancel");
             Await("the purchase's end", [this] { return !IsOpen(ModalsType::IapPurchase); });
         },
         ModalsType::Store},
        {"the shop over a level's start",
         [this, &marker] {
             Tap(marker);
             Await("the level's start", [this] { return IsOpen(ModalsType::LevelStart); });
         },
         openStore, [this] { Tap("StoreModal/close"); }, ModalsType::LevelStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.under();
        c.over();
        // Hidden with both open. The mistake to be caught comes a step later, when the upper
        // pop-up closes and would bring the markers back with it.
        EXPECT_FALSE(Sees(marker));
        c.closeOver();
        Settle();
        ASSERT_TRUE(IsOpen(c.stays));
        EXPECT_FALSE(Sees(marker)) << "the markers show through the pop-up that stays";
        // Closes the one that stayed, which must bring the markers back and also leaves an empty
        // map for the next case.
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        EXPECT_TRUE(Sees(marker)) << "the markers come back once no pop-up is left";
    }
}

TEST_F(CityMapTest, AGlideToALevelTakesItsTimeAndGivesWayToTheNext) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    ShowMap();
    auto& location = Find<LocationController>("location");
    std::vector<std::string> arrived;
    const auto glide = [&](const std::string& uid, float speed, float waitAfter = 0) {
        MoveToLevelSettings settings(uid);
        // The setter returns the settings object itself, so the callback is stored in the same
        // object that is passed on below.
        settings.SetFocusingSpeedMultiplier(speed).OnCompleteCallbackWithLevelUid =
            [&arrived](const std::string& levelUid) { arrived.push_back(levelUid); };
        settings.WaitAfterComplete = waitAfter;
        location.MoveToLevel(settings);
    };

    glide("paris60", 1);
    // Started before the first glide has moved, so the first has to give way. Its callback still
    // comes, at once, because whoever waits for it would otherwise wait forever.
    glide("paris100", 0.5f, 12);
    EXPECT_THAT(arrived, ElementsAre("paris60")) << "a glide that gives way ends at once";
    // At half speed the glide takes about four seconds: not there after 3.8, but there after 3.8 +
    // 0.4 = 4.2.
    Pass(3.8);
    EXPECT_EQ(arrived.size(), 1u) << "a map's width or more takes the whole time, and at half speed twice as long";
    Pass(0.4);
    EXPECT_THAT(arrived, ElementsAre("paris60", "paris100"));
    EXPECT_TRUE(location.IsMoveToLevelInProgress()) << "pop-ups wait a little longer, as asked";
    // The settings ask for 12 seconds of waiting, but no more than five are granted. With an
    // arrival at about 4 seconds the wait ends at about 9: it still holds at 4.2 + 4.8 = 9.0 and
    // is over at 9.4.
    Pass(4.8);
    EXPECT_TRUE(location.IsMoveToLevelInProgress());
    Pass(0.4);
    EXPECT_FALSE(location.IsMoveToLevelInProgress()) << "but never above five seconds";

    arrived.clear();
    // An empty id names no level. The callback must come all the same, and with the same empty id,
    // so that a caller does not hang.
    glide("", 1);
    EXPECT_THAT(arrived, ElementsAre("")) << "nowhere to go is reached at once";
    TakeKnownErrors();
}

TEST_F(CityMapTest, AMoveThatHoldsPopUpsUntilATouchTakesTheLiftOfAFingerAlreadyDown) {
    ShowParisWonUpToWithNothingOpen(3);
    auto& location = Find<LocationController>("location");
    const auto focus = [&] { location.MoveToLevel(MoveToLevelSettings("paris1").BlockModalsByUserInput()); };

    // Nobody touches: the hold outlasts the glide.
    focus();
    // Longer than the glide needs, so what still reports a move is the hold that waits for a
    // touch.
    Pass(3);
    EXPECT_TRUE(location.IsMoveToLevelInProgress());

    // A link comes in while the finger is on the marker: the tap's lift opens the level's pop-up.
    const Vec2 marker = driver->TapPoint("level_marker_paris1_1").value();
    Input& input = System<Input>();
    // The finger goes down before the second move begins and comes up after it. The hold therefore
    // does not see the touch begin, and it has to accept the lift as the player's input; if it
    // waited for a new touch, the tapped level's pop-up would stay blocked.
    input.PointerDown(marker);
    Frames();
    focus();
    Frames();
    input.PointerUp(marker);
    Frames();
    Await("the level's pop-up", [this] { return IsOpen(ModalsType::LevelStart); });
    EXPECT_FALSE(location.IsMoveToLevelInProgress());
    TakeKnownErrors();
}

TEST_F(CityMapTest, ATapOpensOnlyALevelThatIsOpenAndNotYetComplete) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    // Stage 3 completes level 1, while level 2 is won at its first stage and can still be
    // improved.
    Win(1, 1, 3);
    Win(2, 2);
    ShowMap();
    auto& markers = *Find<LocationController>("location").GetManager<LevelMarkerManager>();
    const auto tap = [&](const std::string& uid) {
        // Calls the marker directly and not through the screen, so neither the camera's place nor
        // a button over the marker can change the answer. The pop-ups are closed again before the
        // next marker is tried.
        markers.GetLevelMarkerController(uid)->OnClick();
        Settle();
        const bool opened = IsOpen(ModalsType::LevelStart);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        return opened;
    };
    EXPECT_FALSE(tap("paris1")) << "complete";
    EXPECT_TRUE(tap("paris2")) << "won, and open to do better";
    EXPECT_TRUE(tap("paris3")) << "next to play";
    EXPECT_FALSE(tap("paris4")) << "locked";
    TakeKnownErrors();
}

TEST_F(CityMapTest, APreviewedCityShowsItsFirstTenLevelsLockedFromTheFirstAndKeepsThemForItsReveal) {
    OpenNewYorksMap();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    (void)TakeErrors();
    // The city is only being looked at: the player has not won their way to it, which is what
    // makes its levels locked.
    ASSERT_TRUE(Resolve<GenericHudManager>().IsInPreviewMode());

    auto& markers = *Find<LocationController>("location").GetManager<LevelMarkerManager>();
    ILocation& newYork = *Resolve<ILocationManager>().GetLocationByUid("newyork");
    for (int number = 1; number <= 10; ++number) {
        const std::string uid = fmt::format("newyork{}", number);
        EXPECT_NE(markers.GetLevelMarkerController(uid), nullptr) << uid;
        // The markers are shown although the levels' states stay Invisible. The preview must not
        // change the states, because the reveal that comes with the real arrival starts from them.
        if (number < 10) EXPECT_EQ(newYork.GetLevelState(uid)->StateType(), LevelStateType::Invisible) << uid;
    }
    EXPECT_EQ(markers.GetLevelMarkerController("newyork11"), nullptr);
    EXPECT_TRUE(Sees("level_marker_newyork1_0")) << "the map looks where the city's road starts";

    // Level 1 would be the first to play in a city that is open, so it is the one most likely to
    // answer a tap by mistake.
    markers.GetLevelMarkerController("newyork1")->OnClick();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart)) << "a previewed level is locked";
}

// Shown without the HUD's bars, a previewed city's map reaches down to the window's bottom edge, though the map before
// it made room for them: nothing shows beyond its end.
TEST_F(CityMapTest, APreviewedCitysMapEndsAtTheWindowsEdgeAfterAMapThatMadeRoomForTheBars) {
    ShowParisWonUpTo(1);
    auto& camera = Find<MapCamera>("mapCamera");
    // The test needs a map that made room for the bars first; with an inset of 0 there would be
    // nothing to carry over to the next map.
    ASSERT_GT(camera.BottomInset(), 0) << "Paris's map makes room for the bottom bar";
    OpenNewYorksMap();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    (void)TakeErrors();
    ASSERT_TRUE(Resolve<GenericHudManager>().IsInPreviewMode());
    // A position above 0 would put the window's bottom edge past the end of the map and show what
    // lies beyond it.
    EXPECT_LE(Find<MapCamera>("mapCamera").GetViewportPosition().y, 0.0f);

    // Back in the player's own city, the map makes room for the bars again.
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    Settle();
    // The camera is looked up again because the map was opened anew. The inset must have come
    // back, so the preview has not switched it off for good.
    EXPECT_GT(Find<MapCamera>("mapCamera").BottomInset(), 0);
    (void)TakeErrors();
}

TEST_F(CityMapTest, ThePinOverTheNextLevelShowsThePlayersChosenPictureAndFollowsANewChoice) {
    TamSprigProfile& profile = Resolve<IAccountManager>().Profile();
    // Chosen before the map opens, so the first check covers how the pin is made, and the second
    // choice, with the map open, covers how it follows.
    profile.SetAvatar("avatar_coach");
    ShowParisWonUpTo(2);
    const auto shown = [] {
        std::vector<std::string> pictures;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            // Other nodes may be named "picture" too; the pin's is the one that is shown and has a
            // parent named "face". An image without a sprite is listed as an empty name, so a
            // blank pin fails the check and is not simply left out.
            if (node.name != "picture" || !node.IsActiveInTree() || !node.Parent() || node.Parent()->name != "face")
                return;
            const Image* image = node.Get<Image>();
            pictures.push_back(image && image->sprite ? image->sprite->name : "");
        });
        return pictures;
    };
    Frames(3);
    EXPECT_THAT(shown(), ElementsAre("avatar_coach")) << "one pin, over the next level";

    profile.SetAvatar("avatar_captain");
    Frames(3);
    EXPECT_THAT(shown(), ElementsAre("avatar_captain"));
    TakeKnownErrors();
}

// The road leads straight up from some levels, and under a wonder's card from others: the pin over whichever level is
// next leans off what it would hide. The HUD is away, whose buttons the pin keeps out from under first.
TEST_F(CityMapTest, ThePinOverAnyLevelLeavesTheLevelsBesideItAndTheWondersCardsInSight) {
    ShowParisWonUpTo(99);
    // With the HUD's buttons in place the pin would lean away from them as well, and its leaning
    // off markers and cards could not be told apart from that. The check after it makes sure that
    // no area counts as covered.
    Resolve<GenericHudManager>().BlockHud(true);
    Settle();
    ASSERT_THAT(Resolve<GenericHudManager>().CoveredScreenAreas(), testing::IsEmpty());
    auto& location = Find<LocationController>("location");
    Find<WonderMapPresenter>("wonders").ShowPlaceablesUI(true);
    std::vector<std::string> hidden;
    std::set<float> leans;
    // With 99 levels won, level 100 is the next one and has a marker too, so the pin can be put
    // over any of the hundred.
    for (int number = 1; number <= 100; ++number) {
        const std::string uid = fmt::format("paris{}", number);
        const auto [marker, pin, wasShown] = ShowPinOver(uid, 3);
        ASSERT_NE(pin, nullptr) << uid;
        // Anywhere in its hop.
        for (const int frames : {2, 7, 13}) {
            Frames(frames);
            const Rect head = pin->GetNode().WorldRect();
            for (const LevelMarkerController* other : location.GetNode().GetAllInChildren<LevelMarkerController>()) {
                // The pin stands over its own marker, so that one is left out; touching any other
                // is noted by name.
                if (&other->GetNode() != marker && head.Overlaps(other->GetNode().WorldRect()))
                    hidden.push_back(fmt::format("{} over {}", uid, other->GetNode().name));
            }
            // Of a wonder's card only the button, the build button and the panel matter, and only
            // while they are shown: the pin may cross the empty space around them.
            for (WonderMapView* wonder : location.GetNode().GetAllInChildren<WonderMapView>()) {
                wonder->GetNode().ForEachInTree([&](Node& part) {
                    if (part.IsActiveInTree() &&
                        (part.name == "button" || part.name == "build" || part.name == "panel") &&
                        head.Overlaps(part.WorldRect()))
                        hidden.push_back(fmt::format("{} over {} of {}", uid, part.name, wonder->GetNode().name));
                });
            }
        }
        leans.insert(pin->Lean());
        pin->GetNode().Parent()->SetActive(wasShown);
    }
    EXPECT_THAT(hidden, testing::IsEmpty());
    EXPECT_GT(leans.size(), 1u) << "upright over most levels, leaning over some";
    // Upright must be among the leans, so a pin that leaned everywhere would fail although it hid
    // nothing.
    EXPECT_THAT(leans, Contains(0.0f));
    TakeKnownErrors();
}

// The pin looks around again now and then, wherever in its hop it is; the lean it takes stays through the hops, or it
// would jump aside for a moment and back.
TEST_F(CityMapTest, ThePinKeepsItsLeanThroughItsHop) {
    ShowParisWonUpToWithNothingOpen(5);
    std::vector<std::string> jumps;
    for (int number = 2; number <= 10; ++number) {
        const std::string uid = fmt::format("paris{}", number);
        // Once the map has come to rest.
        const auto [marker, pin, wasShown] = ShowPinOver(uid, 120);
        ASSERT_NE(pin, nullptr) << uid;
        // One more second lets the pin look around and choose its lean before that is taken as the
        // one to keep.
        Pass(1);
        const float lean = pin->Lean();
        // Two hops and the rests after them.
        for (int frame = 0; frame < 300; ++frame) {
            Frames(1);
            // Compared exactly: the pin should take the same lean each time it looks, and even a
            // small change would be seen as a jump. The first jump of a level is noted with its
            // frame, and the rest of that level is passed over.
            if (pin->Lean() != lean) {
                jumps.push_back(fmt::format("{} from {} to {} at frame {}", uid, lean, pin->Lean(), frame));
                break;
            }
        }
        pin->GetNode().Parent()->SetActive(wasShown);
    }
    EXPECT_THAT(jumps, testing::IsEmpty());
    TakeKnownErrors();
}

TEST_F(CityMapTest, AMarkerShowsTheStarsOfItsStagesAndIsReusedForALevelOfTheSameStage) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    Win(1, 1, 3);
    Win(2, 2, 2);
    ShowMap();
    auto& markers = *Find<LocationController>("location").GetManager<LevelMarkerManager>();
    // Gives the names of the star groups shown on a level's marker, such as "Stars3" for a level
    // won at stage 3. A level not won yet has none, so the list is empty.
    const auto shownStars = [&](const std::string& uid) {
        std::vector<std::string> shown;
        markers.GetLevelMarker(uid)->ForEachInTree([&](Node& node) {
            if (node.name.starts_with("Stars") && node.IsActiveInTree()) shown.push_back(node.name);
        });
        return shown;
    };
    EXPECT_THAT(shownStars("paris1"), ElementsAre("Stars3"));
    EXPECT_THAT(shownStars("paris2"), ElementsAre("Stars2"));
    EXPECT_THAT(shownStars("paris3"), ElementsAre()) << "not won yet";
    EXPECT_EQ(markers.GetLevelMarkerController("paris1")->VisibleStage(), Stage::Complete);
    EXPECT_EQ(markers.GetLevelMarkerController("paris3")->VisibleStage(), Stage::Good);

    // Far up the map the first fragment goes out of view, and its markers back to their pools.
    LevelMarkerController* completeMarker = markers.GetLevelMarkerController("paris1");
    ScrollTo(1);
    // Without this the comparison below would hold for a marker that had simply stayed in place
    // and was not reused.
    ASSERT_EQ(markers.GetLevelMarkerController("paris1"), nullptr);
    ScrollTo(0);
    EXPECT_THAT(shownStars("paris1"), ElementsAre("Stars3"));
    // The same object is back, so the pool gave out the marker that already has three stars, and
    // no other had to be made or changed.
    EXPECT_EQ(markers.GetLevelMarkerController("paris1"), completeMarker) << "the pool keeps markers by their stars";
    TakeKnownErrors();
}

TEST_F(CityMapTest, TheLinksOfAFragmentOutOfViewGoWithItAndComeBackWithIt) {
    ShowParisWonUpTo(99);
    // Counts the level links in the scene, first those that exist and then those switched on. A
    // link that is kept but hidden makes the two numbers differ.
    const auto links = [] {
        int all = 0, shown = 0;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (!node.Get<LevelLinkView>()) return;
            ++all;
            shown += node.IsActive();
        });
        return std::pair(all, shown);
    };
    ScrollTo(0);
    const auto atTheBottom = links();
    ASSERT_GT(atTheBottom.second, 0);
    // On the way up every fragment comes into view once, and 99 won levels have 99 links.
    for (const float share : {0.25f, 0.5f, 0.75f, 1.0f}) {
        ScrollTo(share);
        const auto [all, shown] = links();
        // Equal numbers mean that links out of view are not just hidden but gone from the scene,
        // however far the map has been scrolled.
        EXPECT_EQ(all, shown) << "at " << share << ", only the fragments near the view keep their links";
    }
    ScrollTo(0);
    // Both numbers must be as at the start: fewer would mean that links were lost on the way, and
    // more that some were drawn twice.
    EXPECT_EQ(links(), atTheBottom) << "the first fragments' links are drawn again, and only they";
    TakeKnownErrors();
}

TEST_F(CityMapTest, EveryLevelStandsClearOfTheHudsSideButtonsWhereverTheMapLooks) {
    ShowParisWonUpTo(99);
    auto& location = Find<LocationController>("location");
    auto& markers = *location.GetManager<LevelMarkerManager>();
    std::vector<std::string> covered;
    // The map is moved to one level after another, which puts the camera in each place where a
    // level can bring it to rest, near the top and the bottom end too.
    for (int number = 1; number <= 100; ++number) {
        const std::string uid = fmt::format("paris{}", number);
        location.MoveToLevel(MoveToLevelSettings(uid).SetFocusingTime(0.01f));
        Frames(3);
        const Node* marker = markers.GetLevelMarker(uid);
        ASSERT_NE(marker, nullptr) << uid;
        ASSERT_TRUE(marker->IsActiveInTree()) << uid << " is not drawn";
        // The marker's rectangle in the screen's coordinates, in which taps arrive. It is worked
        // out anew for each level, because the camera has moved.
        const Rect bounds = System<Renderer>().ViewOf(*marker).ScreenBounds(marker->LocalRect(), marker->WorldMatrix());
        // The number in the middle, and most of the way to either rim: each is the marker's own, to be tapped.
        for (const float across : {0.5f, 0.2f, 0.8f}) {
            const Node* hit = UiEvents::HitTest({bounds.x + bounds.width * across, bounds.Center().y});
            // Two failures are told apart in the text: something else takes the tap, or nothing
            // takes it. In both the player could not open the level.
            if (!hit || !hit->IsInside(*marker))
                covered.push_back(fmt::format("{} under {}", uid, hit ? hit->name : "nothing that takes a tap"));
        }
    }
    EXPECT_THAT(covered, testing::IsEmpty());
    TakeKnownErrors();
}

TEST_F(CityMapTest, EveryWondersCardStandsClearOfTheHudWhereverTheCameraRests) {
    ShowParisWonUpTo(99);
    auto& location = Find<LocationController>("location");
    auto& wonders = Find<WonderMapPresenter>("wonders");
    // As the map screen does once the level's effects have played.
    wonders.ShowPlaceablesUI(true);
    const Vec2 screen = Screen::Size();
    std::set<std::string> covered;
    // Counts the points that were really tested, so that the test cannot pass because the cards
    // were hidden or out of the screen the whole time.
    int seen = 0;
    for (int number = 1; number <= 100; ++number) {
        const std::string uid = fmt::format("paris{}", number);
        location.MoveToLevel(MoveToLevelSettings(uid).SetFocusingTime(0.01f));
        Frames(3);
        for (const char* wonder : {"paris_notredame", "paris_louvre", "paris_arcdetriomphe", "paris_sacrecoeur",
                                   "paris_moulin", "paris_eiffel"}) {
            WonderMapView* view = wonders.GetWonderView(wonder);
            ASSERT_NE(view, nullptr) << wonder;
            Node& card = view->GetNode();
            card.ForEachInTree([&](Node& part) {
                // What the card offers: its buttons and the panel of what each tier still needs.
                if (!part.IsActiveInTree() || (part.name != "button" && part.name != "build" && part.name != "panel"))
                    return;
                const Rect bounds = System<Renderer>().ViewOf(part).ScreenBounds(part.LocalRect(), part.WorldMatrix());
                // Nine points for each part, three across and three down, a little inside its
                // edges so that rounding at the border does not matter.
                for (const float across : {0.05f, 0.5f, 0.95f}) {
                    for (const float down : {0.05f, 0.5f, 0.95f}) {
                        const Vec2 at{bounds.x + bounds.width * across, bounds.y + bounds.height * down};
                        // A part may reach out of the screen at some places of the camera; points
                        // that the player cannot see there are not tested.
                        if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
                        ++seen;
                        const Node* hit = UiEvents::HitTest(at);
                        // A tap that lands on the card or on anything of the map itself is
                        // allowed. What remains is something laid over the map, which is the HUD.
                        if (hit && !hit->IsInside(card) && !hit->IsInside(location.GetNode()))
                            covered.insert(fmt::format("{} {} under {} at {}", wonder, part.name, hit->name, uid));
                    }
                }
            });
        }
    }
    EXPECT_GT(seen, 0);
    EXPECT_THAT(covered, testing::IsEmpty());
    TakeKnownErrors();
}

TEST_F(CityMapTest, AGlideThatTurnsBackBeforeThePicturesComeKeepsOnlyThoseOfTheFragmentsInView) {
    ShowMap();
    ASSERT_THAT(Fragments(), ElementsAre("paris_map_01", "paris_map_02", "paris_map_03"));
    // To the top, back down and up again, each time before the pictures asked for have come: the top's are asked for
    // again while those of the first glide are still on their way.
    JumpTo(1);
    JumpTo(0);
    JumpTo(1);
    Frames(10);
    TakeKnownErrors();
    const std::vector<std::string> top = Fragments();
    EXPECT_THAT(top, Contains("paris_map_15"));
    // Equal lists show two things: the pictures of the fragments in view have come, and none is
    // held for the bottom, which was asked for and then left.
    EXPECT_EQ(HeldPictures("paris"), top);
}

TEST_F(CityMapTest, TheMoveToTheNextCityLetsThePicturesOfBothMapsThatWereLeftGo) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    Win(1, 100);
    ShowMap();
    // The top of the map, where the last level is, as after it was won.
    ScrollTo(1);
    EXPECT_THAT(Fragments(), Contains("paris_map_15"));
    // The map of the next city must be on the disk first, so that OpenNewYorksMap takes the short
    // way without the loading pop-up and the glide begins at once.
    Await("New York's map, fetched ahead", [this] { return IsNewYorksMapFetched(); });

    // New York's map opens where Paris's was left, and at once glides down to its first level: the fragments at its
    // top are let go while their pictures are still on their way.
    OpenNewYorksMap();
    (void)TakeErrors();
    // The map rests its first level above the HUD's bottom bar, so the view reaches below the map's first band.
    const std::vector<std::string> shown = Fragments();
    ASSERT_THAT(shown, ElementsAre("newyork_map_01", "newyork_map_02"));
    // Nothing of Paris may stay in memory after the change of city, nor anything of New York's
    // top, where its map opened before gliding down.
    EXPECT_THAT(HeldPictures("paris"), testing::IsEmpty());
    EXPECT_EQ(HeldPictures("newyork"), shown);
}

// The levels and the wonders' sites are laid out in the same map pixels, in which the wonders' layer draws.
TEST_F(CityMapTest, EveryWondersCardStandsOnItsSiteClearOfTheLevelsAlongTheRoad) {
    ShowParisWonUpTo(99);
    auto& wonders = Find<WonderMapPresenter>("wonders");
    wonders.ShowPlaceablesUI(true);
    // Turns world coordinates back into those of the wonders' layer, in which the levels'
    // positions are given, so both can be compared whatever the camera does.
    const Mat4 toMap = glm::inverse(wonders.GetNode().WorldMatrix());
    constexpr float Marker = 300;  // a level marker's box, in map pixels
    std::vector<Rect> levels;
    for (int number = 1; number <= 100; ++number) {
        const auto level = Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(fmt::format("paris{}", number));
        ASSERT_TRUE(level) << number;
        // The config gives a level's middle, so half a marker is taken off each way. A level at
        // (1000, 2000) covers 850 to 1150 in x and 1850 to 2150 in y.
        levels.push_back({level.Position().X() - Marker / 2, level.Position().Y() - Marker / 2, Marker, Marker});
    }
    std::set<std::string> covered;
    int compared = 0;
    for (const char* wonder : {"paris_notredame", "paris_louvre", "paris_arcdetriomphe", "paris_sacrecoeur",
                               "paris_moulin", "paris_eiffel"}) {
        WonderMapView* view = wonders.GetWonderView(wonder);
        ASSERT_NE(view, nullptr) << wonder;
        for (const MapPlaceableState look :
             {MapPlaceableState::WaitingForPreviousPlaceable, MapPlaceableState::ReadyForConstruction,
              MapPlaceableState::WaitingForInauguration}) {
            // The former look is put away first; otherwise the parts of two looks would be shown
            // together and measured as one card.
            view->HideAll();
            view->EnableState(look, true, true);
            Pass(0.6);
            // Brings the layout up to date before the rectangles are read, since a change of look
            // can leave it waiting for the next frame.
            Layout::Flush();
            view->GetNode().ForEachInTree([&](Node& part) {
                if (!part.IsActiveInTree() || (part.name != "button" && part.name != "build" && part.name != "panel"))
                    return;
                ++compared;
                const Rect onMap = BoundsAround(part.LocalRect(), [&](Vec2 corner) {
                    return Vec2(toMap * part.WorldMatrix() * Vec4(corner, 0, 1));
                });
                for (std::size_t index = 0; index < levels.size(); ++index)
                    if (onMap.Overlaps(levels[index]))
                        covered.insert(fmt::format("{} {} over paris{}", wonder, part.name, index + 1));
            });
        }
    }
    // Six wonders in three looks make 18, so more than one part was found for each on average and
    // the loops did not run over hidden cards.
    EXPECT_GT(compared, 18);
    EXPECT_THAT(covered, testing::IsEmpty());
    TakeKnownErrors();
}

TEST_F(CityMapTest, AFragmentWhosePictureFailedToLoadShowsItWhenItComesIntoViewAgain) {
    ShowMap();
    const auto fragment = [] {
        for (const auto& [object, view] : Find<CityView>("city").ObjectsViews()) {
            auto* found = dynamic_cast<CityBackgroundSpriteView*>(view.Get());
            if (found && found->GetSpriteName() == "paris_map_02") return found;
        }
        // The cast gives both returns of the lambda the same type, which it needs; a plain nullptr
        // would have a type of its own.
        return static_cast<CityBackgroundSpriteView*>(nullptr);
    };
    const auto glideTo = [this](float share) {
        JumpTo(share);
        Frames(30);
        return TakeErrors();
    };
    (void)glideTo(1);
    // The fragment must have left the view, since only one that is drawn anew loads its picture
    // again.
    ASSERT_FALSE(fragment());

    // The second fragment's picture is now said to be in a bundle that nobody serves, so its next load fails.
    auto& bundles = Resolve<IBundleInfoProvider>();
    const auto broken = TestConfig::Of(R"(
BundleIndexConfig: {"paris_map_02": {Bundlename: "unserved_fragment", BundleType: remote}}
BundleInfoConfig: {"unserved_fragment": {Version: 3, Hash: "0123456789abcdef0123456789abcdef", BundleType: remote}})");
    // Replaces the place of this one picture and gives a description of its new bundle, so the
    // other fragments load as before.
    bundles.MergeConfigs(broken->Get<FBConfig::BundleIndexConfigT>(), broken->Get<FBConfig::BundleInfoConfigT>());
    EXPECT_THAT(glideTo(0), Contains(testing::StartsWith("[General] Exception"))) << "the load has failed";
    ASSERT_TRUE(fragment());
    // The failed load leaves the fragment drawn but without a picture, and not marked as ready, so
    // the failure does not pass for success.
    EXPECT_FALSE(fragment()->IsReady());
    EXPECT_FALSE(fragment()->Renderer().sprite);

    // The index is mended, and the map glides away and back: the picture comes, and is shown.
    const IConfig& config = Resolve<IConfig>();
    // The game's own tables are merged over the broken entry. The fragment does not try again by
    // itself: the map has to leave it and come back, as the two glides after this do.
    bundles.MergeConfigs(config.Get<FBConfig::BundleIndexConfigT>(), config.Get<FBConfig::BundleInfoConfigT>());
    (void)glideTo(1);
    (void)glideTo(0);
    ASSERT_TRUE(fragment());
    EXPECT_TRUE(fragment()->IsReady());
    ASSERT_TRUE(fragment()->Renderer().sprite);
    EXPECT_EQ(fragment()->Renderer().sprite->name, "paris_map_02");
    // The failure and the second load must not have left a picture held that no drawn fragment
    // shows.
    EXPECT_EQ(HeldPictures("paris"), Fragments());
}
}  // namespace

// A pop-up over the map and over the globe dims the whole screen: its veil is drawn over all of the screen behind it
// and under all of the pop-up's own window.
TEST_F(CityMapTest, APopUpsDimLiesOverTheMapAndTheGlobeAndUnderThePopUp) {
    ShowMap();
    // The map is on screen already in the first round. In the second the globe has to be opened
    // and awaited, as the change of screen takes its time.
    for (const auto& [screen, name] :
         {std::pair{ScreenType::MapScreen, "MapScreen"}, std::pair{ScreenType::MainScreen, "EarthScreen"}}) {
        SCOPED_TRACE(name);
        if (screen == ScreenType::MainScreen) {
            Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
            Await("the globe",
                  [this] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MainScreen; });
            Settle();
        }
        auto& popup = Popup<CityLoadingModalController>(ModalsType::CityLoading);
        // The pop-up is told its city before it is shown; the action it gets does nothing, since
        // only its drawing matters here.
        popup.Setup("paris", [] {});
        popup.ShowModal();
        Settle();
        // Time for the veil to fade in fully, which the check of its alpha needs.
        Pass(1);
        const Node* screenRoot = driver->FindVisible(name).at(0);
        const Node& veil = *driver->FindVisible("CityLoadingModal/veil").at(0);
        const Node& window = *driver->FindVisible("CityLoadingModal/window").at(0);
        // The items stand in the order in which they are drawn, so a larger index lies on top.
        // DrawnAt gives the indices that belong to a node.
        const std::vector<DrawItem>& items = System<Renderer>().Gather().items;
        const std::vector<int> behind = DrawnAt(items, *screenRoot), dim = DrawnAt(items, veil),
                               front = DrawnAt(items, window);
        ASSERT_FALSE(behind.empty());
        // The veil is a single item. With more of them, comparing only the first would leave the
        // others unchecked.
        ASSERT_EQ(dim.size(), 1u);
        ASSERT_FALSE(front.empty());
        // The topmost item of the screen must still come before the veil, and below, the lowest
        // item of the window after it; comparing the extremes covers every item between them.
        EXPECT_LT(std::ranges::max(behind), dim.front()) << "some of the screen is drawn over the dim";
        EXPECT_LT(dim.front(), std::ranges::min(front)) << "the dim is drawn over the pop-up";
        EXPECT_GT(items[dim.front()].state.alpha, 0.99f);
        const Rect canvas = Renderer::CanvasView().WorldRect();
        const Rect covered = veil.WorldRect();
        // The veil must reach each of the four edges of the canvas; it may go beyond them, and one
        // unit short is allowed for rounding.
        EXPECT_LE(covered.x, canvas.x + 1);
        EXPECT_LE(covered.y, canvas.y + 1);
        EXPECT_GE(covered.Max().x, canvas.Max().x - 1);
        EXPECT_GE(covered.Max().y, canvas.Max().y - 1);
        // Closed before the next round, so that the globe is checked with a newly opened pop-up
        // and not with the one left from the map.
        popup.HideModal();
        Settle();
    }
}

}  // namespace QFN
