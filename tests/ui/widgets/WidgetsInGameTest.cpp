/*
 * Runs shipped widgets inside a started game, where the services they need come from the app's
 * context. A test calls Start, makes a widget from its template, initialises it, and then feeds it
 * a balance, a config, a server time or an event. Many effects arrive only with later frames, so
 * Frames, Pass or Await stands between a change and its check. Two tests need a board's overlay
 * renderer without a level, which BoardTitles builds from a small template and an empty resource
 * pack. Errors that a test provokes are taken from the log and compared.
 */
#include <gmock/gmock.h>

#include "account/level/LevelPlayEvents.h"
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "app/AppController.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "assets/resources/IResourceCache.h"
#include "board/render/fx/BoardEffects.h"
#include "board/render/fx/OverlaysRenderer.h"
#include "core/context/ScopedContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/input/UiEvents.h"
#include "engine/render/Groups.h"
#include "engine/scene/Template.h"
#include "engine/system/Settings.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/screen/Match3ResourceProvider.h"
#include "net/TimeManager.h"
#include "support/GameFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/screens/TipsViews.h"
#include "ui/widgets/behaviours/ActivityDimmer.h"
#include "ui/widgets/currency/UIPriceComponent.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "ui/widgets/orientation/OrientationRotator.h"
#include "ui/widgets/theme/ThemeManager.h"
#include "ui/widgets/theme/ThemeablePlacements.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "util/DateTime.h"

namespace QFN {
namespace {

using Words = std::vector<std::string>;

class WidgetsInGameTest : public GameFixture {
protected:
    template <class T>
    static T& Make(const char* name) {
        return Asset<Template>(name)->Instantiate<T>();
    }

    static Words ShownTexts(const Component& widget) {
        Words texts;
        for (const Text* text : widget.GetNode().GetAllInChildren<Text>()) texts.push_back(text->GetText());
        return texts;
    }
};

TEST_F(WidgetsInGameTest, PricesAndRewardsListTheirAmounts) {
    Start();
    auto& price = Make<UIPriceComponent>("Price");
    price.Init(App().Context());
    Balance balance;
    balance.SetCurrency("regular", 0, 1200, 0);
    // The balance is replaced before the price is set up. It covers the 1200 exactly, which is
    // enough, so that entry's "short" node stays hidden; it holds no "premium", so the price of 1
    // is marked as short.
    price.OverrideBalance(balance);
    price.SetupPrice({{"regular", 1200}, {"premium", 1}});
    EXPECT_EQ(ShownTexts(price), (Words{"1 200", "1"}));
    EXPECT_FALSE(price.GetNode().Child(0).Find("short")->IsActive());
    EXPECT_TRUE(price.GetNode().Child(1).Find("short")->IsActive());
    // 2^40 does not fit in 32 bits, and the widget must throw instead of showing a cut-off amount.
    // The int64_t is needed because shifting a plain int that far is undefined.
    EXPECT_THROW(price.SetupPrice({{"regular", int64_t{1} << 40}}), std::overflow_error);

    auto& rewards = Make<UIRewardComponent>("Rewards");
    const CurrencyDictionary reward{{"regular", 100}, {"premium", 0}, {"bomb", 3}};
    rewards.SetupReward(reward);
    EXPECT_EQ(ShownTexts(rewards), (Words{"100", "x3"}));
    EXPECT_EQ(rewards.GetNode().ChildCount(), 3);
    // The second argument limits the reward to the names in it: "regular" drops out, and "premium"
    // still shows nothing because its amount is 0. The frames let the earlier entries go before
    // the children are counted.
    rewards.SetupReward(reward, {"bomb", "premium"});
    Frames();
    EXPECT_EQ(ShownTexts(rewards), Words{"x3"});
    EXPECT_EQ(rewards.GetNode().ChildCount(), 1);

    // One with sparkles shows the first frame of its currency's icon, and plain digits.
    auto& sparkling = Make<UICurrencyFXedComponent>("SparklingRewardEntry");
    sparkling.Setup("premium", 1500);
    EXPECT_EQ(ShownTexts(sparkling), Words{"1500"});
    EXPECT_EQ(sparkling.GetNode().Find("icon")->Require<Image>().sprite.Get(),
              Resolve<CurrencyIconsLoader>().GetCurrencySprites("premium").front().get());
}

TEST_F(WidgetsInGameTest, ACountdownShowsItsTwoLargestUnitsAndThenThatItIsOver) {
    Start();
    auto& countdown = Make<ClockCountdownText>("Countdown");
    int left = 1;
    countdown.Init(Resolve<ILocalizationManager>(), countdown,
                   [&left](const std::string&) { return std::chrono::seconds(left); });
    // The time left comes from the callback, so it can jump up as well as down. 90000 is 86400 +
    // 3600, hence "1d 1h", while 172800 is exactly two days and drops the zero hours. Only the
    // first pair names its type; the braces after it take the same one.
    for (const auto& [seconds, text] :
         {std::pair(3599, "59:59"), {3600, "1h 0m"}, {90000, "1d 1h"}, {172800, "2 days"}, {0, "Finished"}}) {
        left = seconds;
        // Longer than a second, so that a text refreshed once a second has caught up.
        Pass(1.1);
        EXPECT_EQ(ShownTexts(countdown), Words{text});
    }
}

TEST_F(WidgetsInGameTest, TheTipsGoWhenTheirConfigIsLeftWithoutRecords) {
    Start();
    auto& tips = Make<TextTipsView>("LoadingScreen");
    tips.Init(App().Context());
    const Node& tip = *tips.GetNode().Find("tip");
    tips.SetTipsVisibility(true);
    Frames();
    ASSERT_TRUE(tip.IsActive());

    ServeConfig("TransitionTipsConfig", "{}", true);
    Frames();
    EXPECT_FALSE(tip.IsActive()) << "no tip outlives its records";
    // Asking for tips while there are no records must not bring back an empty one. The view still
    // has to remember the request, since the config served next shows the tip without another
    // call.
    tips.SetTipsVisibility(true);
    Frames();
    EXPECT_FALSE(tip.IsActive());

    ServeConfig("TransitionTipsConfig", "{rocket: {TipLocalizedTextUid: TIP_ROCKET}}", true);
    Frames();
    EXPECT_TRUE(tip.IsActive()) << "a tip comes back with its records while the view is shown";
    EXPECT_EQ(tip.Require<Text>().GetText(), Resolve<ILocalizationManager>().getLocalizedText("TIP_ROCKET"));
}

TEST_F(WidgetsInGameTest, TheDimmerBlocksTouchesForTenSecondsAtMost) {
    Start();
    const auto isDimmed = [] {
        const Node* hit = UiEvents::HitTest(Screen::Size() / 2.0f);
        return hit && hit->Parent()->name == "ActivityDimmerView";
    };
    for (int call = 0; call < 2; ++call) {
        ActivityDimmer::Show();
        // The second Show comes 8 s after the first, and the dimmer is still up 8 s later, at 16
        // s: each call starts the ten seconds afresh. The last 3 s make it 11 since that call, and
        // the screen is free again.
        Pass(8);
        EXPECT_TRUE(isDimmed());
    }
    Pass(3);
    EXPECT_FALSE(isDimmed());
}

TEST_F(WidgetsInGameTest, AThemeFillsItsPlaceOnceWhileItIsInSeasonAndUnlocked) {
    // A Wednesday noon of its own: the shipped themes in season, and so what the game starts with, follow the day.
    startDate = static_cast<double>(
        ToUnixTimeSeconds(std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours{12}));
    Start();
    const auto config = TestConfig::Of(R"(
        ThemeMetaConfig: {default: {RelativeTimelineStart: {Day: 1, Month: 1, Year: 2030}}}
        ThemeConfig:
          plain: {SchedulingType: Relative, DurationInDays: 7, RelativeSortIndex: 0}
          festival: {SchedulingType: Relative, DurationInDays: 14, RelativeSortIndex: 1})");
    const auto context = std::make_shared<ScopedContext>();
    // The scope gets its own IConfig, so the themes read this timeline while the app's context
    // supplies the other services.
    context->AddServiceToRegister<IConfig>(config);
    context->RegisterContext(&App().Context());
    ThemeManager themes;
    ThemePlacement place;
    place.placementId = ThemePlacementId::MenuModal_AboveHeader;
    place.parent = &Node::Create("header");
    place.defaultTheme = &Node::Create("plain");

    const auto shownOnDay = [&](double day) {
        // Midnight UTC on 1 January 2030, the same day as RelativeTimelineStart in the config, so
        // that day 0 is the start of the timeline.
        constexpr double TimelineStart = 1893456000;
        Resolve<TimeManager>().SetLastServerTimeStamp(TimelineStart + day * 86400);
        themes.Initialize(*context);
        // Initialize and Apply each run twice because a repeated call must not put a second theme
        // under the parent. The default theme is active exactly when the parent has no child.
        themes.Initialize(*context);
        Frames(60);
        place.Apply(themes);
        place.Apply(themes);
        Frames();
        EXPECT_EQ(place.defaultTheme->IsActive(), place.parent->ChildCount() == 0);
        return place.parent->ChildCount();
    };
    // Day 8 falls within the festival, but without a lock manager the theme does not count as
    // unlocked, so the default stays.
    EXPECT_EQ(shownOnDay(8), 0);
    int unlocks = 0;
    themes.OnThemeUnlocked.Add(themes, [&unlocks] { ++unlocks; });
    themes.SetLockManager(App().Context().Link<LockManager>());
    EXPECT_EQ(unlocks, 1);
    // A won level asks the locks again, and finds a theme that was stored as locked open.
    const std::string stored = fmt::format("ThemeLockStatus_festival_{}", Resolve<IAccountManager>().Profile().Uid());
    for (const auto& [outcome, asks] : {std::pair{LevelOutcome::Lose, false}, {LevelOutcome::Win, true}}) {
        // The setting is put back to locked before each event. After a loss it must still read
        // true; after a win it must have been overwritten with false, which the default of true
        // cannot imitate. The dispatcher delivers at once, so no frame is needed.
        System<Settings>().SetBool(stored, true);
        Resolve<IEventDispatcher>().TriggerEvent(LevelFinishedEvent("paris1_0", outcome));
        EXPECT_EQ(System<Settings>().GetBool(stored, true), !asks);
    }
    EXPECT_EQ(unlocks, 2);
    // "plain" runs from day 0 to 7 and "festival" from 7 to 21, and then the cycle repeats. 20.9
    // is still the festival, 21.1 is "plain", which shows as the default, and 28.5 - 21 = 7.5 is
    // the festival again.
    for (const auto [day, shown] : {std::pair(7.5, 1), {20.9, 1}, {21.1, 0}, {28.5, 1}})
        EXPECT_EQ(shownOnDay(day), shown) << day;

    // The bundle index reports the theme that has no definition.
    for (const std::string& error : TakeErrors()) EXPECT_TRUE(Contains(error, "plain_theme_definition")) << error;
}

TEST_F(WidgetsInGameTest, OnlyATabletTurnsAndOnlyOnScreensThatMay) {
    for (const bool isTablet : {false, true}) {
        // The window size decides between phone and tablet and has to be set before Start. Quit at
        // the end of the pass lets the next one start with the other size.
        options.engine.window.size = isTablet ? PixelSize{768, 1024} : PixelSize{540, 960};
        Start();
        Node& view = Node::Create("view");
        view.SetSize({300, 400});
        Node& child = Node::Create("child", &view);
        child.SetPosition({100, 0});
        view.Add<OrientationRotator>();

        auto& screenChanged = Resolve<IScreensManager>().OnScreenChanged;
        screenChanged(ScreenType::MapScreen, nullptr, nullptr);
        System<DeviceAttitude>().orientation = DeviceOrientation::LandscapeRight;
        Pass(1);
        EXPECT_EQ(child.Rotation(), isTablet ? 90 : 0);
        // Turned by 90 degrees, the view of 300 by 400 is scaled by 300 / 400, so the child's 100
        // to the side become 75 upwards. On the store screen, rotation, scale and position must
        // all return to their first values, though the device is still held sideways.
        EXPECT_NEAR(child.Position().y, isTablet ? 75 : 0, 0.01f);
        EXPECT_EQ(Resolve<IOrientationTracker>().GetOrientationRotatedVector({1, 0}, true),
                  isTablet ? Vec2(0, -1) : Vec2(1, 0));

        screenChanged(ScreenType::IAPStore, nullptr, nullptr);
        Pass(1);
        EXPECT_EQ(child.Rotation(), 0);
        EXPECT_NEAR(child.Scale().x, 1, 0.001f);
        EXPECT_NEAR(child.Position().x, 100, 0.01f);
        Quit();
    }
}

/// A level's resources with nothing in its pack: the overlays load on demand.
class EmptyLevelPack : public IMatch3SharedResourceProvider {
public:
    void CacheResources(IResourceCache&) override {}
    std::shared_ptr<const Sprite> GetSprite(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Template> GetPrefab(std::string_view) const override { return nullptr; }
    std::shared_ptr<const AudioContextSettings> GetAudioContext(std::string_view) const override { return nullptr; }
};

/// A board's renderer of titles over three layers, with no level's pack behind it.
OverlaysRenderer& BoardTitles(ScopedContext& context, IContext& app) {
    context.Add<EmptyLevelPack, IMatch3SharedResourceProvider>();
    context.RegisterContext(&app);
    // Parsed on the first call and shared by later ones. Each call makes a new node tree with no
    // parent, so the test that asked for it destroys it at the end.
    static const Template screen(*Data::FromJson(R"({"name": "board",
        "components": [{"type": "OverlaysRenderer", "fields": {"_overlayLayers": ["$low", "$middle", "$high"]}}],
        "children": [{"name": "low"}, {"name": "middle"}, {"name": "high"}]})"));
    auto& overlays = screen.Instantiate<OverlaysRenderer>();
    overlays.InitializeByContext(context);
    return overlays;
}

TEST_F(WidgetsInGameTest, TheBoardsTitlesLoadOnceAndATemplateWithoutAnOverlayIsRefused) {
    Start();
    const auto context = std::make_shared<ScopedContext>();
    auto& overlays = BoardTitles(*context, App().Context());
    EXPECT_EQ(overlays.GetOverlayLayer(Match3::ContainerType::OverlayFx1).name, "middle");
    // A container without a layer falls back to the renderer's own node and logs an error, which
    // has to be taken here.
    EXPECT_EQ(&overlays.GetOverlayLayer(Match3::ContainerType::Tiles), &overlays.GetNode());
    EXPECT_EQ(TakeErrors(), Words{"Overlay layer not found for Tiles"});

    std::vector<const Match3::OverlayEffect*> launched;
    const auto heard = [&launched](Match3::OverlayEffect& effect) { launched.push_back(&effect); };
    overlays.LoadAndLaunchOverlay("Prefabs/SuperBoostOverlay", heard);
    // The first load must not call back from within the call. Once the title is there, a second
    // request does call back at once, so the size is checked below without waiting.
    EXPECT_TRUE(launched.empty());
    Await("the title", [&] { return !launched.empty(); });
    // A second title of that name is the same one, at once.
    overlays.LoadAndLaunchOverlay("Prefabs/SuperBoostOverlay", heard);
    ASSERT_EQ(launched.size(), 2);
    EXPECT_EQ(launched[0], launched[1]);
    EXPECT_EQ(launched[0]->GetNode().Parent(), &overlays.GetNode());

    bool refused = false;
    overlays.LoadAndLaunchOverlay("LoopRow", heard).Catch(game->GetEngine(), [&](const std::exception& error) {
        refused = true;
        EXPECT_STREQ(error.what(), "Prefab LoopRow does not have OverlayEffect script");
    });
    Await("the refusal", [&] { return refused; });
    Frames();
    EXPECT_EQ(launched.size(), 2);
    // Three layers and one title: the repeated request added no node, and the refused template
    // left none behind. The cache must have let go of LoopRow too, while it keeps the title that
    // is in use.
    EXPECT_EQ(overlays.GetNode().ChildCount(), 4);
    EXPECT_THAT(Resolve<IResourceCacheHandle>().ToString(), testing::Not(testing::HasSubstr("LoopRow :")));
    EXPECT_THAT(Resolve<IResourceCacheHandle>().ToString(), testing::HasSubstr("Prefabs/SuperBoostOverlay :"));
    overlays.GetNode().Destroy();
}

TEST_F(WidgetsInGameTest, ABoardsTitleShowsItsWordAsSoonAsItsBandOpens) {
    Start();
    const auto context = std::make_shared<ScopedContext>();
    auto& overlays = BoardTitles(*context, App().Context());
    for (const char* title : {"Prefabs/BonusTimeOverlay", "Prefabs/SuperBoostOverlay"}) {
        Match3::OverlayEffect* launched = nullptr;
        overlays.LoadAndLaunchOverlay(title, [&launched](Match3::OverlayEffect& effect) { launched = &effect; });
        Await(title, [&] { return launched != nullptr; });
        const Node& band = *launched->GetNode().Find("band");
        const Node& word = *launched->GetNode().Find("word");
        // An opened band with nothing on it reads as an empty bar: the word fades in with it.
        int opened = 0;
        for (int frame = 0; frame < 20; ++frame, Frames()) {
            // Frames before the band is half open prove nothing about the word and are skipped. A
            // word without an AlphaGroup counts as fully visible.
            if (band.Scale().y < 0.5f) continue;
            ++opened;
            const auto* fade = word.Get<AlphaGroup>();
            EXPECT_GT(fade ? fade->alpha : 1, 0.05f) << title << ", frame " << frame;
        }
        // Without this check, a band that did not open within the 20 frames would pass unnoticed.
        EXPECT_GT(opened, 0) << title;
    }
    overlays.GetNode().Destroy();
}

}  // namespace
}  // namespace QFN
