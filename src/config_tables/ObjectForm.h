// How the generated code fills the members of an object form and turns them into Data. Only that code includes it.
#pragma once

#include "base/Data.h"
#include "config_tables/Table.h"

namespace FBConfig::Detail {

template <class Member, class Value>
void Assign(Member& member, Value value) {
    // Numbers and text are moved in. A table view is unpacked into its struct, and an empty view
    // leaves the member as it was, so an optional one stays unset.
    if constexpr (!std::is_base_of_v<Table, Value>) {
        member = std::move(value);
    } else if (value) {
        member = value.UnPack();
    }
}

template <class Member, class Value>
void Assign(std::vector<Member>& members, Vector<Value> values) {
    // The elements must exist before the loop assigns to them by index.
    members.resize(values.size());
    for (size_t index = 0; index < members.size(); ++index) Assign(members[index], values[index]);
}

template <class T>
QFN::Data DataOf(const T& member) {
    // An unset PBString becomes null, while one set to "" stays an empty text.
    if constexpr (std::is_same_v<T, QFN::PBString>) {
        return member.HasValue() ? QFN::Data(std::string_view(member)) : QFN::Data();
    } else if constexpr (requires { member.has_value(); }) {
        return member ? member->ToData() : QFN::Data();
    } else if constexpr (requires { member.ToData(); }) {
        return member.ToData();
    } else {
        return member;
    }
}

template <class T>
QFN::Data DataOf(const std::vector<T>& members) {
    QFN::Data::List items;
    for (const T& member : members) items.push_back(DataOf(member));
    return items;
}

// The pointer hides the type but still destroys the right struct. ObjectToData casts back without
// a check, so its Object must be exactly what UnPack returned.
template <class T>
std::shared_ptr<const void> UnPackShared(const Table& table) {
    return std::make_shared<decltype(T().UnPack())>(T(table.GetPlace()).UnPack());
}

template <class Object>
QFN::Data ObjectToData(const void* object) {
    return static_cast<const Object*>(object)->ToData();
}

}  // namespace FBConfig::Detail
