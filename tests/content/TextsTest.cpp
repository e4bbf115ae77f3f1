/*
 * Holds the real game texts of the other languages against the English ones. ShapeOf reduces a
 * text to the arguments and tags a translation must keep, GapsOf compares a whole language that
 * way, and Fonts finds characters that can't be drawn. The last test runs these for one language
 * after another and prints a summary. It needs the content sources as well as a built content
 * folder for the fonts.
 */
#include <gmock/gmock.h>

#include "content/texts/Texts.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Font.h"
#include "engine/text/Markup.h"

namespace QFN::Content {
namespace {

/// The numbers of its arguments, and its tags, which a translation keeps.
struct TextShape {
    // A set, since a translation may use an argument more or fewer times, as long as it uses it.
    std::set<int> arguments;
    // A multiset, since a tag used twice must appear twice; their order is free.
    std::multiset<std::string> tags;

    bool operator==(const TextShape&) const = default;
};

TextShape ShapeOf(std::string_view text) {
    TextShape shape;
    for (size_t i = 0; i < text.size(); ++i) {
        // A doubled brace is an escaped one. Skipping its second half keeps it from being read as
        // the start of an argument.
        if (text.substr(i).starts_with("{{") || text.substr(i).starts_with("}}")) {
            ++i;
        } else if (text[i] == '{') {
            // Stops at the alignment, the format or the end, so {0:N0} and {1,3} give 0 and 1.
            // What isn't a number is ignored.
            const size_t end = text.find_first_of(",:}", i);
            if (const auto number = ParseNumber<int>(text.substr(i + 1, end - i - 1))) shape.arguments.insert(*number);
        } else if (text[i] == '<') {
            // An unclosed tag runs to the end of the text. The index stays at the <, so an
            // argument inside the tag, as in <color=#{2}>, is found by later rounds.
            const size_t end = text.find('>', i);
            const std::string_view tag = text.substr(i, end == text.npos ? text.npos : end - i + 1);
            // The whole tag is kept, so a changed color counts as a difference. Other tags, such
            // as <b>, are not compared.
            for (const std::string_view name : {"<color", "</color", "<link", "</link", "<sprite"})
                if (tag.starts_with(name)) shape.tags.emplace(tag);
        }
    }
    return shape;
}

std::string Described(const TextShape& shape) {
    return fmt::format("arguments {{{}}}, tags [{}]", fmt::join(shape.arguments, " "), fmt::join(shape.tags, " "));
}

// missing holds ids that English has and the language lacks.
struct Gaps {
    std::vector<std::string> missing;
    std::vector<std::string> faults;  ///< Ids that English lacks, and texts of another shape.
};

Gaps GapsOf(Build& build, std::string_view language, const TextTable& english) {
    Gaps gaps;
    std::set<std::string, std::less<>> given;
    for (const Definition& text : build.Definitions(fmt::format("texts/{}", language))) {
        // A glossary maps names and holds no texts.
        if (text.file.filename() == "glossary.yaml") continue;
        // Noted before the comparison, so a text of the wrong shape is reported as a fault and not
        // as missing too.
        given.insert(text.name);
        const auto original = english.find(text.name);
        if (original == english.end()) {
            gaps.faults.push_back(fmt::format("{}: English has no text {}", text.file.string(), text.name));
            continue;
        }
        const TextShape expected = ShapeOf(original->second), shape = ShapeOf(text.value.ToText());
        if (shape != expected) {
            gaps.faults.push_back(fmt::format("{} {}: {} where English has {}", text.file.string(), text.name,
                                              Described(shape), Described(expected)));
        }
    }
    for (const auto& [id, text] : english)
        if (!given.contains(id)) gaps.missing.push_back(id);
    return gaps;
}

// Code points are padded to four digits, such as U+00E9, so a character can be identified even
// where the console can't show it.
std::string Described(std::u32string_view codes) {
    std::vector<std::string> names;
    for (const char32_t code : codes) names.push_back(fmt::format("U+{:04X}", static_cast<uint32_t>(code)));
    return fmt::to_string(fmt::join(names, " "));
}

class Fonts {
public:
    /// As the game has them, a language's fallback read as a face of its collection.
    Fonts() {
        // Reads the built content, not the sources that the test compares.
        library.MountShipped(Engine::BuiltContentDir());
        for (const std::string& name : library.Names(AssetKind::Font)) _fonts[name] = library.Load<Font>(name);
    }

    // A name whose font came back null counts as absent.
    [[nodiscard]] bool Has(std::string_view name) const { return _fonts.contains(name) && _fonts.find(name)->second; }

    /// Those of the texts that neither a font of the game nor the language's fallback has.
    [[nodiscard]] std::u32string Missing(std::string_view language, std::string_view text) const {
        // A language without a fallback of its own uses the common one, which must therefore
        // exist.
        const auto own = _fonts.find(fmt::format("Fallback_{}", language));
        const Font& fallback = *(own != _fonts.end() ? own : _fonts.find("Fallback"))->second;
        Markup markup;
        markup.Parse(text);
        std::u32string missing;
        for (const Markup::Character& character : markup.characters) {
            const char32_t code = character.code;
            // Control characters such as line breaks, and sprites, need no glyph.
            if (code < ' ' || character.sprite != Markup::None || fallback.Has(code)) continue;
            // When the fallback lacks a character, all three weights must have it: one weight
            // without it is enough to report it. The find keeps it from being listed twice.
            for (const char* name : {"Heavy", "Bold", "Regular"})
                if (!_fonts.at(name)->Has(code) && missing.find(code) == missing.npos) missing += code;
        }
        return missing;
    }

private:
    // Declared before _fonts, so the fonts held there are released first.
    AssetLibrary library;
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> _fonts;
};

TEST(TextShape, ArgumentsAndTagsAreReadAndEscapedBracesAreNot) {
    // The 2 comes from inside the color tag, not from the escaped {{2}}, and <b> leaves no trace.
    EXPECT_EQ(ShapeOf("{1} of {0:N0}, {1,3} {{2}} <color=#{2}>x</color> <b>"),
              (TextShape{{0, 1, 2}, {"<color=#{2}>", "</color>"}}));
    EXPECT_NE(ShapeOf("<sprite=0> {0}"), ShapeOf("{0}"));
    EXPECT_EQ(ShapeOf("{0} {0}"), ShapeOf("{0}"));
}

TEST(Texts, EveryLanguageHasEachTextOfEnglishWithItsArgumentsTagsAndGlyphs) {
    const std::filesystem::path source = TAMSPRIG_CONTENT_SOURCE;
    TemporaryFolder temporary;
    Build build({source, temporary.path / "out", temporary.path / "cache"});
    const TextTable english = LoadEnglish(build);
    // Guards against passing on an empty or wrong folder, where there would be nothing to compare.
    ASSERT_GT(english.size(), 1000u);
    const Fonts fonts;
    // Without these, Missing would quietly measure both languages against the common fallback.
    ASSERT_TRUE(fonts.Has("Fallback_JA") && fonts.Has("Fallback_KO"));

    std::vector<std::string> report;
    // Skips the first language, so English has to stand first in Languages. Failures are added
    // without stopping, so one run shows the gaps of them all.
    for (const std::string_view language : std::span(Languages).subspan(1)) {
        const Gaps gaps = GapsOf(build, language, english);
        for (const std::string& fault : gaps.faults) ADD_FAILURE() << fault;
        if (!gaps.missing.empty()) {
            ADD_FAILURE() << fmt::format("{} lacks {} texts: {}", language, gaps.missing.size(),
                                         fmt::join(gaps.missing, " "));
        }
        for (const auto& [id, text] : LoadTexts(build, language, english)) {
            if (const std::u32string missing = fonts.Missing(language, text); !missing.empty())
                ADD_FAILURE() << fmt::format("{} {}: no font has {}", language, id, Described(missing));
        }
        // With 1200 English texts and 3 missing, the line reads 1197 of 1200. It is printed even
        // when nothing failed.
        report.push_back(fmt::format("{:<3} {:>4} of {} texts, {} missing{}", language,
                                     english.size() - gaps.missing.size(), english.size(), gaps.missing.size(),
                                     gaps.missing.empty() ? "" : fmt::format(", such as {}", gaps.missing.front())));
    }
    std::cout << fmt::format("{}\n", fmt::join(report, "\n"));
}

}  // namespace
}  // namespace QFN::Content
