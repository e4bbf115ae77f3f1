/*
 * Plays motions written as JSON on a small scene and checks what they leave on the nodes and in a
 * log. The fixture holds a runtime, a node with a child called arm, and a listener whose Note
 * method the motions call by name. A test adds a player from text, steps the runtime in frames of
 * 0.05 seconds, then compares positions, scales and the order of the notes. The rig tests reuse
 * that fixture and also note each entry that starts or completes.
 */
#include <gmock/gmock.h>

#include "base/Log.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/animation/Timeline.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// JSON with single quotes.
Data Parse(std::string_view text) { return Data::FromJson(ReplaceAll(text, "'", "\"")).value(); }

// Stands in for the game's assets with three named motions. 'slide' takes x from 0 to 100 in one
// second, 'grow' loops scale from 1 to 2, and 'again' refers to itself so that the fault test has
// an endless reference.
struct Motions : IAssetSource {
    std::shared_ptr<const void> Load(const std::type_info&, std::string_view name) override {
        const Data* motion = motions.Find(name);
        // An unknown name gives null, which the reader of the states has to turn into an error of
        // its own.
        return motion ? std::make_shared<Data>(*motion) : nullptr;
    }

    Data motions = Parse(R"({'motion/slide': {'time': 1, 'x': [0, '100 Linear']}, 'motion/again': 'again',
                             'motion/grow': {'time': 1, 'loop': true, 'scale': [1, '2 Linear']}})");
};

// Members listed in Describe can be reached from a motion's text, so 'label' can be driven and
// 'Note done' calls Note with "done".
struct Listener : Component {
    static void Describe(TypeBuilder<Listener>& type) { QFN_MEMBERS(label, Note); }

    void Note(std::string what) {
        log.push_back(what);
        // The note is stored first and react comes last, because a test lets react destroy the
        // node that owns this component.
        if (react) react();
    }

    std::string label = "plain";
    std::vector<std::string> log;
    std::function<void()> react;
};

struct Freeze : StateBehaviour {
    void OnStateEnter(Animator& animator) override { animator.SetEnabled(false); }
};

struct ClipTest : testing::Test {
    ClipTest() {
        RegisterAnimationTypes(TypeRegistry::Shared());
        TypeRegistry::Shared().Add<Listener, Freeze>();
        runtime.Install<IAssetSource, Motions>();
    }

    template <class Player>
    Player& Add(std::string_view fields) {
        // The node is inactive while the player is added and filled, so the player first wakes
        // with all its fields read rather than with its defaults.
        node.SetActive(false);
        Player& player = node.Add<Player>();
        TypeOf<Player>().Read(&player, Parse(fields));
        node.SetActive(true);
        return player;
    }
    void Run(float seconds) {
        // Rounding keeps the frame count exact where the product falls just under a whole number:
        // 0.95 seconds gives 19 frames.
        for (int frame = 0; frame < std::lround(seconds * 20); ++frame) runtime.Step(0.05f);
    }

    // Declared before the nodes, since members are built in this order and Node::Create is given
    // no runtime to work with.
    Runtime runtime;
    Node& node = Node::Create("node");
    Node& arm = Node::Create("arm", &node);
    Listener& listener = node.Add<Listener>();
};

TEST_F(ClipTest, AMotionTakesATargetTimeDelayAndAmount) {
    arm.SetX(7);
    // The text reads as target arm, time 2, delay 1 and amount 0.5. After 2 seconds one second of
    // the move has passed, half of it, so x is 7 + 0.5 * 50 = 32. The end event comes at 1 + 2 = 3
    // seconds and not a frame sooner.
    Add<Motion>("{'clip': ['slide arm 2 +1 x0.5', {'end': 'Note done'}]}");
    Run(2);
    EXPECT_NEAR(arm.Position().x, 32, 0.01f);
    Run(0.95f);
    EXPECT_THAT(listener.log, ElementsAre());
    Run(0.05f);
    EXPECT_THAT(listener.log, ElementsAre("done"));
}

TEST_F(ClipTest, PlayersAddUpAroundARestThatCodeMayChange) {
    Timeline& first = Add<Motion>("{'clip': 'grow'}");
    Timeline& second = Add<Motion>("{'clip': ['grow', 'slide 0.5']}");
    Run(3.5f);
    // After 3.5 seconds both loops stand halfway at 1.5, and scales multiply: 1.5 * 1.5 = 2.25.
    // The resting scale stays 1 underneath.
    EXPECT_NEAR(node.Scale().x, 2.25f, 0.001f);
    EXPECT_EQ(Pose::RestingScale(node), Vec3(1));
    // A scale set by code becomes the new rest instead of being overwritten by the players: a
    // second later the loops are at 1.5 again and give 2 * 2.25 = 4.5.
    node.SetScale(2);
    Run(1);
    EXPECT_NEAR(node.Scale().x, 4.5f, 0.001f);
    // Stopping and disabling both take a player's share away at once, without another frame, which
    // leaves the rest of 2 and the x of 0.
    first.Stop();
    second.SetEnabled(false);
    EXPECT_EQ(node.Scale().x, 2);
    EXPECT_EQ(node.Position().x, 0);
}

// A picture made under a pop-up that plays on the real clock moves while the game's clock stands still.
TEST_F(ClipTest, APlayerMadeBelowOneOnTheRealClockPlaysOnItToo) {
    // Only this upper player asks for real time. The picture, two levels below it, says nothing of
    // the clock and still reaches 1.5 after half a second at time scale 0.
    Add<Motion>("{'clip': 'grow', 'realTime': true}");
    Node& picture = Node::Create("picture", &arm);
    picture.SetActive(false);
    TypeOf<Motion>().Read(&picture.Add<Motion>(), Parse("{'clip': 'grow'}"));
    picture.SetActive(true);
    Time::SetScale(0);
    Run(0.5f);
    Time::SetScale(1);
    EXPECT_NEAR(picture.Scale().x, 1.5f, 0.01f);
}

TEST_F(ClipTest, APatternSpreadsItsTargetsOverTime) {
    Node& last = Node::Create("arm2", &node);
    // The pattern matches arm and arm2, and ~0.5 spreads their starts over half a second. At 0.75
    // seconds arm has run for 0.75 and stands at 75, while arm2 has run for 0.25 and stands at 25.
    // The timeline stops once, after the later one ends at 1.5.
    Timeline& timeline = Add<Motion>("{'clip': 'slide arm* ~0.5'}");
    timeline.stopped.Add(listener, [this] { listener.Note("stopped"); });
    Run(0.75f);
    EXPECT_NEAR(arm.Position().x, 75, 0.01f);
    EXPECT_NEAR(last.Position().x, 25, 0.01f);
    Run(2);
    EXPECT_EQ(last.Position().x, 100);
    EXPECT_THAT(listener.log, ElementsAre("stopped"));
}

TEST_F(ClipTest, ALongFrameFiresEveryEventOnceAndInOrderAcrossStatesAndLaps) {
    // The events are written out of order on purpose, since they must fire by time: a at 0, b at
    // 0.05, c at 0.1. Of the frame's 0.3 seconds, 0.2 are left for Loop, which fits two laps of
    // 0.08 and carries 0.04 into a third.
    Animator& animator = Add<Animator>(R"({'states': {
        'In': {'time': 0.1, 'events': {'50%': 'Note b', '0': 'Note a'}, 'end': 'Note c', 'next': 'Loop'},
        'Loop': {'time': 0.08, 'loop': true, 'end': 'Note lap'}}})");
    animator.SetTrigger("In");
    runtime.Step(0.3f);
    EXPECT_THAT(listener.log, ElementsAre("a", "b", "c", "lap", "lap"));
    EXPECT_EQ(animator.CurrentState(), "Loop");
}

TEST_F(ClipTest, AHandlerMayRebindDeactivateOrDestroyItsAnimator) {
    Animator& animator = Add<Animator>(
        "{'states': {'Go': {'use': 'slide 0.2', 'events': {'0.1': 'Note first', 'end': 'Note second'}}}}");
    // One frame of 0.3 seconds covers both events, so the handler of the first acts while the
    // second is still due. Rebinding or deactivating must drop that second event, and the
    // following second of frames must not bring it back.
    for (const auto& react :
         std::vector<std::function<void()>>{[&] { animator.Rebind(); }, [&] { node.SetActive(false); }}) {
        listener.react = react;
        animator.SetTrigger("Go");
        runtime.Step(0.3f);
        node.SetActive(true);
        Run(1);
        // The exchange empties the log as it is checked, so the next pass starts from nothing.
        EXPECT_THAT(std::exchange(listener.log, {}), ElementsAre("first"));
        EXPECT_EQ(node.Position().x, 0);
    }
    const Log::Capture capture;
    // Here the handler destroys the node that holds both the animator and the listener. From then
    // on node, animator and listener must not be touched, so only the captured errors are checked.
    listener.react = [&] { node.Destroy(); };
    animator.SetTrigger("Go");
    Run(1);
    EXPECT_THAT(capture.errors, ElementsAre());
}

TEST_F(ClipTest, TriggersLatchAndParametersChooseStates) {
    // Three ways into a state are covered: a condition on an edge out of Idle, a 'when' on the
    // state itself, and 'next' when its time is over.
    Animator& animator = Add<Animator>(R"({'states': {'Idle': {'to': {'Second': 'Hit & Count >= 2'}},
        'Second': {'time': 1, 'next': 'Idle'}, 'Lit': {'when': 'On', 'time': 0.5, 'next': 'Idle'}}})");
    animator.stateEntered.Add(listener, [this](const std::string& state) { listener.Note(state); });
    animator.SetTrigger("Hit");
    Run(1);
    // The trigger waits because Count is still below 2. Once Count is 2 the move to Second uses it
    // up, so Second is entered only once in the log.
    EXPECT_TRUE(animator.GetBool("Hit"));
    animator.SetInteger("Count", 2);
    Run(2);
    // On stays true for the whole two seconds, yet Lit is entered once: after it returns to Idle,
    // a value that has not changed does not start it again.
    animator.SetBool("On", true);
    Run(2);
    EXPECT_THAT(listener.log, ElementsAre("Idle", "Second", "Idle", "Lit", "Idle"));

    node.SetActive(false);
    // Second is a state's name, so this trigger would normally enter it, but asked of an inactive
    // animator it is lost. Waking also begins afresh in Idle with Count back at 0.
    animator.SetTrigger("Second");
    node.SetActive(true);
    Run(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(animator.GetInteger("Count"), 0);
}

TEST_F(ClipTest, LeavingAStateTakesBackWhatItDroveUnlessItKeepsIt) {
    Animator& animator = Add<Animator>(R"({'states': {'Idle': {}, 'Kept': {'arm.y': 5, 'keep': true},
        'Odd': {'label': ['one', 'two'], 'arm.active': false, 'alpha': 0.5}}})");
    // Starts the state at 0.6, where 'label' already shows the second of its two values.
    // Advance(0) then applies the pose without letting time pass.
    animator.Play("Odd", 0.6f);
    animator.Advance(0);
    EXPECT_EQ(std::tuple(listener.label, arm.IsActive(), node.Get<AlphaGroup>()->alpha),
              std::tuple("two", false, 0.5f));
    // Going through Kept to Idle gives back the label, the arm's activity and the alpha that Odd
    // drove. The y of 5 outlives its state because of 'keep', until Rebind puts even that back.
    for (const char* state : {"Kept", "Idle"}) {
        animator.SetTrigger(state);
        Run(0.1f);
    }
    EXPECT_EQ(std::tuple(listener.label, arm.IsActive(), node.Get<AlphaGroup>()->alpha),
              std::tuple("plain", true, 1.0f));
    EXPECT_EQ(arm.Position().y, 5);
    animator.Rebind();
    EXPECT_EQ(arm.Position().y, 0);
}

TEST_F(ClipTest, ASpeedParameterStretchesAStateAndABehaviourCanFreezeTheNext) {
    Animator& animator = Add<Animator>(R"({'states': {'Main': {'use': 'slide', 'speed': 'pace', 'next': 'End'},
                                                      'End': {'use': 'grow', 'x': 3, 'behaviours': 'Freeze'}}})");
    // At half speed the one-second slide lasts two, so x is 50 after the first second. End is
    // entered at 2 seconds, where Freeze disables the animator on entry: 'grow' never advances and
    // the scale remains 1.
    animator.SetFloat("pace", 0.5f);
    Run(1);
    EXPECT_NEAR(node.Position().x, 50, 0.01f);
    Run(1.5f);
    EXPECT_FALSE(animator.IsEnabled());
    EXPECT_NEAR(node.Scale().x, 1, 0.001f);
    EXPECT_NE(animator.GetBehaviour<Freeze>(), nullptr);
}

TEST_F(ClipTest, WhatIsAskedAfterTheAnimationPhaseShowsInTheSameFrame) {
    Animator& animator = Add<Animator>("{'states': {'Show': {'scale': [0, 1]}}}");
    // The trigger is set from a listener of the animation phase, yet the state's first value of 0
    // must be on the node when the step ends. Otherwise the node would show for one frame at its
    // resting scale.
    runtime.On(Phase::Animation).Add(listener, [&] { animator.SetTrigger("Show"); });
    runtime.Step();
    EXPECT_EQ(node.Scale().x, 0);
}

struct RigTest : ClipTest {
    RigTest() {
        rig.started.Add(listener, [this](const TrackEntry& entry) { listener.Note("+" + entry.name); });
        rig.completed.Add(listener, [this](const TrackEntry& entry) { listener.Note("-" + entry.name); });
    }

    // Initialised after the ClipTest base, whose constructor has by then registered the types and
    // installed the motions that this text needs.
    Rig& rig = Add<Rig>(R"({'blend': 0, 'skins': {'odd': {'label': 'odd'}},
                            'animations': {'Idle': 'grow arm', 'Hit': {'use': 'slide arm 0.5', 'end': 'Note key'}}})");
};

TEST_F(RigTest, QueuedEntriesFollowAtALapsEndOrAfterTheirDelay) {
    rig.SetAnimation(0, "Hit", false);
    rig.AddAnimation(0, "Idle", true);
    // The delay counts from the start of the entry before it. Hit ends at 0.5 and Idle starts,
    // completing a lap at 1.5; the second Hit starts at 0.5 + 1.25 = 1.75, so at 2 seconds it is
    // halfway and x is 50. Idle's scale is already given back, as the blend is 0.
    rig.AddAnimation(0, "Hit", false, 1.25f);
    Run(2);
    EXPECT_THAT(listener.log, ElementsAre("+Hit", "key", "-Hit", "+Idle", "-Idle", "+Hit"));
    EXPECT_NEAR(arm.Position().x, 50, 0.01f);
    EXPECT_EQ(arm.Scale().x, 1);

    Run(1);
    // The last Hit ended at 2.25, so this entry finds the track at rest. Played once, it holds its
    // final scale of 2 after it completes.
    rig.AddAnimation(0, "Idle", false);
    Run(3);
    EXPECT_EQ(listener.log.back(), "-Idle");
    EXPECT_NEAR(arm.Scale().x, 2, 0.001f);
}

TEST_F(RigTest, AReplacedEntryNeverCompletesAndAListenerMayChainTheNext) {
    // Hit takes the track at once, so this entry was started but never completes, and "replaced"
    // stays out of the log.
    rig.SetAnimation(0, "Idle", false)->completed.Add(listener, [this] { listener.Note("replaced"); });
    rig.SetAnimation(0, "Hit", false)->completed.Add(listener, [this] { rig.SetAnimation(0, "Idle", true); });
    rig.SetSkin("odd");
    Run(1);
    // An entry's own completed listeners run before the rig's, so the chained Idle is noted as
    // started ahead of Hit's completion. Idle then has half a second left and reaches 1.5.
    EXPECT_THAT(listener.log, ElementsAre("+Idle", "+Hit", "key", "+Idle", "-Hit"));
    EXPECT_NEAR(arm.Scale().x, 1.5f, 0.001f);
    EXPECT_EQ(listener.label, "odd");
    rig.ClearTracks();
    rig.SetSkin("");
    Run(0.05f);
    EXPECT_EQ(std::tuple(arm.Scale().x, listener.label), std::tuple(1.0f, "plain"));
}

TEST_F(ClipTest, AnEqualClipIsSharedWhileHeldAndGoesWithItsLastHolder) {
    const Data written = Parse("{'time': 1, 'x': [0, '100 Linear']}");
    SharedClip held = SharedClip::FromData(written);
    // Equal content is enough to share a clip, though it was parsed separately; a different time
    // makes another clip.
    EXPECT_EQ(SharedClip::FromData(Parse("{'time': 1, 'x': [0, '100 Linear']}")).clip, held.clip);
    EXPECT_NE(SharedClip::FromData(Parse("{'time': 2, 'x': [0, '100 Linear']}")).clip, held.clip);

    // A weak pointer watches the clip without holding it, which shows that the sharing itself does
    // not keep a clip alive.
    const std::weak_ptr<const Clip> read = held.clip;
    held = {};
    EXPECT_TRUE(read.expired()) << "nobody holds it";
    EXPECT_EQ(SharedClip::FromData(written)->length, 1) << "read again";
}

TEST_F(ClipTest, FaultsAreNamed) {
    // In turn: a motion that does not exist, one that refers to itself, a next state that is not
    // there, and a key that is no time. Each must fail on reading, before anything plays.
    for (const char* states :
         {"{'A': 'nothing'}", "{'A': 'again'}", "{'A': {'next': 'B'}}", "{'A': {'x': {'soon': 1}}}"}) {
        EXPECT_THROW((void)StateMachine::Read(Parse(states)), DataError) << states;
    }
    Animator& animator =
        Add<Animator>("{'states': {'A': {'leg.x': 1, 'arm.wings': 2, 'tail*.x': 1, 'end': 'arm.Fly'}}}");
    // A missing node, member or method is reported, not thrown. The pattern 'tail*' matches no
    // node and is no fault, so three are expected from four bad-looking targets.
    EXPECT_THAT(animator.FindFaults(), ElementsAre(HasSubstr("'leg'"), HasSubstr("'wings'"), HasSubstr("'Fly'")));
    EXPECT_TRUE(animator.Provides(Need::Kind::Event, "Fly"));
    EXPECT_FALSE(animator.Provides(Need::Kind::Trigger, "B"));
}

}  // namespace
}  // namespace QFN
