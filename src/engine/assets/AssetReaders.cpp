// How the engine's own kinds of asset are read from what the content compiler wrote.
#include "base/Log.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/runtime/ValueTraits.h"
#include "engine/scene/Template.h"
#include "engine/text/Font.h"

namespace QFN {
namespace {

using Source = AssetLibrary::Source;
using TexturesByName = std::map<std::string, std::shared_ptr<Texture>>;

// In pixels, for each side.
constexpr float LargestTexture = 8192;

Vec4 Numbers(const Data& list, int count) { return Detail::ReadChannels(list, count, Vec4(0)); }

Insets ReadInsets(const Data& list) {
    const Vec4 sides = Numbers(list, 4);
    return {sides[0], sides[1], sides[2], sides[3]};
}

/// Its bytes stay in the bundle until it is drawn.
std::shared_ptr<Texture> LazyTexture(const std::shared_ptr<const Bundle>& bundle, const Data& record) {
    const Source source{bundle, bundle->Find(AssetKind::Texture, record["texture"].AsString())};
    const Vec2 sides = Numbers(record["textureSize"], 2);
    // Checked before the casts below, because converting a float that does not fit into an int is
    // undefined. NaN fails too, as its comparisons are false. Sides of 1 and 8192 both pass.
    const bool isSane = sides.x >= 1 && sides.y >= 1 && sides.x <= LargestTexture && sides.y <= LargestTexture;
    if (!source.entry || !isSane) record.Fail("a sprite's texture is missing");
    const PixelSize size{static_cast<int>(sides.x), static_cast<int>(sides.y)};
    // Holds the source by value, so the bundle stays open for it even after an Unmount. It may run
    // long after the library's Read has returned, out of reach of the catch there, so it logs a
    // BundleError itself and answers with nothing.
    const auto load = [source, size]() -> std::optional<Bitmap> {
        try {
            auto pixels = Bitmap::Decode(source.Read());
            // The Texture was made with the size in the record, so a picture of any other size
            // counts as damaged.
            if (pixels && PixelSize{pixels->width, pixels->height} == size) return pixels;
            Log::Error("The texture '{}' is damaged", source.entry->name);
        } catch (const BundleError& error) {
            Log::Error("{}", error.what());
        }
        return std::nullopt;
    };
    return std::make_shared<Texture>(size, load, TextureOptions{.repeat = record["repeat"].AsBool()});
}

std::shared_ptr<const Sprite> ReadSprite(std::string_view name, const Data& record, std::shared_ptr<Texture> texture) {
    const Vec4 region = Numbers(record["region"], 4);
    return std::make_shared<Sprite>(Sprite{.name = std::string(name),
                                           .texture = std::move(texture),
                                           .region = {region[0], region[1], region[2], region[3]},
                                           .size = Numbers(record["size"], 2),
                                           .pivot = Numbers(record["pivot"], 2),
                                           .border = ReadInsets(record["border"]),
                                           .trim = ReadInsets(record["trim"])});
}

std::shared_ptr<const SpriteAtlas> ReadAtlas(const Source& source) {
    auto atlas = std::make_shared<SpriteAtlas>(SpriteAtlas{.name = std::string(source.entry->name)});
    TexturesByName pages;
    const Data records = Data::FromBinary(source.Read());
    for (const auto& [name, record] : records.AsMap()) {
        // Sprites on the same page share one Texture: 40 sprites on two pages make two. Its size
        // and repeat flag come from the first record that names the page.
        std::shared_ptr<Texture>& page = pages[record["texture"].AsString()];
        if (!page) page = LazyTexture(source.bundle, record);
        // GetSprite looks names up in lower case, so of two names that differ only in case the
        // later one stays.
        atlas->sprites[ToLower(name)] = ReadSprite(name, record, page);
    }
    return atlas;
}

}  // namespace

// Readers that call Load pass their entry's own bundle, so that parts of one asset do not come
// from another bundle with the same names. Those that capture this need the library to stay where
// it is, which its deleted copy constructor ensures.
void AssetLibrary::AddEngineReaders() {
    AddReader<Bytes>(AssetKind::Binary, [](const Source& source) { return std::make_shared<Bytes>(source.Read()); });
    AddReader<Data>(AssetKind::Data,
                    [](const Source& source) { return std::make_shared<Data>(Data::FromBinary(source.Read())); });
    // The same kind as for Data, so one entry can be loaded as either type.
    AddReader<Material>(AssetKind::Data, [](const Source& source) {
        return std::make_shared<Material>(Material::FromData(Data::FromBinary(source.Read())));
    });
    AddReader<Template>(AssetKind::Template, [](const Source& source) {
        return std::make_shared<Template>(Data::FromBinary(source.Read()));
    });
    AddReader<Font>(AssetKind::Font, [this](const Source& source) -> std::shared_ptr<const Font> {
        Bytes bytes = source.Read();
        std::string name(source.entry->name);
        // The content tells the two forms apart: a font file is used directly, and other bytes are
        // parsed as a record with a file's name and a face's number.
        if (Font::IsFontFile(bytes)) return Font::FromBytes(std::move(bytes), std::move(name));
        // A face of a collection, whose file several fonts share.
        const Data face = Data::FromBinary(bytes);
        const std::string& file = face["file"].AsString();
        const auto collection = Load<Bytes>(file, source.bundle);
        if (!collection) return nullptr;
        auto font = Font::FromBytes(*collection, std::move(name), static_cast<int>(face["face"].AsInt()));
        UnloadIfUnused<Bytes>(file);
        return font;
    });
    AddReader<AudioClip>(AssetKind::Sound, [](const Source& source) {
        return AudioClip::FromWav(source.Read(), std::string(source.entry->name));
    });
    AddReader<SpriteAtlas>(AssetKind::Atlas, ReadAtlas);
    AddReader<Sprite>(AssetKind::Sprite, [this](const Source& source) -> std::shared_ptr<const Sprite> {
        if (source.entry->atlas.empty()) {
            const Data record = Data::FromBinary(source.Read());
            return ReadSprite(source.entry->name, record, LazyTexture(source.bundle, record));
        }
        const auto atlas = Load<SpriteAtlas>(source.entry->atlas, source.bundle);
        // PartOf gives the sprite a count of its own. A plain aliasing pointer would share the
        // atlas's count, which the two slots alone would hold at 2, so UnloadUnused could drop
        // neither. As it is, the sprite's slot counts 1 and goes, which takes the atlas from 2 to
        // 1, and then the atlas goes.
        return atlas ? PartOf(atlas, atlas->GetSprite(source.entry->name).get()) : nullptr;
    });
    AddReader<Texture>(AssetKind::Texture, [this](const Source& source) -> std::shared_ptr<const Texture> {
        // The size and the repeat flag are in the sprite's record, so a texture is reached through
        // the sprite of the same name, and is null if the bundle has none. Holding the texture
        // keeps that sprite loaded.
        const auto sprite = Load<Sprite>(source.entry->name, source.bundle);
        return sprite ? PartOf(sprite, sprite->texture.get()) : nullptr;
    });
}

}  // namespace QFN
