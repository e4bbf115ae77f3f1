/*
 * Chooses at compile time, from the type of a value, how it is read, written, visited and turned
 * into floats. ReadValue, ValueToData and VisitValue call themselves for the contents of
 * optionals, lists and maps, and hand described structs to their TypeOf, which receives the
 * address of the value. ValueTypeOf gathers these functions for one type behind void pointers, so
 * that code which knows a field only by its address can use them.
 */
#pragma once

// How each kind of value is read from Data, written back, searched for links and driven by clips. Supported: bools,
// numbers, texts, enums, vectors, colours, rectangles, Data, Ref, Asset, optionals, lists, arrays and ordered maps of
// those, structs with a `Describe`, and classes with `static T FromData(const Data&)`.

#include "base/Enum.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/TypeInfo.h"

namespace QFN::Detail {

Vec4 ReadChannels(const Data& data, int count, Vec4 value);
Color ReadColor(const Data& data);
int64_t ReadEnum(const Data& data, const EnumInfo& info);
Data ChannelsToData(Vec4 value, int count);
Data KeyToData(const std::string& key);

// Matches a direct specialization, not a class derived from one. It takes templates with type
// parameters only, which is why std::array, with its size, has IsArray instead.
template <class T, template <class...> class Template>
inline constexpr bool IsA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IsA<Template<Args...>, Template> = true;

template <class T>
inline constexpr bool IsArray = false;
template <class T, size_t Size>
inline constexpr bool IsArray<std::array<T, Size>> = true;

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;
template <class T>
concept Floats = std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4> || std::same_as<T, Color> ||
                 std::same_as<T, Rect>;
template <class T>
concept Sequence = IsA<T, std::vector> || IsArray<T>;
template <class T>
concept SelfReading = requires(const Data& data) { T::FromData(data); };

// A Vec3 has 12 / 4 = 3 channels. Zero means that the type has no float form: GetChannels then
// gives zeros and SetChannels does nothing.
template <class T>
inline constexpr int ChannelCount = Scalar<T>   ? 1
                                    : Floats<T> ? sizeof(T) / sizeof(float)
                                                : 0;

template <class T>
Vec4 GetChannels(const T& value) {
    Vec4 channels{};
    if constexpr (Scalar<T>) channels.x = static_cast<float>(value);
    // Copies the floats as they lie in memory, so a type in Floats must be made of floats alone
    // and be no larger than a Vec4. A Vec2 leaves z and w at 0.
    if constexpr (Floats<T>) std::memcpy(static_cast<void*>(&channels), &value, sizeof value);
    return channels;
}

template <class T>
void SetChannels(T& value, Vec4 channels) {
    if constexpr (std::is_floating_point_v<T>) {
        value = channels.x;
    } else if constexpr (Scalar<T>) {
        // Rounds instead of cutting off, with halves going away from zero: 2.6 gives 3, and a bool
        // turns true from 0.5 on.
        value = static_cast<T>(std::llround(channels.x));
    } else if constexpr (Floats<T>) {
        std::memcpy(static_cast<void*>(&value), &channels, sizeof value);
    }
}

template <class T>
void ReadLink(Ref<T>& ref, const Data& data, const ILinker* linker) {
    // Cleared first, so that null data leaves an empty link and needs no linker.
    ref = nullptr;
    if (data.IsNull()) return;
    if (!linker) data.Fail("only a template can link to a node");
    // The linker deals in plain Objects, so it gets a test for whether a candidate can serve as a
    // T, and its answer is cast back to T below.
    const auto fits = [](Object& object) { return dynamic_cast<T*>(&object) != nullptr; };
    ref = dynamic_cast<T*>(&linker->Resolve(data, fits, typeid(T)));
}

template <class T>
void ReadValue(T& value, const Data& data, const ILinker* linker) {
    // The first match wins, so narrow tests stand before broad ones: bool and floating-point types
    // are Scalar too, and Color is one of Floats but also accepts text.
    if constexpr (std::same_as<T, Data>) {
        value = data;
    } else if constexpr (std::same_as<T, bool>) {
        value = data.AsBool();
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(data.AsDouble());
    } else if constexpr (NamedEnum<T>) {
        value = static_cast<T>(ReadEnum(data, EnumInfoOf<T>()));
    } else if constexpr (Scalar<T>) {
        value = static_cast<T>(data.AsInt());
    } else if constexpr (std::same_as<T, std::string> || IsA<T, Asset>) {
        value = data.ToText();
    } else if constexpr (std::same_as<T, Color>) {
        value = ReadColor(data);
    } else if constexpr (Floats<T>) {
        // The present value supplies what a short list leaves out: [5, 6] read into a Vec3 of (1,
        // 2, 3) gives (5, 6, 3).
        SetChannels(value, ReadChannels(data, ChannelCount<T>, GetChannels(value)));
    } else if constexpr (IsA<T, Ref>) {
        ReadLink(value, data, linker);
    } else if constexpr (IsA<T, std::optional>) {
        value.reset();
        // emplace starts from a fresh value, so nothing of the former content shows through in
        // what the data leaves out.
        if (!data.IsNull()) ReadValue(value.emplace(), data, linker);
    } else if constexpr (Sequence<T>) {
        // Anything that is neither a list nor null counts as a list of one, so 3 reads like [3].
        const std::span<const Data> items =
            data.IsList() || data.IsNull() ? std::span(data.AsList()) : std::span(&data, 1);
        // A vector is made anew at the length of the data. An array keeps its fixed size, so two
        // items for an array of three fail in the next line.
        if constexpr (!IsArray<T>) value = T(items.size());
        if (items.size() != value.size()) data.Fail(fmt::format("expected a list of {}", value.size()));
        for (size_t i = 0; i < items.size(); ++i) ReadValue(value[i], items[i], linker);
    } else if constexpr (IsA<T, OrderedMap>) {
        value.clear();
        for (const auto& [name, item] : data.AsMap()) {
            typename T::key_type key{};
            // A text key is taken literally, so "12" stays text. Other key types get the number if
            // the name is one.
            ReadValue(key, std::same_as<decltype(key), std::string> ? Data(name) : KeyToData(name), linker);
            // Two names can give the same key, such as an enum member written once by name and
            // once by number. They share one entry, and the later item is read over the earlier.
            ReadValue(value[key], item, linker);
        }
    } else if constexpr (SelfReading<T>) {
        value = T::FromData(data);
    } else {
        static_assert(Described<T>, "Give this type a Describe or a FromData to use it as a field");
        TypeOf<T>().Read(&value, data, linker);
    }
}

template <class T>
Data ValueToData(const T& value) {
    if constexpr (NamedEnum<T>) {
        return ToString(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (Scalar<T> || std::same_as<T, std::string> || std::same_as<T, Data>) {
        return value;
    } else if constexpr (std::derived_from<T, std::string> || std::same_as<T, std::string_view>) {
        return std::string_view(value);
    } else if constexpr (Floats<T>) {
        return ChannelsToData(GetChannels(value), ChannelCount<T>);
    } else if constexpr (IsA<T, Asset>) {
        return value.Name();
    } else if constexpr (IsA<T, std::optional>) {
        return value ? ValueToData(*value) : Data();
    } else if constexpr (Sequence<T>) {
        Data::List list;
        for (const auto& item : value) list.push_back(ValueToData(item));
        return list;
    } else if constexpr (IsA<T, OrderedMap>) {
        Data::Map map;
        // Keys become text here, the integer 12 for example "12", which KeyToData turns back into
        // a number on reading.
        for (const auto& [key, item] : value) map.insert_or_assign(ValueToData(key).ToText(), ValueToData(item));
        return map;
    } else if constexpr (Described<T>) {
        return TypeOf<T>().ToData(&value);
    } else {
        // A type with a FromData but no Describe ends here, unless it derives from std::string,
        // and comes out as a default Data.
        return {};
    }
}

template <class T>
void VisitValue(T& value, ValueVisitor& visitor) {
    if constexpr (IsA<T, Ref>) {
        Object* target = value ? const_cast<Object*>(&AsObject(*value)) : nullptr;
        // The visitor's answer replaces the link, so a visitor can redirect it. An answer that is
        // null or not of the link's type clears it.
        value = dynamic_cast<decltype(value.Get())>(visitor.OnLink(target));
    } else if constexpr (IsA<T, Asset>) {
        visitor.OnAsset(typeid(decltype(*value)), value.Name(), value.IsSet());
    } else if constexpr (IsA<T, std::optional>) {
        if (value) VisitValue(*value, visitor);
    } else if constexpr (Sequence<T>) {
        for (auto& item : value) VisitValue(item, visitor);
        // An empty list of links is reported as a single null link, so that the visitor still
        // hears of it. The answer is dropped, as there is no item to store it in.
        if (value.empty() && IsA<typename T::value_type, Ref>) visitor.OnLink(nullptr);
    } else if constexpr (IsA<T, OrderedMap>) {
        // Only the values are visited, not the keys.
        for (auto& entry : value) VisitValue(entry.second, visitor);
    } else if constexpr (Described<T>) {
        TypeOf<T>().Visit(&value, visitor);
    } else if constexpr (requires { value.Visit(visitor); }) {
        value.Visit(visitor);
    }
}

// The void pointers must point to exactly a T, as the casts check nothing. Being inline, the table
// is one object in the whole program, so its address can be kept. The entries are positional and
// have to follow the order in ValueType.
template <class T>
inline const ValueType ValueTypeOf{
    typeid(T),
    [](void* value, const Data& data, const ILinker* linker) { ReadValue(*static_cast<T*>(value), data, linker); },
    [](const void* value) { return ValueToData(*static_cast<const T*>(value)); },
    [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
    [](void* value, ValueVisitor& visitor) { VisitValue(*static_cast<T*>(value), visitor); },
    ChannelCount<T>,
    [](const void* value) { return GetChannels(*static_cast<const T*>(value)); },
    [](void* value, Vec4 channels) { SetChannels(*static_cast<T*>(value), channels); },
};

}  // namespace QFN::Detail
