#pragma once

#include "content/Build.h"

namespace QFN::Content {

/// The sizes, in pixels, at which each icon is drawn for the desktop's menus and the game's window.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

/// Draws each drawing of icon/ as `Icons/<name>-<size>.png` at every size, and copies it as `Icons/<name>.svg`.
void DrawIcons(Build& build);

}  // namespace QFN::Content
