/*
 * Feeds the Inspector small templates, a data asset and registered classes with deliberate gaps,
 * and checks the wording of the faults it reports. Two component types declare what they need, and
 * the fixture registers them and mounts a bundle holding just enough assets to satisfy a sound
 * template. Each test then breaks one thing at a time, mostly through FaultsOf, which turns a line
 * of YAML components into the list of faults.
 */
#include <gmock/gmock.h>

#include "content/Yaml.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "gallery/Inspector.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One field for each sort of reference that is checked. The sprite it needs is left out of the
// fixture's bundle on purpose, and the last test relies on that.
struct Probe : Component {
    static void Describe(TypeBuilder<Probe>& type) {
        QFN_MEMBERS(target, spare, stars, prefab, title, sound);
        type.Optional({"spare"});
        type.TextIds({"title"});
        type.SoundNames({"sound"});
        type.NeedsSprites({"probe_icon"});
    }

    Ref<Node> target, spare;
    std::vector<Ref<Node>> stars;
    Asset<Template> prefab;
    std::string title, sound;
};

// Its needs fall on an Animator bound through a field, so a fault here comes from comparing two
// components rather than from one field's value.
struct Door : Component {
    static void Describe(TypeBuilder<Door>& type) {
        QFN_MEMBERS(animator, OnOpened);
        type.NeedsStates("animator", {"Open"});
        type.NeedsEvents("", {"OnOpened"});
    }
    void OnOpened() {}

    Ref<Component> animator;
};

class InspectorTest : public testing::Test {
protected:
    InspectorTest() {
        TypeRegistry::Shared().Add<Probe, Door>();
        BundleWriter bundle("test");
        // These names are what the templates below may refer to. "Typo" names the type "Prob", one
        // letter short of Probe, to draw out the suggestion.
        bundle.Add(AssetKind::Template, "Burst", Data(Data::Map{}).ToBinary());
        bundle.Add(AssetKind::Data, "DefaultTexts", Data(Data::Map{{"HELLO", "Hello"}}).ToBinary());
        bundle.Add(AssetKind::Data, "Typo", Data(Data::Map{{"type", "Prob"}}).ToBinary());
        bundle.Add(AssetKind::Sound, "pop", {});
        System<AssetLibrary>().Mount(Bundle::FromBytes(bundle.Write()));
    }

    static std::vector<std::string> FaultsOf(std::string_view components) {
        const Template tree(Content::ParseYaml(fmt::format("{{name: T, components: [{}]}}", components), "test"));
        const auto faults = Inspector::CheckTemplate(tree);
        return {faults.begin(), faults.end()};
    }

    // Members are built before the constructor's body runs, so the engine already exists when the
    // body mounts the bundle in its AssetLibrary.
    Engine engine;
};

TEST_F(InspectorTest, RefusesEachKindOfGapInATemplate) {
    // Leaves out spare and still has no faults, which shows that an optional reference may stay
    // unbound.
    constexpr std::string_view Sound =
        "{type: Probe, fields: {target: $root, stars: [$root], prefab: Burst, title: HELLO, sound: pop}}";
    EXPECT_THAT(FaultsOf(Sound), ElementsAre());
    // Each row holds the text to replace, its replacement and the expected fault. The text to
    // replace must occur just once in the sound template, or a row would break more than one
    // thing.
    const std::array<const char*, 3> cases[] = {
        {"target: $root", "spare: $root", "T: Probe.target: unbound"},
        {"[$root]", "[]", "Probe.stars: unbound"},
        {"prefab: Burst,", "", "Probe.prefab: unbound"},
        {"Burst", "Burts", "no template 'Burts'; did you mean 'Burst'?"},
        {"HELLO", "BYE", "no text BYE"},
        {"pop", "bang", "no sound 'bang'"},
        {"title", "titel", "no field titel"},
    };
    // ElementsAre with a single matcher also demands that there is no second fault, so a misspelt
    // field must not be reported as a missing one too.
    for (const auto& [right, wrong, fault] : cases)
        EXPECT_THAT(FaultsOf(ReplaceAll(Sound, right, wrong)), ElementsAre(HasSubstr(fault)));
}

TEST_F(InspectorTest, RefusesAnAnimatorThatLacksWhatTheCodeNeeds) {
    const auto faultsWith = [](std::string_view states) {
        return FaultsOf(fmt::format(
            "{{type: Animator, fields: {{states: {}}}}}, {{type: Door, fields: {{animator: $root}}}}", states));
    };
    EXPECT_THAT(faultsWith("{Open: {y: [0, 9], end: OnOpened}}"), ElementsAre());
    EXPECT_THAT(faultsWith("{Shut: {y: [0, 9], end: OnOpened}}"), ElementsAre(HasSubstr("needs the state 'Open'")));
    EXPECT_THAT(faultsWith("{Open: {y: [0, 9]}}"), ElementsAre(HasSubstr("needs the clip event 'OnOpened'")));
    // The template has only its root, so a curve for a child called knob has nothing to move.
    EXPECT_THAT(faultsWith("{Open: {knob.y: [0, 9], end: OnOpened}}"), ElementsAre(HasSubstr("knob")));
}

TEST_F(InspectorTest, ChecksDataAssetsAndWhatCodeNames) {
    // Contains is used for the classes below because other registered types may have findings of
    // their own.
    EXPECT_THAT(Inspector::CheckDataAsset("Typo"), ElementsAre(HasSubstr("did you mean 'Probe'?")));
    EXPECT_THAT(Inspector::CheckClasses(),
                testing::Contains(HasSubstr("Probe::Describe: there is no sprite 'probe_icon'")));
}

}  // namespace
}  // namespace QFN
