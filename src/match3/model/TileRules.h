// The tables that give a tile its defaults and say what may happen to it, whatever its own data.
#pragma once

#include <span>
#include <string_view>

#include "match3/model/GoalType.h"
#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

inline namespace TileMapper {

inline constexpr TileState InTransitionNotMatchable = TileState::NotMatchable | TileState::InTransition;

[[nodiscard]] TileSpeciality GetAssetDefaultSpeciality(TileAsset asset);
/// Throws for a value that is no speciality.
[[nodiscard]] TileState GetSpecialityDefaultState(TileSpeciality speciality);
[[nodiscard]] DamageSource GetTileSpecialityAllowedDamageSource(TileSpeciality speciality);
[[nodiscard]] BoosterItem GetAssetDefaultBoosterApplicability(TileSpeciality speciality);
/// The damage that a tile's modifiers let through. Sand hides whatever it covers.
[[nodiscard]] DamageSource GetTileStateAllowedDamageSource(TileState state);
[[nodiscard]] DamageSource GetTileStateExcludedDamageSOurce(TileState state);
/// The full state that a layer count guards.
[[nodiscard]] TileState ParamToModState(TileParamEnum param);
/// The union of the full states of the modifiers in `state`. A stored money bag modifier is not unwrapped.
[[nodiscard]] TileState UnwrapMods(TileState state, bool forSerialization);

}  // namespace TileMapper

inline namespace TileSpecialityHelper {

/// The power-ups other than the colour bomb.
[[nodiscard]] constexpr bool IsRegularBoost(TileSpeciality speciality) {
    using enum TileSpeciality;
    return speciality == RowBreaker || speciality == ColumnBreaker || speciality == Bomb || speciality == Propeller;
}
[[nodiscard]] constexpr bool IsBoost(TileSpeciality speciality) {
    return IsRegularBoost(speciality) || speciality == TileSpeciality::ColorBomb;
}
[[nodiscard]] constexpr bool IsLineBreaker(TileSpeciality speciality) {
    return speciality == TileSpeciality::RowBreaker || speciality == TileSpeciality::ColumnBreaker;
}
[[nodiscard]] constexpr bool IsFinilizable(TileSpeciality speciality) { return IsBoost(speciality); }
[[nodiscard]] constexpr bool IsNeighbourBreaker(TileSpeciality speciality) { return IsRegularBoost(speciality); }
[[nodiscard]] int GetSpawnPriority(TileSpeciality speciality);
/// True when `first` leads a swapped pair: the colour bomb, then the propeller, the bomb and the line breakers.
[[nodiscard]] bool TileSpecialityComparison(TileSpeciality first, TileSpeciality second);

}  // namespace TileSpecialityHelper

inline namespace TileStateExtensions {

struct ModFullState {
    TileState Mod;
    TileState Full;
};

/// Every modifier except the ticking timer and the metal bar.
inline constexpr TileState BlockerState{0x1F7FCF07C03FFB};

/// The modifiers that level files store, each with the full state that it brings.
[[nodiscard]] std::span<const ModFullState> ModFullStates();
/// The union of those modifiers.
[[nodiscard]] TileState ModStates();
[[nodiscard]] constexpr bool IsBlockerState(TileState state) { return HasAny(state, BlockerState); }
[[nodiscard]] constexpr bool IsTileCanDieRepeatedly(TileState state) {
    return HasAny(state, TileState::CanDieRepeatedlyMod);
}
[[nodiscard]] constexpr int DefaultAdjacentHp(TileState state) { return HasAny(state, TileState::SheepMod) ? 3 : 0; }

}  // namespace TileStateExtensions

inline namespace TileKindExtensions {

[[nodiscard]] constexpr bool IsColored(TileKinds kind) { return kind > TileKinds::None; }
/// `None` for anything but the seven colours.
[[nodiscard]] constexpr GoalType ToGoalType(TileKinds kind) {
    if (kind < TileKinds::Green || kind > TileKinds::White) return GoalType::None;
    return GoalType(std::uint64_t(GoalType::Green) << (int(kind) - 1));
}
/// The skin under which coloured art is looked up.
[[nodiscard]] std::string_view GetSkinColor(TileKinds kind);

}  // namespace TileKindExtensions
}  // namespace QFN::Match3
