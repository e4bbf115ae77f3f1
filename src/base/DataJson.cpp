/*
 * Converts between Data and JSON text by way of an nlohmann tree. The ordered variant of that tree
 * is used so that map members keep their order in both directions. Both conversions recurse once
 * per level of nesting, and FromJson limits the depth while parsing, before its conversion starts.
 */
#include <nlohmann/json.hpp>

#include "base/Data.h"

namespace QFN {
namespace {

using Json = nlohmann::ordered_json;

Json ToJsonValue(const Data& data) {
    switch (data.GetKind()) {
        case Data::Kind::Null: return nullptr;
        case Data::Kind::Bool: return data.AsBool();
        case Data::Kind::Int: return data.AsInt();
        case Data::Kind::Float: return data.AsDouble();
        case Data::Kind::String: return data.AsString();
        case Data::Kind::List: {
            Json list = Json::array();
            for (const Data& item : data.AsList()) list.push_back(ToJsonValue(item));
            return list;
        }
        case Data::Kind::Map: break;
    }
    Json map = Json::object();
    for (const auto& [key, value] : data.AsMap()) map[key] = ToJsonValue(value);
    return map;
}

Data FromJsonValue(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Must come before is_number, which is true for integers as well and would turn them all into
    // floats.
    if (json.is_number_integer()) return json.get<int64_t>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_array()) {
        Data::List list;
        for (const Json& item : json) list.push_back(FromJsonValue(item));
        return list;
    }
    // JSON null ends here and becomes a null Data.
    if (!json.is_object()) return {};
    Data::Map map;
    for (const auto& [key, value] : json.items()) map.insert_or_assign(key, FromJsonValue(value));
    return map;
}

}  // namespace

std::string Data::ToJson(int indent) const {
    // Without `replace`, dump throws on invalid UTF-8. Expect quotes the offending value through
    // this method, so its own message would then be lost.
    return ToJsonValue(*this).dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Data> Data::FromJson(std::string_view text) {
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        // Throwing stops the parse at once; returning false would only drop the value and carry
        // on.
        if (depth > MaxDepth) throw DataError("Nested too deeply");
        return true;
    };
    try {
        return FromJsonValue(Json::parse(text, limitDepth));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace QFN
