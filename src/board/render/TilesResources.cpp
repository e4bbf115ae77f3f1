/*
 * Serves the board's looks from tables by linear lookup, and derives the cell size that the other
 * sizes scale from. RefreshForLevel chooses the skin getter and the event's reskin, and the tile
 * lookup reads both, so it has to run before tiles of a new level are drawn. CalculateCellSize has
 * to run before a size is read. A missing row is handled differently by each lookup: an exception,
 * null, a logged default or a fallback row.
 */
#include "board/render/TilesResources.h"

#include "account/level/Level.h"
#include "board/render/IGridController.h"
#include "board/render/LevelLinks.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"

namespace QFN::Match3 {
namespace {

// Returns the first row whose column equals the key, so a later duplicate is never reached. The
// pointer aims into the vector and holds only while that vector is unchanged.
template <class Row, class Key>
const Row* FindRow(const std::vector<Row>& rows, Key Row::* column, Key key) {
    const auto found = std::ranges::find(rows, key, column);
    return found == rows.end() ? nullptr : &*found;
}

// Returns a copy, so a missing row can be answered with a default-constructed one. Undefined gets
// that plain row silently; another missing kind is logged as well.
template <class Row>
Row RowOrPlain(const std::vector<Row>& rows, TileKinds kind, std::string_view table) {
    if (const Row* row = FindRow(rows, &Row::Kind, kind)) return *row;
    if (kind != TileKinds::Undefined) {
        BDebug::LogError(LogCat::Match3, "Couldn't find {} config for kind '{}' in m3 resources", table, kind);
    }
    return {};
}

}  // namespace

void TilesResources::Describe(TypeBuilder<TilesResources>& type) {
    type.Extends<Component>();
    type.Field("TileViewData", &TilesResources::_tileViewData);
    type.Field("TileKindViewData", &TilesResources::_tileKindViewData);
    QFN_MEMBERS(ColorCrateSprites, TickingSprites, CellData, TileContainerPrefab, CellPrefab, CellImagePrefab,
                EdgePrefab, GlassImagePrefab);
    QFN_MEMBERS(_maxTileCount, _maxTileCountVertical, _tileSizeFactor, _cellSizeBoxFactor,
                _selectionIndicatorSizeFactor, _helpingHandCellOffsetMultilier, _tileLayerSpriteRescaleCoef);
}

void TilesResources::RefreshForLevel(const Level& level) {
    _skinGetter = &Level::GetSkinForKind;
    // Reset before the early return, so that a level without event looks doesn't keep the reskin
    // of the level before it.
    _currentSelectedNormalTileGameEventReskin = {TileKinds::None, ""};
    const auto looks = _context ? _context->TryResolve<IBoardEventLooks>() : nullptr;
    if (!looks) return;
    if (auto reskin = looks->PickTileReskin(level)) _currentSelectedNormalTileGameEventReskin = std::move(*reskin);
}

void TilesResources::CalculateCellSize(const IGridController& gridController) {
    // The tighter axis decides, so the full count fits both ways, and rounding down keeps the size
    // whole. With room for 11 by 11 in 1080 by 1200, the quotients are 98.2 and 109.1, and the
    // cell becomes 98.
    const Vec2 room = gridController.RootBoardTransform().Size() / Vec2(_maxTileCount, _maxTileCountVertical);
    _cellSize = Vec2(std::floor(std::min(room.x, room.y)));
}

Vec2 TilesResources::CellSize() const {
    if (!_cellSize) throw std::logic_error("CellSize is not calculated yet (CalculateCellSize method does it)");
    return *_cellSize;
}

// A reskinned result refers to one shared member that the next reskinned lookup overwrites, so
// copy it before asking again.
const TileViewData& TilesResources::Get(TileKinds kind) const {
    const TileViewType type = ToTileType(kind, _skinGetter);
    const auto* data = FindRow(_tileViewData, &TileViewData::Type, type);
    // None also stands for no reskin, so it is excluded here; otherwise it would match the default
    // pair. Without a sprite from the event, the table's row is used.
    if (data && kind != TileKinds::None && kind == _currentSelectedNormalTileGameEventReskin.first && _context)
        if (const auto looks = _context->TryResolve<IBoardEventLooks>())
            if (auto sprite = looks->ReskinSprite(_currentSelectedNormalTileGameEventReskin.second)) {
                _reskinnedViewData = {.Type = data->Type, .Sprite = std::move(sprite), .Color = data->Color};
                return _reskinnedViewData;
            }
    if (data) return *data;
    throw std::out_of_range(fmt::format("TileViewData has no row for {}", type));
}

const CellViewData* TilesResources::Get(CellLayerState state) const {
    return FindRow(CellData, &CellViewData::State, state);
}

int TilesResources::Get(TileLayerState state) const {
    // Normal and ticking together share the place of the ticking layer, so the combination needs
    // no entry of its own.
    const TileLayerState key = HasAll(state, LayerSets::NormalAndTicking) ? TileLayerState::Ticking : state;
    if (ToPrefabName(key, true).empty()) {
        BDebug::LogError(LogCat::Match3, "TileLayerState {} is missing in the dict", state);
        return 0;
    }
    return ToSortOrder(key);
}

const TileKindViewData& TilesResources::GetKindData(TileKinds kind) const {
    // White is tried second, so only a table that lacks White as well reaches the exception.
    for (const TileKinds candidate : {kind, TileKinds::White}) {
        if (const auto* data = FindRow(_tileKindViewData, &TileKindViewData::Kind, candidate)) return *data;
    }
    throw std::out_of_range("TileKindViewData has no row for White");
}

ColorCrateViewData TilesResources::GetDataForColorCrate(TileKinds kind) const {
    return RowOrPlain(ColorCrateSprites, kind, "ColorCrateSprites");
}

TickingViewData TilesResources::GetDataForTicking(TileKinds kind) const {
    return RowOrPlain(TickingSprites, kind, "TickingSprites");
}

}  // namespace QFN::Match3
