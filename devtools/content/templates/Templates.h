#pragma once

#include "content/Build.h"

namespace QFN::Content {

/// For the gallery, beside the bundles: a map from each template's name to its `origin` and its compiled `samples`.
inline constexpr std::string_view GalleryFile = "Gallery.bin";

/// The step that compiles templates/ into the form that engine/scene/Template.h describes.
void CompileTemplates(Build& build);

}  // namespace QFN::Content
