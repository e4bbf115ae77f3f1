/*
 * Builds widgets from their templates, lets engine time run with Pass, then checks what a player
 * would see: label texts, active nodes, fill amounts, positions and sizes. Events and callbacks
 * append words to a shared list that Heard() hands over, so one comparison settles both how often
 * something happened and in what order. Most tests set a widget up, change their mind halfway or
 * hide it, and then check that it still ends in the right state. The last ones measure whole
 * shipped templates, two of them in every language, and need the layout flushed before any
 * rectangle is read.
 */
#include "WidgetFixture.h"
#include "core/localization/LanguageHelper.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/animation/Rig.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "net/TimeManager.h"
#include "support/EveryLanguage.h"
#include "support/TestConfig.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/widgets/behaviours/AboutWidgets.h"
#include "ui/widgets/behaviours/AnimatorShowable.h"
#include "ui/widgets/behaviours/BindingSetters.h"
#include "ui/widgets/behaviours/ButtonBehaviours.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/bubbles/SpeechBubbleController.h"
#include "ui/widgets/currency/UICurrencyInsufficientComponent.h"
#include "ui/widgets/effects/MeshEffects.h"
#include "ui/widgets/effects/MotionWidgets.h"
#include "ui/widgets/effects/SkeletonGraphicController.h"
#include "ui/widgets/narrative/NarrativeCharacterWidget.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/progress/UIProgressBarComponent.h"
#include "ui/widgets/text/ExpandableTextController.h"
#include "ui/widgets/text/FloatingTexts.h"
#include "ui/widgets/text/NumberAnimations.h"
#include "ui/widgets/text/TMPVertexAttributeModifier.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "ui/widgets/timers/UITimerComponent.h"
#include "util/StringTimeFormat.h"

namespace QFN {
namespace {

using WidgetsTest = WidgetFixture;
using Words = std::vector<std::string>;

// The amount is filed under "regular", the same key that the goal test passes to
// SetupInsufficient, so the two must change together.
Balance Coins(int64_t amount) {
    Balance balance;
    balance.SetCurrency("regular", 0, amount, 0);
    return balance;
}

// An empty hash takes its dash with it, so that the line never ends in a loose "-".
TEST(VersionLineTest, TheDashLeadsOnlyIntoACommitHash) {
    EXPECT_EQ(UserIdVersionWidget::VersionLine("1.0.9", "1611", ""), "v1.0.9(1611)");
    EXPECT_EQ(UserIdVersionWidget::VersionLine("1.0.9", "1611", "3f2a9c1"), "v1.0.9(1611)-3f2a9c1");
}

TEST_F(WidgetsTest, ATimerExpiresOnceEvenIfItWasHiddenAtItsEnd) {
    TimeManager clock;
    // The clock is a local object that moves only when it is updated, so without this call on
    // every frame the countdowns below would stand still.
    CallEveryFrame(clock, [&clock] { clock.Update(Time::RealDelta()); });
    auto& timer = Make<UITimerComponent>("Timer");
    Record(timer.TimerExpired, "expired");
    // A time of nought counts as no countdown, not as one that has just ended: nothing is reported
    // in the three seconds after it. The clock is handed over here once, and the later calls give
    // only the seconds.
    timer.SetupTime(clock, 0);
    Pass(3);
    EXPECT_EQ(Heard(), Words());

    timer.SetupTime(3);
    EXPECT_EQ(TextOf(timer, "label"), "00:03");
    // Eight seconds leave five after the end of the countdown, in which a timer that reported on
    // every frame would be heard again.
    Pass(8);
    EXPECT_EQ(Heard(), Words{"expired"});

    timer.SetupTime(3);
    // The three seconds run out while the timer is inactive for five. The end must not be lost for
    // that, and the four seconds after it is shown again leave room for a second report, which
    // must not come.
    timer.SetActive(false);
    Pass(5);
    timer.SetActive(true);
    Pass(4);
    EXPECT_EQ(Heard(), Words{"expired"});
}

TEST_F(WidgetsTest, AFillBarCompletesTheAnimationThatItReplaces) {
    auto& bar = Make<ProgressBar>("FillBar");
    std::vector<float> reached;
    const auto note = [&](float fill) { reached.push_back(fill); };
    bar.AnimateProgressTo(0.5f, 1, Ease::Linear, note);
    // Replacing a running animation lands it on its target first: the bar jumps to 0.5 and note
    // hears 0.5. The new one then starts from there, so halfway through its second the bar stands
    // at 0.5 + 0.5 * 0.5 = 0.75.
    bar.AnimateProgressTo(1, 1, Ease::Linear, note);
    Pass(0.5);
    EXPECT_NEAR(bar.GetProgress(), 0.75f, 0.02f);
    // Clean drops the running animation without calling back, which is why 1 never appears in the
    // list. The next animation is started on an inactive bar and must still report its 0.25.
    bar.Clean();
    bar.SetActive(false);
    bar.AnimateProgressTo(0.25f, 1, Ease::Linear, note);
    Pass(1);
    EXPECT_EQ(reached, (std::vector{0.5f, 0.25f}));
}

TEST_F(WidgetsTest, ABonusEndsOnItsTargetAndKeepsOtherValuesOut) {
    CoroutineExecutor executor;
    auto& bar = Make<UIProgressBarComponent>("CountBar");
    const Image& fill = bar.GetNode().Find("fill")->Require<Image>();
    bar.SetupProgressBar(1, 100);
    // One of 100 would fill only 0.01, but the bar draws 0.06, so that a little progress can be
    // seen at all.
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.06f);
    // On a bar set up without a relative start the promise comes back already resolved, so a
    // caller who waits for it is not held up.
    EXPECT_TRUE(bar.SetupProgressBarWithBonusAnimation(executor, 2, "+1").IsResolved());

    // The bar now runs from 100 to 120. The label adds the 100 to the value, while the fill
    // divides by the span of 20, so a bonus up to 15 ends as "115/120" and 15 / 20 = 0.75.
    bar.SetupProgressBarWithRelative(5, 100, 120);
    const auto bonus = bar.SetupProgressBarWithBonusAnimation(executor, 15, "+10");
    // Ordinary values that arrive while the bonus plays are ignored. Had this one got through, the
    // label and the fill would not end on the bonus's own target.
    bar.SetupProgressBar(0, 1);
    EXPECT_TRUE(bonus.IsPending());
    Pass(2);
    EXPECT_TRUE(bonus.IsResolved());
    EXPECT_EQ(TextOf(bar, "label"), "115/120");
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.75f);
}

TEST_F(WidgetsTest, NumbersCountToTheirTargets) {
    auto& reward = Make<UICurrencyAnimatedComponent>("CountingRewardEntry");
    // While inactive the entry rests at its starting number, 2101 / 2 = 1050 with the half
    // dropped, however much time passes. The count up to the full 2101 begins only when the entry
    // becomes active, and is read at the end of the test.
    reward.SetActive(false);
    reward.SetupMultiplier(2);
    reward.Setup("coin", "2101");
    Pass(3);
    EXPECT_EQ(TextOf(reward, "number"), "1 050");
    reward.SetActive(true);

    auto& rolling = Make<TextMeshNumberDeltaAnimation>("RollingNumber");
    const Text& total = rolling.GetNode().Require<Text>();
    rolling.AnimateDelta(100, 1);
    // The second call completes the first, so the text reads 100 at once and counts on from there
    // to 200. If it only cancelled the first, part of the first hundred would be lost.
    rolling.AnimateDelta(100, 1);
    EXPECT_EQ(total.GetText(), "100");

    auto& change = Make<BalanceChangingAnimator>("BalanceChange");
    // One callback answers for the whole set of changes, not one for each currency. The sign of a
    // loss stands before the grouped digits, as in "-1 234".
    change.ApplyDelta({{"coin", 5}, {"star", 0}, {"heart", -1234}}, [this] { heard.push_back("shown"); });
    Pass(2);
    EXPECT_EQ(TextOf(reward, "number"), "2 101");
    EXPECT_EQ(total.GetText(), "200");
    EXPECT_EQ(TextOf(change, "number"), "-1 234");
    EXPECT_EQ(Heard(), Words{"shown"});
}

TEST_F(WidgetsTest, AGoalCountsUpFromTheEarlierBalanceAndStaysThere) {
    auto& entry = Make<UICurrencyInsufficientComponentWithGoal>("GoalPriceEntry");
    // The earlier balance has to be known before the count starts, since it gives the first number
    // shown. From 100 the entry counts up to the price of 250 and stops there, although 400 are
    // owned.
    entry.SetupPreviousBalance(Coins(100));
    entry.Setup("coin", 250);
    entry.SetupInsufficient(Coins(400), "regular");
    EXPECT_EQ(TextOf(entry, "number"), "100");
    for (int check = 0; check < 3; ++check) {
        Pass(2);
        EXPECT_EQ(TextOf(entry, "number") + TextOf(entry, "goal"), "250/250");
        // A check without a balance must not start the count again from 100: after it the next
        // rounds still read "250/250".
        entry.CheckForInsufficient(nullptr);
    }
    EXPECT_TRUE(entry.GetNode().Find("done")->IsActive());

    // A balance below nought marks the price as not affordable, but the player is shown 0 and
    // never -5.
    const Balance debt = Coins(-5);
    entry.CheckForInsufficient(&debt);
    EXPECT_TRUE(entry.GetNode().Find("short")->IsActive());
    EXPECT_EQ(TextOf(entry, "short"), "0");
}

TEST_F(WidgetsTest, ALongTextIsCutAtAWordAndOpensOnATap) {
    const auto crop = [](std::string_view text, int count) {
        return ExpandableTextController::CroppedString(text, {.CharCountToCut = count}, "+");
    };
    // The fourteenth character falls inside "gamma", so the cut goes back to the end of "beta",
    // and the line break and the space before "gamma" are dropped too.
    EXPECT_EQ(crop("Alpha beta\r\n gamma delta", 14), "Alpha beta+");
    // The count is in characters, not in bytes: twelve bytes would hold only the first word, as
    // each of these letters takes two. The twelfth character is a whole word of one letter, yet
    // the cut still goes back to the space before it.
    EXPECT_EQ(crop("Привет мир и все", 12), "Привет мир+");
    // Without any space to go back to, the text is cut exactly at the count.
    EXPECT_EQ(crop("巴黎铁塔很高", 4), "巴黎铁塔+");

    auto& widget = Make<ExpandableTextController>("ExpandableText");
    std::string story;
    for (int i = 0; i < 30; ++i) story += "a tall tower ";
    // The first 20 characters of the story end with the space after the second "tall", so the cut
    // loses no part of a word, and the dots and the coloured invitation to read on follow it.
    widget.Setup(nullptr, {.CharCountToCut = 20, .CollapsedSize = 110, .ExpandedSize = 600, .ChangeDuration = 0.2f},
                 story, "EXPAND_SHORTCUT_TEXT");
    Pass(0.2);
    EXPECT_EQ(TextOf(widget, "words"), "a tall tower a tall ... <color=#FFFFFF>more</color>");
    Tap({0, -50});
    // The change lasts 0.2 seconds, so after 0.3 the height has settled at ExpandedSize and is not
    // caught somewhere between 110 and 600.
    Pass(0.3);
    EXPECT_EQ(TextOf(widget, "words"), story);
    EXPECT_EQ(widget.GetNode().Size().y, 600);
}

TEST_F(WidgetsTest, AFloatingTextPlaysOnOneTargetAfterAnother) {
    auto& effect = Make<FloatingTextEffect>("FloatingText");
    const Node& floater = *effect.GetNode().Find("floater");
    // One effect serves both targets, so whatever it did for the first must be undone or
    // overwritten by the time it plays on the second.
    for (const float x : {-300, 300}) {
        Node& target = Box("target", &root, {100, 100}, {x, 0});
        effect.PlayFloatingAnimation(&target);
        // At 0.8 seconds the text is still afloat, straight above its target and risen past 100;
        // by 1.8 seconds it has put itself away.
        Pass(0.8);
        EXPECT_TRUE(floater.IsActiveInTree());
        EXPECT_EQ(floater.WorldPosition().x, x);
        EXPECT_GT(floater.WorldPosition().y, 100);
        Pass(1);
        EXPECT_FALSE(floater.IsActive());
        // The old target is switched off before the next round. A floater still hanging under it
        // would then be out of the active tree and fail the check there.
        target.SetActive(false);
    }
}

TEST_F(WidgetsTest, EveryTextEffectSurvivesATextThatChanges) {
    auto& effect = Make<TMPVertexAttributeModifier>("WavyHeading");
    // Nothing is compared inside this loop; it is enough that each mode gets through every text.
    // The texts are those that break sums over lines and widths: an empty line in the middle, a
    // single letter, blanks alone and no characters at all.
    for (const AnimationMode mode : EnumValues<AnimationMode>()) {
        effect.PlayAnimation(mode);
        for (const char* text : {"Bon voyage,\n\ntraveller!", "a", "  ", ""}) {
            effect.MTextComponent->SetText(text);
            // The strength changes along with the text while the mode is playing, so neither may
            // be taken as fixed for the length of an animation.
            ++effect.CurveScale;
            Pass(0.4);
        }
    }
    effect.MTextComponent->SetText("a b");
    effect.PlayAnimation(AnimationMode::Reveal);
    engine.Step(12);
    // Index 2 is the "b", because the space between the letters counts as a character too. At this
    // point of the reveal its corners 0 and 2 stand at the same x, so the letter has no width yet.
    const auto& quad = effect.MTextComponent->Characters()[2].quad;
    EXPECT_NEAR(quad[0].position.x, quad[2].position.x, 0.01f);
}

TEST_F(WidgetsTest, BubblesToggleAtOnePlaceAndMoveToAnother) {
    auto& info = Make<GenericSpeechBubble>("InfoBubble");
    auto& shared = Make<SpeechBubbleActivator>("SharedBubble");
    const auto expectShown = [&](bool shown) {
        // The two widgets hide in different ways: one switches a child node, the other its own
        // node. Both must answer the same requests alike.
        EXPECT_EQ(info.GetNode().Find("bubble")->IsActiveInTree(), shown);
        EXPECT_EQ(shared.GetNode().IsActive(), shown);
    };
    // A request for a new place moves an open bubble, and a request for the same place closes it.
    // So 10 opens, the first 200 moves, the second 200 closes and the third opens again.
    for (const auto [x, shown] : {std::pair(10, true), {200, true}, {200, false}, {200, true}}) {
        SCOPED_TRACE(x);
        info.ShowSpeechBubble("FINISHED_LOC", Vec3(x, 0, 0));
        shared.ShowWithText("FINISHED_LOC", Vec3(x, 0, 0));
        Pass(0.5);
        expectShown(shown);
    }
    // No further request comes, so time alone must close both bubbles, five seconds after they
    // were last opened.
    Pass(4.5);
    expectShown(false);
}

TEST_F(WidgetsTest, APointingBubbleStaysOnTheScreenUntilTheNextTap) {
    auto& controller = Make<SpeechBubbleController>("PointingBubble");
    const Node& bubble = *controller.GetNode().Find("bubble");
    // The screen reaches 540 to each side and 960 up and down. The last two icons, 100 wide, come
    // within 20 of a side and 30 of the top or bottom, so a bubble centred on them would run off
    // the screen.
    for (const Vec2 place : {Vec2(0, 0), {0, -760}, {-470, -880}, {470, 880}}) {
        controller.Show(Box("icon", &root, {100, 100}, place), "A gift from a friend who lives far away", false);
        Pass(0.5);
        ASSERT_TRUE(bubble.IsActive());
        const Rect shown = bubble.WorldRect();
        // The part of the bubble that lies on the screen must be as large as the bubble itself,
        // within a rounding error, which means that nothing sticks out.
        EXPECT_NEAR(glm::length(Intersection(shown, {-540, -960, 1080, 1920}).Size() - shown.Size()), 0, 0.01f);
        // A bubble pushed back onto the screen must not end up over the icon that it points at.
        EXPECT_FALSE(shown.Contains(place));
        // The tap lands in the middle of the screen, wherever the bubble stands, and closes it
        // without a fade to wait for.
        Tap({0, 0});
        EXPECT_FALSE(bubble.IsActive());
    }
}

TEST_F(WidgetsTest, AFadingButtonIsTappableAfterAnyChangeOfMind) {
    auto& button = Make<Button>("FadingButton");
    Record(button.onClick, "click");
    // The button is switched off, on and on again only 0.1 seconds apart, so a new fade can begin
    // before the last one has ended. The last request has to win, and repeating it must do no
    // harm.
    for (const bool interactable : {false, true, true}) {
        SetInteractableAnimated(&button, interactable);
        Pass(0.1);
    }
    Pass(0.3);
    Tap({0, 0});
    EXPECT_EQ(Heard(), Words{"click"});
    // The dull cover must be wholly clear, not nearly so, or an enabled button would keep a grey
    // tint.
    EXPECT_EQ(button.GetNode().Find("dull")->Require<Image>().color.a, 0);
}

TEST_F(WidgetsTest, AShowableTellsWhenItHasTurned) {
    auto& showable = Make<AnimatorShowable>("Showable");
    // Called with false, the turn is played out and not skipped: after 0.1 seconds it is still
    // under way, and after 0.4 it is done. Hiding goes the same way back.
    showable.Show(false);
    Pass(0.1);
    EXPECT_EQ(showable.GetVisibility(), VisibilityState::TurningVisible);
    Pass(0.3);
    EXPECT_TRUE(showable.IsVisible());
    showable.Hide(false);
    Pass(0.4);
    EXPECT_TRUE(showable.IsHidden());
}

TEST_F(WidgetsTest, ADialogsPromisesResolveWhetherPlayedOrSkipped) {
    auto& character = Make<NarrativeCharacterWidget>("NarrativeCharacter");
    auto& message = Make<GenericNarrativeMessage>("NarrativeMessage");
    // The side is set before Setup, which lays the message out for it. On the right hand the tip
    // is mirrored, with a scale of -1, while the name keeps its scale of 1 so that it does not
    // read backwards.
    character.SpeechBubbleType = SpeechBubbleType::RightHandGeneric;
    message.Setup(character, {.Text = "FINISHED_LOC", .NameTag = "OUR_GAMES_GO"});
    EXPECT_EQ(message.GetNode().Find("tip")->WorldScale().x, -1);
    EXPECT_EQ(message.GetNode().Find("name")->WorldScale().x, 1);

    const Promise<> entered = character.Show(), opened = message.Show();
    EXPECT_TRUE(entered.IsPending() && opened.IsPending());
    // Skipping must resolve the promises that were handed out before, not only bring the pictures
    // to their end. A dialog waiting on them would otherwise never go on.
    character.InstantShow();
    message.FastForward();
    EXPECT_TRUE(entered.IsResolved() && opened.IsResolved());
    const Promise<> left = character.Hide(), closed = message.Hide();
    Pass(1);
    EXPECT_TRUE(left.IsResolved() && closed.IsResolved());
    EXPECT_FALSE(character.GetNode().IsActive() || message.GetNode().IsActive());
    // A message that has been hidden can be shown again and gives a new promise, which resolves
    // when the opening has played to its end.
    const Promise<> reopened = message.Show();
    Pass(1);
    EXPECT_TRUE(reopened.IsResolved());
}

TEST_F(WidgetsTest, ALeaguesSpeakerWearsTheSkinOfThePlayersLeague) {
    // The league's name is not always the skin's name: "Golden" wears "Gold", while "Fire" and
    // "Stone" match their skins word for word.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Golden", "Gold"}, {"Fire", "Fire"}, {"Stone", "Stone"}, {"", ""}};
    for (const auto& [league, skin] : cases) {
        SCOPED_TRACE(league);
        auto& chef = Make<NarrativeCharacterWidget>("DialogChef");
        Data::Map params{{"EventUid", "pastrycup"}};
        // Without a league the key is left out altogether, which is an ordinary case: the speaker
        // simply wears no skin.
        if (!league.empty()) params["League"] = league;
        chef.Setup({.Name = "chef"}, {.AnimationName = "Idle"}, Data(params));
        EXPECT_EQ(chef.GetNode().Find("rig")->Require<Rig>().Skin(), skin);
    }
    auto& chef = Make<NarrativeCharacterWidget>("DialogChef");
    // An unknown league also leaves the skin empty, but it is reported as one error, unlike a
    // missing league.
    chef.Setup({.Name = "chef"}, {.AnimationName = "Idle"}, Data(Data::Map{{"League", "Platinum"}}));
    EXPECT_EQ(chef.GetNode().Find("rig")->Require<Rig>().Skin(), "");
    EXPECT_EQ(TakeErrors(), 1) << "no league of that name";
}

TEST_F(WidgetsTest, ACharacterReturnsToIdleAfterItsLastOneShot) {
    auto& rig = Make<Rig>("Creature");
    auto& controller = rig.GetNode().Add<SkeletonGraphicController>();
    controller.PlayAnimation("Appear");
    // A new one-shot takes the place of the one that is playing and does not wait for its end.
    controller.PlayAnimation("Tap");
    controller.PlayAnimation("Unknown");
    // The unknown name before the lock and the request after it both change nothing, so "Tap"
    // stays current. The lock holds off requests only: though it is never lifted here, the rig
    // still falls back to "Idle" once "Tap" has ended.
    controller.Lock(true);
    controller.PlayAnimation("Match");
    EXPECT_EQ(rig.Current()->name, "Tap");
    Pass(2);
    EXPECT_EQ(rig.Current()->name, "Idle");
}

/// A map whose view is wherever the test puts it.
class TestViewport : public Component, public IViewportProvider {
public:
    [[nodiscard]] Rect VisibleWorldRect() const override { return view; }
    Rect view;
};

TEST_F(WidgetsTest, ARigStandsStillWhileItIsOutOfTheMapsView) {
    auto& rig = Make<Rig>("Creature");
    auto& map = Box("map", &root, {0, 0}).Add<TestViewport>();
    rig.GetNode().Add<VisibilityController>().SetLocationController(&map);
    const Vec2 at(rig.GetNode().WorldPosition());
    const auto frozenWhenSeenFrom = [&](Vec2 offset) {
        // The view is 540 by 960 and centred on the offset from the rig. At {0, 500} it starts 500
        // - 480 = 20 above the rig's pivot, so the pivot is out of view and only the body reaches
        // into it.
        map.view = Rect{at.x + offset.x - 270, at.y + offset.y - 480, 540, 960};
        Pass(0.1);
        // A rig out of view is switched off as well as frozen, and the two must never disagree.
        EXPECT_EQ(rig.IsEnabled(), !rig.frozen);
        return rig.frozen;
    };
    EXPECT_FALSE(frozenWhenSeenFrom({0, 0}));
    EXPECT_TRUE(frozenWhenSeenFrom({0, 2000}));
    EXPECT_TRUE(frozenWhenSeenFrom({-2000, 0}));
    // Its body counts, and not only its pivot.
    EXPECT_FALSE(frozenWhenSeenFrom({0, 500}));
}

TEST_F(WidgetsTest, AFallCallsBackOnceAndLandsUpright) {
    auto& faller = Box("tile", &root, {10, 10}).Add<FallRotateAnimator>();
    faller.Setup()
        .SetLifetime(0.4f)
        .SetTranslation(0, 0, -3750)
        .SetRotation(250, -625)
        .OnDone([this] { heard.push_back("landed"); })
        .Run();
    Pass(1);
    // The fall ended long ago, so completing it by force must not call back a second time.
    faller.ForceComplete();
    EXPECT_EQ(Heard(), Words{"landed"});
    EXPECT_NEAR(faller.GetNode().Position().y, -300, 20);
    // Whatever turn the fall has given it, the tile ends exactly upright.
    EXPECT_EQ(faller.GetNode().Rotation(), 0);
}

TEST_F(WidgetsTest, AShadowPlacesOnlyThePiecesThatItHasSpritesFor) {
    Node& panel = Box("panel", &root, {400, 200});
    for (const char* side : {"N", "E", "S", "NW"}) Box(side, &panel, {0, 0}).Add<Image>();
    auto& shadow = Add<UIShadowsController>(
        panel,
        {{"_top", "shadow_N"}, {"_bot", "shadow_S"}, {"_topLeft", "shadow_NW"}, {"_innerOffset", 4}, {"_scale", 0.5f}});
    // It places its pieces when it is enabled.
    shadow.SetEnabled(false);
    shadow.SetEnabled(true);
    const auto piece = [&](const char* side) -> Node& { return *panel.Find(side); };
    // A piece is as large as its sprite times the scale of 0.5, rounded down to whole units. A
    // sprite 25 high would give 12, and the inner offset of 4 would then put the top piece at 12 -
    // 4 = 8.
    const Vec2 top = glm::floor(Asset<Sprite>("shadow_N")->size * 0.5f);
    const Vec2 corner = glm::floor(Asset<Sprite>("shadow_NW")->size * 0.5f);
    EXPECT_EQ(piece("N").Position(), Vec2(0, top.y - 4));
    // Along its edge the piece is shortened by the inner offset at both ends, 2 * 4 = 8, and
    // across the edge it keeps its scaled height.
    EXPECT_EQ(piece("N").SizeDelta(), Vec2(-8, top.y));
    EXPECT_EQ(piece("S").Position(), Vec2(0, 4 - std::floor(Asset<Sprite>("shadow_S")->size.y * 0.5f)));
    // A corner is drawn in by the offset on both axes. To the left outward means a smaller x, so
    // the signs there are the reverse of those for y.
    EXPECT_EQ(piece("NW").Position(), Vec2(4 - corner.x, corner.y - 4));
    EXPECT_EQ(piece("NW").SizeDelta(), corner);
    EXPECT_EQ(piece("NW").Require<Image>().sprite.Name(), "shadow_NW");
    // The east side has no sprite, so it is left as it was.
    EXPECT_FALSE(piece("E").Require<Image>().sprite);
    EXPECT_EQ(piece("E").Position(), Vec2(0, 0));
}

TEST_F(WidgetsTest, ParticlesGrowToTheirPieceFromTheirOwnSizeEveryTime) {
    // The names after "$" point at the children below, so a child that is renamed must be renamed
    // in both places.
    const Template effect(*Data::FromJson(R"({"name": "effect",
        "components": [{"type": "ParticleSystemEmitterSizeScaler", "fields": {"_psSpheres": ["$ball"], "_psRectangles": ["$box"]}}],
        "children": [{"name": "ball", "components": [{"type": "Particles", "fields": {"radius": 10, "burst": 10}}]},
                     {"name": "box", "components": [{"type": "Particles", "fields": {"shapeScale": [4, 5], "burst": 10}}]}]})"));
    auto& scaler = effect.Instantiate<ParticleSystemEmitterSizeScaler>(&root);
    const Particles& ball = scaler.GetNode().Find("ball")->Require<Particles>();
    const Particles& box = scaler.GetNode().Find("box")->Require<Particles>();
    // The second round asks for the same size and must give the same numbers. Scaling the last
    // result instead of the template's own values would make the radius 40 and not 20.
    for (int round = 0; round < 2; ++round) {
        // For a piece of 3 by 2 the ball's radius doubles and its burst triples. The box stretches
        // along each axis, 4 * 3 and 5 * 2, and its burst grows with the area, 10 * 6 = 60.
        scaler.SetParticlesEmitterSize(3, 2);
        EXPECT_EQ(ball.radius, 20);
        EXPECT_EQ(ball.burst, 30);
        EXPECT_EQ(box.shapeScale, Vec2(12, 10));
        EXPECT_EQ(box.burst, 60);
    }
    scaler.SetParticlesEmitterSize(1, 1);
    EXPECT_EQ(ball.radius, 10);
    EXPECT_EQ(box.burst, 10);
}

TEST_F(WidgetsTest, AMaterialSliderKeepsItsValueBetweenNoughtAndOne) {
    const Template glow(*Data::FromJson(R"({"name": "glow", "components": [{"type": "Image"},
        {"type": "SetMaterialPropertySlider", "fields": {"_target": "$root", "_propertyName": "_Glow"}}]})"));
    auto& slider = glow.Instantiate<SetMaterialPropertySlider>(&root);
    Image& image = slider.GetNode().Require<Image>();
    // The engine's step carries the value over: 1.7 is too much, so both the slider and the
    // material end at 1.
    slider.SliderValue = 1.7f;
    engine.Step();
    EXPECT_EQ(slider.SliderValue, 1);
    EXPECT_EQ(image.material.GetFloat("_Glow"), 1);
    // The material is changed past the slider, whose own value stays 1. A slider that wrote on
    // every step would put the 1 back.
    image.material.SetFloat("_Glow", 0.25f);
    engine.Step();
    EXPECT_EQ(image.material.GetFloat("_Glow"), 0.25f) << "the same value is applied only once";
}

TEST_F(WidgetsTest, BulletsShowWhichPagesWereSeenAndWhereThePlayerIs) {
    auto& bullets = Make<BulletsController>("Bullets");
    // Draws the row as text: "o" for a gold bullet, "." for any other, and "*" after the one that
    // holds a child, the player's marker.
    const auto look = [&] {
        std::string shown;
        for (const Node* bullet : bullets.GetNode().Children()) {
            // A bullet taken away from a longer row may still be listed among the children, and
            // must not be counted.
            if (!bullet->IsAlive()) continue;
            shown += bullet->Require<Image>().sprite.Name() == "round_gold" ? 'o' : '.';
            if (bullet->ChildCount() > 0) shown += '*';
        }
        return shown;
    };
    // Places count from nought, so 1 puts the marker on the second bullet.
    bullets.SetBullets({true, true, false, false}, 1);
    EXPECT_EQ(look(), "oo*..");
    // The row shrinks from four bullets to two, and the place lies past its end: no bullet gets a
    // marker, and the old one is gone too.
    bullets.SetBullets({true, false}, 2);
    EXPECT_EQ(look(), "o.");
}

TEST_F(WidgetsTest, ASetterFollowsOnlyItsLatestSource) {
    Node& node = Box("clock", &root, {200, 50});
    const Text& text = node.Add<Text>();
    auto& setter = node.Add<CountDownTextSetter>();
    // The time left is one day, one hour, two minutes and three seconds. The text has no room for
    // days and shows only the rest, "01:02:03".
    Observable<TimeSpan> old, left(std::chrono::seconds(86400 + 3723));
    setter.BindTo(old);
    setter.BindTo(left);
    // The setter has let go of this source, so its five seconds must not reach the text. The
    // second source's value is shown from the binding itself, without any change to it.
    old.SetValue(std::chrono::seconds(5));
    EXPECT_EQ(text.GetText(), "01:02:03");
}

TEST_F(WidgetsTest, APaletteHidesTheImagesThatItHasNoSpriteFor) {
    const Template view(*Data::FromJson(R"({"name": "view",
        "components": [{"type": "PaletteApplier", "fields": {"_spriteApplicants": "$bar", "_sprite2Applicants": "$hat"}},
                       {"type": "StagePaletteApplier", "fields": {"_paletteAppliers": "$root"}}],
        "children": [{"name": "bar", "components": [{"type": "Image"}]}, {"name": "hat", "components": [{"type": "Image"}]}]})"));
    auto& applier = view.Instantiate<StagePaletteApplier>(&root);
    applier.Apply(Stage::Best);
    // The checks follow a stage cast from a bare number, so this one too must leave the bar with
    // its sprite. The hat's image is switched off, as an image without a sprite would still be
    // drawn as a plain block.
    applier.Apply(static_cast<Stage>(7));
    EXPECT_EQ(applier.GetNode().Find("bar")->Require<Image>().sprite.Name(), "bar_red");
    EXPECT_FALSE(applier.GetNode().Find("hat")->Require<Image>().IsEnabled());
}

// The running event's next prize, its coins and the ribbon with their amount, stands at the end of the bar, clear of
// the time left below and of the bar's count.
TEST_F(WidgetsTest, TheEventsNextPrizeStandsClearOfItsTimerAndOfItsCount) {
    Node& widget = Asset<Template>("UnifiedEventHud")->Instantiate(&root);
    // No frame passes between making the widget and reading its rectangles, so the layout has to
    // be settled here.
    Layout::Flush();
    const Rect timer = widget.Find("timer")->WorldRect();
    const Rect count = widget.Find("bar/count")->WorldRect();
    for (const char* part : {"reward/holder/rewardIcon", "reward/holder/ribbon"}) {
        const Rect rect = widget.Find(part)->WorldRect();
        EXPECT_FALSE(rect.Overlaps(timer)) << part << " at " << rect.y << ".." << rect.Max().y << " over the timer";
        EXPECT_FALSE(rect.Overlaps(count)) << part << " at " << rect.x << ".." << rect.Max().x << " over the count";
    }
}

// A notice's words stand clear of its picture in every language, however far the picture beats or wobbles, where the
// French line about a level that the game closed ran under the broken heart.
TEST_F(WidgetsTest, ANoticesWordsStandClearOfItsPictureInEveryLanguage) {
    Node& notice = Asset<Template>("NoticeView")->Instantiate(&root);
    const struct {
        const char* text;
        const char* picture;
    } notices[] = {{"LEVEL_LEFT_LIFE_SPENT", "heart"}, {"SAVE_FAILED_TEXT", "disk"}, {"SAVE_WORKS_AGAIN_TEXT", "disk"}};
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (const auto& [textId, name] : notices) {
            Text& label = notice.Find("banner/label")->Require<Text>();
            label.SetText(texts.getLocalizedText(textId));
            // Each new text can move or resize what stands around it, so the layout is settled
            // before the picture and the words are measured.
            Layout::Flush();
            Node& picture = *notice.Find(fmt::format("banner/icon/{}", name));
            const Rect drawn = picture.WorldRect();
            // The heart beats up to 1.14 times its size; the disk, turning, reaches as far.
            const float reach = drawn.Max().x + drawn.width * 0.07f;
            const Rect ink = label.Bounds();
            // The smaller x of the two corners is the left edge, even if the label is turned or
            // mirrored on its way to world space.
            const float left = std::min(label.GetNode().ToWorld(ink.Min()).x, label.GetNode().ToWorld(ink.Max()).x);
            EXPECT_GT(left, reach) << code << " " << textId << ": the words start at " << left << ", the " << name
                                   << " reaches " << reach;
            EXPECT_FALSE(label.CheckFit().isCut) << code << " " << textId;
        }
    });
}

// Every widget's strip with a clock shows the longest times of each language, and the word for an end, whole, inside
// its pill and at a size that reads.
TEST_F(WidgetsTest, EveryClockStripReadsItsLongestTimesInEveryLanguage) {
    const auto config = TestConfig::Shipped();
    LocalizationManager texts;
    texts.SetConfig(*config);
    using namespace std::chrono;
    // The spans cover days with hours, hours with minutes, days alone, and minutes with seconds,
    // since any of these can be the widest in some language.
    const std::vector<TimeSpan> spans{days(2) + hours(13), hours(13) + minutes(17), days(10),
                                      minutes(59) + seconds(59)};
    for (const char* name : {"IAPBasketHud",
                             "WeeklyLeaderBoardHud",
                             "RaceEventHudWorldRace",
                             "UnifiedEventHud",
                             "CompetitionEventHud",
                             "SideMapEventHud",
                             "HudMapFlow",
                             "BoostListButton",
                             "StoryModal",
                             "PromoStarterPack",
                             "LivesWidget",
                             "RaceEventCompetitionModal",
                             "FoodEventCompetitionModal",
                             "DiscoRushCompetitionModal",
                             "RaceEventInfoModal",
                             "StartLevelRaceEventPanel",
                             "GameEventModal",
                             "DailyCollectEventModal",
                             "CompetitionEventGenericModal",
                             "EventLeaderboardModal",
                             "LeaderboardModal",
                             "StartLevelCompetitionEventPanel",
                             "TipJarCard",
                             "StoreTipJar",
                             "StoreBasket",
                             "TeamChat"}) {
        Node& widget = Asset<Template>(name)->Instantiate(&root);
        std::vector<Node*> strips;
        for (auto* clock : widget.GetAllInChildren<ClockCountdownText>(true)) strips.push_back(&clock->GetNode());
        for (auto* clock : widget.GetAllInChildren<UITimerComponent>(true)) strips.push_back(&clock->GetNode());
        // A template that lost its clock fails here. Without this check the loops below would have
        // nothing to measure and would pass.
        EXPECT_FALSE(strips.empty()) << name;
        // Strips that start out hidden are measured as well, so each one is switched on together
        // with everything above it.
        for (Node* strip : strips)
            for (Node* up = strip; up; up = up->Parent()) up->SetActive(true);
        for (const auto& [language, code] : LanguageHelper::GetGameLanguages()) {
            // The language chooses the words, and the call after it the way they are laid out;
            // both have to change before anything is measured.
            texts.setCurrentLanguage(language);
            LocalizationManager::LayTextsOutIn(code);
            std::vector<std::string> shown{texts.getLocalizedText("FINISHED_LOC")};
            for (const TimeSpan span : spans) shown.push_back(ToLocalizedTimeFormat(span, texts));
            for (Node* strip : strips) {
                Text& label = strip->Find("label")->Require<Text>();
                for (const std::string& time : shown) {
                    label.SetText(time);
                    Layout::Flush();
                    const std::string what = fmt::format("{} {} {} {}", name, strip->name, code, time);
                    const Text::Fit fit = label.CheckFit();
                    EXPECT_FALSE(fit.isCut || fit.overflows) << what;
                    // Hours and minutes in Ukrainian or Russian, the longest, still read at over half the size.
                    EXPECT_GE(label.ShownFontSize(), label.fontSize * 0.55f) << what;
                }
            }
        }
        // The widget goes before the next one is made, so that they do not pile up under the same
        // root.
        widget.Destroy();
    }
    // The layout language is set by a static call and outlives the manager above, so the last
    // language of the loop would otherwise stay in force for the tests that follow.
    LocalizationManager::LayTextsOutIn("EN");
}

}  // namespace
}  // namespace QFN
