/*
 * Answers questions about a player input by looking at which alternative its variant holds. Kinds
 * are told apart by type or, through `requires`, by the members that they have, so member names
 * matter: taps have `TargetCoords`, single-cell items `TargetCoord`.
 */
#include "match3/actions/PlayerInput.h"

#include "base/TypeName.h"

namespace QFN::Match3 {

// Only the direction of `directionCoords` counts, not its distance: a drag over four cells still
// swaps with the adjacent one.
PlayerInputSwap PlayerInputSwap::CreateBasedOnDirection(Coords firstCoords, Coords directionCoords) {
    const CardinalDirections direction = GetCardinalDirectionInSameLineFromCoords(firstCoords, directionCoords);
    return {{firstCoords, GoSingleCardinalDirection(firstCoords, direction)}};
}

PlayerInputType IPlayerInput::Type() const {
    if (As<PlayerInputNone>()) return PlayerInputType::None;
    if (As<PlayerInputSwap>()) return PlayerInputType::Swap;
    if (As<PlayerInputSingleTap>()) return PlayerInputType::Tap;
    if (As<PlayerInputDoubleTap>()) return PlayerInputType::DTap;
    // Whatever is not tested above counts as an item, so a new input that is not one needs its own
    // test.
    return PlayerInputType::Item;
}

BoosterItem IPlayerInput::Item() const {
    const auto itemOf = [](const auto& input) {
        if constexpr (requires { input.Item; }) return input.Item;
        return BoosterItem::None;
    };
    return std::visit(itemOf, Value);
}

std::vector<Coords> IPlayerInput::AffectedCoordinates() const {
    if (const auto* swap = As<PlayerInputSwap>()) return {swap->CoordsPair.FirstCoords, swap->CoordsPair.SecondCoords};
    if (const auto* tap = As<PlayerInputSingleTap>()) return {tap->TargetCoords};
    if (const auto* tap = As<PlayerInputDoubleTap>()) return {tap->TargetCoords};
    return {};
}

bool IPlayerInput::ShouldEndSimulation() const {
    using enum BoosterItem;
    // Swaps and taps have the item `None`, so they do end it.
    return !HasAny(Item(), CreateLineBreaker | CreateBomb | CreateColorBomb);
}

std::string IPlayerInput::ToString() const {
    // The set-up and the taps name only their kind, in full.
    if (As<PlayerInputNone>() || As<PlayerInputSingleTap>() || As<PlayerInputDoubleTap>())
        return std::visit([](const auto& input) { return "QFN::Match3::" + TypeName(typeid(input)); }, Value);
    // `QFN::` is needed because the member `ToString` hides the free functions of that name.
    std::string text = QFN::ToString(Type()) + ':';
    if (Type() == PlayerInputType::Item) text += ' ' + QFN::ToString(Item());
    std::vector<Coords> cells = AffectedCoordinates();
    // `AffectedCoordinates` gives nothing for items, so their cells are picked up here. Rain and
    // reshuffle have none and add no cells to the text.
    const auto addItemCells = [&](const auto& input) {
        if constexpr (requires { input.TargetCoord; }) cells = {input.TargetCoord};
        if constexpr (requires { input.FirstCoord; }) cells = {input.FirstCoord, input.SecondCoord};
    };
    std::visit(addItemCells, Value);
    for (const Coords cell : cells) text += ' ' + cell.ToString();
    return text;
}

}  // namespace QFN::Match3
