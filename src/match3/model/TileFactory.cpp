/*
 * Builds tiles along two paths. The named creators hand an asset and its starting parameters to
 * the Tile constructor, which derives speciality, state and weaknesses from the asset; they store
 * the caller's counts mostly as given. CreateUnspecifiedTile and CreateStoredTile take modifiers
 * and parameters from data that may be incomplete, so they finish by filling in the layer counts
 * and AdjacentHp that the resulting state demands. That step reads State, so it has to come after
 * the modifiers are set.
 */
#include "match3/model/TileFactory.h"

#include "log/BDebug.h"

namespace QFN::Match3::TileFactory {
namespace {

// With Kind None, such a tile fails the kind test of CanBeDamagedBy for a match of any real
// colour. Those that react to colours carry them in a parameter instead.
Tile Colorless(int id, TileOrigin origin, TileAsset asset, const TileParams& params = {}) {
    return Tile(id, asset, origin, TileKinds::None, params);
}

Tile Restoring(int id, TileOrigin origin, TileAsset asset, int lives) {
    // An absent count differs from a count of 0. OnBeforeDieReaction treats a stored 0 as
    // exhausted at the first death, while without the entry this counter never stops a revival.
    // Hence no entry is made for fewer than one life.
    return Colorless(id, origin, asset, lives >= 1 ? TileParams{{TileParamEnum::RestoresCount, lives}} : TileParams{});
}

void AddLayerCounts(Tile& tile) {
    const auto require = [&tile](bool needed, TileParamEnum param, int value, const char* message) {
        // A count of 0 or below is treated like a missing one, logged and replaced. A valid count
        // is left as it is, so running this twice changes nothing more.
        if (!needed || tile.GetParam(param) >= 1) return;
        BDebug::LogError(LogCat::Match3, "{}", message);
        tile.SetParam(param, value);
    };
    // The watermelon is known by its asset, the others by a modifier in State, so those also cover
    // a tile that merely wears the egg, pot or vase.
    require(tile.Asset == TileAsset::Watermelon, TileParamEnum::AdjacentHp, 1,
            "Spawned watermelon tile doesn't have hp parameter!");
    require(tile.Is(TileState::TickingMod), TileParamEnum::TickingCount, MaxTickingTimer,
            "Spawned ticking bomb tile doesn't have timer parameter!");
    require(tile.Is(TileState::EggMod), TileParamEnum::EggLayerCount, 1,
            "Spawned egg tile doesn't have egg layer parameter!");
    require(tile.Is(TileState::FlowerPotMod), TileParamEnum::FlowerPotLayerCount, 2,
            "Spawned flower pot tile doesn't have flower pot layer parameter!");
    require(tile.Is(TileState::VaseMod), TileParamEnum::VaseLayerCount, 1,
            "Spawned vase tile doesn't have vase hp parameter!");
}

}  // namespace

Tile CreateUnspecifiedTile(int id, TileOrigin origin, TileAsset asset, TileState mods, TileKinds kind,
                           std::span<const TileParam> params) {
    Tile tile(id, asset, origin, kind);
    // Set one by one rather than through the constructor, so that a repeated parameter keeps its
    // last value instead of leaving two entries.
    for (const auto& [param, value] : params) tile.SetParam(param, value);
    // Written to State directly because Tile::Add brings the full state for a single modifier
    // only, and `mods` may hold several.
    tile.State |= mods | UnwrapMods(mods, false);
    AddMandatoryParamsForSpawnableTile(tile);
    return tile;
}

Tile CreateStoredTile(int id, TileAsset asset, TileState mods, TileKinds kind, std::span<const TileParam> params) {
    // Here the parameters go through the constructor, so of a repeated one the first counts. An
    // undefined asset becomes a simple tile.
    Tile tile(id, asset == TileAsset::Undefined ? TileAsset::Simple : asset, {}, kind, params);
    if (IsRegularBoost(tile.Speciality)) tile.Kind = TileKinds::None;
    tile.Add(UnwrapMods(mods, true));
    AddMandatoryParamsTile(tile);
    return tile;
}

void AddMandatoryParamsForSpawnableTile(Tile& tile) {
    AddLayerCounts(tile);
    const int defaultHp = DefaultAdjacentHp(tile.State);
    // Fills a gap without logging and leaves a higher value alone, unlike AddMandatoryParamsTile,
    // which also enforces an upper limit.
    if (defaultHp > 0 && tile.GetParam(TileParamEnum::AdjacentHp) < 1)
        tile.SetParam(TileParamEnum::AdjacentHp, defaultHp);
}

void AddMandatoryParamsTile(Tile& tile) {
    AddLayerCounts(tile);
    const int defaultHp = DefaultAdjacentHp(tile.State);
    const int hp = tile.GetParam(TileParamEnum::AdjacentHp);
    // The default is also the maximum. If it is 3, a stored 2 stays, while 0 or 5 is logged and
    // becomes 3. A state without a default leaves the parameter untouched.
    if (defaultHp < 1 || (hp >= 1 && hp <= defaultHp)) return;
    BDebug::LogError(LogCat::Match3, "Tile '{}' doesn't have required adjacent parameter. Adding default value {}",
                     QFN::ToString(tile.State), defaultHp);
    tile.SetParam(TileParamEnum::AdjacentHp, defaultHp);
}

Tile CreateLineBreaker(int id, TileOrigin origin, TileSpeciality speciality) {
    return Colorless(id, origin,
                     speciality == TileSpeciality::ColumnBreaker ? TileAsset::ColumnBreaker : TileAsset::RowBreaker);
}

// Clamped to the sheep's default, so a larger request is cut down and a negative one becomes 0,
// which is stored as 0 and not raised.
Tile CreateSheep(int id, TileOrigin origin, int maxHp) {
    return Colorless(id, origin, TileAsset::Sheep,
                     {{TileParamEnum::AdjacentHp, std::clamp(maxHp, 0, DefaultAdjacentHp(TileState::SheepMod))}});
}

// Despite its name, `maxHp` becomes the number of lives in RestoresCount; Hp starts at 1 as for
// other tiles. The same holds for the skunk.
Tile CreateMonkey(int id, TileOrigin origin, int maxHp) { return Restoring(id, origin, TileAsset::Monkey, maxHp); }

Tile CreateSkunk(int id, TileOrigin origin, int maxHp) { return Restoring(id, origin, TileAsset::Skunk, maxHp); }

// `colors` is what AcceptsColor looks into, and `count` lets OnBeforeDieReaction revive the tile
// while it is at least 1. A single squid of 2 by 2 gets AdjacentHp 4; otherwise that parameter is
// left out and reads as 0.
Tile CreateSquidTile(int id, TileOrigin origin, int sizeX, int sizeY, int count, int colors, bool isSingle) {
    Tile squid = Colorless(id, origin, TileAsset::Squid,
                           {{TileParamEnum::SizeX, sizeX},
                            {TileParamEnum::SizeY, sizeY},
                            {TileParamEnum::SquidsCount, count},
                            {TileParamEnum::SquidsState, colors}});
    if (isSingle) squid.SetParam(TileParamEnum::AdjacentHp, sizeX * sizeY);
    return squid;
}

Tile CreateUndefinedSimpleTile(int id, TileOrigin origin) {
    return Tile(id, TileAsset::Simple, origin, TileKinds::Undefined);
}

Tile CreateSimpleTile(int id, TileOrigin origin, TileKinds kind) { return Tile(id, TileAsset::Simple, origin, kind); }

Tile CreateBlinkingTile(int id, TileOrigin origin, TileKinds kind) {
    return Tile(id, TileAsset::BlinkingTile, origin, kind);
}

// Keeps its colour in Kind, which AcceptsColor falls back to as no colour parameter is set. The
// layers go into AdjacentHp, not Hp.
Tile CreateColorCrate(int id, TileOrigin origin, TileKinds kind, int layerCount) {
    return Tile(id, TileAsset::ColorCrate, origin, kind, TileParams{{TileParamEnum::AdjacentHp, layerCount}});
}

// This and the other creators without extra arguments mostly start with an empty parameter list,
// so the first SetParam on such a tile raises TilesGivenParams.
Tile CreateBomb(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Bomb); }

Tile CreateColorBomb(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::ColorBomb); }

Tile CreatePropeller(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Propeller); }

Tile CreateDropItem(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::DropItem); }

Tile CreateMoneyBag(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::MoneyBag); }

Tile CreatePenguin(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Penguin); }

Tile CreateBird(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Bird); }

Tile CreateBanana(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Banana); }

Tile CreatePinata(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Pinata); }

Tile CreateTornado(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Tornado); }

Tile CreateSand(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Sand); }

// The out-of-bees flag is absent and reads as 0, so a new hive counts as full. The magic hat's
// flag works the same way.
Tile CreateHive(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::Hive); }

Tile CreateMagicHatTile(int id, TileOrigin origin) { return Colorless(id, origin, TileAsset::MagicHat); }

Tile CreateLitter(int id, TileOrigin origin) {
    return Colorless(id, origin, TileAsset::Litter, {{TileParamEnum::AdjacentHp, 1}});
}

Tile CreateMole(int id, TileOrigin origin) {
    return Colorless(id, origin, TileAsset::Mole,
                     {{TileParamEnum::AdjacentHp, 2}, {TileParamEnum::PerTurnAutoHealHpValue, 2}});
}

// The last layer also takes the hit point, so an egg of 3 layers lasts three hits, not four,
// unless it is invincible. The flower pot behaves alike.
Tile CreateEgg(int id, TileOrigin origin, int count) {
    return Colorless(id, origin, TileAsset::Egg, {{TileParamEnum::EggLayerCount, count}});
}

Tile CreateFlowerPot(int id, TileOrigin origin, int count) {
    return Colorless(id, origin, TileAsset::FlowerPot, {{TileParamEnum::FlowerPotLayerCount, count}});
}

Tile CreateSticker(int id, TileOrigin origin, int count) {
    return Colorless(id, origin, TileAsset::Sticker, {{TileParamEnum::AdjacentHp, count}});
}

Tile CreateWatermelon(int id, TileOrigin origin, int count) {
    return Colorless(id, origin, TileAsset::Watermelon, {{TileParamEnum::AdjacentHp, count}});
}

Tile CreateFrame(int id, TileOrigin origin, int layerCount) {
    return Colorless(id, origin, TileAsset::Frame, {{TileParamEnum::AdjacentHp, layerCount}});
}

Tile CreateHen(int id, TileOrigin origin, int count) {
    return Colorless(id, origin, TileAsset::Hen, {{TileParamEnum::AdjacentHp, count}});
}

// Skin 0 reads the same as no skin through GetParam, and CleanParams drops it.
Tile CreateChicken(int id, TileOrigin origin, int skin) {
    return Colorless(id, origin, TileAsset::Chicken, {{TileParamEnum::Skin, skin}});
}

Tile CreateBee(int id, TileOrigin origin, int skin) {
    return Colorless(id, origin, TileAsset::Bee, {{TileParamEnum::Skin, skin}});
}

Tile CreateGoldenScarabTile(int id, TileOrigin origin, int count) {
    return Colorless(id, origin, TileAsset::GoldenScarab,
                     {{TileParamEnum::AdjacentHp, 2}, {TileParamEnum::GoldenScarabCount, count}});
}

// Has no life counter: OnBeforeDieReaction ignores RestoresCount for a toad, so if its state lets
// it die repeatedly, that method revives it each time.
Tile CreateToadTile(int id, TileOrigin origin, int sizeX, int sizeY) {
    return Colorless(id, origin, TileAsset::Toad, {{TileParamEnum::SizeX, sizeX}, {TileParamEnum::SizeY, sizeY}});
}

// The two flags are stored as 0, so HasParam finds them until CleanParams drops them; GetParam
// answers 0 either way.
Tile CreateBowlingTile(int id, TileOrigin origin, int size) {
    return Colorless(id, origin, TileAsset::Bowling,
                     {{TileParamEnum::SizeX, size},
                      {TileParamEnum::SizeY, size},
                      {TileParamEnum::AdjacentHp, 6},
                      {TileParamEnum::BowlingOpened, 0},
                      {TileParamEnum::BowlingEmpty, 0}});
}

// The square's side does not affect the hits: AdjacentHp and the bottle count both start at 4,
// whatever `size` is. The dynamite box does the same with 8.
Tile CreateSodaTile(int id, TileOrigin origin, int size, int colors) {
    return Colorless(id, origin, TileAsset::Soda,
                     {{TileParamEnum::SizeX, size},
                      {TileParamEnum::SizeY, size},
                      {TileParamEnum::AdjacentHp, 4},
                      {TileParamEnum::SodaColors, colors},
                      {TileParamEnum::SodaBottlesCount, 4}});
}

Tile CreateDynamiteBoxTile(int id, TileOrigin origin, int size, int colors) {
    return Colorless(id, origin, TileAsset::DynamiteBox,
                     {{TileParamEnum::SizeX, size},
                      {TileParamEnum::SizeY, size},
                      {TileParamEnum::AdjacentHp, 8},
                      {TileParamEnum::DynamiteBoxColors, colors},
                      {TileParamEnum::DynamiteSticksCount, 8}});
}

Tile CreateBushTile(int id, TileOrigin origin, int size) {
    return Colorless(id, origin, TileAsset::Bush,
                     {{TileParamEnum::SizeX, size}, {TileParamEnum::SizeY, size}, {TileParamEnum::AdjacentHp, 5}});
}

Tile CreateGiantPinataTile(int id, TileOrigin origin, int size) {
    return Colorless(id, origin, TileAsset::GiantPinata,
                     {{TileParamEnum::SizeX, size}, {TileParamEnum::SizeY, size}, {TileParamEnum::AdjacentHp, 3}});
}

Tile CreateSafeTile(int id, TileOrigin origin, int size) {
    return Colorless(id, origin, TileAsset::Safe,
                     {{TileParamEnum::SizeX, size}, {TileParamEnum::SizeY, size}, {TileParamEnum::AdjacentHp, 5}});
}

// The colour is kept as an integer parameter, which AcceptsColor casts back and compares; Kind
// stays None.
Tile CreateJellyFishTile(int id, TileOrigin origin, int size, TileKinds color) {
    return Colorless(id, origin, TileAsset::JellyFish,
                     {{TileParamEnum::SizeX, size},
                      {TileParamEnum::SizeY, size},
                      {TileParamEnum::AdjacentHp, 7},
                      {TileParamEnum::JellyFishColor, int(color)}});
}

// The orientation is stored beside the sizes and does not swap them, so the caller passes the
// width and height as they lie on the board. The metal bar and the shelf follow this layout, each
// with an orientation parameter of its own.
Tile CreateIceBar(int id, TileOrigin origin, int sizeX, int sizeY, int count, int orientation) {
    return Colorless(id, origin, TileAsset::IceBar,
                     {{TileParamEnum::SizeX, sizeX},
                      {TileParamEnum::SizeY, sizeY},
                      {TileParamEnum::AdjacentHp, count},
                      {TileParamEnum::IceBarOrientation, orientation}});
}

Tile CreateMetalBar(int id, TileOrigin origin, int sizeX, int sizeY, int count, int orientation) {
    return Colorless(id, origin, TileAsset::MetalBar,
                     {{TileParamEnum::SizeX, sizeX},
                      {TileParamEnum::SizeY, sizeY},
                      {TileParamEnum::AdjacentHp, count},
                      {TileParamEnum::MetalBarOrientation, orientation}});
}

Tile CreateShelf(int id, TileOrigin origin, int sizeX, int sizeY, int count, int orientation) {
    return Colorless(id, origin, TileAsset::Shelf,
                     {{TileParamEnum::SizeX, sizeX},
                      {TileParamEnum::SizeY, sizeY},
                      {TileParamEnum::AdjacentHp, count},
                      {TileParamEnum::ShelfOrientation, orientation}});
}

// Starts without GondolaReached, which reads as 0, so IsGondolaReached is false until that
// parameter is set above 0.
Tile CreateGondolaTile(int id, TileOrigin origin, int sizeX, int sizeY, int orientation) {
    return Colorless(id, origin, TileAsset::Gondola,
                     {{TileParamEnum::SizeX, sizeX},
                      {TileParamEnum::SizeY, sizeY},
                      {TileParamEnum::GondolaOrientation, orientation}});
}

// While `count` is at least 1, OnBeforeDieReaction can revive the tile. Its colour starts as blue
// and is a parameter that AcceptsColor does not consult.
Tile CreateTukTukTile(int id, TileOrigin origin, int sizeX, int sizeY, int count, int orientation) {
    return Colorless(id, origin, TileAsset::TukTuk,
                     {{TileParamEnum::SizeX, sizeX},
                      {TileParamEnum::SizeY, sizeY},
                      {TileParamEnum::TukTukCount, count},
                      {TileParamEnum::TukTukColor, int(TileKinds::Blue)},
                      {TileParamEnum::TukTukOrientation, orientation}});
}

}  // namespace QFN::Match3::TileFactory
