/*
 * Builds the tree of draft nodes and finds nodes in it by name, path or link. A path is walked
 * step by step, from a set of nodes to the matches inside them. The first step of a link may also
 * climb towards the root of the scope that wrote it. Which match wins depends on who wrote a node,
 * how near it is and whether it was removed.
 */
#include "content/templates/DraftNode.h"

#include "content/Values.h"

namespace QFN::Content {
namespace {

using NodeFilter = std::function<bool(const DraftNode&)>;

bool IsPattern(std::string_view name) { return name.find_first_of("*?") != name.npos; }

/// Searches below `from`, then below each ancestor up to `top`, once for each of the filters in turn. A node that is
/// gone is found only if nothing else is.
std::vector<DraftNode*> Nearest(DraftNode& from, const DraftNode& top, std::string_view name,
                                std::span<const NodeFilter> filters) {
    const bool isPattern = IsPattern(name);
    // The order of the loops is the order of preference: a node that is still there beats a
    // removed one, then an earlier filter beats a later one, and only then does nearness count.
    for (const bool allowGone : {false, true}) {
        for (const NodeFilter& fits : filters) {
            // Stops after `top`, so a search does not leave the template it belongs to.
            for (DraftNode* branch = &from; branch; branch = branch == &top ? nullptr : branch->parent) {
                // Both lists begin with the branch itself, so a node other than `top` can match
                // its own name. For a plain name the shallowest match comes first; a pattern keeps
                // its matches in tree order.
                auto found = isPattern ? branch->DepthFirst() : branch->BreadthFirst();
                std::erase_if(found, [&](const DraftNode* node) {
                    const bool isNamed = isPattern ? MatchesGlob(name, node->name) : node->name == name;
                    return !isNamed || node == &top || !fits(*node) || (node->IsGone() && !allowGone);
                });
                if (!isPattern && found.size() > 1) found.resize(1);
                if (!found.empty()) return found;
            }
        }
    }
    return {};
}

std::vector<DraftNode*> Inside(DraftNode& node, std::string_view name) {
    if (name == "self") return {&node};
    // Nodes written by a template whose root is this node come first, then whatever else lies
    // below.
    const NodeFilter filters[] = {[&](const DraftNode& inner) { return inner.writer->root == &node; },
                                  [](const DraftNode&) { return true; }};
    return Nearest(node, node, name, filters);
}

std::vector<DraftNode*> Descend(std::vector<DraftNode*> nodes, std::span<const std::string_view> steps) {
    // Once a step finds nothing the set stays empty, and so does the result.
    for (const std::string_view step : steps) {
        std::vector<DraftNode*> next;
        for (DraftNode* node : nodes) std::ranges::copy(Inside(*node, step), std::back_inserter(next));
        nodes = std::move(next);
    }
    return nodes;
}

}  // namespace

DraftNode& DraftNode::Add(std::string childName, const Scope& childWriter, Data::Origin where, bool first) {
    // The child keeps the address of the scope, which therefore has to outlive it.
    auto child = std::make_unique<DraftNode>(DraftNode{std::move(childName), where, this, &childWriter});
    // Children are held by pointer, so the returned reference and those in `slots` and `parent`
    // survive when the list grows.
    return **children.insert(first ? children.begin() : children.end(), std::move(child));
}

std::vector<DraftNode*> DraftNode::BreadthFirst() {
    std::vector<DraftNode*> nodes{this};
    // The list is both queue and result. It is walked by index because adding to it may move its
    // elements.
    for (size_t next = 0; next < nodes.size(); ++next) {
        for (const auto& child : nodes[next]->children) nodes.push_back(child.get());
    }
    return nodes;
}

std::vector<DraftNode*> DraftNode::DepthFirst() {
    std::vector<DraftNode*> nodes{this};
    for (const auto& child : children) std::ranges::copy(child->DepthFirst(), std::back_inserter(nodes));
    return nodes;
}

DraftNode* DraftNode::FindInside(std::string_view path) {
    const auto found = Descend({this}, Split(path, '/'));
    return found.empty() ? nullptr : found.front();
}

std::vector<DraftNode*> DraftNode::Follow(std::string_view link, const Scope& scope) {
    const auto steps = Split(link, '/');
    const auto rest = std::span(steps).subspan(1);
    if (steps[0] == "self") return Descend({this}, rest);
    if (steps[0] == "root") return Descend({scope.root}, rest);
    // On a node without a parent, "parent" is searched for like an ordinary name.
    if (steps[0] == "parent" && parent) return Descend({parent}, rest);
    // Nodes from the same use of the text come first, then those from templates sharing its root
    // node, then the rest.
    const NodeFilter filters[] = {[&](const DraftNode& node) { return node.writer == &scope; },
                                  [&](const DraftNode& node) { return node.writer->root == scope.root; },
                                  [](const DraftNode&) { return true; }};
    return Descend(Nearest(*this, *scope.root, steps[0], filters), rest);
}

std::vector<std::string> DraftNode::NamesInside() {
    std::vector<std::string> names;
    for (const DraftNode* node : BreadthFirst()) names.push_back(node->name);
    return names;
}

}  // namespace QFN::Content
