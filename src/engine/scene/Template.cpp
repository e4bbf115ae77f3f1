/*
 * Flattens compiled data into a list of node plans and builds trees from it. Parents come before
 * their children in the list, so Build finds each parent already made, and a `$node` number is
 * simply a position. Build creates all nodes and components before it reads any component's
 * fields, so a link may point anywhere in the tree.
 */
#include "engine/scene/Template.h"

#include "base/TypeName.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {
namespace {

class Linker : public ILinker {
public:
    Object& Resolve(const Data& link, Fits fits, const std::type_info& wanted) const override {
        Node& node = Target(link);
        const Data* typeName = link.Find("$type");
        // Without `$type` the node itself comes first, if it fits; otherwise the first fitting
        // component is taken.
        if (!typeName && fits(node)) return node;
        for (const auto& component : node.Components()) {
            const Component& candidate = *component;
            if (fits(*component) && (!typeName || TypeName(typeid(candidate)) == typeName->AsString()))
                return *component;
        }
        link.Fail(fmt::format("the node {} has no {}", node.name, typeName ? typeName->AsString() : TypeName(wanted)));
    }

    std::vector<Node*> nodes;

private:
    Node& Target(const Data& link) const {
        // A negative number turns into a huge one when cast, so this one comparison rejects it as
        // well.
        if (const Data* index = link.Find("$node"); index && static_cast<size_t>(index->AsInt()) < nodes.size()) {
            return *nodes[index->AsInt()];
        }
        if (link.IsString() && link.AsString().starts_with('$')) {
            const std::string_view path = std::string_view(link.AsString()).substr(1);
            // The text "root" always means the first node and is never passed to Find.
            if (Node* node = path == "root" ? nodes.front() : nodes.front()->Find(path)) return *node;
        }
        link.Fail(fmt::format("expected a link to a node of the template, found {:.60}", link.ToJson()));
    }
};

}  // namespace

Template::Template(const Data& compiled) { Flatten(compiled, -1); }

void Template::Flatten(const Data& compiled, int parent) {
    // An index stays valid while the recursion below grows the list, which a reference into it
    // would not.
    const int index = static_cast<int>(_nodes.size());
    // A node that leaves out `active` counts as active.
    const bool active = compiled["active"].IsNull() || compiled["active"].AsBool();
    _nodes.push_back({compiled["name"].ToText(), parent, active, compiled["node"]});

    for (const Data& component : compiled["components"].AsList()) {
        const TypeInfo* type = TypeRegistry::Shared().Find(component["type"].AsString());
        if (!type || !type->createObject) {
            component.Fail(
                fmt::format("{}: no component class {} is registered", Name(), component["type"].AsString()));
        }
        _nodes[index].components.push_back({type, component["fields"]});
    }
    // Depth first: the root is 0, its first child 1, that child's own child 2, and the root's
    // second child 3. Links count on this order.
    for (const Data& child : compiled["children"].AsList()) Flatten(child, index);
}

Node& Template::Instantiate(Node* parent) const {
    Node& root = InstantiateInactive(parent);
    // The root's own flag is applied only here, after everything is bound. The nodes below got
    // theirs in Build.
    root.SetActive(_nodes.front().active);
    return root;
}

Node& Template::InstantiateInactive(Node* parent) const {
    Node& root = Node::Create(Name(), parent, false);
    try {
        Build(root);
    } catch (...) {
        // A tree that failed halfway is destroyed before the error goes on to the caller.
        root.Destroy();
        throw;
    }
    return root;
}

void Template::Build(Node& root) const {
    Linker linker;
    for (const NodePlan& plan : _nodes) {
        Node& node = plan.parent < 0 ? root : Node::Create(plan.name, linker.nodes[plan.parent], plan.active);
        linker.nodes.push_back(&node);
        TypeOf<Node>().Read(&node, plan.fields);
        for (const ComponentPlan& component : plan.components) {
            std::unique_ptr<Object> object = component.type->createObject();
            // Tested while `object` still owns the instance, so that it is freed if this throws.
            if (!dynamic_cast<Component*>(object.get())) throw DataError(component.type->name + " is not a component");
            node.Attach(std::unique_ptr<Component>(static_cast<Component*>(object.release())));
        }
    }
    for (size_t n = 0; n < _nodes.size(); ++n) {
        for (size_t c = 0; c < _nodes[n].components.size(); ++c) {
            const ComponentPlan& plan = _nodes[n].components[c];
            try {
                // Position `c` finds the right component only as long as the node keeps its
                // components in the order in which they were attached above.
                plan.type->Read(dynamic_cast<void*>(linker.nodes[n]->Components()[c].get()), plan.fields, &linker);
            } catch (const DataError& error) {
                // Adds the template and the node to the message, as the field's own error may name
                // neither.
                throw DataError(fmt::format("{}, node {}: {}", Name(), _nodes[n].name, error.what()));
            }
        }
    }
}

}  // namespace QFN
