#pragma once

#include <typeindex>
#include <unordered_map>

#include "base/OrderedMap.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

/// The classes that content may name. Each folder has a function that adds its own. Descriptions never change, so one
/// registry serves the whole program and adding a class again does nothing.
class TypeRegistry {
public:
    [[nodiscard]] static TypeRegistry& Shared();

    template <class... Types>
    void Add() {
        // Through a table, so that each description is made by a call rather than inline in every list of them.
        static constexpr const TypeInfo& (*descriptions[])() = {&TypeOf<Types>...};
        for (const auto describe : descriptions) Add(describe());
    }
    void Add(const TypeInfo& type);

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const { return _byName.GetOr(name); }
    [[nodiscard]] const TypeInfo* Find(const std::type_info& type) const;
    [[nodiscard]] const OrderedMap<std::string, const TypeInfo*>& All() const { return _byName; }

private:
    OrderedMap<std::string, const TypeInfo*> _byName;
    std::unordered_map<std::type_index, const TypeInfo*> _byType;
};

}  // namespace QFN
