/*
 * Checks rewarded videos, from the event passes of AdsManager up to the offers that a player taps.
 * The first tests make the events themselves, with Recorder listening, or run the simulated
 * service on a manager of its own. The tests on AdOffersTest play videos in the running game: they
 * wait for a loaded one, ask for an offer, watch or close the overlay, and compare the callbacks
 * with the stored count. Failed loads are counted in static state of the mediated placement, so
 * the fixture resets it on both sides of a test.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/store/offers/AdLimitsValidator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/video/VideoPlayer.h"
#include "net/TimeManager.h"
#include "platform/ads/AdMostService.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/AdsMediation.h"
#include "platform/ads/FakeAdsService.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

using testing::ElementsAre;

/// Notes every event that reaches it, as "Event:placement".
class Recorder : public AdsListenerBase {
public:
    // The result is left out of the note, so a load reported as failed would read "Loaded" as
    // well.
    void OnLoaded(IAdsPlacement* placement, AdsRequestResultPtr) override { Note("Loaded", placement); }
    void OnStarted(IAdsPlacement* placement) override { Note("Started", placement); }
    // The result must not be null here: it is read to tell "Shown" from "NotShown".
    void OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) override {
        Note(result->Success() ? "Shown" : "NotShown", placement);
    }
    void OnDismissed(IAdsPlacement* placement) override { Note("Dismissed", placement); }
    void OnRewarded(IAdsPlacement* placement, std::string currency, double amount) override {
        Note(fmt::format("Rewarded {} {}", currency, amount), placement);
    }
    void OnPreLoading(IAdsPlacement* placement) override { Note("PreLoading", placement); }
    void OnPreLoadingFinished(IAdsPlacement* placement) override { Note("PreLoadingFinished", placement); }

    // Runs once, inside the next event that arrives, which lets a test change the manager's
    // listeners in the middle of a pass.
    std::function<void()> onEvent;
    std::vector<std::string> heard;

private:
    // The event is written down before onEvent runs, so the callback already finds it in heard. A
    // null placement is noted as "-".
    void Note(std::string_view event, IAdsPlacement* placement) {
        heard.push_back(fmt::format("{}:{}", event, placement ? placement->Name() : "-"));
        // The field is emptied before the call, so an event raised by the callback itself can't
        // run it a second time, and the callback may set a new one.
        if (onEvent) std::exchange(onEvent, {})();
    }
};

/// A placement whose reports the test makes.
class ScriptedPlacement : public IAdsPlacement {
public:
    // Only raises the flag. No load ever finishes by itself; a test reports the result by calling
    // the listener.
    void Preload() override { loading = true; }
    [[nodiscard]] bool IsReady() const override { return ready; }
    [[nodiscard]] bool IsLoading() const override { return loading; }
    void Hide() override {}
    void Destroy() override {}
    // The promise is already resolved with success when it is returned, so how the show ends
    // depends on the events that the test sends afterwards.
    Promise<AdsRequestResultPtr> ShowAsync() override {
        ++shows;
        return Promise<AdsRequestResultPtr>::Resolved(std::make_shared<BaseAdsRequest>(true));
    }
    [[nodiscard]] const std::string& Name() const override { return name; }
    void UpdateParams(std::shared_ptr<const AdsPlacementParamsBase>) override {}

    std::string name = "RewardedVideo";
    bool ready = true, loading = false;
    // Counts the shows that really reached the placement, which may be fewer than those asked of
    // the presenter.
    int shows = 0;
};

class AdsTest : public GameFixture {
protected:
    AdsTest() { Start(); }

    IAdsManager& Manager() { return Resolve<IAdsManager>(); }
    Player& PlayerRecord() { return Resolve<IPlayerManager>().Player(); }
    // Sets the server time, in seconds, against which the ad limits measure their windows.
    void SetNow(double time) { Resolve<TimeManager>().SetLastServerTimeStamp(time); }
};

TEST_F(AdsTest, ListenersAddedOrRemovedDuringAPassChangeOnlyLaterPasses) {
    AdsManager manager;
    Recorder first, late, leaving, rejoining;
    for (Recorder* listener : {&first, &leaving, &rejoining}) manager.AddListener(listener);
    // Added a second time on purpose: the list of events below has each one once, so a listener
    // that is already in doesn't hear double.
    manager.AddListener(&first);
    // This runs while the manager is going through its listeners for "Started". The listener
    // rejoining is taken out and then added again, yet it misses "Dismissed": additions are
    // applied before removals, so the removal wins whatever the order of the two calls.
    first.onEvent = [&] {
        manager.AddListener(&late);
        manager.RemoveListener(&leaving);
        manager.RemoveListener(&rejoining);
        manager.AddListener(&rejoining);
    };
    // Must live until the frame below has run, because the listeners ask it for its name when the
    // delayed reports are delivered.
    ScriptedPlacement placement;
    manager.OnStarted(&placement);
    manager.OnDismissed(&placement);
    EXPECT_TRUE(first.heard.empty()) << "a report waits for the end of the frame";
    Frames(1);
    // Both reports of the frame come at its end, in order; the changes made in the first pass count from the second.
    EXPECT_THAT(first.heard, ElementsAre("Started:RewardedVideo", "Dismissed:RewardedVideo"));
    EXPECT_THAT(leaving.heard, ElementsAre("Started:RewardedVideo"));
    EXPECT_THAT(late.heard, ElementsAre("Dismissed:RewardedVideo"));
    EXPECT_THAT(rejoining.heard, ElementsAre("Started:RewardedVideo")) << "an addition goes before a removal";
    EXPECT_EQ(manager.CreatePlacement("RewardedVideo", nullptr), nullptr) << "there is no service";
}

TEST_F(AdsTest, SimulatedPlacementPlaysItsSequenceThroughTheManager) {
    // The game's manager holds the mediation; the simulated service gets a manager of its own.
    Recorder recorder;
    AdsManager manager;
    FakeAdsService service;
    manager.AddService(&service);
    manager.Initialize(App().Context());
    manager.AddListener(&recorder);
    // The simulated service needs its own kind of params; the base type is refused with an
    // exception and not with a null placement.
    EXPECT_THROW((void)service.CreatePlacement("Fake", std::make_shared<AdsPlacementParamsBase>()), std::exception);
    const auto placement = manager.CreatePlacement("Fake", std::make_shared<FakePlacementParams>("regular"));
    ASSERT_NE(placement, nullptr);
    EXPECT_TRUE(placement->IsReady());
    EXPECT_FALSE(placement->IsLoading());
    // The promise stays pending while the simulated show runs, so its Value is read only after the
    // wait below.
    const auto shown = placement->ShowAsync();
    EXPECT_EQ(placement->ShowAsync().IsPending(), shown.IsPending()) << "a second show joins the first";
    Await("the show", [&] { return !shown.IsPending(); }, 600);
    EXPECT_TRUE(shown.Value()->Success());
    std::vector<std::string> expected = {"Loaded:Fake", "Started:Fake", "Shown:Fake"};
    // A preload may or may not be heard before the load, depending on whether one was needed, so
    // its two events are expected only when the first of them was noted.
    if (recorder.heard.front() == "PreLoading:Fake")
        expected.insert(expected.begin(), {"PreLoading:Fake", "PreLoadingFinished:Fake"});
    EXPECT_EQ(recorder.heard, expected);
    manager.RemoveListener(&recorder);
}

TEST_F(AdsTest, PresenterEndsEachShowInOneCallback) {
    auto& presenter = Resolve<VideoAdsPresenter>();
    int rewards = 0, failures = 0, released = 0;
    presenter.VideoAdReleased.Add(Owner::Forever(), [&] { ++released; });
    // Each call passes fresh callbacks that add to the same counters, so the expected numbers
    // below run on from show to show.
    const auto show = [&] {
        presenter.ShowRewardedVideoAd([&](const std::string&, double) { ++rewards; }, [&] { ++failures; });
    };

    const auto placement = std::make_shared<ScriptedPlacement>();
    presenter.SetPlacement(placement);
    // The events are called straight on the presenter and not through a manager, so they take
    // effect at once and the test needs no frames between its steps.
    auto& listener = static_cast<IAdsListener&>(presenter);
    show();
    listener.OnRewarded(placement.get(), "regular", 10);
    listener.OnDismissed(placement.get());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0) << "the dismissal after a reward finds no failure callback";
    // One reward and one dismissal make two releases, though just one of the two callbacks ran.
    EXPECT_EQ(released, 2);

    // This show is still open after the foreign dismissal. The placement's own dismissal then ends
    // it without a reward, which takes failures from 0 to 1.
    show();
    ScriptedPlacement other;
    listener.OnDismissed(&other);
    EXPECT_EQ(failures, 0) << "another placement's events change nothing";
    listener.OnDismissed(placement.get());
    EXPECT_EQ(failures, 1);

    show();
    // A failed load that is reported during a show ends that show as a failure, and the presenter
    // remembers it for the next one.
    listener.OnLoaded(placement.get(), std::make_shared<BaseAdsRequest>(false));
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(presenter.IsFailedToLoad());
    show();
    EXPECT_EQ(failures, 3) << "after a failed load a show fails at once";
    EXPECT_THAT(TakeErrors(), ElementsAre("[Ads] Placement is null, will not show ad."));
    // Four shows were asked for, but the one after the failed load never reached the placement.
    EXPECT_EQ(placement->shows, 3);
    // With no video ready, asking for a preload clears the memory of the failed load, so later
    // shows are no longer refused because of it.
    placement->ready = false;
    presenter.PreloadVideo();
    EXPECT_FALSE(presenter.IsFailedToLoad());
    // The presenter belongs to the game and not to this test, so the scripted placement is taken
    // away from it again.
    presenter.SetPlacement(nullptr);
}

TEST_F(AdsTest, LimitedSourceAllowsItsCountOfVideosInEachWindow) {
    auto& limits = Resolve<AdLimitsValidator>();
    // A time that still fits an int, whose largest value is 2'147'483'647, so the casts below stay
    // exact even with 7200 added.
    const double t = 1'800'000'000;
    SetNow(t);
    EXPECT_TRUE(limits.CanShowLimitedByCountAd("eiffel"));
    // Zero means that no window is running for this source.
    EXPECT_EQ(limits.GetWatchAdCooldownEndTimestamp("eiffel"), 0);
    limits.RegisterAdIsWatchedRecord("eiffel");
    EXPECT_TRUE(limits.CanShowLimitedByCountAd("eiffel"));
    // The second video uses up the source's allowance: one was still allowed after the first, and
    // none is after this.
    limits.RegisterAdIsWatchedRecord("eiffel");
    EXPECT_FALSE(limits.CanShowLimitedByCountAd("eiffel"));
    EXPECT_EQ(limits.GetWatchAdCooldownEndTimestamp("eiffel"), static_cast<int>(t) + 3600);
    EXPECT_TRUE(limits.CanShowLimitedByCountAd("colosseum")) << "each source counts for itself";

    // The end itself is outside the window: at 3599 seconds the source is still refused, at 3600
    // it is allowed.
    SetNow(t + 3599);
    EXPECT_FALSE(limits.CanShowLimitedByCountAd("eiffel"));
    SetNow(t + 3600);
    EXPECT_TRUE(limits.CanShowLimitedByCountAd("eiffel")) << "the window has ended";
    limits.RegisterAdIsWatchedRecord("eiffel");
    // The counter is kept on the player's record under "AdWatched_" and the source's name.
    const auto counter = PlayerRecord().TryGetAdCooldownState("AdWatched_eiffel");
    ASSERT_TRUE(counter);
    // The new window counts from 1 again and doesn't add to the two videos of the old one.
    EXPECT_EQ(counter->NumWatched, 1);
    // The end is fixed by the first video of a window and not by the one that uses it up: a single
    // video at t + 3600 already gives t + 3600 + 3600.
    EXPECT_EQ(counter->CooldownEndTime, static_cast<int>(t) + 7200);
}

// Plays the offers in the running game with the mediation's own videos, through taps on the
// overlay.
class AdOffersTest : public PopupFixture {
protected:
    // The mediation's back-off outlives a game: a test run earlier in this process whose loads failed (one without a
    // server) leaves a wait on another game's clock, which would refuse this game's first load.
    AdOffersTest() { AdMostRewardedVideoAdPlacement::ResetBackOff(); }
    // The failures that a test causes on purpose must not make the next game wait, even when the
    // test stopped halfway.
    ~AdOffersTest() override { AdMostRewardedVideoAdPlacement::ResetBackOff(); }

    AdInvocationManager& Ads() { return Resolve<AdInvocationManager>(); }
    // A source that was never watched has no counter at all, which is told as 0.
    int Watched(std::string_view source) {
        const auto counter =
            Resolve<IPlayerManager>().Player().TryGetAdCooldownState(std::string("AdWatched_") + std::string(source));
        return counter ? counter->NumWatched : 0;
    }
    // Call this before asking for an offer. Whether a video is ready decides what the offer does,
    // so without the wait the result would depend on how quickly the load went.
    void AwaitReadyAd() {
        Await("a loaded video", [&] { return Resolve<VideoAdsPresenter>().IsReady(); });
    }
    /// Watches the video that is shown to its end, or closes it at once, and waits for the game to hear of it.
    void WatchAd(bool toTheEnd) {
        // The film's node can be there while the video is still loading, so the wait is for the
        // film to be seen and the loading sign to be gone.
        Await("the video", [&] { return Sees("RewardedAdOverlay/film") && !Sees("RewardedAdOverlay/loading"); });
        auto& view = driver->FindVisible("RewardedAdOverlay").at(0)->Require<RewardedAdView>();
        // The film plays with its sound, as a phone's does, while the game's music is quiet.
        Node& film = *driver->FindVisible("RewardedAdOverlay/film").at(0);
        EXPECT_TRUE(film.Require<VideoPlayer>().IsSoundPlaying());
        const auto& sound = film.Require<AudioSource>();
        // The mixer is tested before its gain is read, since a source may have none; the message
        // then prints -1 in the gain's place.
        EXPECT_TRUE(!sound.mute && sound.volume > 0.5f && sound.mixer && sound.mixer->Gain() > 0.5f)
            << sound.mute << " " << sound.volume << " " << (sound.mixer ? sound.mixer->Gain() : -1);
        if (toTheEnd) Await("the end of the video", [&] { return view.IsCompleted(); }, 900);
        // Both ways end with the same tap. What makes the difference between a reward and a
        // failure is whether the film was completed before it.
        Tap("RewardedAdOverlay/close");
        // Ten frames leave room for the dismissal, which follows the reward only after five.
        Frames(10);
        EXPECT_FALSE(Sees("RewardedAdOverlay"));
    }
};

TEST_F(AdOffersTest, AnInstantSourceWhoseVideoIsReadyPlaysAtOnceAndCounts) {
    AwaitReadyAd();
    int succeeded = 0, failed = 0;
    Ads().ShowStartLevelBoosterAd("paris1", [&] { ++succeeded; }, [&] { ++failed; });
    // Looked at straight after the call, before any frame has gone by.
    EXPECT_FALSE(IsOpen(ModalsType::WatchVideoAdModal)) << "no pop-up when a video is ready";
    WatchAd(true);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Watched("paris1"), 1) << "the unlimited sources count too";

    // A video closed before its end gives nothing.
    AwaitReadyAd();
    // The counters go on from the first video: succeeded stays at 1 and failed rises from 0 to 1.
    Ads().ShowStartLevelBoosterAd("paris1", [&] { ++succeeded; }, [&] { ++failed; });
    WatchAd(false);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdOffersTest, TheConstructionBoostOffersTwoVideosAnHourAndThenCountsDown) {
    int succeeded = 0, failed = 0;
    // Rounds one and two find the offer ready and play a video; round three finds the allowance
    // used up and the pop-up counting down.
    for (int video = 1; video <= 3; ++video) {
        AwaitReadyAd();
        Ads().ShowConstructionBoostAd("eiffel", [&] { ++succeeded; }, [&] { ++failed; });
        Settle();
        // An assertion that stops the test, because the next lines work on the open pop-up.
        ASSERT_TRUE(IsOpen(ModalsType::WatchVideoAdModal)) << video;
        auto& popup = Popup<WatchVideoAdController>(ModalsType::WatchVideoAdModal);
        EXPECT_EQ(popup.SetupState(), video <= 2 ? WatchVideoAdViewState::Ready : WatchVideoAdViewState::Cooldown);
        // The prefix takes 00:59:50 to 00:59:59, so up to ten seconds of the hour may have passed
        // while the videos played.
        if (video == 3) EXPECT_THAT(TextOf("WatchVideoAdModal/cooldown/time"), testing::StartsWith("00:59:5"));
        // In the third round this tap plays nothing: it closes the pop-up and calls the failure
        // callback.
        Tap("WatchVideoAdModal/watch");
        if (video <= 2) WatchAd(true);
        Frames(2);
        EXPECT_FALSE(IsOpen(ModalsType::WatchVideoAdModal));
    }
    EXPECT_EQ(succeeded, 2);
    EXPECT_EQ(failed, 1) << "a tap during the cooldown only reports that nothing was shown";
    EXPECT_EQ(Watched("eiffel"), 2);
}

TEST_F(AdOffersTest, TheMediationRewardsACompletedVideoAtItsCloseAndWaitsAfterThreeFailedLoads) {
    AwaitReadyAd();
    auto& manager = Resolve<IAdsManager>();
    Recorder recorder;
    manager.AddListener(&recorder);
    // Missing params and params of another service are refused alike, before any placement is
    // made.
    EXPECT_THROW((void)manager.CreatePlacement("Mediated", nullptr), std::invalid_argument);
    EXPECT_THROW((void)manager.CreatePlacement("Mediated", std::make_shared<FakePlacementParams>("regular")),
                 std::invalid_argument);
    // The newest placement takes the SDK's callbacks, and hears of the video that is loaded already.
    const auto placement = manager.CreatePlacement("Mediated", std::make_shared<RewardedVideoAdParams>(7, "unit"));
    Frames(3);
    EXPECT_THAT(recorder.heard, ElementsAre("Loaded:Mediated"));
    EXPECT_FALSE(placement->IsLoading());

    // From now on every load fails; closed early, the video gives a dismissal alone.
    auto& sdk = System<AdsMediation>();
    // Kept so that the real address can be put back for the good load at the end.
    const std::string network = sdk.networkUrl;
    sdk.networkUrl = network + "no-such-network/";
    // The video that was loaded before the address changed can still be shown; only loads from
    // here on fail.
    const auto shown = placement->ShowAsync();
    ASSERT_FALSE(shown.IsPending()) << "the show is said to have started before it is seen";
    // Success says only that the show began. Whether the video was watched is told later, by the
    // events.
    EXPECT_TRUE(shown.Value()->Success());
    WatchAd(false);
    EXPECT_THAT(recorder.heard, ElementsAre("Loaded:Mediated", "Shown:Mediated", "Dismissed:Mediated"));

    // The dismissal's load fails, and so do the two retries that follow at once; then it waits ten seconds.
    Await("three failed loads",
          [&] { return AdMostRewardedVideoAdPlacement::FailCount() == 3 && !placement->IsLoading(); });
    // The wait is ten seconds; nine are asked for, since a little of it may be gone by the time
    // this line runs.
    EXPECT_GT(AdMostRewardedVideoAdPlacement::NextPreloadTime(), Time::Real() + 9);
    Pass(5);
    // A preload during the wait is ignored and starts no load.
    placement->Preload();
    EXPECT_FALSE(placement->IsLoading()) << "five seconds into the wait";
    // Five seconds and six make eleven, which is past the end of the wait.
    Pass(6);
    placement->Preload();
    EXPECT_TRUE(placement->IsLoading());
    Await("the fourth failure", [&] { return !placement->IsLoading(); });
    // Waiting doesn't reset the count. It goes on to 4, so from here a single failure is enough
    // for a new wait.
    EXPECT_EQ(AdMostRewardedVideoAdPlacement::FailCount(), 4);
    EXPECT_GT(AdMostRewardedVideoAdPlacement::NextPreloadTime(), Time::Real() + 9) << "a new wait at once";
    // The three events are the ones from before the failures, so the four failed loads added
    // nothing.
    EXPECT_EQ(recorder.heard.size(), 3) << "the listeners never hear of a failed load";

    // After the wait a load that succeeds ends the count; a video seen to its end is rewarded at its close, and the
    // dismissal follows five frames later.
    sdk.networkUrl = network;
    // The fourth failure began another ten seconds, which must be over before the preload below is
    // accepted.
    Pass(11);
    placement->Preload();
    Await("a good load", [&] { return placement->IsReady(); });
    EXPECT_EQ(AdMostRewardedVideoAdPlacement::FailCount(), 0);
    // The placement is ready before its load is reported: the "Loaded" of this very load still
    // arrives after the clearing and stands first in the list below.
    recorder.heard.clear();
    (void)placement->ShowAsync();
    Await("the video", [&] { return Sees("RewardedAdOverlay/film") && !Sees("RewardedAdOverlay/loading"); });
    auto& view = driver->FindVisible("RewardedAdOverlay").at(0)->Require<RewardedAdView>();
    Await("the end of the video", [&] { return view.IsCompleted(); }, 900);
    // Clicked in place of a tap, which lets frames go by, to count the frames that follow.
    driver->FindVisible("RewardedAdOverlay/close").at(0)->Require<Button>().Click();
    // Compares the whole text, so both the event and the placement's name have to match.
    const auto heard = [&](std::string_view event) {
        return std::ranges::find(recorder.heard, event) != recorder.heard.end();
    };
    int frames = 0;
    for (; !heard("Dismissed:Mediated") && frames < 30; ++frames) {
        Frames(1);
        if (!heard("Rewarded regular 10:Mediated")) frames = 0;
    }
    EXPECT_GE(frames, 5) << "frames from the reward to the dismissal";
    // Stops the test if there are fewer than four events, because the range below reads exactly
    // that many.
    ASSERT_GE(recorder.heard.size(), 4);
    // Later events are left out of the comparison, since a dismissal starts the next load, which
    // may be reported as well.
    EXPECT_THAT(std::vector(recorder.heard.begin(), recorder.heard.begin() + 4),
                ElementsAre("Loaded:Mediated", "Shown:Mediated", "Rewarded regular 10:Mediated", "Dismissed:Mediated"));
    // The manager belongs to the game and outlives the recorder, which is a local of this test;
    // left in, it would be a dangling pointer.
    manager.RemoveListener(&recorder);
}

/// A video shown in a phone's window, a laptop's and a small one, each with a cut-out and bars along its edges.
class AdInAWindowTest : public AdOffersTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    // The size is put into the options ahead of the base class's set-up, so that the game comes up
    // in that window and is not resized later.
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        AdOffersTest::SetUp();
    }
};

// The video's close button, and the count beside it, stand wholly in the window and clear of its cut-out from the
// first frame to the end, where they stood in the band of the window's top edge that a cut-out covers.
TEST_P(AdInAWindowTest, TheCloseButtonStandsWhollyInTheWindowClearOfItsCutOut) {
    System<Screen>().unsafeMargins = {.left = 12, .bottom = 34, .right = 12, .top = 47};
    AwaitReadyAd();
    Ads().ShowStartLevelBoosterAd("paris1", [] {}, [] {});
    // Read after the margins were set, as it is the window less those margins.
    const Rect safe = Screen::SafeRect();
    // Gives an empty string when all is well. A rectangle lies wholly inside another exactly when
    // their intersection is the rectangle itself, so one that sticks out by any amount is reported
    // with its ranges.
    const auto faults = [&](std::string_view name) -> std::string {
        const std::optional<Rect> drawn = driver->Bounds(name);
        if (!drawn) return fmt::format("{} is not shown", name);
        if (Intersection(*drawn, safe) == *drawn) return {};
        return fmt::format("{} at {}..{} x {}..{} outside {}..{} x {}..{}", name, drawn->x, drawn->Max().x, drawn->y,
                           drawn->Max().y, safe.x, safe.Max().x, safe.y, safe.Max().y);
    };
    std::vector<std::string> seen;
    // Looks at every frame and not only at the settled picture, so a button that starts in the
    // wrong place and then moves is caught. Five faults are enough to stop.
    for (int frame = 0; frame < 120 && seen.size() < 5; ++frame) {
        Frames(1);
        if (!Sees("RewardedAdOverlay")) continue;
        for (const std::string_view name : {"RewardedAdOverlay/close", "RewardedAdOverlay/left"})
            if (std::string fault = faults(name); !fault.empty()) seen.push_back(fmt::format("f{}: {}", frame, fault));
    }
    EXPECT_THAT(seen, testing::IsEmpty());
    // This waits for the film, so the test can't pass merely because the overlay never came and no
    // fault was collected.
    WatchAd(false);
}

// The parameters are width and height: one upright window, one wide and one small. They also name
// the tests, as in "540x960".
INSTANTIATE_TEST_SUITE_P(Windows, AdInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{1280, 720}, std::array{400, 700}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param[0], info.param[1]); });

TEST(Ads, TheSmartBannerGrowsWithTheScreen) {
    // The pairs stand on both sides of each step: 400 still gives 32 and 401 gives 50; 720 still
    // gives 50 and 721 gives 90.
    for (const auto [screen, banner] : {std::pair{400, 32}, {401, 50}, {720, 50}, {721, 90}})
        EXPECT_EQ(AdsUtil::ScreenDpHeightToSmartBannerDpHeight(screen), banner) << screen;
}

TEST(WatchVideoAdView, TheCountdownShowsHoursMinutesAndSeconds) {
    // 3725 seconds are 3600 + 2 * 60 + 5. A time that is already over, as -40, is shown as zero
    // and not with a minus sign.
    EXPECT_EQ(WatchVideoAdViewPresenter::FormatRest(3725), "01:02:05");
    EXPECT_EQ(WatchVideoAdViewPresenter::FormatRest(5400), "01:30:00");
    EXPECT_EQ(WatchVideoAdViewPresenter::FormatRest(-40), "00:00:00");
}

}  // namespace
}  // namespace QFN
