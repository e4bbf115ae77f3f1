#pragma once

namespace QFN::Content {

class Build;

/// The step that reads cities/. It paints each city's fragments and its wonders' covers, and gives the configs the
/// places of its levels, wonders and decorations.
void ComposeCities(Build& build);

}  // namespace QFN::Content
