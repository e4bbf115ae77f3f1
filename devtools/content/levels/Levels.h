#pragma once

#include "content/Build.h"

namespace QFN::Content {

/// The step that turns levels/ into level files, the spawner settings and `LevelConfig` records. Whatever the doctor
/// objects to is a fault.
void CompileLevels(Build& build);

}  // namespace QFN::Content
