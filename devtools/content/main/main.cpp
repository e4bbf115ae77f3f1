// The content compiler: turns content/ into what the game loads.
#include "base/CommandLine.h"
#include "content/Steps.h"
#include "content/art/StockArt.h"

namespace fs = std::filesystem;
using namespace QFN;
using namespace QFN::Content;

namespace {

constexpr std::string_view StampFile = "Stamp";
constexpr size_t MostFaultsShown = 40;

// A variable that is set but empty counts as unset for `XDG_CACHE_HOME`. Without `HOME`, the cache
// goes under the temporary folder.
fs::path CacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return fs::path(cache) / "tamsprig";
    const char* home = std::getenv("HOME");
    return (home ? home : fs::temp_directory_path()) / ".cache/tamsprig";
}

/// Changes when this program or a file of the folder does.
std::string Stamp(const fs::path& folder) {
    // The set sorts the lines, so the hash doesn't depend on the order in which the folder is
    // walked.
    std::set<std::string> files;
    const auto note = [&](const fs::path& file) {
        // Size and time stand in for the contents: touching a file is enough to cause a compile.
        files.insert(fmt::format("{} {} {}", file.string(), fs::file_size(file),
                                 fs::last_write_time(file).time_since_epoch().count()));
    };
    note("/proc/self/exe");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The stamp is left out because it holds the hash of its own folder and could not match
        // itself.
        if (entry.is_regular_file() && entry.path().filename() != StampFile) note(entry.path());
    }
    return Hash128::Of(AsBytes(fmt::to_string(fmt::join(files, "\n")))).ToString();
}

int CompileIfChanged(const Folders& folders) {
    const fs::path stamp = folders.output / StampFile;
    fs::create_directories(folders.output);
    // Compiling deletes what else is in the output, so a folder with files but no stamp is
    // refused.
    if (!fs::is_empty(folders.output) && !fs::exists(stamp)) {
        throw std::runtime_error(fmt::format("{} holds files that are not compiled content", folders.output.string()));
    }
    // Taken first, so that a file saved while this runs is compiled the next time.
    const std::string sources = Stamp(folders.source);
    // The output is part of the stamp as well, so an output file that was edited or deleted is
    // made again.
    if (ReadBytes(stamp) == ToBytes(sources + Stamp(folders.output))) return 0;

    // Emptied before the work starts: a run that breaks off leaves a stamp that matches nothing,
    // yet still marks the folder as compiled content.
    WriteBytes(stamp, {});
    const auto faults = Compile(folders);
    for (size_t index = 0; index < std::min(faults.size(), MostFaultsShown); ++index)
        fmt::print(stderr, "{}\n", faults[index]);
    // The output is measured after compiling, the sources before. Faults leave the stamp empty, so
    // the next run compiles again and reports them again.
    WriteBytes(stamp, AsBytes(faults.empty() ? sources + Stamp(folders.output) : ""));
    return faults.empty() ? 0 : 1;
}

// One matching word is enough. Skin tone variants are left out; a name in "-medium-light" is
// caught by its "-light" ending.
int FindEmoji(std::span<const std::string_view> words) {
    for (const std::string& name : StockArt(CacheFolder()).EmojiNames()) {
        const bool isSkinTone = name.ends_with("-light") || name.ends_with("-medium") || name.ends_with("-dark");
        const auto isIn = [&](std::string_view word) { return Contains(name, word); };
        if (!isSkinTone && std::ranges::any_of(words, isIn)) fmt::print("{}\n", name);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram("tamsprig-content", [&] {
        CLI::App parser("Compiles the game's content into what it loads. What else is in OUTPUT is deleted.");
        std::string source, output;
        std::vector<std::string> words;
        parser.add_option("SOURCE", source, "The content's folder")->type_name("DIR")->check(CLI::ExistingDirectory);
        parser.add_option("OUTPUT", output, "Where the compiled content goes")->type_name("DIR");
        parser.add_option("--find-emoji", words, "Compile nothing: list the stock emoji whose names hold a WORD")
            ->type_name("WORD");
        if (!ParseCommandLine(parser, argc, argv)) return 0;
        if (!words.empty()) {
            // Positional arguments fill in order, so an OUTPUT can't be present without a SOURCE.
            if (!source.empty()) throw UsageError("--find-emoji takes no SOURCE or OUTPUT (see --help)");
            const std::vector<std::string_view> views(words.begin(), words.end());
            return FindEmoji(views);
        }
        if (output.empty()) throw UsageError("SOURCE and OUTPUT are required (see --help)");
        // `canonical` needs an existing path, which the parser has checked for SOURCE; OUTPUT may
        // not exist yet, hence `absolute`.
        return CompileIfChanged({fs::canonical(source), fs::absolute(output), CacheFolder()});
    });
}
