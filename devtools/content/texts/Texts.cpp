/*
 * Reads the texts of each language, checks them against English and ships the English ones as a
 * data asset. English is loaded first, because each other language starts from it and is measured
 * against it. The tables of the other languages serve only as a check here and are dropped.
 * Glossaries lie in the same folders but have a different shape, so the loaders skip them and they
 * are checked separately.
 */
#include "content/texts/Texts.h"

#include "content/Values.h"

namespace QFN::Content {
namespace {

std::string TextOf(const Definition& text) {
    // YAML reads an unquoted [New] as a list, not as text, hence the advice about quotes.
    if (text.value.IsMap() || text.value.IsList()) text.value.Fail("put a text that begins with a bracket in quotes");
    return text.value.ToText();
}

constexpr std::string_view GlossaryFile = "glossary.yaml";
constexpr std::array<std::string_view, 6> GlossarySections = {"characters", "boosters", "currencies",
                                                              "pieces",     "events",   "cities"};

bool IsGlossary(const Definition& definition) { return definition.file.filename() == GlossaryFile; }

/// A language's glossary maps each section to the English names and this language's names for them.
void CheckGlossary(Build& build, std::string_view language) {
    const std::filesystem::path file = std::filesystem::path("texts") / language / GlossaryFile;
    // A glossary is optional: a language without one passes.
    if (!std::filesystem::exists(build.folders.source / file)) return;
    const Data glossary = build.ReadYaml(file);
    if (!glossary.IsMap()) At(build.OriginOf(file), {}).Fail("a glossary maps sections to names");
    for (const auto& [section, names] : glossary.AsMap()) {
        build.Attempt([&] {
            if (std::ranges::count(GlossarySections, section) == 0) {
                names.Fail(fmt::format("a glossary's sections are {}", fmt::join(GlossarySections, ", ")));
            }
            // A section with nothing under it is allowed, but its name has been checked by then.
            if (names.IsNull()) return;
            if (!names.IsMap()) names.Fail("a section maps each English name to this language's");
            for (const auto& [english, name] : names.AsMap()) {
                if (name.IsMap() || name.IsList() || name.ToText().empty()) {
                    name.Fail(fmt::format("give {} one name", english));
                }
            }
        });
    }
}

/// One more than the highest number of a "{0}".
int ArgumentCount(std::string_view text) {
    int count = 0;
    // Escaped braces go first, so "{{0}}" counts as no argument.
    const std::string unescaped = ReplaceAll(text, "{{", "");
    const auto pieces = Split(unescaped, '{');
    for (const std::string_view after : std::span(pieces).subspan(1)) {
        // The number ends at a comma, colon or closing brace, so "{2:N0}" counts as 2. What is not
        // a number gives -1 + 1 = 0. "{0} of {2}" returns 3, although only two arguments appear.
        count = std::max(count, ParseNumber<int>(after.substr(0, after.find_first_of(",:}"))).value_or(-1) + 1);
    }
    return count;
}

}  // namespace

TextTable LoadEnglish(Build& build) {
    TextTable table;
    for (const Definition& text : build.Definitions("texts/EN")) {
        if (IsGlossary(text)) continue;
        // The right side is evaluated first, so a text that fails leaves no empty entry in the
        // table.
        build.Attempt([&] { table[text.name] = TextOf(text); });
    }
    return table;
}

TextTable LoadTexts(Build& build, std::string_view language, const TextTable& english) {
    TextTable table = english;
    for (const Definition& text : build.Definitions(fmt::format("texts/{}", language))) {
        if (IsGlossary(text)) continue;
        build.Attempt([&] {
            const auto original = english.find(text.name);
            if (original == english.end()) {
                text.value.Fail(
                    fmt::format("English has no text {}{}", text.name, Suggestion(text.name, KeysOf(english))));
            }
            // Using fewer arguments than English is fine. If English has "{0} of {1}", which
            // counts 2, a "{2}" counts 3 and fails. The check comes before the assignment, so the
            // table then keeps the English text.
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
        // The second part of the path must be a language. A file directly in texts/ fails too, as
        // its own name stands there.
        if (std::ranges::count(Languages, std::next(file.begin())->string()) > 0) continue;
        At(build.OriginOf(file), {})
            .Fail(fmt::format("texts go in a language's folder: {}", fmt::join(Languages, ", ")));
    }
    const TextTable english = LoadEnglish(build);
    // Skips the first language, which must therefore remain English in the list.
    build.ForEach(std::span(Languages).subspan(1),
                  [&](std::string_view language) { std::ignore = LoadTexts(build, language, english); });
    for (const std::string_view language : Languages) build.Attempt([&] { CheckGlossary(build, language); });

    Data::Map texts;
    for (const auto& [id, text] : english) texts.try_emplace(id, text);
    build.Add({.name = "DefaultTexts", .bundle = "texts"}, AssetKind::Data, Data(std::move(texts)).ToBinary());
}

}  // namespace QFN::Content
