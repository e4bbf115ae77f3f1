/*
 * Checks the life of nodes and components: the order of hooks, templates read from JSON, cloning,
 * routines tied to a component, and the layout of rectangles. The fixture registers two component
 * classes, so that a template can create them by name and fill the fields they describe. Hooks
 * write into one global trace, which the fixture clears before each test. Destroying a node is
 * completed in the next Step, so tests step the runtime before they look at what is left.
 */
#include <gmock/gmock.h>

#include "base/Log.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace QFN {
namespace {

using testing::ElementsAre;

std::vector<std::string> trace;

QFN_ENUM(Mood, int, Calm, Wild);

struct Slot {
    static void Describe(TypeBuilder<Slot>& type) { QFN_MEMBERS(node, tint); }
    Ref<Node> node;
    Color tint;
};

class Probe : public Component {
public:
    static void Describe(TypeBuilder<Probe>& type) {
        type.Extends<Component>();
        // Template keys are matched against these names, and a key that is not listed makes
        // Instantiate throw. Twice is listed so that it can be found and called by name.
        QFN_MEMBERS(peer, slots, mood, Twice);
    }
    int Twice(int value) const { return 2 * value; }

    Ref<Probe> peer;
    std::vector<Slot> slots;
    Mood mood = Mood::Calm;

private:
    void Note(std::string_view hook) { trace.push_back(fmt::format("{} {}", GetNode().name, hook)); }
    // Records whether peer was already bound when the hook ran.
    void OnWake() override { Note(peer ? "wake, linked" : "wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note(peer ? "destroy, linked" : "destroy"); }
};

// Describes nothing itself, yet a template can fill the fields it inherits, and a Ref<Probe> can
// point to it.
class PlainProbe : public Probe {};

class SceneTest : public testing::Test {
protected:
    SceneTest() {
        trace.clear();
        TypeRegistry::Shared().Add<Probe, PlainProbe>();
    }

    static Template Parse(std::string_view json) { return Template(Data::FromJson(json).value()); }
    // Two nodes that refer to each other, with links written by name, by index and as the root.
    // The link from a to b points forward, so it can be bound only once both nodes exist.
    static Template Pair() {
        return Parse(R"({"name": "a", "components": [{"type": "Probe", "fields": {"peer": "$b", "mood": "Wild"}}],
            "children": [{"name": "b", "components": [{"type": "PlainProbe", "fields": {"peer": {"$node": 0},
                "slots": [{"node": "$root", "tint": "#f00"}]}}]}]})");
    }

    Runtime runtime;
};

TEST_F(SceneTest, HooksRunInOrderWithLinksBound) {
    // Created inactive, so that nothing placed under it wakes before SetActive.
    const Ref<Node> holder = &Node::Create("holder", nullptr, false);
    const Ref<Node> root = &Pair().Instantiate(holder);
    EXPECT_TRUE(trace.empty());

    holder->SetActive(true);
    runtime.Step();
    // Destroy runs the hooks at once, with peers still linked, and turns refs false. The parent
    // lets go of the child in the next step, hence a count of 1 and then 0.
    root->Destroy();
    EXPECT_THAT(
        trace, ElementsAre("a wake, linked", "b wake, linked", "a enable", "b enable", "a start", "b start", "a update",
                           "b update", "a disable", "b disable", "a destroy, linked", "b destroy, linked"));
    EXPECT_FALSE(root);
    EXPECT_EQ(holder->ChildCount(), 1);
    runtime.Step();
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST_F(SceneTest, CloneCopiesFieldsAndRelinksInsideTheCopy) {
    Node& copy = Pair().Instantiate().Clone(nullptr);
    const Probe& a = copy.Require<Probe>();

    EXPECT_EQ(a.mood, Mood::Wild);
    // The copied link has to lead to the copy's own b and not back into the original.
    EXPECT_EQ(&a.peer->GetNode(), copy.Find("b"));
    EXPECT_EQ(a.peer->slots.at(0).node, &copy);
    EXPECT_EQ(a.peer->slots.at(0).tint, (Color{1, 0, 0, 1}));

    const Instance b = Instance::Of(*a.peer);
    EXPECT_EQ(b.type->FindMethod("Twice")->Call(b.object, std::array{Data(4)}), Data(8));
}

TEST_F(SceneTest, FaultyTemplateSaysWhereAndLeavesNothing) {
    const Template faulty = Parse(R"({"name": "a", "components": [{"type": "Probe", "fields": {"mod": 1}}]})");
    // The template parsed without complaint: field names are checked as the nodes are made, so a
    // half-built node has to be cleared away.
    EXPECT_THAT([&] { faulty.Instantiate(); }, testing::ThrowsMessage<DataError>(testing::HasSubstr("no field mod")));
    runtime.Step();
    EXPECT_TRUE(System<Scene>().Roots().empty());
}

Routine CountFrames(Component* host, int* frames, int destroyAt) {
    while (true) {
        // Counts before it waits, so StartRoutine itself makes the first count. The count starts
        // at 1, so a destroyAt of -1 spares the host.
        if (++*frames == destroyAt) host->GetNode().Destroy();
        co_await NextFrame();
    }
}

TEST_F(SceneTest, RoutinesEndWithDeactivationOrTheirOwnHostsDestruction) {
    int paused = 0, destroyed = 0, delayed = 0;
    Component& first = Node::Create("first").Add<Component>();
    Component& second = Node::Create("second").Add<Component>();
    first.StartRoutine(CountFrames(&first, &paused, -1));
    second.StartRoutine(CountFrames(&second, &destroyed, 2));
    CallNextFrame(&first, [&] { ++delayed; });
    first.SetActive(false);
    first.SetActive(true);
    // paused keeps the 1 from its start, as reactivating does not revive a routine. destroyed
    // reaches 2 in the first step and ends with its host. The delayed call outlives the
    // deactivation.
    for (int i = 0; i < 4; ++i) runtime.Step();

    EXPECT_THAT((std::array{paused, destroyed, delayed}), ElementsAre(1, 2, 1));
}

TEST_F(SceneTest, RectanglesFollowAnchorsAndReparentingCanKeepThePlace) {
    Node& parent = Node::Create("parent");
    Node& bar = Node::Create("bar", &parent);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({-20, 10});
    parent.SetSize({100, 200});
    parent.SetScale(2);
    // The bar spans the parent's top edge: 100 - 20 = 80 wide and 10 high, doubled by the scale to
    // 160 by 20. The parent reaches from -200 to 200 in height, so a bar hung from the top by its
    // pivot starts at 180.
    EXPECT_EQ(bar.WorldRect(), (Rect{-80, 180, 160, 20}));

    Node& leaf = Node::Create("leaf");
    leaf.SetPosition({5, 7});
    bar.SetRotation(90);
    leaf.SetParent(&bar, true);
    // The leaf now sits under a turned and doubled parent. Testing a point beside its origin shows
    // that rotation and scale were kept as well as position, within float rounding.
    EXPECT_LT(glm::distance(leaf.ToWorld(Vec2(1, 0)), Vec3(6, 7, 0)), 1e-3);
}

}  // namespace
}  // namespace QFN
