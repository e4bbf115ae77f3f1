#pragma once

#include <tuple>

#include "base/Data.h"

namespace QFN {

/// Named values, with a table for each type: std::string, int, float, bool, and Data for anything else.
class Parameters {
public:
    /// The type's default, with a log line, when there is none.
    template <class T>
    [[nodiscard]] T Get(std::string_view paramName) const {
        if (!Has<T>(paramName)) ReportMissing(KindOf<T>(), paramName);
        return Table<T>().GetOr(paramName);
    }

    /// Throws for a name that is taken, unless told to rewrite.
    template <class T>
    void Add(std::string_view paramName, T value, bool rewrite = false) {
        if (!rewrite && Has<T>(paramName)) throw std::invalid_argument("There is a parameter of that name already");
        std::get<Map<T>>(_tables)[paramName] = std::move(value);
    }

    template <class T>
    void Remove(std::string_view paramName) {
        std::get<Map<T>>(_tables).erase(paramName);
    }

    template <class T>
    [[nodiscard]] bool Has(std::string_view paramName) const {
        return Table<T>().contains(paramName);
    }

    void ClearAll() { _tables = {}; }
    [[nodiscard]] bool IsEmpty() const { return ToData().AsMap().empty(); }
    [[nodiscard]] std::string ToJson() const { return ToData().ToJson(2); }
    [[nodiscard]] std::string ToString() const;

private:
    template <class T>
    using Map = OrderedMap<std::string, T>;

    template <class T>
    static constexpr std::string_view KindOf() {
        if (std::same_as<T, std::string>) return "String";
        if (std::same_as<T, int>) return "Integer";
        if (std::same_as<T, float>) return "Float";
        return std::same_as<T, bool> ? "Boolean" : "Object";
    }

    template <class T>
    [[nodiscard]] const Map<T>& Table() const {
        return std::get<Map<T>>(_tables);
    }

    static void ReportMissing(std::string_view kind, std::string_view paramName);
    /// The tables that hold anything, by kind.
    [[nodiscard]] Data ToData() const;

    std::tuple<Map<std::string>, Map<int>, Map<float>, Map<bool>, Map<Data>> _tables;
};

class BaseAudioContext : public Parameters {
public:
    virtual ~BaseAudioContext() = default;
    [[nodiscard]] virtual bool IsAlwaysLoopContext() const { return false; }
};

}  // namespace QFN
