#pragma once

#include "content/Build.h"

namespace QFN::Content {

/// Works, in parallel, on each variant of a folder's definitions, with what it extends merged in and its values filled.
void ForEachResolved(Build& build, std::string_view folder,
                     const std::function<void(const Definition&, const Data&)>& work);

/// The step that compiles data/: each definition becomes a data asset, with what it extends merged in.
void CompileData(Build& build);

/// The step that ships the files that fonts/ names.
void CopyFonts(Build& build);

}  // namespace QFN::Content
