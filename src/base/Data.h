#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Strings.h"

namespace QFN {

/// A value that did not have the expected form. The message begins with its file and line, where known.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A tree of values like JSON's, whose maps keep their order: what YAML is read into, what templates and data assets
/// are made of, and the game's one JSON type. The `As…` accessors throw DataError on another kind of value.
class Data {
public:
    using List = std::vector<Data>;
    using Map = OrderedMap<std::string, Data>;
    enum class Kind { Null, Bool, Int, Float, String, List, Map };

    /// Where a value was written. Comparison and the binary form ignore it.
    struct Origin {
        const std::string* file = nullptr;
        int line = 0;

        static Origin At(std::string_view file, int line);
        /// "file:line", or nothing.
        [[nodiscard]] std::string ToString() const;
    };

    Data();
    Data(std::same_as<bool> auto value) : _value(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Data(T value) : _value(static_cast<int64_t>(value)) {}
    Data(std::floating_point auto value) : _value(static_cast<double>(value)) {}
    Data(std::string value);
    Data(std::string_view value) : Data(std::string(value)) {}
    Data(const char* value) : Data(std::string(value)) {}
    Data(List value);
    Data(Map value);
    Data(const Data&);
    Data(Data&&) noexcept;
    Data& operator=(Data other) noexcept;
    ~Data();

    [[nodiscard]] Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    [[nodiscard]] bool IsNull() const { return GetKind() == Kind::Null; }
    [[nodiscard]] bool IsBool() const { return GetKind() == Kind::Bool; }
    [[nodiscard]] bool IsInt() const { return GetKind() == Kind::Int; }
    [[nodiscard]] bool IsNumber() const { return IsInt() || GetKind() == Kind::Float; }
    [[nodiscard]] bool IsString() const { return GetKind() == Kind::String; }
    [[nodiscard]] bool IsList() const { return GetKind() == Kind::List; }
    [[nodiscard]] bool IsMap() const { return GetKind() == Kind::Map; }

    [[nodiscard]] bool AsBool() const;
    /// Also takes a float without a fraction.
    [[nodiscard]] int64_t AsInt() const;
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] float AsFloat() const { return static_cast<float>(AsDouble()); }
    [[nodiscard]] const std::string& AsString() const;
    /// Null counts as an empty list or map; the mutable forms turn it into one.
    [[nodiscard]] const List& AsList() const;
    [[nodiscard]] const Map& AsMap() const;
    List& AsList();
    Map& AsMap();

    /// Any scalar as text; null is empty.
    [[nodiscard]] std::string ToText() const;

    /// The member of that name, if this is a map that has it.
    [[nodiscard]] const Data* Find(std::string_view key) const;
    /// The member of that name, or null.
    [[nodiscard]] const Data& operator[](std::string_view key) const;
    /// Adds the member if it is missing.
    Data& Set(std::string_view key, Data value);

    /// Throws a DataError that points at this value.
    [[noreturn]] void Fail(std::string_view reason) const;

    [[nodiscard]] Bytes ToBinary() const;
    [[nodiscard]] static Data FromBinary(ByteSpan bytes);

    /// One line unless `indent` is given. Bytes that are not UTF-8 are replaced.
    [[nodiscard]] std::string ToJson(int indent = -1) const;
    /// Nothing if the text is malformed or nested too deeply.
    [[nodiscard]] static std::optional<Data> FromJson(std::string_view text);

    bool operator==(const Data& other) const;

    /// How deep the readers let a tree be.
    static constexpr int MaxDepth = 128;

    Origin origin;

private:
    template <class T>
    const T& Expect(std::string_view expected) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, List, Map> _value;
};

}  // namespace QFN
