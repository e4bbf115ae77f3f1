/*
 * Runs one job per icon drawing, which copies the drawing out and then takes each PNG from the
 * cache or renders it anew.
 */
#include "content/art/Icons.h"

#include "content/art/Picture.h"

namespace QFN::Content {

void DrawIcons(Build& build) {
    build.ForEach(build.Files("icon", ".svg"), [&](const std::filesystem::path& file) {
        const std::string svg = build.ReadText(file);
        const std::string name = file.stem().string();
        build.WriteFile(std::filesystem::path("Icons") / (name + ".svg"), AsBytes(svg));
        for (const int size : IconSizes) {
            // The key leaves out the name, so a renamed icon is not drawn again.
            const Bytes png = build.Cached({"icon 1", svg, std::to_string(size)},
                                           [&] { return Picture::FromSvg(svg, size, size).ToPng(); });
            build.WriteFile(std::filesystem::path("Icons") / fmt::format("{}-{}.png", name, size), png);
        }
    });
}

}  // namespace QFN::Content
