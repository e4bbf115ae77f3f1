#include "content/texts/Texts.h"

#include "content/Values.h"

namespace QFN::Content {
namespace {

std::string TextOf(const Definition& text) {
    if (text.value.IsMap() || text.value.IsList()) text.value.Fail("put a text that begins with a bracket in quotes");
    return text.value.ToText();
}

/// One more than the highest number of a "{0}".
int ArgumentCount(std::string_view text) {
    int count = 0;
    const std::string unescaped = ReplaceAll(text, "{{", "");
    const auto pieces = Split(unescaped, '{');
    for (const std::string_view after : std::span(pieces).subspan(1)) {
        count = std::max(count, ParseNumber<int>(after.substr(0, after.find_first_of(",:}"))).value_or(-1) + 1);
    }
    return count;
}

}  // namespace

TextTable LoadEnglish(Build& build) {
    TextTable table;
    for (const Definition& text : build.Definitions("texts/EN"))
        build.Attempt([&] { table[text.name] = TextOf(text); });
    return table;
}

TextTable LoadTexts(Build& build, std::string_view language, const TextTable& english) {
    TextTable table = english;
    for (const Definition& text : build.Definitions(fmt::format("texts/{}", language))) {
        build.Attempt([&] {
            const auto original = english.find(text.name);
            if (original == english.end()) {
                text.value.Fail(
                    fmt::format("English has no text {}{}", text.name, Suggestion(text.name, KeysOf(english))));
            }
            if (ArgumentCount(TextOf(text)) > ArgumentCount(original->second)) {
                text.value.Fail("this has an argument that the English text lacks");
            }
            table[text.name] = TextOf(text);
        });
    }
    return table;
}

void CompileTexts(Build& build) {
    for (const auto& file : build.Files("texts", ".yaml")) {
        if (std::ranges::count(Languages, std::next(file.begin())->string()) > 0) continue;
        At(build.OriginOf(file), {})
            .Fail(fmt::format("texts go in a language's folder: {}", fmt::join(Languages, ", ")));
    }
    const TextTable english = LoadEnglish(build);
    build.ForEach(std::span(Languages).subspan(1),
                  [&](std::string_view language) { std::ignore = LoadTexts(build, language, english); });

    Data::Map texts;
    for (const auto& [id, text] : english) texts.try_emplace(id, text);
    build.Add({.name = "DefaultTexts", .bundle = "texts"}, AssetKind::Data, Data(std::move(texts)).ToBinary());
}

}  // namespace QFN::Content
