#pragma once

#include "base/Data.h"
#include "base/Enum.h"

namespace QFN::Match3 {

/// Reads the members of one map by name, for the board's text forms. An absent or null member keeps the value that
/// its target has; a wrong type throws `DataError`, and so does a member that nobody asked for, at `Finish`.
class DataReader {
public:
    explicit DataReader(const Data& map) : _map(map.AsMap()) {}

    /// Null when absent.
    [[nodiscard]] const Data& operator[](std::string_view name) {
        static const Data absent;
        _asked.push_back(name);
        const Data* member = _map.Find(name);
        return member ? *member : absent;
    }

    template <class T>
    DataReader& operator()(std::string_view name, T& target) {
        if (const Data& member = (*this)[name]; !member.IsNull()) target = As<T>(member);
        return *this;
    }

    void Finish() const {
        for (const auto& [name, member] : _map) {
            if (std::ranges::find(_asked, name) == _asked.end()) member.Fail(fmt::format("unknown member '{}'", name));
        }
    }

    /// An enumeration is a name or a number.
    template <class T>
    [[nodiscard]] static T As(const Data& value) {
        if constexpr (std::same_as<T, bool>) {
            return value.AsBool();
        } else if constexpr (std::same_as<T, float>) {
            return value.AsFloat();
        } else if constexpr (std::same_as<T, std::string>) {
            return value.AsString();
        } else if constexpr (NamedEnum<T>) {
            const std::optional<T> parsed = ParseEnum<T>(value.ToText());
            if (!parsed) value.Fail(fmt::format("'{}' is no {}", value.ToText(), EnumInfoOf<T>().name));
            return *parsed;
        } else {
            if (!std::in_range<T>(value.AsInt())) value.Fail("the number is out of range");
            return T(value.AsInt());
        }
    }

private:
    const Data::Map& _map;
    std::vector<std::string_view> _asked;
};

/// Its counterpart: `Data map = DataWriter{}("X", 1)("Y", 2);`. Enumerations become numbers.
class DataWriter {
public:
    template <class T>
    DataWriter& operator()(std::string_view name, const T& value) {
        if constexpr (std::is_enum_v<T>) {
            _map.Set(name, ToUnderlying(value));
        } else {
            _map.Set(name, value);
        }
        return *this;
    }

    operator Data() const { return _map; }

private:
    Data _map = Data::Map{};
};

}  // namespace QFN::Match3
