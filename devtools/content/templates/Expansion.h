#pragma once

#include <deque>

#include "content/Values.h"
#include "content/templates/DraftNode.h"

namespace QFN::Content {

/// Every template as it was written, by name.
using TemplateSources = std::map<std::string, Data, std::less<>>;

/// One template worked out into plain nodes: what it extends, its parameters, slots, overrides and repeats.
class Expansion {
public:
    /// With a `sample` (empty for the unnamed one), the gallery's values are filled in too. Throws DataError.
    Expansion(const TemplateSources& sources, const Data& style, const std::string& name,
              std::optional<std::string> sample = {});
    Expansion(const Expansion&) = delete;

    struct Link {
        std::vector<DraftNode*> nodes;
        /// The component that the link names, if it names one.
        std::string component;
        bool isList = false;
    };

    /// Where a field's value on `holder` leads, if it is a link. Nodes that are gone are left out.
    [[nodiscard]] std::optional<Link> Follow(DraftNode& holder, const Data& value) const;

    DraftNode root;
    /// Whether the gallery would show it otherwise than the game.
    bool hasSample = false;

private:
    /// Where a piece of text stands.
    struct Context {
        Values values;
        const Scope* scope;
    };

    /// Makes `node` an instance and returns the parameters in force. It must know all that are `given`, and takes
    /// those that are `offered` only if it does.
    Data::Map Instantiate(DraftNode& node, const Data& name, Data::Map given, const Data::Map& offered);
    Data::Map Extend(DraftNode& node, const Data& keys, const Context& context, const Data::Map& given,
                     const Data::Map& offered);
    void Apply(DraftNode& node, const Data& keys, const Context& context);
    void ApplyKey(DraftNode& node, const std::string& key, const Data& value, const Context& context);
    void ApplyShorthand(DraftNode& node, const Data& meaning, Data value);
    void Override(DraftNode& node, const Data& overrides, const Context& context);
    void AddChildren(DraftNode& parent, const Data& children, const Context& context);
    void AddRepeated(DraftNode& parent, const std::string& name, const Data& keys, const Context& context);
    void AddChild(DraftNode& parent, const std::string& name, const Data& keys, const Context& context);
    [[nodiscard]] static DraftNode& Inner(DraftNode& node, const std::string& path, const Data& where);
    /// Substituted, and its links marked with the scope that wrote them.
    [[nodiscard]] static Data Read(const Data& value, const Context& context);

    const TemplateSources& _sources;
    const Data& _style;
    std::optional<std::string> _sample;
    std::deque<Scope> _scopes;
    std::vector<std::string> _open;  // The templates being expanded, outermost first.
};

}  // namespace QFN::Content
