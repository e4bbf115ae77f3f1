/*
 * Parses YAML text with yaml-cpp and converts its node tree, from the root down, into Data that
 * carries a file and line. Parser exceptions are reported through the same Fail as faults found
 * during the conversion.
 */
#include "content/Yaml.h"

#include <yaml-cpp/yaml.h>

#include "content/Values.h"

namespace QFN::Content {
namespace {

Data Convert(const YAML::Node& node, Data::Origin origin, int depth) {
    // An empty value is marked where the next one begins, so it keeps the line of its key.
    if (!node.IsNull()) origin.line = node.Mark().line + 1;
    if (depth > Data::MaxDepth) At(origin, {}).Fail("this is nested too deeply");
    // yaml-cpp tags a plain word "?" and a quoted one "!", so 12 becomes a number and "12" stays
    // text.
    if (node.IsScalar()) return At(origin, node.Tag() == "?" ? ParseScalar(node.Scalar()) : Data(node.Scalar()));
    if (node.IsSequence()) {
        Data::List list;
        for (const YAML::Node& item : node) list.push_back(Convert(item, origin, depth + 1));
        return At(origin, std::move(list));
    }
    if (!node.IsMap()) return At(origin, {});
    Data::Map map;
    for (const auto& member : node) {
        // yaml-cpp counts lines from 0.
        const Data::Origin keyOrigin{origin.file, member.first.Mark().line + 1};
        if (!member.first.IsScalar()) At(keyOrigin, {}).Fail("a key must be a word");
        const std::string& key = member.first.Scalar();
        if (map.contains(key)) At(keyOrigin, {}).Fail(fmt::format("'{}' is given twice", key));
        map.try_emplace(key, At(keyOrigin, Convert(member.second, keyOrigin, depth + 1)));
    }
    return At(origin, std::move(map));
}

}  // namespace

Data ParseScalar(std::string_view word) {
    if (word == "~" || word == "null") return {};
    if (word == "true" || word == "false") return word == "true";
    // This keeps words such as inf and nan as text. A word that passes but parses as no number
    // falls through to text as well.
    if (word.find_first_not_of("0123456789+-.e") == word.npos) {
        if (const auto whole = ParseNumber<int64_t>(word)) return *whole;
        if (const auto real = ParseNumber<double>(word)) return *real;
    }
    return word;
}

Data ParseYaml(std::string_view text, std::string_view fileName) {
    try {
        return Convert(YAML::Load(std::string(text)), Data::Origin::At(fileName, 1), 0);
    } catch (const YAML::Exception& error) {
        At(Data::Origin::At(fileName, error.mark.line + 1), {}).Fail(error.msg);
    }
}

}  // namespace QFN::Content
