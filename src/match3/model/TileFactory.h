// Makes each kind of tile with the parameters that it starts with. Take ids from `Grid::NextTileId`.
#pragma once

#include <span>

#include "match3/model/Tile.h"

namespace QFN::Match3::TileFactory {

/// The moves that a ticking tile gets when its level gives none.
inline constexpr int MaxTickingTimer = 17;

/// A tile described by data: `params` are set in order and every modifier brings its full state.
Tile CreateUnspecifiedTile(int id, TileOrigin origin, TileAsset asset, TileState mods, TileKinds kind,
                           std::span<const TileParam> params = {});
/// A tile as a level stores it. Power-ups other than the colour bomb lose their colour.
Tile CreateStoredTile(int id, TileAsset asset, TileState mods, TileKinds kind, std::span<const TileParam> params);

/// Both give a tile the parameters that it cannot do without, and log what was missing.
void AddMandatoryParamsForSpawnableTile(Tile& tile);
void AddMandatoryParamsTile(Tile& tile);

/// A column breaker for that speciality, a row breaker for any other.
Tile CreateLineBreaker(int id, TileOrigin origin, TileSpeciality speciality);
Tile CreateSheep(int id, TileOrigin origin, int maxHp);
Tile CreateMonkey(int id, TileOrigin origin, int maxHp);
Tile CreateSkunk(int id, TileOrigin origin, int maxHp);
/// `colors` are packed by `ColorSlots`, here and below. A single squid takes one hit for each of its cells.
Tile CreateSquidTile(int id, TileOrigin origin, int sizeX, int sizeY, int count, int colors, bool isSingle);
Tile CreateUndefinedSimpleTile(int id, TileOrigin origin);
Tile CreateSimpleTile(int id, TileOrigin origin, TileKinds kind);
Tile CreateBlinkingTile(int id, TileOrigin origin, TileKinds kind);
Tile CreateColorCrate(int id, TileOrigin origin, TileKinds kind, int layerCount);
Tile CreateBomb(int id, TileOrigin origin);
Tile CreateColorBomb(int id, TileOrigin origin);
Tile CreatePropeller(int id, TileOrigin origin);
Tile CreateDropItem(int id, TileOrigin origin);
Tile CreateMoneyBag(int id, TileOrigin origin);
Tile CreatePenguin(int id, TileOrigin origin);
Tile CreateBird(int id, TileOrigin origin);
Tile CreateBanana(int id, TileOrigin origin);
Tile CreatePinata(int id, TileOrigin origin);
Tile CreateTornado(int id, TileOrigin origin);
Tile CreateSand(int id, TileOrigin origin);
Tile CreateHive(int id, TileOrigin origin);
Tile CreateMagicHatTile(int id, TileOrigin origin);
Tile CreateLitter(int id, TileOrigin origin);
Tile CreateMole(int id, TileOrigin origin);
Tile CreateEgg(int id, TileOrigin origin, int count);
Tile CreateFlowerPot(int id, TileOrigin origin, int count);
Tile CreateSticker(int id, TileOrigin origin, int count);
Tile CreateWatermelon(int id, TileOrigin origin, int count);
Tile CreateFrame(int id, TileOrigin origin, int layerCount);
Tile CreateHen(int id, TileOrigin origin, int count);
Tile CreateChicken(int id, TileOrigin origin, int skin);
Tile CreateBee(int id, TileOrigin origin, int skin);
Tile CreateGoldenScarabTile(int id, TileOrigin origin, int count);
Tile CreateToadTile(int id, TileOrigin origin, int sizeX, int sizeY);
Tile CreateBowlingTile(int id, TileOrigin origin, int size);
Tile CreateSodaTile(int id, TileOrigin origin, int size, int colors);
Tile CreateDynamiteBoxTile(int id, TileOrigin origin, int size, int colors);
Tile CreateBushTile(int id, TileOrigin origin, int size);
Tile CreateGiantPinataTile(int id, TileOrigin origin, int size);
Tile CreateSafeTile(int id, TileOrigin origin, int size);
Tile CreateJellyFishTile(int id, TileOrigin origin, int size, TileKinds color);
Tile CreateIceBar(int id, TileOrigin origin, int sizeX, int sizeY, int count, int orientation);
Tile CreateMetalBar(int id, TileOrigin origin, int sizeX, int sizeY, int count, int orientation);
Tile CreateShelf(int id, TileOrigin origin, int sizeX, int sizeY, int count, int orientation);
Tile CreateGondolaTile(int id, TileOrigin origin, int sizeX, int sizeY, int orientation);
Tile CreateTukTukTile(int id, TileOrigin origin, int sizeX, int sizeY, int count, int orientation);

}  // namespace QFN::Match3::TileFactory
