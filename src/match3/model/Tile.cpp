/*
 * Holds the rules by which a piece takes hits, loses its covers, dies or comes back. Three methods
 * settle a hit through State, Hp and the parameters: CanBeDamagedBy tests it and changes nothing,
 * ReduceHitPoints spends it, and OnBeforeDieReaction decides whether a piece without hit points
 * gets another life. Armour is described twice, by a modifier flag in State and by a layer count
 * in the parameters, so the two must change together.
 */
#include "match3/model/Tile.h"

#include <bit>

#include "base/Strings.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/GondolaPath.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

std::string TileOrigin::ToString() const {
    return fmt::format("{} {}", QFN::ToString(CreatorType), Cell == Coords::OutOfGrid ? "" : Cell.ToString());
}

// Parameters are appended directly, so they do not count in TilesGivenParams, and of two entries
// with the same name GetParam finds the first.
Tile::Tile(int id, TileAsset asset, TileOrigin origin, TileKinds kind, std::span<const TileParam> params)
    : Id(id), Kind(kind), Speciality(GetAssetDefaultSpeciality(asset)), Asset(asset), Hp(1), Origin(origin) {
    State = GetSpecialityDefaultState(Speciality);
    AllowedDamageSource = GetTileSpecialityAllowedDamageSource(Speciality);
    BoostersApplicability = GetAssetDefaultBoosterApplicability(Speciality);
    for (const TileParam& param : params) _params.push_back(param);
}

void Tile::Add(TileState state) {
    State |= state;
    if (std::has_single_bit(std::uint64_t(state))) State |= UnwrapMods(state, false);
}

void Tile::Remove(TileState state) {
    // Clearing a modifier may strip flags that something else on the tile still needs. The
    // speciality's defaults go back first, then the modifiers that are left bring back theirs.
    State = (State & ~state) | GetSpecialityDefaultState(Speciality);
    State |= UnwrapMods(State, false);
}

bool Tile::HasParam(TileParamEnum param) const {
    return std::ranges::find(_params, param, &TileParam::Param) != _params.end();
}

void Tile::SetParam(TileParamEnum param, int value) {
    TileParam* entry = std::ranges::find(_params, param, &TileParam::Param);
    if (entry != _params.end()) {
        entry->Value = value;
    } else {
        if (_params.empty()) _tilesGivenParams.fetch_add(1, std::memory_order_relaxed);
        _params.push_back({param, value});
    }
}

void Tile::CleanParams() {
    // Runs from the back, so that an erase moves only entries already checked.
    for (std::size_t i = _params.size(); i-- > 0;) {
        if (_params[i].Value <= 0) _params.erase(&_params[i]);
    }
}

int Tile::ThickestArmor() const {
    int layers = 0;
    if (_params.empty()) return layers;
    for (const TileParamEnum armor : ArmorParams) layers = std::max(layers, GetParam(armor));
    return layers;
}

TileState Tile::ReduceHitPoints() {
    if (IsAnyOf(TileState::SandMod)) {
        Remove(TileState::Sand);
        // Only a tile that is itself sand gets the modifier back from its speciality.
        if (IsAnyOf(TileState::SandMod)) MarkAsDead();
        return TileState::SandMod;
    }
    // Read before Remove rewrites State, so that the hit is judged by the state in which the tile
    // was struck.
    const bool invincible = IsAnyOf(TileState::Invincible);
    for (const TileParamEnum armor : ArmorParams) {
        const int layers = GetParam(armor);
        if (layers < 1) continue;
        // A hit takes one layer of one armour. Ice of 2 layers drops to 1 and the answer is None;
        // the next hit drops it to 0 and answers the ice, with Hp untouched. The entry stays in
        // the list at 0 until CleanParams.
        SetParam(armor, layers - 1);
        if (layers > 1) return TileState::None;
        const TileState removed = ParamToModState(armor);
        Remove(removed);
        // The last layer of an egg or flower pot costs a hit point too, so with Hp 1 the tile dies
        // on that same hit.
        if (!invincible && !IsBoost() && HasAny(removed, TileState::EggMod | TileState::FlowerPotMod)) --Hp;
        return removed;
    }
    if (!invincible) --Hp;
    return TileState::None;
}

bool Tile::OnBeforeDieReaction() {
    if (!IsDead()) return false;
    if (!IsTileCanDieRepeatedly(State)) return true;

    bool exhausted = false;
    if (HasParam(TileParamEnum::RestoresCount) && Speciality != TileSpeciality::Toad) {
        // The count includes the life now ending: from 3, two deaths are followed by a revival,
        // leaving 2 and then 1, and the third is final.
        exhausted = GetParam(TileParamEnum::RestoresCount) <= 1;
        if (!exhausted) SetParam(TileParamEnum::RestoresCount, GetParam(TileParamEnum::RestoresCount) - 1);
    }
    for (const TileParamEnum counter : {TileParamEnum::SquidsCount, TileParamEnum::TukTukCount}) {
        // Where one of these counters is present, its answer replaces that of RestoresCount. It is
        // read here, not lowered.
        if (HasParam(counter)) exhausted = GetParam(counter) < 1;
    }
    if (!exhausted) {
        Hp = 1;
        if (const int adjacentHp = DefaultAdjacentHp(State); adjacentHp > 0)
            SetParam(TileParamEnum::AdjacentHp, adjacentHp);
    }
    // True is answered for a revived tile as well, so only IsDead tells afterwards whether it is
    // gone.
    return true;
}

bool Tile::IsBlocker() const {
    using enum TileSpeciality;
    return IsBlockerState(State) || Speciality == Sticker || Speciality == Litter || Speciality == Pinata ||
           Speciality == Frame;
}

bool Tile::AcceptsColor(TileKinds kind) const {
    // The first colour parameter present decides alone; Kind counts only for a tile that has none
    // of them.
    if (HasParam(TileParamEnum::SquidsState)) return SquidSlots.Holds(GetParam(TileParamEnum::SquidsState), kind);
    if (HasParam(TileParamEnum::SodaColors)) return SodaSlots.Holds(GetParam(TileParamEnum::SodaColors), kind);
    if (HasParam(TileParamEnum::DynamiteBoxColors))
        return DynamiteBoxSlots.Holds(GetParam(TileParamEnum::DynamiteBoxColors), kind);
    if (HasParam(TileParamEnum::JellyFishColor)) return TileKinds(GetParam(TileParamEnum::JellyFishColor)) == kind;
    return Kind == kind;
}

bool Tile::CanBeDamagedBy(DamageSource damageSource, TileKinds damageTileKind) const {
    if (damageSource == DamageSource::Match && damageTileKind != Kind) return false;
    const DamageSource allowed = AllowedDamageSource | GetTileStateAllowedDamageSource(State);
    const bool carriesColor = HasAny(damageSource, DamageSource::AdjacentGeneral | DamageSource::RemoveColorTiles);
    if (carriesColor && HasAny(allowed, DamageSource::SameTileKind) && !AcceptsColor(damageTileKind)) return false;
    // The state's exclusions are cut from the incoming source, so they win over whatever the
    // speciality or the state allows.
    return HasAny(damageSource & ~GetTileStateExcludedDamageSOurce(State), allowed);
}

bool Tile::IsAffectingCellState(DamageSource damageSource, bool tileRemoved) const {
    const bool passesHitsOn = Asset == TileAsset::Simple || Asset == TileAsset::DynamiteBox;
    // For these assets a MultiBomb hit passes on when the tile was removed, and a hit from another
    // source when it was not. Power-ups follow the same pattern with RemoveColorTiles.
    if (passesHitsOn && (damageSource == DamageSource::MultiBomb) == tileRemoved) return true;
    return IsBoost() && (damageSource == DamageSource::RemoveColorTiles) == tileRemoved;
}

bool Tile::IsRestrictedPerTurn() const {
    using enum TileSpeciality;
    return Speciality != Squid && Speciality != Bowling && Speciality != Soda && Speciality != DynamiteBox &&
           Speciality != JellyFish;
}

bool Tile::CheckApplicability(BoosterItem item, const Cell& cell, const Grid& grid) const {
    // Covers are tested first: while one lies on the tile an item may be used, even if the tile
    // beneath would refuse it.
    if (IsAnyOf(TileState::ChainMod | TileState::IceCubeMod | TileState::SandMod)) return true;
    if (IsAnyOf(TileState::TukTukMod)) return false;
    if (IsAnyOf(TileState::HiveMod) && IsBeehiveEmpty()) return false;
    if (IsAnyOf(TileState::MagicHatMod) && IsMagicHatEmpty()) return false;
    if (IsAnyOf(TileState::GondolaMod) && (IsGondolaReached() || IsGondolaBlocked(cell, grid))) return false;
    return HasAny(BoostersApplicability, item);
}

bool Tile::IsGondolaBlocked(const Cell& cell, const Grid& grid) {
    // A gondola is two cells long, so the third cell of its path is the first one ahead of it.
    const std::vector<Coords> path = GetGondolaPath(cell, grid);
    return path.size() >= 3 && grid.GetMainCellReference(*grid.GetCell(path[2])).HasTile();
}

std::string Tile::ToString() const {
    return fmt::format("[{}{}<{}> {{{}}} ]", QFN::ToString(Kind)[0], Id, QFN::ToString(State),
                       QFN::ToString(Speciality));
}

std::string Tile::ToColorString(int digits, bool inColor) const {
    const std::string id = fmt::format("{:0{}}", Id, std::max(digits, 1));
    if (!inColor) return fmt::format("[{} state={}]", id, QFN::ToString(State));
    const std::string body = fmt::format("[<color={}>{} {} state={}</color>]", ToLower(QFN::ToString(Kind)), id,
                                         QFN::ToString(Speciality), QFN::ToString(State));
    return HasAny(AllowedDamageSource, DamageSource::AdjacentGeneral) ? body : "<color=black>" + body + "</color>";
}

std::string Tile::ToStringWithOrigin() const { return ToConsole() + " " + Origin.ToString(); }

}  // namespace QFN::Match3
