#include "content/Steps.h"

#include "content/art/Icons.h"
#include "content/art/SpriteCatalog.h"
#include "content/cities/Cities.h"
#include "content/configs/Configs.h"
#include "content/data/DataAssets.h"
#include "content/levels/Levels.h"
#include "content/sounds/Sounds.h"
#include "content/templates/Templates.h"
#include "content/texts/Texts.h"

namespace QFN::Content {
namespace {

/// A step that declares or names sprites comes before DrawSprites, and one that lists bundles after WriteBundles.
constexpr void (*Steps[])(Build&) = {
    DeclareSprites, ReadConfigs,
    CompileLevels,  ComposeCities,
    CompileTexts,   CompileTemplates,
    CompileData,    CompileSounds,
    CopyFonts,      DrawSprites,
    DrawIcons,      [](Build& build) { build.WriteBundles(); },
    WriteConfigs,   [](Build& build) { build.RemoveStaleOutputs(); },
};

}  // namespace

std::vector<std::string> Compile(const Folders& folders) {
    Build build(folders);
    for (const auto step : Steps) {
        if (build.Faults().empty()) build.Attempt([&] { step(build); });
    }
    return build.Faults();
}

}  // namespace QFN::Content
