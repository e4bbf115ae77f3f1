// A board drawn as text, for levels and tests.
//
//     ?^ ?^ ?^ ?^      Rows from the top, on lines of their own or parted by '/'. Cells are parted by spaces, and
//     R  G  c  #       the symbols of one cell add up: "Rc" is a red tile with whatever 'c' stands for.
//     Bg .  *  Y
//
// Built in: G Y B R P O W the colours, ? a colour that the game chooses, . an empty cell, # a hole, - and | line
// breakers, * bomb, @ colour bomb, % propeller, ! drop item, ^ spawner, _ despawner, ~ water.
//
// A legend gives any other symbol (or a built-in one) its meaning, as words parted by spaces:
//   a `TileAsset`               Sticker, Bowling, Gondola ...: the piece with its usual size and hit points
//   a `TileKinds`               Red, Undefined ...
//   a modifier                  ChainMod, IceCubeMod, SandMod ...; a chain, ice, vase or timer starts with a count
//   a `TileParamEnum`=value     AdjacentHp=2, ChainLayerCount=2, SizeX=3; colours by name: SodaColors=Red,Blue
//   a `CellState`               Spawner, BackOne, BackDouble, Petal, Ivy, Water, FlagEnd, IsCracked, Tnt ...
//   a member of the cell=value  BackgroundCount, IvyCount, ShelfMugCount, SpawnerUid, TntCount, TntKind, TntTarget,
//                               TntSizeX, TntSizeY, State=IceBar, Walls=N,E, InvisibleWalls=S
//   DestructibleWalls=N:2,E:1   the hits that each side takes
//   TeleportStart=0             with TeleportEnd=0 elsewhere; the number pairs them and is their colour
// A piece of several cells is drawn in its main cell only, with '.' in the others.
#pragma once

#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

using BoardLegend = OrderedMap<char, std::string>;

/// Tile ids follow board order. Throws `LevelFormatError`, naming the cell and the word at fault.
[[nodiscard]] Grid ParseBoardPicture(std::string_view picture, const BoardLegend& legend = {});

/// The tiles alone, rows parted by " / ": a built-in symbol, else that of the first legend entry which names the
/// tile's asset, else 'X'.
[[nodiscard]] std::string DrawBoardPicture(const Grid& grid, const BoardLegend& legend = {});

}  // namespace QFN::Match3
