#pragma once

#include "content/Build.h"

namespace QFN::Content {

/// The step that compiles data/: each definition becomes a data asset, with what it extends merged in.
void CompileData(Build& build);

/// The step that ships the files that fonts/ names.
void CopyFonts(Build& build);

}  // namespace QFN::Content
