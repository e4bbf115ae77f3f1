#pragma once

#include <functional>
#include <map>
#include <memory>

#include "base/Data.h"

namespace QFN::Content {

struct DraftNode;

/// One use of one template's text. A link is looked for among the nodes that the same text wrote.
struct Scope {
    DraftNode* root;
    int index;
};

/// A node of a template while that is being expanded. Its parent owns it.
struct DraftNode {
    /// Adds a child, last unless it is to be `first`.
    DraftNode& Add(std::string name, const Scope& writer, Data::Origin origin, bool first);

    /// This node and those below it, level by level; removed ones too.
    [[nodiscard]] std::vector<DraftNode*> BreadthFirst();
    /// The same, each before its children.
    [[nodiscard]] std::vector<DraftNode*> DepthFirst();
    /// Whether it or an ancestor was removed.
    [[nodiscard]] bool IsGone() const { return isRemoved || (parent && parent->IsGone()); }

    /// The inner node of that name or path, preferring those that this node's own templates wrote.
    [[nodiscard]] DraftNode* FindInside(std::string_view path);
    /// The nodes that a link on this node means, written in `scope`: one, or all that fit a pattern.
    [[nodiscard]] std::vector<DraftNode*> Follow(std::string_view link, const Scope& scope);
    [[nodiscard]] std::vector<std::string> NamesInside();

    std::string name;
    Data::Origin origin;
    DraftNode* parent = nullptr;
    const Scope* writer = nullptr;
    /// Removed, or left out by `if`. It stays, so that a link to it is empty rather than a fault.
    bool isRemoved = false;

    /// Size, place and the like, as they were written.
    Data properties = Data::Map{};
    /// Fields by class name.
    Data components = Data::Map{};
    std::vector<std::unique_ptr<DraftNode>> children;
    /// Of the templates that this node is the root of.
    std::map<std::string, DraftNode*, std::less<>> slots;
};

}  // namespace QFN::Content
