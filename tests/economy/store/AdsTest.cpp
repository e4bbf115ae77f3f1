#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/store/offers/AdLimitsValidator.h"
#include "net/TimeManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/ads/FakeAdsService.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

using testing::ElementsAre;

/// Notes every event that reaches it, as "Event:placement".
class Recorder : public AdsListenerBase {
public:
    void OnLoaded(IAdsPlacement* placement, AdsRequestResultPtr) override { Note("Loaded", placement); }
    void OnStarted(IAdsPlacement* placement) override { Note("Started", placement); }
    void OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) override {
        Note(result->Success() ? "Shown" : "NotShown", placement);
    }
    void OnDismissed(IAdsPlacement* placement) override { Note("Dismissed", placement); }
    void OnRewarded(IAdsPlacement* placement, std::string, double) override { Note("Rewarded", placement); }
    void OnPreLoading(IAdsPlacement* placement) override { Note("PreLoading", placement); }
    void OnPreLoadingFinished(IAdsPlacement* placement) override { Note("PreLoadingFinished", placement); }

    std::function<void()> onEvent;
    std::vector<std::string> heard;

private:
    void Note(std::string_view event, IAdsPlacement* placement) {
        heard.push_back(fmt::format("{}:{}", event, placement ? placement->Name() : "-"));
        if (onEvent) std::exchange(onEvent, {})();
    }
};

/// A placement whose reports the test makes.
class ScriptedPlacement : public IAdsPlacement {
public:
    void Preload() override { loading = true; }
    [[nodiscard]] bool IsReady() const override { return ready; }
    [[nodiscard]] bool IsLoading() const override { return loading; }
    void Hide() override {}
    void Destroy() override {}
    Promise<AdsRequestResultPtr> ShowAsync() override {
        ++shows;
        return Promise<AdsRequestResultPtr>::Resolved(std::make_shared<BaseAdsRequest>(true));
    }
    [[nodiscard]] const std::string& Name() const override { return name; }
    void UpdateParams(std::shared_ptr<const AdsPlacementParamsBase>) override {}

    std::string name = "RewardedVideo";
    bool ready = true, loading = false;
    int shows = 0;
};

class AdsTest : public GameFixture {
protected:
    AdsTest() { Start(); }

    IAdsManager& Manager() { return Resolve<IAdsManager>(); }
    Player& PlayerRecord() { return Resolve<IPlayerManager>().Player(); }
    void SetNow(double time) { Resolve<TimeManager>().SetLastServerTimeStamp(time); }
};

TEST_F(AdsTest, ListenersAddedOrRemovedDuringAPassChangeOnlyLaterPasses) {
    AdsManager manager;
    Recorder first, late, leaving, rejoining;
    for (Recorder* listener : {&first, &leaving, &rejoining}) manager.AddListener(listener);
    manager.AddListener(&first);
    first.onEvent = [&] {
        manager.AddListener(&late);
        manager.RemoveListener(&leaving);
        manager.RemoveListener(&rejoining);
        manager.AddListener(&rejoining);
    };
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
    Recorder recorder;
    Manager().AddListener(&recorder);
    FakeAdsService service;
    EXPECT_THROW((void)service.CreatePlacement("Fake", std::make_shared<AdsPlacementParamsBase>()), std::exception);
    const auto placement = Manager().CreatePlacement("Fake", std::make_shared<FakePlacementParams>("regular"));
    ASSERT_NE(placement, nullptr);
    EXPECT_TRUE(placement->IsReady());
    EXPECT_FALSE(placement->IsLoading());
    const auto shown = placement->ShowAsync();
    EXPECT_EQ(placement->ShowAsync().IsPending(), shown.IsPending()) << "a second show joins the first";
    Await("the show", [&] { return !shown.IsPending(); }, 600);
    EXPECT_TRUE(shown.Value()->Success());
    std::vector<std::string> expected = {"Loaded:Fake", "Started:Fake", "Shown:Fake"};
    if (recorder.heard.front() == "PreLoading:Fake")
        expected.insert(expected.begin(), {"PreLoading:Fake", "PreLoadingFinished:Fake"});
    EXPECT_EQ(recorder.heard, expected);
    Manager().RemoveListener(&recorder);
}

TEST_F(AdsTest, PresenterEndsEachShowInOneCallback) {
    auto& presenter = Resolve<VideoAdsPresenter>();
    int rewards = 0, failures = 0, released = 0;
    presenter.VideoAdReleased.Add(Owner::Forever(), [&] { ++released; });
    const auto show = [&] {
        presenter.ShowRewardedVideoAd([&](const std::string&, double) { ++rewards; }, [&] { ++failures; });
    };

    // Without the mediation SDK there is no placement: every show is granted at the next frame.
    EXPECT_TRUE(presenter.IsReady());
    show();
    EXPECT_EQ(rewards, 0);
    Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(released, 0);

    const auto placement = std::make_shared<ScriptedPlacement>();
    presenter.SetPlacement(placement);
    auto& listener = static_cast<IAdsListener&>(presenter);
    show();
    listener.OnRewarded(placement.get(), "regular", 10);
    listener.OnDismissed(placement.get());
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(failures, 0) << "the dismissal after a reward finds no failure callback";
    EXPECT_EQ(released, 2);

    show();
    ScriptedPlacement other;
    listener.OnDismissed(&other);
    EXPECT_EQ(failures, 0) << "another placement's events change nothing";
    listener.OnDismissed(placement.get());
    EXPECT_EQ(failures, 1);

    show();
    listener.OnLoaded(placement.get(), std::make_shared<BaseAdsRequest>(false));
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(presenter.IsFailedToLoad());
    show();
    Frames(1);
    EXPECT_EQ(rewards, 3) << "after a failed load a show takes the road of a build without placement";
    EXPECT_EQ(placement->shows, 3);
    placement->ready = false;
    presenter.PreloadVideo();
    EXPECT_FALSE(presenter.IsFailedToLoad());
    presenter.SetPlacement(nullptr);
}

TEST_F(AdsTest, LimitedSourceAllowsItsCountOfVideosInEachWindow) {
    auto& limits = Resolve<AdLimitsValidator>();
    const double t = 1'800'000'000;
    SetNow(t);
    EXPECT_TRUE(limits.CanShowLimitedByCountAd("eiffel"));
    EXPECT_EQ(limits.GetWatchAdCooldownEndTimestamp("eiffel"), 0);
    limits.RegisterAdIsWatchedRecord("eiffel");
    EXPECT_TRUE(limits.CanShowLimitedByCountAd("eiffel"));
    limits.RegisterAdIsWatchedRecord("eiffel");
    EXPECT_FALSE(limits.CanShowLimitedByCountAd("eiffel"));
    EXPECT_EQ(limits.GetWatchAdCooldownEndTimestamp("eiffel"), static_cast<int>(t) + 3600);
    EXPECT_TRUE(limits.CanShowLimitedByCountAd("colosseum")) << "each source counts for itself";

    SetNow(t + 3599);
    EXPECT_FALSE(limits.CanShowLimitedByCountAd("eiffel"));
    SetNow(t + 3600);
    EXPECT_TRUE(limits.CanShowLimitedByCountAd("eiffel")) << "the window has ended";
    limits.RegisterAdIsWatchedRecord("eiffel");
    const auto counter = PlayerRecord().TryGetAdCooldownState("AdWatched_eiffel");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->NumWatched, 1);
    EXPECT_EQ(counter->CooldownEndTime, static_cast<int>(t) + 7200);
}

class AdOffersTest : public PopupFixture {
protected:
    AdInvocationManager& Ads() { return Resolve<AdInvocationManager>(); }
    int Watched(std::string_view source) {
        const auto counter =
            Resolve<IPlayerManager>().Player().TryGetAdCooldownState(std::string("AdWatched_") + std::string(source));
        return counter ? counter->NumWatched : 0;
    }
};

TEST_F(AdOffersTest, AnInstantSourceWhoseVideoIsReadyPlaysAtOnceAndCounts) {
    int succeeded = 0, failed = 0;
    Ads().ShowStartLevelBoosterAd("paris1", [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_FALSE(IsOpen(ModalsType::WatchVideoAdModal)) << "no pop-up when a video is ready";
    Frames(2);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Watched("paris1"), 1) << "the unlimited sources count too";
}

TEST_F(AdOffersTest, TheConstructionBoostOffersTwoVideosAnHourAndThenCountsDown) {
    int succeeded = 0, failed = 0;
    for (int video = 1; video <= 3; ++video) {
        Ads().ShowConstructionBoostAd("eiffel", [&] { ++succeeded; }, [&] { ++failed; });
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::WatchVideoAdModal)) << video;
        auto& popup = Popup<WatchVideoAdController>(ModalsType::WatchVideoAdModal);
        EXPECT_EQ(popup.SetupState(), video <= 2 ? WatchVideoAdViewState::Ready : WatchVideoAdViewState::Cooldown);
        if (video == 3) EXPECT_THAT(TextOf("WatchVideoAdModal/cooldown/time"), testing::StartsWith("00:59:5"));
        Tap("WatchVideoAdModal/watch");
        Frames(2);
        EXPECT_FALSE(IsOpen(ModalsType::WatchVideoAdModal));
    }
    EXPECT_EQ(succeeded, 2);
    EXPECT_EQ(failed, 1) << "a tap during the cooldown only reports that nothing was shown";
    EXPECT_EQ(Watched("eiffel"), 2);
}

TEST(WatchVideoAdView, TheCountdownShowsHoursMinutesAndSeconds) {
    EXPECT_EQ(WatchVideoAdViewPresenter::FormatRest(3725), "01:02:05");
    EXPECT_EQ(WatchVideoAdViewPresenter::FormatRest(5400), "01:30:00");
    EXPECT_EQ(WatchVideoAdViewPresenter::FormatRest(-40), "00:00:00");
}

}  // namespace
}  // namespace QFN
