#pragma once

#include "engine/scene/Template.h"

namespace QFN {

/// What a pool makes copies of: a template, or a node of the scene that serves as a pattern.
class Prefab {
public:
    Prefab() = default;
    Prefab(Asset<Template> source) : _template(std::move(source)) {}
    Prefab(std::shared_ptr<const Template> source) : _template(std::move(source)) {}
    Prefab(Node* pattern) : _pattern(pattern) {}
    Prefab(Ref<Node> pattern) : _pattern(std::move(pattern)) {}

    explicit operator bool() const { return _pattern || _template; }
    bool operator==(const Prefab& other) const {
        return _pattern.Get() == other._pattern.Get() && _template.Get() == other._template.Get();
    }

    /// These two throw when there is nothing to copy.
    [[nodiscard]] const std::string& Name() const { return _pattern ? _pattern->name : _template->Name(); }
    Node& Instantiate(Node* parent) const {
        return _pattern ? _pattern->Clone(parent) : _template->Instantiate(parent);
    }

private:
    Asset<Template> _template;
    Ref<Node> _pattern;
};

}  // namespace QFN
