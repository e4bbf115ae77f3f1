/*
 * Swaps the translator's lookup for the texts of one language from the compiled configs, then
 * measures how the texts under a root fit their boxes. Only texts shown by id are judged, since
 * those are the ones that a translation changes. Use sets state shared by the whole program, which
 * stays until the next call.
 */
#include "gallery/TextFit.h"

#include "config_catalog/ConfigKeys.h"
#include "config_tables/ManifestTables.h"
#include "config_tables/TextTables.h"
#include "engine/assets/TextId.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN::TextFit {
namespace {

constexpr size_t QuotedLength = 24;

std::map<std::string, std::string, std::less<>> ReadTexts(std::string_view languageCode) {
    const FileSystem& files = System<FileSystem>();
    const Path folder = files.ShippedFolder() / ConfigUtils::FolderName;
    // The manifest is read first because the dictionary's file name contains a hash that only the
    // manifest knows.
    const auto manifest =
        FBConfig::GetRootAs<FBConfig::ConfigsManifest>(files.Read(folder / ConfigUtils::ManifestFileName));
    const std::string key = fmt::format("{}{}", ConfigUtils::TextKeyPrefix, languageCode);
    const auto dictionary = FBConfig::GetRootAs<FBConfig::TextConfigDict>(
        files.Read(folder / ConfigUtils::FileName(key, manifest.MetadataByKey(key).Hash())));
    std::map<std::string, std::string, std::less<>> texts;
    // emplace keeps the first text if an id occurs twice.
    for (const FBConfig::TextConfig text : dictionary.Values()) texts.emplace(text.Uid(), text.Text());
    return texts;
}

// Keeps the first line only, and at most 24 bytes of it before the ellipsis.
std::string Quoted(std::string_view text) {
    std::string shown(text.substr(0, text.find('\n')));
    if (shown.size() > QuotedLength) {
        // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) so that no character is cut
        // in half. If a two-byte letter fills bytes 23 and 24, the cut moves from 24 to 23 and the
        // letter is left out whole.
        size_t end = QuotedLength;
        while (end > 0 && (static_cast<uint8_t>(shown[end]) & 0xC0) == 0x80) --end;
        shown = shown.substr(0, end) + "…";
    }
    return shown;
}

std::string CodePoints(std::u32string_view codes) {
    std::vector<std::string> names;
    for (const char32_t code : codes) names.push_back(fmt::format("U+{:04X}", static_cast<uint32_t>(code)));
    return fmt::to_string(fmt::join(names, " "));
}

/// The id of the text that the node shows, if it shows one by id: what a translation changes. Names, numbers and
/// what players wrote come from code.
std::string_view ShownId(Node& node) {
    // An id on the localized label goes before one on a TextId component; an empty one on the
    // label does not count.
    if (const auto* label = node.Get<LocalizedTextPro>(); label && !label->GetTextId().empty())
        return label->GetTextId();
    if (const auto* id = node.Get<TextId>()) return id->id;
    return {};
}

/// A sample may show an id in place of what code would show.
bool LooksLikeAnId(std::string_view text) {
    // Needs an underscore as well, so a shown word in capitals such as "PLAY" is still checked,
    // while "PLAY_BUTTON" is not.
    return Contains(text, "_") && std::ranges::all_of(text, [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

}  // namespace

void Use(std::string_view languageCode) {
    // The lookup outlives this call, so it shares ownership of the map. The transparent comparison
    // lets it search by string_view without building a string.
    auto texts = std::make_shared<const std::map<std::string, std::string, std::less<>>>(ReadTexts(languageCode));
    System<Translator>().lookUp = [texts](std::string_view id) -> std::optional<std::string> {
        const auto found = texts->find(id);
        return found == texts->end() ? std::nullopt : std::optional(found->second);
    };
    LocalizationManager::LayTextsOutIn(languageCode);
}

Inspector::Faults Check(Node& root) {
    Inspector::Faults faults;
    for (Text* text : root.GetAllInChildren<Text>()) {
        const std::string_view id = ShownId(text->GetNode());
        // Blank texts and ids standing in for real content say nothing about a translation's fit.
        if (id.empty() || Trim(text->GetText()).empty() || LooksLikeAnId(text->GetText())) continue;
        const Text::Fit fit = text->CheckFit();
        std::vector<std::string> wrongs;
        if (fit.isCut) wrongs.emplace_back("is cut off");
        if (fit.splitsWord) wrongs.emplace_back("breaks a word");
        if (fit.overflows) wrongs.emplace_back("stands out of its box");
        // Small type is a fault only if shrinking caused it: a text set at 18 and shown at 18
        // passes, one set at 30 and shown at 16 is reported.
        if (const float size = text->ShownFontSize(); size < ReadableSize && size < text->fontSize)
            wrongs.push_back(fmt::format("shrinks to {:.0f}", size));
        if (!fit.missing.empty()) wrongs.push_back(fmt::format("has no glyph for {}", CodePoints(fit.missing)));
        if (!wrongs.empty()) {
            // All that is wrong with one text goes into a single line, so it counts as one fault.
            faults.insert(fmt::format("{} {} \"{}\" {}", text->GetNode().Path(), id, Quoted(text->GetText()),
                                      fmt::join(wrongs, ", ")));
        }
    }
    return faults;
}

}  // namespace QFN::TextFit
