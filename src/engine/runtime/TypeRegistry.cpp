/*
 * Builds up type descriptions, turns loosely written Data into channels, colours and enum values,
 * and indexes finished descriptions by name and by type. What marks a field looks it up by name,
 * so the field has to exist by then. The readers serve the templates of ValueTraits.h and report
 * bad input through Data::Fail. The registry stores pointers, so a description must outlive it.
 */
#include "engine/runtime/TypeRegistry.h"

namespace QFN {
namespace Detail {

FieldInfo& TypeBuilderBase::FieldNamed(std::string_view name) {
    const FieldInfo* field = _info.FindField(name);
    if (!field) throw std::logic_error(fmt::format("{}::Describe: list {} before saying more of it", _info.name, name));
    return const_cast<FieldInfo&>(*field);
}

void TypeBuilderBase::Optional(Names fields) {
    for (const std::string_view name : fields) FieldNamed(name).isOptional = true;
}

void TypeBuilderBase::AllOptional() {
    for (FieldInfo& field : _info.fields) field.isOptional = true;
}

void TypeBuilderBase::Alias(Names fields) {
    for (const std::string_view name : fields) FieldNamed(name).isAlias = true;
}

void TypeBuilderBase::TextIds(Names fields) {
    for (const std::string_view name : fields) FieldNamed(name).refersTo = "text";
}

void TypeBuilderBase::SoundNames(Names fields) {
    for (const std::string_view name : fields) FieldNamed(name).refersTo = "sound";
}

// Keeps the address of `type`, not a copy, so the caller passes one that lives as long as the
// description.
FieldInfo& TypeBuilderBase::NewField(std::string_view name, const ValueType& type) {
    FieldInfo& field = _info.fields.emplace_back();
    field.name = name;
    field.type = &type;
    return field;
}

MethodInfo& TypeBuilderBase::NewMethod(std::string_view name, std::initializer_list<const std::type_info*> signature) {
    MethodInfo& method = _info.methods.emplace_back();
    method.name = name;
    // The signature has one entry more than the arity: three entries give 2.
    method.arity = static_cast<int>(signature.size()) - 1;
    method.signature = signature;
    return method;
}

std::shared_ptr<void> SharedObject(std::unique_ptr<Object> object) {
    // The address of the most derived object, which may differ from that of its Object base. It is
    // taken before the move empties `object`; the result then points to it while sharing ownership
    // with `owner`.
    void* const self = dynamic_cast<void*>(object.get());
    const std::shared_ptr<Object> owner = std::move(object);
    return {owner, self};
}

void TypeBuilderBase::Needs(Need::Kind kind, std::string_view field, Names names) {
    for (const std::string_view name : names) _info.needs.push_back({kind, std::string(field), std::string(name)});
}

// A lone number fills all four channels. A list needs at least two items, and the channels beyond
// it keep what `value` came with.
Vec4 ReadChannels(const Data& data, int count, Vec4 value) {
    if (data.IsNumber()) return Vec4(data.AsFloat());
    if (!data.IsList() || data.AsList().size() < 2 || data.AsList().size() > count) {
        data.Fail(fmt::format("expected a number or a list of up to {}, found {:.60}", count, data.ToJson()));
    }
    for (int i = 0; i < data.AsList().size(); ++i) value[i] = data.AsList()[i].AsFloat();
    return value;
}

Color ReadColor(const Data& data) {
    // Starting from ones, [0.5, 0.5, 0] gives (0.5, 0.5, 0, 1).
    if (data.IsList()) return std::bit_cast<Color>(ReadChannels(data, 4, Vec4(1)));
    if (const auto color = Color::Parse(data.AsString())) return *color;
    data.Fail(fmt::format("expected a colour such as \"#ffcc00\", found {}", data.ToJson()));
}

int64_t ReadEnum(const Data& data, const EnumInfo& info) {
    if (data.IsNumber()) return data.AsInt();
    if (data.IsList()) {
        int64_t flags = 0;
        // Items may be numbers, names or lists again. Those worth 1 and 4 give 5, and an empty
        // list gives 0.
        for (const Data& flag : data.AsList()) flags |= ReadEnum(flag, info);
        return flags;
    }
    if (const auto value = info.Parse(data.ToText(), true)) return *value;
    data.Fail(fmt::format("{} is none of {}", data.ToJson(),
                          fmt::join(info.members | std::views::transform(&EnumInfo::Member::name), ", ")));
}

Data ChannelsToData(Vec4 value, int count) {
    Data::List list;
    for (int i = 0; i < count; ++i) list.emplace_back(value[i]);
    return list;
}

Data KeyToData(const std::string& key) {
    // Map keys arrive as text. Turning "12" into a number lets integer keys be read like any other
    // integer, while a name stays text.
    const auto number = ParseNumber<int64_t>(key);
    return number ? Data(*number) : Data(key);
}

}  // namespace Detail

TypeRegistry& TypeRegistry::Shared() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(const TypeInfo& type) {
    // try_emplace leaves an existing entry alone and returns it, so the same description passes
    // again, and a different one of that name throws before `_byType` changes.
    if (_byName.try_emplace(type.name, &type).first->second != &type) {
        throw std::logic_error(fmt::format("Two registered classes are named {}: rename one", type.name));
    }
    _byType.emplace(type.id, &type);
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    const auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

}  // namespace QFN
