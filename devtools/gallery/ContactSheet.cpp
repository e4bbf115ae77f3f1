/*
 * Packs captioned pictures into rows and renders each full sheet to a PNG through the engine's own
 * renderer. Adding a picture only reserves its box; the nodes are built, drawn and destroyed
 * together when the next box no longer fits or the caller finishes. The pen and the extent
 * describe the sheet in progress and start again from zero with each one.
 */
#include "gallery/ContactSheet.h"

#include "content/Build.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Text.h"

namespace QFN {
namespace {

constexpr Vec2 SheetSize{1800, 1400};
constexpr float Gap = 12;
constexpr float LabelHeight = 24;
constexpr float NarrowestCell = 130;
/// Neither light nor dark, so that white and black art both show.
constexpr std::array<uint8_t, 4> BackdropPixel = {0x5b, 0x84, 0xb8, 0xff};

}  // namespace

void ContactSheet::Add(std::string label, std::shared_ptr<const Sprite> picture) {
    // Shrinks but never enlarges, as the 1 is among the candidates.
    const float scale = std::min({1.0f, _largest.x / picture->size.x, _largest.y / picture->size.y});
    const Vec2 size{std::max(picture->size.x * scale, NarrowestCell) + Gap,
                    picture->size.y * scale + LabelHeight + Gap};
    // A new row starts under the lowest box so far. Pictures of 346 by 640 take 358 by 676 each,
    // so five fill a row, 1790 wide, and two rows fill a sheet.
    if (_pen.x + size.x > SheetSize.x) _pen = {0, _extent.y};
    // Puts the pen back at the corner, so the box below must be computed after it.
    if (_pen.y + size.y > SheetSize.y) WriteSheet();
    _cells.push_back({std::move(label), std::move(picture), Rect::FromMinMax(_pen, _pen + size), scale});
    _extent = glm::max(_extent, _pen + size);
    _pen.x += size.x;
}

std::vector<std::filesystem::path> ContactSheet::Finish() {
    WriteSheet();
    return _written;
}

void ContactSheet::WriteSheet() {
    // Keeps `Finish` from writing an empty last sheet.
    if (_cells.empty()) return;
    Node& sheet = Node::Create("sheet");
    for (const auto& [label, picture, box, scale] : std::exchange(_cells, {})) {
        Node& caption = Node::Create("caption", &sheet);
        caption.SetSize({box.width - Gap / 2, LabelHeight});
        // Boxes count y downwards and the world upwards, hence the minus signs.
        caption.SetPosition({box.Center().x, -box.y - LabelHeight / 2 - Gap / 4});
        Text& text = caption.Add<Text>();
        text.SetText(label);
        text.fontSize = 17;
        text.minFontSize = 8;
        text.wrap = false;

        Node& image = Node::Create("picture", &sheet);
        image.SetScale(scale);
        // Taking off the scaled centre of the bounds centres sprites whose pivot is elsewhere.
        image.SetPosition(Vec2(box.Center().x, -box.Center().y - LabelHeight / 2) - picture->Bounds().Center() * scale);
        image.Add<SpriteRenderer>().sprite = picture;
    }
    const Vec2 size = glm::ceil(std::exchange(_extent, Vec2(0)));
    const Bitmap pixels =
        CaptureOnBackdrop(sheet, {0, -size.y, size.x, size.y}, {static_cast<int>(size.x), static_cast<int>(size.y)});
    Content::WriteBytes(_written.emplace_back(fmt::format("{}{}.png", _prefix.string(), _written.size() + 1)),
                        pixels.EncodePng());
    sheet.Destroy();
    _pen = {0, 0};
}

// The backdrop is a single pixel stretched over the area and sorted far behind the rest. It hangs
// under `root` for the capture alone and is destroyed afterwards.
Bitmap CaptureOnBackdrop(Node& root, const Rect& world, PixelSize size) {
    Bitmap pixel(1, 1);
    std::ranges::copy(BackdropPixel, pixel.pixels.begin());
    Node& backdrop = Node::Create("backdrop", &root);
    backdrop.SetAsFirstSibling();
    backdrop.SetPosition(world.Center());
    auto& fill = backdrop.Add<SpriteRenderer>();
    fill.sprite = Sprite::FromTexture(std::make_shared<Texture>(std::move(pixel)));
    fill.size = world.Size();
    fill.sortingLayer = SortingLayer::Background;
    fill.sortingOrder = -1'000'000;
    Bitmap picture = System<Renderer>().Capture(root, View::OfRect(world, size));
    backdrop.Destroy();
    return picture;
}

}  // namespace QFN
