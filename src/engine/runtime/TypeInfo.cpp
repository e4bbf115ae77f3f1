/*
 * Reads, writes, copies and visits the members of an object through its class's description,
 * without knowing their C++ types. TypeInfo walks its fields, FieldInfo::Access casts the object
 * to the class that declared the field and hands the value's address to a callback, and the
 * ValueType does the typed work. Inherit copies a base's members into the derived class's lists,
 * each with the casts that reach it, so a lookup by name needs no walk up the hierarchy.
 */
#include "engine/runtime/TypeInfo.h"

#include "base/TypeName.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {
namespace {

/// The last of that name, so that a class can redefine what it inherited.
template <class Member>
const Member* FindByName(const std::vector<Member>& members, std::string_view name) {
    // If Extends is called first, a class's own member comes after the inherited one of the same
    // name and wins.
    const auto found = std::ranges::find(members.rbegin(), members.rend(), name, &Member::name);
    return found == members.rend() ? nullptr : &*found;
}

}  // namespace

void* MemberInfo::Declarer(const void* object) const {
    void* declarer = const_cast<void*>(object);
    for (const auto upcast : _upcasts) declarer = upcast(declarer);
    return declarer;
}

template <class F>
void FieldInfo::Access(const void* object, bool write, const F& use) const {
    if (write && isReadOnly) throw DataError(fmt::format("{} cannot be set", name));
    // Turns the callable into a plain function and a pointer, which stays valid because _access
    // uses it before returning.
    const auto call = [](const void* context, void* value) { (*static_cast<const F*>(context))(value); };
    _access(*this, Declarer(object), write, {call, &use});
}

void FieldInfo::Read(void* object, const Data& data, const ILinker* linker) const {
    // For a property, the getter's copy is changed and then given to the setter, which is not
    // reached if the read throws.
    Access(object, true, [&](void* value) { type->read(value, data, linker); });
}

Data FieldInfo::Get(const void* object) const {
    Data data;
    Access(object, false, [&](void* value) { data = type->toData(value); });
    return data;
}

Vec4 FieldInfo::GetChannels(const void* object) const {
    Vec4 channels{};
    Access(object, false, [&](void* value) { channels = type->getChannels(value); });
    return channels;
}

void FieldInfo::SetChannels(void* object, Vec4 channels) const {
    Access(object, true, [&](void* value) { type->setChannels(value, channels); });
}

void FieldInfo::Copy(void* to, const void* from) const {
    Access(from, false, [&](void* source) { Access(to, true, [&](void* target) { type->copy(target, source); }); });
}

void FieldInfo::Visit(void* object, ValueVisitor& visitor, bool writeBack) const {
    Access(object, writeBack, [&](void* value) {
        visitor.OnEnterField(*this, value);
        type->visit(value, visitor);
        visitor.OnLeaveField();
    });
}

TypeInfo::TypeInfo(const std::type_info& type) : id(type), name(TypeName(type)) {}
TypeInfo::TypeInfo(TypeInfo&& other) noexcept = default;
TypeInfo::~TypeInfo() = default;

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const { return FindByName(fields, fieldName); }
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const { return FindByName(methods, methodName); }

void TypeInfo::Read(void* object, const Data& values, const ILinker* linker) const {
    for (const auto& [key, value] : values.AsMap()) {
        const FieldInfo* field = FindField(key);
        if (!field) {
            value.Fail(fmt::format("{} has no field {}; it has {}", name, key,
                                   fmt::join(fields | std::views::transform(&FieldInfo::name), ", ")));
        }
        // Fields set before the failing one keep their new values.
        try {
            field->Read(object, value, linker);
        } catch (const DataError& error) {
            throw DataError(fmt::format("{} (in {}.{})", error.what(), name, key));
        }
    }
}

Data TypeInfo::ToData(const void* object) const {
    Data::Map values;
    for (const FieldInfo& field : fields) {
        // A redefined field comes later in the list and replaces the inherited value, in keeping
        // with FindField.
        if (!field.isAlias) values.insert_or_assign(field.name, field.Get(object));
    }
    return values;
}

void TypeInfo::Copy(void* to, const void* from) const {
    for (const FieldInfo& field : fields) {
        if (!field.isReadOnly && !field.isAlias) field.Copy(to, from);
    }
}

void TypeInfo::Visit(void* object, ValueVisitor& visitor, bool writeBack) const {
    for (const FieldInfo& field : fields) {
        if (!field.isReadOnly && !field.isAlias) field.Visit(object, visitor, writeBack);
    }
}

void TypeInfo::Inherit(const TypeInfo& base, void* (*upcast)(void*)) {
    const auto append = [&](auto& own, const auto& inherited) {
        for (auto member : inherited) {
            // The new cast goes first, as the others start from the base. If Middle extends Base,
            // it lists a Base member with the cast Middle to Base, and Derived then lists it with
            // Derived to Middle, Middle to Base.
            member._upcasts.insert(member._upcasts.begin(), upcast);
            own.push_back(std::move(member));
        }
    };
    append(fields, base.fields);
    append(methods, base.methods);
    needs.insert(needs.end(), base.needs.begin(), base.needs.end());
    _bases.emplace_back(&base, upcast);
}

void* TypeInfo::Upcast(void* object, const std::type_info& base) const {
    if (id == base) return object;
    // Searches depth first, casting at each step because a base may lie at an offset within the
    // object.
    for (const auto& [parent, upcast] : _bases) {
        if (void* found = parent->Upcast(upcast(object), base)) return found;
    }
    return nullptr;
}

Instance Instance::Of(const Object& object) {
    // The cast to void yields the start of the most derived object, which is the class that typeid
    // names; the address of the Object part may differ.
    return {const_cast<void*>(dynamic_cast<const void*>(&object)), TypeRegistry::Shared().Find(typeid(object))};
}

}  // namespace QFN
