// Maps the C++ type of a member to its run-time description. A type that is not listed here does not compile.
#pragma once

#include <algorithm>

#include "codec/Schema.h"

namespace QFN::Codec {

template <class T>
concept Record = requires { DescribeRecord(std::type_identity<T>{}); };

template <Record T>
const RecordType& TypeOf() {
    return DescribeRecord(std::type_identity<T>{});
}

namespace Detail {

template <class T>
struct Describe;

template <class T>
constexpr ValueType Plain(Kind kind) {
    return {.kind = kind, .reset = [](void* value) { *static_cast<T*>(value) = T{}; }};
}

template <class T>
constexpr ValueType Collection(Kind kind) {
    ValueType type = Plain<T>(kind);
    type.isEmpty = [](const void* value) { return static_cast<const T*>(value)->empty(); };
    return type;
}

/// Grows at least geometrically, so that many small runs into one collection stay linear.
template <class T>
constexpr ValueType Growable(Kind kind) {
    ValueType type = Collection<T>(kind);
    type.reserve = [](void* value, std::size_t count) {
        auto& held = *static_cast<T*>(value);
        held.reserve(std::max(held.size() + count, 2 * held.size()));
    };
    return type;
}

}  // namespace Detail

template <class T>
inline constexpr ValueType ValueTypeOf = Detail::Describe<T>::Make();

namespace Detail {

template <class T>
struct Describe {
    static constexpr ValueType Make() {
        if constexpr (std::is_same_v<T, bool>) {
            return Plain<T>(Kind::Bool);
        } else if constexpr (std::is_same_v<T, float>) {
            return Plain<T>(Kind::Float);
        } else if constexpr (std::is_same_v<T, double>) {
            return Plain<T>(Kind::Double);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return Integer();
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Plain<T>(Kind::String);
        } else if constexpr (std::is_same_v<T, PBString>) {
            return Plain<T>(Kind::OptionalString);
        } else {
            static_assert(Record<T>, "Not a member type that the codec knows. Is QFN_RECORD missing after a struct?");
            ValueType type = Plain<T>(Kind::Record);
            type.record = &TypeOf<T>;
            return type;
        }
    }

    static constexpr ValueType Integer() {
        using Number = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        ValueType type = Plain<T>(std::is_signed_v<Number> ? Kind::Signed : Kind::Unsigned);
        type.size = sizeof(T);
        if constexpr (NamedEnum<T>) type.enumInfo = &EnumInfoOf<T>;
        return type;
    }
};

template <>
struct Describe<Bytes> {
    static constexpr ValueType Make() { return Collection<Bytes>(Kind::Bytes); }
};

template <class T>
struct Describe<std::optional<T>> {
    using Holder = std::optional<T>;

    static constexpr ValueType Make() {
        ValueType type = Plain<Holder>(Kind::Optional);
        type.element = &ValueTypeOf<T>;
        type.content = [](const void* value) -> void* {
            const auto& holder = *static_cast<const Holder*>(value);
            return holder ? const_cast<T*>(&*holder) : nullptr;
        };
        type.add = [](void* value) -> void* {
            auto& holder = *static_cast<Holder*>(value);
            return holder ? &*holder : &holder.emplace();
        };
        return type;
    }
};

template <class T>
struct Describe<std::shared_ptr<T>> {
    using Holder = std::shared_ptr<T>;
    using Mutable = std::remove_const_t<T>;

    static constexpr ValueType Make() {
        ValueType type = Plain<Holder>(Kind::Shared);
        type.record = &TypeOf<Mutable>;
        type.content = [](const void* value) -> void* {
            return const_cast<Mutable*>(static_cast<const Holder*>(value)->get());
        };
        type.heldClass = [](const void* value) -> const std::type_info& {
            const T& record = **static_cast<const Holder*>(value);
            return typeid(record);
        };
        type.hold = [](void* value, std::shared_ptr<void> record) {
            *static_cast<Holder*>(value) = std::static_pointer_cast<T>(std::move(record));
        };
        return type;
    }
};

template <class T>
struct Describe<std::vector<T>> {
    using List = std::vector<T>;

    static constexpr ValueType Make() {
        ValueType type = Growable<List>(Kind::List);
        type.element = &ValueTypeOf<T>;
        type.add = [](void* value) -> void* { return &static_cast<List*>(value)->emplace_back(); };
        type.forEach = [](const void* value, const ElementVisitor& visit) {
            for (const T& element : *static_cast<const List*>(value)) visit(nullptr, &element);
        };
        return type;
    }
};

template <class Key, class T>
struct Describe<OrderedMap<Key, T>> {
    using Map = OrderedMap<Key, T>;
    static_assert(std::is_same_v<Key, std::string> || std::is_same_v<Key, int>, "A map's key is std::string or int");

    static constexpr ValueType Make() {
        ValueType type = Growable<Map>(Kind::Map);
        type.key = &ValueTypeOf<Key>;
        type.element = &ValueTypeOf<T>;
        type.put = [](void* value, const void* key, bool& added) -> void* {
            const auto [entry, isNew] = static_cast<Map*>(value)->try_emplace(*static_cast<const Key*>(key));
            added = isNew;
            return &entry->second;
        };
        if constexpr (std::is_same_v<Key, std::string>) {
            type.putText = [](void* value, std::string_view key, bool& added) -> void* {
                const auto [entry, isNew] = static_cast<Map*>(value)->try_emplace(key);
                added = isNew;
                return &entry->second;
            };
        }
        type.forEach = [](const void* value, const ElementVisitor& visit) {
            for (const auto& [key, element] : *static_cast<const Map*>(value)) visit(&key, &element);
        };
        return type;
    }
};

}  // namespace Detail
}  // namespace QFN::Codec
