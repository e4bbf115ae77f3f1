/*
 * Compiles small templates and compares the resulting node trees with expected YAML. Most tests
 * call Compiled, which writes, compiles, mounts and decodes the template T, then look at the tree
 * through Shape, Child and Fields. The fault test skips mounting and reads the compile's messages.
 * The style, the box sprite and the HELLO text that templates refer to come from the base fixture.
 */
#include "ContentFixture.h"
#include "content/Yaml.h"
#include "content/templates/Templates.h"

namespace QFN::Content {
namespace {

using testing::HasSubstr;

class TemplateLanguage : public ContentFixture {
protected:
    /// The compiled form of the template T.
    Data Compiled(std::string_view yaml) {
        // The YAML must define a template named T, since the lookups below are dereferenced
        // unchecked.
        Write("templates/t.yaml", yaml);
        EXPECT_EQ(Faults(), "");
        library.MountShipped(folders.output);
        const Bundle& bundle = **std::ranges::find(library.Mounted(), "templates", &Bundle::Name);
        Data compiled = Data::FromBinary(bundle.Read(*bundle.Find(AssetKind::Template, "T")));
        // The data is decoded before this, as the bundle can't be used afterwards. Unmounting lets
        // a test call Compiled again without finding the older templates bundle first.
        library.Unmount(bundle);
        return compiled;
    }
};

/// "T(a b(c))".
std::string Shape(const Data& node) {
    // Goes down the tree depth first; a node without children is just its name, without brackets.
    std::vector<std::string> children;
    for (const Data& child : node["children"].AsList()) children.push_back(Shape(child));
    return node["name"].AsString() + (children.empty() ? "" : fmt::format("({})", fmt::join(children, " ")));
}

// The result refers into the given node, which must outlive it. An index out of range throws.
const Data& Child(const Data& node, int index) { return node["children"].AsList().at(index); }
std::string Fields(const Data& node, int component = 0) {
    return node["components"].AsList().at(component)["fields"].ToJson();
}
std::string Json(std::string_view yaml) { return ParseYaml(yaml, "expected").ToJson(); }

TEST_F(TemplateLanguage, ExtendsWithParametersSlotsAndOverrides) {
    // T's tone wins over the blue that Gift hands to Card. The title child falls away because its
    // parameter stays null, Dropped is removed by ~, and first: true puts b before a in the slot.
    // Darkening ff by 50 percent gives 80, hence #800000.
    const Data compiled = Compiled(R"(
Card:
  params: {tone: blue, title: ~}
  Look: {color: <tones.<tone>.base>, depth: 1}
  Dropped: {}
  children:
    - title: {text: <title>, if: <title>}
    - inside: {slot: body}
    - corner: {slot: badge}
    - close: {Look: {depth: 2, color: x}}
    - extra: {}
Gift: {extends: Card, with: {tone: blue}, badge: [count: {}]}
T:
  extends: Gift
  with: {tone: red}
  Look: {shade: <tones.<tone>.base|darken 50>}
  Dropped: ~
  body: [a: {}, b: {first: true}]
  set: {close: {Look: {depth: 3}}}
  remove: extra
)");
    EXPECT_EQ(Shape(compiled), "T(inside(b a) corner(count) close)");
    EXPECT_EQ(compiled["components"].AsList().size(), 1);
    EXPECT_EQ(Fields(compiled), Json("{color: '#ff0000', depth: 1, shade: '#800000'}"));
    // Child 2 is close. The nested set changes its depth to 3 and leaves the color from Card
    // alone.
    EXPECT_EQ(Fields(Child(compiled, 2)), Json("{depth: 3, color: x}"));
}

TEST_F(TemplateLanguage, LinksFindTheNearestNodeOfTheTextThatWroteThem) {
    // Nodes are numbered depth first: T 0, wrap 1, its label 2, row1 3, its label 4, row2 5, its
    // label 6, the last label 7.
    const Data compiled = Compiled(R"(
Row: {params: {other: ~}, Row: {label: $label, root: $root, other: <other>}, children: [label: {}]}
Base: {Base: {label: $label, gone: $gone}, children: [wrap: {children: [label: {}]}, gone: {if: false}]}
T:
  extends: Base
  Own: {label: $label, rows: $row*, inner: $row2/label.Text, price: $4.99, word: $$x}
  children:
    - row<n>: {repeat: 2, extends: Row, with: {other: $label}}
    - label: {}
)");
    ASSERT_EQ(Shape(compiled), "T(wrap(label) row1(label) row2(label) label)");
    // Base wrote this $label, so it means the label in Base's own wrap. The link to gone
    // disappears with the node that if: false removes.
    EXPECT_EQ(Fields(compiled, 0), Json("{label: {$node: 2}}"));
    // The same $label written by T means node 7. A star collects the matching nodes into a list, a
    // path with a type gives node and component, $4.99 stays plain text, and $$ stands for one
    // dollar sign.
    EXPECT_EQ(Fields(compiled, 1), Json("{label: {$node: 7}, rows: [{$node: 3}, {$node: 5}], inner: {$node: 6, $type: "
                                        "Text}, price: $4.99, word: $x}"));
    // In row2, label and root are Row's own links, but other was written by T and passed in, so it
    // leads to T's label, 7.
    EXPECT_EQ(Fields(Child(compiled, 2)), Json("{label: {$node: 6}, root: {$node: 5}, other: {$node: 7}}"));
}

TEST_F(TemplateLanguage, RectangleShorthands) {
    // With one repeat n is 1, so x is (1 + 1) * -10 = -20. The insets are left, top, right,
    // bottom: 10 + 30 and 40 + 0 shrink the size by 40 each way, and the center moves by (10 - 30)
    // / 2 = -10 and (0 - 40) / 2 = -20. A width of 100 for the 40 by 20 box keeps its ratio and
    // gives a height of 50.
    const std::pair<const char*, const char*> cases[] = {
        {"{size: 96, x: (<n> + 1) * -10}", "{sizeDelta: [96, 96], position: [-20, 0, 0]}"},
        {"{anchor: top, y: -20}", "{anchorMin: [.5, 1], anchorMax: [.5, 1], pivot: [.5, 1], position: [0, -20, 0]}"},
        {"{inset: [10, 40, 30, 0]}",
         "{anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [-40, -40], position: [-10, -20, 0]}"},
        {"{anchor: fill-bottom, inset: 10, height: 50}",
         "{anchorMin: [0, 0], anchorMax: [1, 0], pivot: [.5, 0], sizeDelta: [-20, 50]}"},
        {"{image: box}", "{sizeDelta: [40, 20]}"},
        {"{image: box, width: 100}", "{sizeDelta: [100, 50]}"},
        {"{style: heading, scale: 2, rotation: 45}", "{sizeDelta: [0, 80], scale: [2, 2, 2], angles: [0, 0, 45]}"},
    };
    for (const auto& [written, expected] : cases) {
        // written + 1 skips the case's opening brace, so its fields continue the map begun by
        // repeat: 1. The result is taken as a value because the compiled tree lives only until the
        // end of this statement.
        const Data fields =
            Child(Compiled(fmt::format("T: {{children: [a: {{repeat: 1, {}]}}", written + 1)), 0)["node"];
        EXPECT_TRUE(fields == ParseYaml(expected, "expected")) << written << " gave " << fields.ToJson();
    }
}

TEST_F(TemplateLanguage, TextIdsAreSplitOffAndSamplesStayInTheGallery) {
    // HELLO is a known text id and moves into a TextId component; VS is in no text file and stays
    // as written. The sample must leave the shipped template's empty text untouched.
    const Data compiled = Compiled(R"(
Price: {text: "", sample: {self: {text: "<color=red>12</color>"}}}
T: {children: [a: {text: HELLO}, b: {text: VS}, c: Price]}
)");
    EXPECT_EQ(Child(compiled, 0)["components"].ToJson(),
              Json("[{type: Text, fields: {}}, {type: TextId, fields: {id: HELLO}}]"));
    EXPECT_EQ(Fields(Child(compiled, 1)), Json("{text: VS}"));
    EXPECT_EQ(Fields(Child(compiled, 2)), Json("{text: ''}"));
    // Written by the compile, so Compiled has to come first.
    const Data gallery = Data::FromBinary(ReadBytes(folders.output / GalleryFile).value());
    EXPECT_EQ(Fields(Child(gallery["T"]["samples"][""], 2)), Json("{text: '<color=red>12</color>'}"));
}

TEST_F(TemplateLanguage, AFaultNamesFileLineAndReason) {
    // A case with an empty reason checks only the place, as every string contains the empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"extends: Cart", "no template 'Cart'; did you mean 'Card'?"},
        {"extends: T", "'T' is part of itself"},
        {"children: [a: {extends: Card, with: {tine: red}}]", "parameter 'tine'"},
        {"widht: 3", "did you mean 'width'?"},
        {"image: bux", "no sprite 'bux'; did you mean 'box'?"},
        {"text: HELLO_THERE", "no text HELLO_THERE"},
        {"Own: {a: $nowhere}", "$nowhere leads nowhere"},
        {"set: {nowhere: {}}", "no inner node 'nowhere'"},
        {"x: <tones.green>", "has no 'green'"},
        {"x: <loop>", ""},
        {"anchor: middle", "'middle' is none of"},
        {"size: [1, 2, 3]", "expected a number or [x, y]"},
        {"tag: again", "'tag' is given twice"},
        {"at: ]", ""},
    };
    for (const auto& [line, reason] : cases) {
        Write("templates/t.yaml", fmt::format("Card: {{params: {{tone: red}}}}\nT:\n  tag: t\n  {}\n", line));
        const std::string faults = Faults();
        EXPECT_THAT(faults, HasSubstr(reason)) << line;
        EXPECT_THAT(faults,
                    HasSubstr(Contains(line, "<loop>") ? "content/style/style.yaml:4:" : "content/templates/t.yaml:4:"))
            << line;
    }
}

}  // namespace
}  // namespace QFN::Content
