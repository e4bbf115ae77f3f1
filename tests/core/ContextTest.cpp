/*
 * Exercises contexts that register and resolve services, commands that run step by step against a
 * context, and settings that write only real changes. Services and callbacks append short marks to
 * the shared story string, and comparing that string checks the order and the number of calls at
 * once. Told empties the story as it reads it, which lets one test check several stages. Where
 * contexts are chained, the outer one is registered before the one that falls back on it.
 */
#include "core/CoreTest.h"
#include "core/GameSettings.h"
#include "core/commands/CompositeCommands.h"
#include "core/commands/SmallCommands.h"
#include "core/context/ContextedList.h"
#include "core/context/ScopedContext.h"
#include "engine/scene/Node.h"
#include "engine/system/Settings.h"

namespace QFN {
namespace {

struct IBank {
    virtual ~IBank() = default;
};

// Marks each stage of its life in the story: + when initialised, - when released, 0 when its
// defaults are forced and ~ when destroyed. It holds the story by reference, so the string has to
// outlive the bank.
struct Bank : ContextService, IBank, IForceDefaultValues {
    Bank(std::string& story, std::string name) : story(story), name(std::move(name)) {}
    ~Bank() override { story += "~" + name; }
    void InitializeByContext(IContext&) override { story += "+" + name; }
    void ReleaseByContext(IContext&) override { story += "-" + name; }
    void ForceDefaultValues() override { story += "0"; }

    std::string& story;
    std::string name;
};

// Eq compares the whole message, spaces included, so a changed wording fails the test.
auto Throws(const std::string& message) { return testing::ThrowsMessage<std::logic_error>(testing::Eq(message)); }

using ContextTest = CoreTest;

// The story has one + for a although its context is registered twice, and three - because it
// stands under three keys: Bank, IBank and IBank tagged "again". Both contexts finish telling
// before b and then a is freed.
TEST_F(ContextTest, ServicesAreInitialisedOnceAndAllToldBeforeAnyIsFreed) {
    IncrementalContext global;
    AppContext app;
    global.Add<Bank, Bank, IBank>(story, "a");
    global.RegisterContext();
    global.AddServiceToRegister<IBank>(global.Link<Bank>(), "again");
    global.RegisterContext();
    // The list passes initialising and releasing on to its items, but b gets no key of its own, so
    // Resolve<Bank> still finds a in the outer context.
    app.Add<ContextedList<IBank>>().push_back(std::make_shared<Bank>(story, "b"));
    app.RegisterContext(&global);
    EXPECT_EQ(Told(), "+a+b");

    Service<IBank> bank;
    app.Inject(bank);
    EXPECT_EQ(bank.Get(), &app.Resolve<Bank>());
    ContextBase::ReleaseTogether({&global, &app});
    EXPECT_EQ(Told(), "-a-a-a-b~b~a");
    EXPECT_THROW(*bank, DeadReference);
}

// The service is added with an explicit tag, so Resolve without one does not find it.
// ResolveNewTagged does find it, but a resolver that holds a ready instance cannot make a new one
// from arguments.
TEST_F(ContextTest, MisuseNamesTheKey) {
    ScopedContext context;
    context.AddServiceToRegister<IBank>(std::make_shared<Bank>(story, "a"), "");
    EXPECT_THAT([&] { context.AddServiceToRegister<IBank>(std::shared_ptr<Bank>(), ""); },
                Throws("IBank already exists"));
    context.RegisterContext(nullptr);
    EXPECT_THAT([&] { (void)context.Resolve<IBank>(); }, Throws("Can't find resolver by IBank with tag "));
    EXPECT_THAT([&] { (void)context.ResolveNewTagged<IBank>("", 1); },
                Throws("InstanceResolver resolver doesn't handle this method"));
}

TEST_F(ContextTest, ADestroyedComponentGivesWayToThePreviousContext) {
    struct Teller : Component, IBank {};
    ScopedContext app, screen;
    IBank& bank = app.Add<Bank, IBank>(story, "a");
    Teller& teller = Node::Create("teller").Add<Teller>();
    screen.AddServiceToRegister<IBank>(&teller);
    app.RegisterContext(nullptr);
    screen.RegisterContext(&app);
    EXPECT_EQ(&screen.Resolve<IBank>(), &teller);
    // Once the component is destroyed, the entry in screen no longer answers and the lookup goes
    // on to app.
    teller.Destroy();
    EXPECT_EQ(&screen.Resolve<IBank>(), &bank);
}

TEST_F(ContextTest, FactoriesMakeAndInitialiseANewProductEachTime) {
    ScopedContext app, view;
    app.RegisterType<IBank, std::string>([this](std::string name) { return std::make_shared<Bank>(story, name); });
    // A factory that returns null passes the request on to the previous context, so app makes the
    // product. For Bank no context makes one, and the caller gets null instead of an exception.
    view.RegisterType<IBank, std::string>([](std::string) { return nullptr; });
    view.RegisterType<Bank, int, int>([](int, int) { return nullptr; });
    app.RegisterContext(nullptr);
    view.RegisterContext(&app);
    for (const std::string name : {"a", "b"}) EXPECT_TRUE(view.ResolveNew<IBank>(name));
    // Each product dies with its temporary pointer and is not told of a release, so no - appears.
    EXPECT_EQ(Told(), "+a~a+b~b");
    EXPECT_FALSE(view.ResolveNew<Bank>(1, 2));
}

TEST_F(ContextTest, ACopyingContextYieldsToThePreviousOneOnlyWhenOverriding) {
    ScopedContext app, level(true);
    IBank& shared = app.Add<Bank, IBank>(story, "a");
    app.RegisterContext(nullptr);
    const auto kept = std::make_shared<Bank>(story, "b");
    level.AddServiceToRegister<IBank>(kept);
    level.RegisterContextOverride(&app);
    EXPECT_EQ(&level.Resolve<IBank>(), &shared);
    level.ReleaseContext();
    // In order: app initialises a; the override releases b, forces its defaults and initialises it
    // again; ReleaseContext releases it once more. No ~b follows because kept still owns it.
    EXPECT_EQ(Told(), "+a-b0+b-b");

    level.AddServiceToRegister<IBank>(kept);
    EXPECT_THAT([&] { level.RegisterContext(&app); },
                Throws("IBank with tag  already exists in an available context!"));
}

class CommandTest : public CoreTest {
protected:
    struct Failing : CommandBase {
        void CommandExecutionStart(IContext&) override { Fail("broken"); }
    };

    /// The number of calls that it took.
    int Run(CommandBase& command) {
        int calls = 0;
        for (; !command.IsFinished(); ++calls) {
            // Time moves before each call, and 0.25 is exact in binary, so elapsed times in
            // messages can be compared as text.
            runtime.Step(0.25f);
            command.Execute(context);
        }
        return calls;
    }

    ScopedContext context;
};

TEST_F(CommandTest, ASequenceRunsInOrderAndPassesOnItsLeaves) {
    CommandsSequence sequence;
    sequence.Add<CustomActionCommand>(Note("a"));
    auto& batch = sequence.Add<CommandsBatch>();
    batch.Add<CustomActionCommand>(Note("b"));
    batch.Add<CustomActionCommand>(Note("c"));
    sequence.LeafCommandDoneEvent.Add(this, Note("."));
    sequence.CommandDoneEvent.Add(this, Note("!"));
    EXPECT_EQ(sequence.MaxExecutionTime(), 60);
    // The nested batch counts by its two leaves, not as a leaf itself.
    EXPECT_EQ(sequence.LeafCommandsCount(), 3);
    EXPECT_EQ(Run(sequence), 6);
    // A finished sequence ignores another Execute: no mark is added.
    sequence.Execute(context);
    EXPECT_EQ(story, "a.b.c.!");
}

TEST_F(CommandTest, AFailureStopsASequenceUnlessItIsInclusive) {
    for (const bool inclusive : {false, true}) {
        CommandsSequence sequence(inclusive);
        sequence.Add<Failing>();
        sequence.Add<CustomActionCommand>(Note("ran"));
        Run(sequence);
        // The failure is reported either way; being inclusive only lets the next command run.
        EXPECT_EQ(sequence.StatusMessage, "Composite command status: broken");
        EXPECT_EQ(Told(), inclusive ? "ran" : "");
    }
}

TEST_F(CommandTest, ATimeOutIsFinalAndAnExceptionReachesTheRunner) {
    // The limit is 20 and time goes by quarters, so 20 itself still passes and 20.25 is the first
    // value over it. Play(2) then takes the clock past 21 as well, yet the command stays failed
    // and does not announce its end again.
    DummyDebugCommand slow(21);
    slow.CommandDoneEvent.Add(this, Note("done"));
    Run(slow);
    Play(2);
    slow.Execute(context);
    EXPECT_EQ(slow.CurrentStatus, CommandStatus::Failure);
    EXPECT_EQ(slow.StatusMessage, "Command timeout. Elapsed=20.25, Limit=20");
    EXPECT_EQ(story, "done");
    EXPECT_THAT(log.errors,
                testing::ElementsAre("[AsyncCommand] Command DummyDebugCommand failed to execute by timer"));

    CommandsBatch batch;
    batch.Add<RestartGameCommand>();
    // The exception leaves Execute instead of turning into a failed status.
    EXPECT_THROW(batch.Execute(context), std::logic_error);
}

using SettingTest = CoreTest;

TEST_F(SettingTest, OnlyAChangeIsWrittenAndAnnounced) {
    System<Settings>().SetInt("flag", 5);
    BoolSetting flag("flag");
    flag.ValueChanged.Add(this, Note("changed"));
    // The stored 5 already reads as true, so setting true keeps the 5 and announces nothing; false
    // writes 0 and is the one change.
    flag.SetValue(true);
    EXPECT_EQ(System<Settings>().GetInt("flag"), 5);
    flag.SetValue(false);
    EXPECT_EQ(System<Settings>().GetInt("flag"), 0);
    EXPECT_EQ(story, "changed");

    EXPECT_EQ(GameSettings::RPCServerURL(), GameSettings::PROD_SERVER);
    GameSettings::ServerSettings::RPCUrl().SetValue("http://other/");
    EXPECT_EQ(GameSettings::RPCServerURL(), "http://other/");
}

}  // namespace
}  // namespace QFN
