/*
 * Expands a template into a tree of draft nodes. A template is instantiated on a node by settling
 * its parameters, expanding what it extends on the same node, and then applying its own keys on
 * top, so that derived text overrides its base. Children go through the same extend and apply
 * steps, which makes the expansion recursive. Links stay texts marked with the number of the scope
 * that wrote them, and are resolved by Follow once the nodes they name exist.
 */
#include "content/templates/Expansion.h"

namespace QFN::Content {
namespace {

/// Follows a link, before the number of the scope that wrote it.
constexpr char ScopeMark = '\x01';
// Bounds the templates that may be open at once, which is how a template that contains itself is
// caught: the 33rd nested use fails.
constexpr size_t DeepestUse = 32;
constexpr int64_t MostRepeats = 1000;

const std::vector<std::string> Properties = {"size",  "width", "height", "at",       "x",      "y",   "z",    "anchor",
                                             "pivot", "inset", "scale",  "rotation", "active", "tag", "layer"};
/// Keys that are dealt with before or after the others.
const std::vector<std::string> Directives = {"extends", "with",   "params", "style",  "set",     "remove",  "repeat",
                                             "if",      "unless", "first",  "sample", "samples", "abstract"};

bool IsOneOf(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::count(names, name) > 0;
}

/// "$4.99" and "$$name" are texts.
bool IsLink(const Data& value) {
    if (!value.IsString() || !value.AsString().starts_with('$')) return false;
    // For a lone "$" this reads the terminating zero, which is no letter, so it stays a text.
    const unsigned char first = value.AsString()[1];
    return std::isalpha(first) || first == '_' || first == '*';
}

void MarkLinks(Data& value, const Scope& scope) {
    if (value.IsList()) {
        for (Data& item : value.AsList()) MarkLinks(item, scope);
    } else if (value.IsMap()) {
        for (auto& member : value.AsMap()) MarkLinks(member.second, scope);
    } else if (IsLink(value) && value.AsString().find(ScopeMark) == std::string::npos) {
        // In scope 2, "$title" becomes "$title", the mark and "2".
        value = At(value.origin, fmt::format("{}{}{}", value.AsString(), ScopeMark, scope.index));
    }
}

/// A slot that is itself an instance passes its children on to its own body.
DraftNode* SlotOf(DraftNode& node, std::string_view name) {
    const auto slot = node.slots.find(name);
    // Without a declared slot, "body" means the node itself, while other names give null so that
    // ApplyKey can try them as shorthands.
    if (slot == node.slots.end()) return name == "body" ? &node : nullptr;
    // A slot on the node itself ends the search here, as following its body would never return.
    return slot->second == &node ? &node : SlotOf(*slot->second, "body");
}

// A bare text is short for a map whose only key is `extends`.
Data AsNodeKeys(const Data& value) {
    return value.IsString() ? At(value.origin, Data::Map{{"extends", value}}) : value;
}

}  // namespace

Expansion::Expansion(const TemplateSources& sources, const Data& style, const std::string& name,
                     std::optional<std::string> sample)
    : _sources(sources), _style(style), _sample(std::move(sample)) {
    const Data& source = sources.at(name);
    root.name = name;
    root.origin = source.origin;
    // Scope 0 stands for the outside. Instantiate then adds the scope of the named template as
    // number 1, before those of its bases and children, and the sample below relies on that
    // number.
    root.writer = &_scopes.emplace_back(Scope{&root, 0});
    const Data::Map parameters = Instantiate(root, At(source.origin, name), {}, {});
    // Comes last and with the final parameters, so a named sample overrides what the template
    // wrote.
    if (_sample) Override(root, source["samples"][*_sample], {Values(style, parameters), &_scopes[1]});
}

// `given` holds arguments meant for this template or its bases, and one that nobody declares is a
// fault. `offered` holds parameters of the templates that extend it, which it may take up by name
// or ignore. The result is its own parameters together with those of its bases.
Data::Map Expansion::Instantiate(DraftNode& node, const Data& name, Data::Map given, const Data::Map& offered) {
    const auto source = _sources.find(name.AsString());
    if (source == _sources.end()) {
        name.Fail(
            fmt::format("there is no template '{}'{}", name.AsString(), Suggestion(name.AsString(), KeysOf(_sources))));
    }
    _open.push_back(source->first);
    if (_open.size() > DeepestUse) name.Fail(fmt::format("'{}' is part of itself", source->first));

    const Data keys = AsNodeKeys(source->second);
    Context context{Values(_style), &_scopes.emplace_back(Scope{&node, static_cast<int>(_scopes.size())})};
    Data::Map& parameters = context.values.parameters;
    Data::Map passedOn = offered;
    for (const auto& [parameter, fallback] : keys["params"].AsMap()) {
        // An argument wins over an offered value, and that over the default, which is read with
        // the parameters settled so far.
        const Data* value = given.contains(parameter) ? given.Find(parameter) : offered.Find(parameter);
        parameters.insert_or_assign(parameter, value ? *value : Read(fallback, context));
        passedOn.insert_or_assign(parameter, parameters.at(parameter));
        // What is left over in the end was not declared here. It is handed on to the base, and
        // only a template without one reports it.
        given.erase(parameter);
    }
    if (!keys.Find("extends") && !given.empty()) {
        const auto& [unknown, value] = given.front();
        value.Fail(fmt::format("neither '{}' nor what extends it here has a parameter '{}'{}", source->first, unknown,
                               Suggestion(unknown, KeysOf(passedOn))));
    }
    // Adds the base's parameters for use in the keys below, but keeps the value of a name that
    // this template declares itself. The base has to be expanded before Apply, or it would
    // overwrite the derived keys.
    for (const auto& [parameter, value] : Extend(node, keys, context, given, passedOn))
        parameters.try_emplace(parameter, value);
    Apply(node, keys, context);
    _open.pop_back();
    // `parameters` refers to a part of the context, so without the move it would be copied.
    return std::move(parameters);
}

Data::Map Expansion::Extend(DraftNode& node, const Data& keys, const Context& context, const Data::Map& given,
                            const Data::Map& offered) {
    const Data base = Read(keys["extends"], context);
    if (base.IsNull()) {
        if (const Data* with = keys.Find("with")) with->Fail("'with' needs an 'extends' beside it");
        return {};
    }
    Data::Map arguments = std::move(Read(keys["with"], context).AsMap());
    // What a derived template declares as its own parameter wins over what its base passes further down.
    for (const auto& [name, value] : offered) {
        // Say A declares size 5 and extends B, which extends C with size 3. C gets 5, unless B
        // declares a size of its own; then what B wrote stands.
        if (arguments.contains(name) && !keys["params"].Find(name)) arguments.insert_or_assign(name, value);
    }
    // Leftover arguments go in last and win over both.
    for (const auto& [name, value] : given) arguments.insert_or_assign(name, value);
    return Instantiate(node, base, std::move(arguments), offered);
}

void Expansion::Apply(DraftNode& node, const Data& keys, const Context& context) {
    // Styles come first so that the node's own keys can override them.
    const Data styles = Read(keys["style"], context);
    for (const Data& style : Items(styles)) {
        // A style given as text is looked up by wrapping it in angle brackets and reading that;
        // one given as a map is used as it stands.
        Apply(node, style.IsMap() ? style : Read(At(style.origin, fmt::format("<{}>", style.AsString())), context),
              context);
    }
    const Data removed = Read(keys["remove"], context);
    // Removing and setting come before the node's own children are added, so they reach what the
    // base and the styles wrote.
    for (const Data& path : Items(removed)) Inner(node, path.AsString(), path).isRemoved = true;
    Override(node, keys["set"], context);

    for (const auto& [key, value] : keys.AsMap()) {
        // Directives are skipped, as they are read by name elsewhere and would otherwise fail as
        // unknown keys.
        if (!IsOneOf(Directives, key)) ApplyKey(node, context.values.Paste(key, value.origin), value, context);
    }
    if (const Data* sample = keys.Find("sample")) {
        // Noted even when no sample was asked for and the keys are left unapplied.
        hasSample = true;
        if (_sample) Override(node, *sample, context);
    }
}

// The first case that fits decides, so a slot hides a shorthand of the same name. Component names
// are told apart by their capital letter.
void Expansion::ApplyKey(DraftNode& node, const std::string& key, const Data& value, const Context& context) {
    if (key.empty()) value.Fail("a key is empty");
    if (std::isupper(static_cast<unsigned char>(key[0]))) {
        const Data fields = Read(value, context);
        if (!fields.IsMap() && !fields.IsNull())
            value.Fail(fmt::format("a component is a map of fields: '{}: {{…}}'", key));
        Merge(node.components.AsMap()[key], fields);
    } else if (IsOneOf(Properties, key)) {
        const Data property = Read(value, context);
        Data::Map& properties = node.properties.AsMap();
        // Both sides at once replace either one that was given before.
        if (key == "size" && !property.IsNull())
            properties.EraseIf([](const auto& old) { return old.first == "width" || old.first == "height"; });
        if (key == "at" && !property.IsNull())
            properties.EraseIf([](const auto& old) { return old.first == "x" || old.first == "y"; });
        // Null is stored too, but does not clear the keys that a real size or place replaces.
        properties.insert_or_assign(key, property);
    } else if (key == "components") {
        for (const auto& [type, fields] : value.AsMap())
            ApplyKey(node, context.values.Paste(type, fields.origin), fields, context);
    } else if (key == "children") {
        AddChildren(node, value, context);
    } else if (key == "slot") {
        // Recorded on the root of the template's use, because that is the node on which a user of
        // the template writes the slot's name.
        context.scope->root->slots[Read(value, context).AsString()] = &node;
    } else if (DraftNode* slot = SlotOf(node, key)) {
        // The context stays that of the user, so links in these children are looked up where they
        // were written and not in the template that owns the slot.
        AddChildren(*slot, value, context);
    } else if (const Data* meaning = _style["shorthands"].Find(key)) {
        ApplyShorthand(node, *meaning, Read(value, context));
    } else {
        std::vector<std::string> known = {"components", "children", "slot", "body"};
        for (const auto& more : {Properties, Directives, KeysOf(node.slots), KeysOf(_style["shorthands"].AsMap())}) {
            known.insert(known.end(), more.begin(), more.end());
        }
        value.Fail(fmt::format("'{}' is no key, shorthand or slot of the node '{}'{}", key, node.name,
                               Suggestion(key, known)));
    }
}

// The meaning is a component, or a component and a field. With "Label.text", the value "Hi"
// becomes {text: Hi} and is merged into Label. A map is taken as the component's fields, unless
// the meaning ends in '=', which makes it the value of the field.
void Expansion::ApplyShorthand(DraftNode& node, const Data& meaning, Data value) {
    const bool takesMaps = meaning.AsString().ends_with('=');
    const auto names =
        Split(std::string_view(meaning.AsString()).substr(0, meaning.AsString().size() - takesMaps), '.');
    // Clearing something that is not there must not create the component.
    if (value.IsNull() && node.components[names[0]].IsNull()) return;
    if (!value.IsMap() || takesMaps) {
        if (names.size() > 1) {
            value = At(value.origin, Data::Map{{std::string(names[1]), value}});
        } else if (!value.IsNull()) {
            // For a component without a field, true adds it with no fields of its own and false
            // turns into null.
            value = At(value.origin, value.AsBool() ? Data::Map{} : Data());
        }
    }
    Merge(node.components.AsMap()[names[0]], value);
}

void Expansion::Override(DraftNode& node, const Data& overrides, const Context& context) {
    for (const auto& [path, value] : overrides.AsMap()) {
        const Data keys = AsNodeKeys(value);
        DraftNode& inner = Inner(node, context.values.Paste(path, keys.origin), keys);
        if (keys.Find("extends")) {
            // Another template takes the node's place.
            for (const auto& child : inner.children) child->isRemoved = true;
            // The old children stay as removed nodes, so links to them still resolve. Properties
            // such as size and place are kept for the new template.
            inner.components = Data::Map{};
            inner.slots.clear();
        } else if (const Data* with = keys.Find("with")) {
            with->Fail("an inner node's parameters are settled: override its keys, or give 'extends' again");
        }
        // Does nothing without `extends`; with it, the new template is in place before the keys
        // that adjust it.
        Extend(inner, keys, context, {}, {});
        Apply(inner, keys, context);
    }
}

void Expansion::AddChildren(DraftNode& parent, const Data& children, const Context& context) {
    // Only a text is read here. The keys of written children wait until their own turn, when the
    // counters of a repeat are known.
    const Data listed = children.IsString() ? Read(children, context) : children;
    for (const Data& child : Items(listed)) {
        if (!child.IsMap()) child.Fail("a child is written '- name: {…}'");
        if (listed.IsList() && child.AsMap().size() != 1) child.Fail("a child has one name; indent its keys further");
        for (const auto& [name, keys] : child.AsMap()) AddRepeated(parent, name, AsNodeKeys(keys), context);
    }
}

void Expansion::AddRepeated(DraftNode& parent, const std::string& name, const Data& keys, const Context& context) {
    if (!keys.Find("repeat")) return AddChild(parent, name, keys, context);
    const Data repeat = Read(keys["repeat"], context);
    // A list repeats once for each item. Zero, a negative number or an empty list adds nothing.
    const int64_t count = repeat.IsNumber() ? repeat.AsInt() : std::ssize(repeat.AsList());
    if (count > MostRepeats) repeat.Fail(fmt::format("a node repeats {} times at most", MostRepeats));
    for (int64_t index = 0; index < count; ++index) {
        const Data item = repeat.IsList() ? repeat.AsList()[index] : Data(index);
        // For a count of 3, `i` runs 0, 1, 2 and `n` runs 1, 2, 3; `item` is the list's entry, or
        // the same as `i` for a number.
        const Data::Map counters{{"i", index}, {"n", index + 1}, {"count", count}, {"item", item}};
        AddChild(parent, name, keys, {context.values.With(counters), context.scope});
    }
}

void Expansion::AddChild(DraftNode& parent, const std::string& name, const Data& keys, const Context& context) {
    DraftNode& child =
        parent.Add(context.values.Paste(name, keys.origin), *context.scope, keys.origin, IsTrue(keys["first"]));
    // The node is added before its condition is read and stays when left out, but its keys are not
    // expanded, so nothing appears below it.
    child.isRemoved = (keys.Find("if") && !IsTrue(Read(keys["if"], context))) || IsTrue(Read(keys["unless"], context));
    if (child.isRemoved) return;
    Extend(child, keys, context, {}, {});
    Apply(child, keys, context);
}

DraftNode& Expansion::Inner(DraftNode& node, const std::string& path, const Data& where) {
    DraftNode* inner = node.FindInside(path);
    if (!inner)
        where.Fail(fmt::format("'{}' has no inner node '{}'{}", node.name, path, Suggestion(path, node.NamesInside())));
    return *inner;
}

Data Expansion::Read(const Data& value, const Context& context) {
    Data read = context.values.Substitute(value);
    // Marks after substituting, so that links brought in by parameters keep their earlier mark and
    // only new ones get this scope.
    MarkLinks(read, *context.scope);
    return read;
}

std::optional<Expansion::Link> Expansion::Follow(DraftNode& holder, const Data& value) const {
    if (!IsLink(value)) return std::nullopt;
    const auto marked = Split(value.AsString(), ScopeMark);
    // Text pasted after a link lands behind its mark: "2/row" is no number, so the link is
    // refused.
    const auto number = marked.size() == 2 ? ParseNumber<size_t>(marked[1]) : std::nullopt;
    if (!number) value.Fail("a link that is passed as a parameter must stand alone");
    const Scope& scope = _scopes.at(*number);
    // "$list/row.Label" gives the path "list/row" and the component "Label".
    const auto target = Split(marked[0].substr(1), '.');

    Link link{.nodes = holder.Follow(target[0], scope), .isList = Contains(target[0], "*")};
    if (target.size() > 1) link.component = target[1];
    // A pattern with '*' may match nothing, which gives an empty list.
    if (link.nodes.empty() && !link.isList) {
        value.Fail(fmt::format("{} leads nowhere{}", marked[0], Suggestion(target[0], scope.root->NamesInside())));
    }
    // Must follow the check above: a link whose target was removed ends up empty, while one whose
    // target never existed fails.
    std::erase_if(link.nodes, std::mem_fn(&DraftNode::IsGone));
    return link;
}

}  // namespace QFN::Content
