/*
 * Turns template sources into the plain node trees that ship, and into filled-in samples for the
 * gallery. Definitions are first read into a flat list, where each variant is a template of its
 * own, and indexed by name, because expanding one template can draw on others. Each template that
 * is not abstract is then expanded once without a sample for its bundle and once more per sample.
 * An emitter made for that one expansion numbers its nodes, then writes them out recursively,
 * turning layout keys into anchors, sizes and positions, and links into node numbers. The gallery
 * file is written after the last template.
 */
#include "content/templates/Templates.h"

#include "content/Variants.h"
#include "content/art/SpriteCatalog.h"
#include "content/templates/Expansion.h"
#include "content/texts/Texts.h"

namespace QFN::Content {
namespace {

/// A shorter word in capitals, such as "VS", is a text id only if there is such a text.
constexpr size_t ShortestTextId = 4;

template <int Count>
Data Numbers(glm::vec<Count, float> vector) {
    Data::List list;
    for (int index = 0; index < Count; ++index) list.emplace_back(vector[index]);
    return list;
}

/// `given` over the first of `rest`'s numbers.
Vec3 ReadVector(const Data& given, Vec3 rest) {
    // More than three items would index past the end of `rest`, so the count is checked first.
    // Fewer leave the remaining numbers alone: [5, 6] over (1, 1, 1) gives (5, 6, 1).
    const auto items = Items(given);
    if (items.size() > 3) given.Fail("expected three numbers at most");
    for (int index = 0; index < std::ssize(items); ++index) rest[index] = items[index].AsFloat();
    return rest;
}

// The first character must be a capital and the others capitals, digits or underscores: "LEVEL_2"
// fits, while "2X", "Level" and an empty text do not.
bool LooksLikeTextId(std::string_view text) {
    const auto isCapital = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
    const auto fits = [&](char letter) {
        return isCapital(letter) || letter == '_' || (letter >= '0' && letter <= '9');
    };
    return !text.empty() && isCapital(text[0]) && std::ranges::all_of(text, fits);
}

/// Writes an expansion in the plain form.
class Emitter {
public:
    Emitter(Expansion& expansion, SpriteCatalog& sprites, const TextTable& texts)
        : _expansion(expansion), _sprites(sprites), _texts(texts) {
        // Numbering is finished before anything is emitted, since a link may lead to a node that
        // comes later in the tree. Gone nodes take no number, so the numbers run from 0 without
        // gaps.
        for (const DraftNode* node : expansion.root.DepthFirst()) {
            if (!node->IsGone()) _numbers.emplace(node, _numbers.size());
        }
    }

    Data Emit(DraftNode& node) {
        Data compiled = Data::Map{{"name", node.name}, {"node", NodeFields(node)}};
        if (const Data& active = node.properties["active"]; !active.IsNull() && !IsTrue(active))
            compiled.Set("active", false);
        // Works on a copy, because splitting off a text id takes the text out of one component and
        // adds another, and the draft node must keep its own.
        Data components = node.components;
        SplitOffTextId(components);
        for (const auto& [key, fields] : components.AsMap()) {
            if (fields.IsNull()) continue;
            // The type is the key up to '#', so "Image#2" becomes an "Image"; without a '#', find
            // returns npos and substr takes the whole key. Links are resolved before nulls are
            // dropped, because a link with no node left turns into null.
            const Data component =
                Data::Map{{"type", key.substr(0, key.find('#'))}, {"fields", WithoutNulls(Linked(node, fields))}};
            compiled.AsMap()["components"].AsList().push_back(component);
        }
        for (const auto& child : node.children) {
            if (!child->isRemoved) compiled.AsMap()["children"].AsList().push_back(Emit(*child));
        }
        return compiled;
    }

private:
    // Reads only the component whose key is exactly "Image". Without a sprite there the result is
    // null, which the caller must allow for; a name that the catalog lacks is an error.
    const SpritePlan* SpriteOf(const DraftNode& node) {
        const Data& name = node.components["Image"]["sprite"];
        if (!IsTrue(name)) return nullptr;
        const SpritePlan* sprite = _sprites.Find(name);
        if (sprite) return sprite;
        std::vector<std::string> known;
        for (const SpritePlan* other : _sprites.All()) known.push_back(other->definition.name);
        name.Fail(fmt::format("there is no sprite '{}'{}", name.ToText(), Suggestion(name.ToText(), known)));
    }

    Data NodeFields(const DraftNode& node) {
        const Data keys = WithoutNulls(node.properties);
        // A written anchor wins over the stretch that an inset implies. An inset alone spans the
        // whole parent, because margins take effect below only on an axis whose two anchors
        // differ.
        const Anchors anchors = keys.Find("anchor")  ? ReadAnchors(keys["anchor"])
                                : keys.Find("inset") ? Anchors{{0, 0}, {1, 1}}
                                                     : Anchors{};
        const Vec2 middle(0.5f);
        const Vec2 pivot = keys.Find("pivot")          ? ReadPivot(keys["pivot"])
                           : keys["anchor"].IsString() ? ReadPivot(keys["anchor"])
                                                       : middle;
        const SpritePlan* sprite = SpriteOf(node);
        Vec2 sizeDelta = ReadSize(keys, sprite ? sprite->size : Vec2(0), sprite && !sprite->IsSliced());
        Vec3 position = ReadVector(keys["at"], Vec3(0));
        // Single coordinates win over `at`, axis by axis: `at` [10, 20] with `y` 5 gives (10, 5,
        // 0).
        for (int axis = 0; const char* name : {"x", "y", "z"}) {
            if (const Data* given = keys.Find(name)) position[axis] = given->AsFloat();
            ++axis;
        }
        const Margins inset = ReadMargins(keys["inset"]);
        const Vec2 low{inset.left, inset.bottom}, high{inset.right, inset.top};
        // On a stretched axis the margins replace any size read above, and the position moves so
        // that the pivot lands right. With left 10, right 30 and pivot 0.5, the size delta is -40
        // and the position 10 - 20 = -10: in a parent 100 wide, the node runs from 10 to 70.
        for (const int axis : {0, 1}) {
            if (anchors.min[axis] == anchors.max[axis]) continue;
            sizeDelta[axis] = -low[axis] - high[axis];
            position[axis] += low[axis] + sizeDelta[axis] * pivot[axis];
        }
        const Data &scale = keys["scale"], &rotation = keys["rotation"];

        Data fields = Data::Map{};
        // Writes a field only if it differs from its usual value, so whoever reads the result must
        // assume the same usual values for absent fields.
        const auto put = [&]<class Vector>(std::string_view name, Vector value, Vector usual) {
            if (value != usual) fields.Set(name, Numbers(value));
        };
        put("anchorMin", anchors.min, middle);
        put("anchorMax", anchors.max, middle);
        put("pivot", pivot, middle);
        put("sizeDelta", sizeDelta, Vec2(0));
        put("position", position, Vec3(0));
        put("scale", scale.IsNumber() ? Vec3(scale.AsFloat()) : ReadVector(scale, Vec3(1)), Vec3(1));
        put("angles", rotation.IsNumber() ? Vec3(0, 0, rotation.AsFloat()) : ReadVector(rotation, Vec3(0)), Vec3(0));
        if (const Data* tag = keys.Find("tag")) fields.Set("tag", tag->AsString());
        if (const Data* layer = keys.Find("layer")) fields.Set("layer", layer->AsInt());
        return fields;
    }

    void SplitOffTextId(Data& components) const {
        // Must be a copy: `id` refers into it and is still used after the component's own text has
        // been erased.
        const Data text = components["Text"]["text"];
        if (!text.IsString() || !LooksLikeTextId(text.AsString())) return;
        const std::string& id = text.AsString();
        if (_texts.contains(id)) {
            components.AsMap()["Text"].AsMap().erase("text");
            // The Text component stays, without its text, and a TextId component beside it carries
            // the id. An unknown id of four characters or more is an error, while an unknown "VS"
            // is left as literal text.
            components.Set("TextId", Data::Map{{"id", id}});
        } else if (id.size() >= ShortestTextId) {
            text.Fail(fmt::format("there is no text {} in texts/EN/{}", id, Suggestion(id, KeysOf(_texts))));
        }
    }

    // Maps and lists are walked first, so only single values are tried as links. A link becomes a
    // map with the node's number and, if it names a component, its type. The lookup with `at`
    // relies on Follow leaving out gone nodes, which have no number.
    Data Linked(DraftNode& holder, Data value) const {
        if (value.IsMap()) {
            for (auto& member : value.AsMap()) member.second = Linked(holder, std::move(member.second));
        } else if (value.IsList()) {
            for (Data& item : value.AsList()) item = Linked(holder, std::move(item));
        } else if (const auto link = _expansion.Follow(holder, value)) {
            Data::List targets;
            for (const DraftNode* node : link->nodes) {
                Data& target = targets.emplace_back(Data::Map{{"$node", _numbers.at(node)}});
                if (!link->component.empty()) target.Set("$type", link->component);
            }
            // With no targets, a list link gives an empty list and a single link gives null, which
            // Emit then drops from the fields.
            return link->isList ? Data(targets) : targets.empty() ? Data() : targets.front();
        } else if (value.IsString() && value.AsString().starts_with("$$")) {
            // A doubled "$" stands for a literal one: "$$5" is emitted as "$5".
            return value.AsString().substr(1);
        }
        return value;
    }

    Expansion& _expansion;
    SpriteCatalog& _sprites;
    const TextTable& _texts;
    std::unordered_map<const DraftNode*, size_t> _numbers;
};

/// A definition with `variants` stands for several templates, which have each variant's values as their parameters.
std::vector<Definition> ReadTemplates(Build& build) {
    std::vector<Definition> templates;
    for (const Definition& definition : build.Definitions("templates")) {
        if (!definition.value.Find("variants")) {
            templates.push_back(definition);
            continue;
        }
        build.Attempt([&] {
            for (auto& [variant, values] : VariantsOf(definition, build.Style())) {
                // The variant's own values win, as try_emplace only fills gaps: params {size: 1,
                // color: red} with a variant's size 2 become {size: 2, color: red}.
                for (const auto& [name, fallback] : variant.value["params"].AsMap())
                    values.parameters.try_emplace(name, fallback);
                variant.value.Set("params", values.parameters);
                templates.push_back(std::move(variant));
            }
        });
    }
    return templates;
}

}  // namespace

void CompileTemplates(Build& build) {
    const TextTable texts = LoadEnglish(build);
    const std::vector<Definition> templates = ReadTemplates(build);
    // Must be complete before the first expansion, which keeps a reference to it and looks up
    // other templates by name. Abstract ones are included, so they can still be extended.
    TemplateSources sources;
    for (const Definition& definition : templates) sources.emplace(definition.name, definition.value);

    // One slot per template, sized beforehand, so each index writes only its own. An abstract
    // template's slot stays null and is passed over when the gallery is gathered.
    std::vector<Data> exhibits(templates.size());
    build.ForEachIndex(templates.size(), [&](size_t index) {
        const auto& [name, source, bundle, file] = templates[index];
        if (IsTrue(source["abstract"])) return;
        const auto emit = [&](Expansion& expansion) {
            return Emitter(expansion, build.Sprites(), texts).Emit(expansion.root);
        };
        Expansion plain(sources, build.Style(), name);
        build.Add(templates[index], AssetKind::Template, emit(plain));

        std::vector<std::string> sampleNames = KeysOf(source["samples"].AsMap());
        // The unnamed sample, whose name is empty, is made only if no samples are named and the
        // gallery would show the template differently. Otherwise the exhibit's `samples` may stay
        // empty.
        if (sampleNames.empty() && plain.hasSample) sampleNames.emplace_back();
        Data::Map samples;
        for (const std::string& sample : sampleNames) {
            Expansion filled(sources, build.Style(), name, sample);
            build.Sprites().DeclareMentioned(samples[sample] = emit(filled));
        }
        exhibits[index] = Data::Map{{"origin", source.origin.ToString()}, {"samples", std::move(samples)}};
    });

    Data::Map gallery;
    for (size_t index = 0; index < templates.size(); ++index) {
        if (!exhibits[index].IsNull()) gallery[templates[index].name] = std::move(exhibits[index]);
    }
    build.WriteFile(GalleryFile, Data(std::move(gallery)).ToBinary());
}

}  // namespace QFN::Content
