/*
 * Gathers the typed parameter tables into one Data tree, from which the emptiness check, the JSON
 * and the text dump are all made.
 */
#include "core/audio/Parameters.h"

#include "base/Log.h"

namespace QFN {

void Parameters::ReportMissing(std::string_view kind, std::string_view paramName) {
    Log::Info("No value of type: [{}] by key : [{}] found. Returning default value.", kind, paramName);
}

Data Parameters::ToData() const {
    Data::Map kinds;
    // A kind's entry is created by its first value, so an empty table leaves no trace. IsEmpty
    // relies on this.
    const auto add = [&]<class T>(const Map<T>& table) {
        for (const auto& [name, value] : table) kinds[KindOf<T>()].Set(name, value);
    };
    std::apply([&](const auto&... tables) { (add(tables), ...); }, _tables);
    return kinds;
}

std::string Parameters::ToString() const {
    constexpr auto Rule = "------------\n";
    std::string text = fmt::format("Type :[Parameters]\n{}", Rule);
    const Data kinds = ToData();
    for (const auto& [kind, table] : kinds.AsMap()) {
        text += fmt::format("[{}] data : \n", kind);
        // Strings are written bare and other values as JSON: an int Lives of 3 prints <[Lives] :
        // [3]> under [Integer].
        for (const auto& [name, value] : table.AsMap())
            text += fmt::format("<[{}] : [{}]>\n", name, value.IsString() ? value.AsString() : value.ToJson());
        text += Rule;
    }
    return text;
}

}  // namespace QFN
