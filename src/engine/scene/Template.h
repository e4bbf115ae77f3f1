#pragma once

#include <string>
#include <vector>

#include "base/Data.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"

namespace QFN {

class TypeInfo;

/// A node tree to make copies of: an asset, shared by all who use it. Its compiled form is a tree of maps, in which
/// every key may be left out:
///
///     {name: "Panel", active: true,
///      node: {position: [0, 40, 0], anchorMin: [0, 0], sizeDelta: [300, 120], ...},    // the fields of Node
///      components: [{type: "Image", fields: {sprite: "panel"}}, ...],
///      children: [...]}
///
/// A link is `{$node: N}`, where N counts the nodes from 0 at the root, parents first; `$type: "Image"` beside it picks
/// a component by its class. A text `"$name"` links to what Node::Find finds from the root, and `"$root"` to the root.
class Template {
public:
    /// Throws DataError for a component that is not registered.
    explicit Template(const Data& compiled);
    [[nodiscard]] static Template FromData(const Data& compiled) { return Template(compiled); }

    [[nodiscard]] const std::string& Name() const { return _nodes.front().name; }

    /// Builds the tree, binds every field, and then activates it. Throws DataError, leaving nothing behind, if a field
    /// is unknown or has a wrong value.
    Node& Instantiate(Node* parent = nullptr) const;
    /// Leaves the root inactive, so that nothing wakes until the caller activates it.
    Node& InstantiateInactive(Node* parent = nullptr) const;

    /// The same, returning the root's component of type `T`.
    template <class T>
    T& Instantiate(Node* parent = nullptr) const {
        return Instantiate(parent).Require<T>();
    }

private:
    struct ComponentPlan {
        const TypeInfo* type;
        Data fields;
    };
    struct NodePlan {
        std::string name;
        int parent;
        bool active;
        Data fields;
        std::vector<ComponentPlan> components;
    };

    void Flatten(const Data& compiled, int parent);
    void Build(Node& root) const;

    std::vector<NodePlan> _nodes;
};

}  // namespace QFN
