#pragma once

#include "content/Build.h"
#include "content/configs/ConfigSources.h"

namespace QFN::Content {

/// The step that reads configs/ into `build.Configs()`, where later steps may read and add records.
void ReadConfigs(Build& build);

/// The step that writes every config, the texts and the asset indexes too, and their manifest. It needs the bundles.
void WriteConfigs(Build& build);

}  // namespace QFN::Content
