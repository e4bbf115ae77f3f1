#pragma once

#include <map>
#include <string>

#include "engine/runtime/TypeInfo.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

/// Finds the nodes and components that a component's fields name as "$name", for a component that a test puts
/// together from parts that no one template holds.
struct NamedLinks : ILinker {
    std::map<std::string, Object*, std::less<>> objects;

    Object& Resolve(const Data& link, Fits, const std::type_info&) const override {
        std::string_view name = link.AsString();
        if (name.starts_with('$')) name.remove_prefix(1);
        return *objects.find(name)->second;
    }
    /// Sets the fields of `component`, a registered type of that name, from the JSON text of their values.
    template <class T>
    void Bind(T& component, std::string_view typeName, std::string_view fields) const {
        TypeRegistry::Shared().Find(typeName)->Read(&component, Data::FromJson(fields).value(), this);
    }
};

}  // namespace QFN
