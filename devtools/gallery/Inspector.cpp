/*
 * Builds an object from a template or a data asset, walks its described fields with a visitor and
 * gathers one line for each problem in a set, so that a repeated fault is listed once. Needs for
 * texts, sounds, sprites and templates depend on the class alone, so CheckClasses looks them up
 * once per class. Needs for states, triggers and the like depend on the nodes around a component,
 * so CheckTemplate tests them on each instance. In the template and data asset checks, an
 * exception becomes a fault instead of ending the run.
 */
#include "gallery/Inspector.h"

#include "base/TypeName.h"
#include "content/Values.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/TextId.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "gallery/Motions.h"

namespace QFN::Inspector {
namespace {

// The needs that an entry of the asset library answers. The map also divides the work:
// CheckClasses handles the kinds in it and Text, and CheckComponent hands all others to
// CheckMotionNeed. A new kind that is left out here therefore ends up in Motions::NameOf, which
// must then have a name for it.
const std::map<Need::Kind, AssetKind> NeededAssets = {
    {Need::Kind::Sound, AssetKind::Sound},
    {Need::Kind::Sprite, AssetKind::Sprite},
    {Need::Kind::Template, AssetKind::Template},
};

/// These two say what is missing, if anything is.
std::optional<std::string> MissingAsset(AssetKind kind, const std::string& name) {
    const AssetLibrary& library = System<AssetLibrary>();
    if (library.Contains(kind, name)) return std::nullopt;
    return fmt::format("there is no {} '{}'{}", ToLower(ToString(kind)), name,
                       Content::Suggestion(name, library.Names(kind)));
}

std::optional<std::string> MissingText(const std::string& id) {
    return System<Translator>().Find(id) ? std::nullopt
                                         : std::optional(fmt::format("there is no text {} in texts/EN/", id));
}

/// Walks the fields of one object.
class FieldChecker : public ValueVisitor {
public:
    FieldChecker(std::string subject, Faults& faults) : _subject(std::move(subject)), _faults(faults) {}

    Object* OnLink(Object* target) override {
        if (!target) ReportUnbound();
        return target;
    }

    // An unset field and a name that leads nowhere are separate faults. An empty name ends the
    // check after the first. If loading fails, the library is asked whether it has the name at
    // all; if it has, the asset is there but does not load as the field's type, and the second
    // wording is used.
    void OnAsset(const std::type_info& type, const std::string& name, bool isSet) override {
        if (!isSet) ReportUnbound();
        AssetLibrary& library = System<AssetLibrary>();
        if (name.empty() || library.Load(type, name)) return;
        Report(MissingAsset(library.KindOf(type), name)
                   .value_or(fmt::format("'{}' can't be loaded as {}", name, TypeName(type))));
    }

    // Some fields hold names as plain values, and `refersTo` tells what they name: "text" is
    // looked up among the texts, anything else among the sounds. The field goes on the path before
    // the early return because OnLeaveField pops one for every field, whether or not it was
    // checked.
    void OnEnterField(const FieldInfo& field, const void* value) override {
        _path.push_back(&field);
        if (field.refersTo.empty()) return;
        const Data names = field.type->toData(value);
        for (const Data& item : Content::Items(names)) {
            const std::string name = item.ToText();
            if (name.empty()) continue;
            const auto missing = field.refersTo == "text" ? MissingText(name) : MissingAsset(AssetKind::Sound, name);
            if (missing) Report(*missing);
        }
    }

    void OnLeaveField() override { _path.pop_back(); }

private:
    // One optional field anywhere on the path excuses all below it: if `extra` is optional and
    // `extra.icon` is unbound, nothing is reported.
    void ReportUnbound() {
        if (std::ranges::none_of(_path, &FieldInfo::isOptional))
            Report("unbound; bind it, or call it Optional in Describe");
    }

    // With the subject "Menu/Play: Button" and the fields `items` and `icon`, the line begins
    // "Menu/Play: Button.items.icon: ".
    void Report(std::string_view reason) {
        std::string path = _subject;
        for (const FieldInfo* field : _path) path += "." + field->name;
        _faults.insert(fmt::format("{}: {}", path, reason));
    }

    std::string _subject;
    Faults& _faults;
    // The fields being visited, outermost first. The entries are borrowed from the type's
    // description, not owned.
    std::vector<const FieldInfo*> _path;
};

/// The nodes that a field links to or, without a field, the component's own node and those below it.
std::vector<Node*> NodesThatServe(Component& component, const FieldInfo* field) {
    struct Collector : ValueVisitor {
        // A link to a component counts as a link to its node. A null link or one to any other
        // object adds nothing, so the list can stay empty.
        Object* OnLink(Object* target) override {
            if (auto* linked = dynamic_cast<Component*>(target)) nodes.push_back(&linked->GetNode());
            if (auto* linked = dynamic_cast<Node*>(target)) nodes.push_back(linked);
            return target;
        }
        std::vector<Node*> nodes;
    } collector;
    // Visits this one field, not the whole component, so that links in other fields don't count.
    if (field) {
        field->Visit(Instance::Of(component).object, collector);
    } else {
        component.GetNode().ForEachInTree([&](Node& node) { collector.nodes.push_back(&node); });
    }
    return collector.nodes;
}

// A need tied to a field must be met by every node the field links to; a need without one is met
// by a single node in the component's tree. A field with no linked nodes passes, since all_of is
// true for an empty list; FieldChecker already reports the unbound link.
void CheckMotionNeed(Component& component, const Need& need, const std::string& subject, Faults& faults) {
    const FieldInfo* field = Instance::Of(component).type->FindField(need.field);
    const auto nodes = NodesThatServe(component, field);
    const auto provides = [&](const Node* node) { return Motions::Provides(*node, need); };
    // Has to come first: a misspelt field name also gives a null `field`, and would otherwise be
    // tested against the component's own tree as if no field had been named.
    if (!field && !need.field.empty()) {
        faults.insert(
            fmt::format("{}: its Describe needs something of {}, which is not one of its fields", subject, need.field));
    } else if (field ? !std::ranges::all_of(nodes, provides) : std::ranges::none_of(nodes, provides)) {
        faults.insert(fmt::format("{}: needs the {} '{}' {}", subject, Motions::NameOf(need.kind), need.name,
                                  field ? "in what " + need.field + " links to" : "on its node or below it"));
    }
}

void CheckComponent(Component& component, const std::string& path, Faults& faults) {
    const auto [object, type] = Instance::Of(component);
    const std::string subject = fmt::format("{}: {}", path, type->name);
    FieldChecker fields(subject, faults);
    type->Visit(object, fields);
    // Text and asset needs are passed over because CheckClasses reports them under the class, not
    // once for each component that has it.
    for (const Need& need : type->needs) {
        if (need.kind != Need::Kind::Text && !NeededAssets.contains(need.kind))
            CheckMotionNeed(component, need, subject, faults);
    }
    for (const std::string& fault : Motions::FaultsOf(component)) faults.insert(fmt::format("{}: {}", subject, fault));
}

}  // namespace

Faults CheckTemplate(const Template& tree) {
    Faults faults;
    try {
        Node& root = tree.InstantiateInactive();
        root.ForEachInTree([&](Node& node) {
            // Drops the first character of the node's path. The path must not be empty, as substr
            // would then throw.
            for (const auto& component : node.Components()) CheckComponent(*component, node.Path().substr(1), faults);
        });
        root.Destroy();
    } catch (const std::exception& error) {
        // Faults found before the exception stay in the set beside its message.
        faults.insert(error.what());
    }
    return faults;
}

Faults CheckDataAsset(const std::string& name) {
    const auto data = FindAsset<Data>(name);
    // Data without a "type" string does not claim to be an object of a class, so it has no faults
    // here.
    if (!data || !(*data)["type"].IsString()) return {};
    const std::string& className = (*data)["type"].AsString();
    const TypeRegistry& registry = TypeRegistry::Shared();
    const TypeInfo* type = registry.Find(className);
    // Being registered is not enough: the type must also be able to create an object on its own,
    // outside a node.
    if (!type || !type->createShared) {
        return {fmt::format("{}: no class {} is registered{}", name, className,
                            Content::Suggestion(className, Content::KeysOf(registry.All())))};
    }
    Faults faults;
    try {
        // Works on a copy, because "type" names the class and must not reach Read as one of its
        // fields, while the asset itself stays as it was.
        Data fields = *data;
        fields.AsMap().erase("type");
        const auto object = type->createShared();
        type->Read(object.get(), fields);
        FieldChecker checker(name, faults);
        type->Visit(object.get(), checker);
    } catch (const std::exception& error) {
        faults.insert(fmt::format("{}: {}", name, error.what()));
    }
    return faults;
}

Faults CheckClasses() {
    Faults faults;
    for (const auto& [name, type] : TypeRegistry::Shared().All()) {
        for (const Need& need : type->needs) {
            // Stays empty for needs that only a node tree can answer, so they add no fault here.
            std::optional<std::string> missing;
            if (need.kind == Need::Kind::Text) missing = MissingText(need.name);
            if (NeededAssets.contains(need.kind)) missing = MissingAsset(NeededAssets.at(need.kind), need.name);
            if (missing) faults.insert(fmt::format("{}::Describe: {}", name, *missing));
        }
    }
    return faults;
}

}  // namespace QFN::Inspector
