/*
 * Logs rule errors together with the generator's state and colours log tags for the console. A
 * RandomScope makes its generator the current one for its thread, and LogError falls back on that
 * when the caller passes none.
 */
#include "match3/model/M3Debug.h"

#include "log/BDebug.h"
#include "match3/model/RandomSystem.h"

namespace QFN::Match3::M3Debug {
namespace {

// One pointer for each thread, so moves computed in parallel do not report each other's generator.
thread_local const RandomSystem* threadsRandom = nullptr;

}  // namespace

void LogError(std::string_view text, const RandomSystem* random) {
    if (Disabled || text.empty()) return;
    if (!random) random = threadsRandom;
    BDebug::LogError(LogCat::Match3, "{}\n{}", text, random ? random->SeedToString() + "\n" : "");
}

// Remembers the generator it displaces, which the destructor puts back. Scopes therefore have to
// end in reverse order, on the thread that opened them.
RandomScope::RandomScope(const RandomSystem& random) : _outer(std::exchange(threadsRandom, &random)) {}

RandomScope::~RandomScope() { threadsRandom = _outer; }

std::string Paint(std::string_view systemName) {
    static constexpr std::pair<std::string_view, std::string_view> colors[] = {
        {"[AutoBruteSystem]", "maroon"},
        {"[GravitySystem.Swap]", "#878768ff"},
        {"[PlaySimulationSystem]", "yellow"},
        {"[AssistSystem.UndefinedTiles]", "teal"},
        {"[GravitySystem]", "olive"},
        {"[RandomSystem]", "cyan"},
        {"[SpecialTileSystem]", "blue"},
        {"[RestrictSettledTilesSystem]", "magenta"},
        {"[RestrictCellsForSpecificSpawnerSystem]", "green"},
        {"[GridController]", "lime"},
    };
    for (const auto& [tag, color] : colors) {
        // Compares the whole tag, so "[GravitySystem.Swap]" and "[GravitySystem]" keep separate
        // colours.
        if (tag == systemName) return Paint(tag, color);
    }
    return std::string(systemName);
}

std::string Paint(std::string_view systemName, std::string_view colorName) {
    return fmt::format("<color={}>{}</color>", colorName, systemName);
}

}  // namespace QFN::Match3::M3Debug
