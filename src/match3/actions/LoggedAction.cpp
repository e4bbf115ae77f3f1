/*
 * Turns a log entry into debug text and into the list of cells it touches. The three methods go
 * through `Visit`, which hands the concrete record to a generic lambda, where `requires` checks at
 * compile time pick what that kind of record offers. `ToString` builds on the others: it starts
 * with `Name`, adds the fields that `Members` formats or else a bare tile id, then the hit's
 * source, and ends with the cells from `GetAffectedCoords`. The records are only read, so the text
 * shows their fields as they stand at the call.
 */
#include "match3/actions/LoggedAction.h"

#include "base/TypeName.h"

namespace QFN::Match3 {

namespace {

using namespace Actions;

// Adds no brackets of its own, and an empty list gives an empty string.
std::string Joined(std::span<const Coords> cells) { return fmt::format("{}", fmt::join(cells, ",")); }

/// The fields that tell one record of a kind from another, for the player's debug text; empty for a kind without.
struct Members {
    // Overload resolution prefers a plain overload to this template on an equal match, so a kind
    // lands here only when it has none below. The empty result makes `ToString` look for a tile id
    // instead.
    std::string operator()(const auto&) const { return {}; }

    std::string operator()(const ActionPerformTileMovement& fall) const {
        // A fall that has not settled yet has no settle cell and prints `Coords::OutOfGrid` in its
        // place.
        return fmt::format("startcoord={} settlecoords={} tileId={} path={}", fall.StartCoords,
                           fall.SettleCoords.value_or(Coords::OutOfGrid), fall.TileId, Joined(fall.Path));
    }
    std::string operator()(const ActionMove& move) const { return Move(move); }
    std::string operator()(const ActionTeleport& move) const { return Move(move); }
    std::string operator()(const ActionMoveGondola& run) const {
        return fmt::format("tileId={} coords={}", run.Gondola.Id, run.StartCoords());
    }
    std::string operator()(const ActionReplace& replace) const {
        return fmt::format("tileId={} coords={}", replace.NewTile.Id, replace.Start);
    }
    std::string operator()(const ActionMoveTornadoTiles& jumps) const {
        return "coords=[" + Joined(jumps.AffectedCoords()) + "]";
    }
    std::string operator()(const ActionMoveTukTuk& drive) const { return fmt::format("coords={}", drive.Start); }
    std::string operator()(const ActionShuffle& shuffle) const {
        std::vector<std::string> moves;
        // Each pair becomes one bracketed item, so two moves read `moves=[id, target],[id,
        // target]`.
        for (const auto& [tileId, target] : shuffle.Moves) moves.push_back(fmt::format("[{}, {}]", tileId, target));
        return fmt::format("moves={}", fmt::join(moves, ","));
    }
    std::string operator()(const ActionSpawn& spawn) const {
        return fmt::format("tileId={} coords={} specialty={}", spawn.NewTile.Id, spawn.Start, spawn.NewTile.Speciality);
    }
    std::string operator()(const ActionSpawnFromSpawner& spawn) const {
        return fmt::format("coords={} tileId={}", spawn.Spawner, spawn.NewTile.Id);
    }
    std::string operator()(const ActionSpawnTileFromAnotherTile& spawn) const {
        return fmt::format("tileId={} start={} end={} specialty={}", spawn.NewTile.Id, spawn.Start, spawn.End,
                           spawn.NewTile.Speciality);
    }
    std::string operator()(const ActionRemoveTile& removal) const { return TileAt(removal.TileId, removal.Target); }
    std::string operator()(const ActionVisualizeTileDestroy& destroy) const {
        return TileAt(destroy.TileId, destroy.Target);
    }
    std::string operator()(const ActionRemoveHp& hit) const { return TileAt(hit.TileId, hit.Target); }
    std::string operator()(const ActionAnimateMatches& matches) const {
        std::vector<std::string> events;
        // An event with two sources reads `a,b=>target`; the events are then joined by commas as
        // well, so the arrow is what tells them apart.
        for (const BoostConvergeEvent& event : matches.BoostConvergeEvents)
            events.push_back(fmt::format("{}=>{}", Joined(event.SourceCoords), event.TargetCoords));
        return fmt::format("flyingCoords={} simpleMatchCoords={} boostConvergeEvents={} adjacentCoords={}",
                           Joined(matches.FlyingCoords), Joined(matches.SimpleMatchCoords), fmt::join(events, ","),
                           Joined(matches.AdjacentCoords));
    }
    std::string operator()(const ActionCollectGoal& goal) const {
        return fmt::format("tileId={} from={}", goal.TileId, goal.From);
    }
    std::string operator()(const ActionScoreText& text) const { return fmt::format("coords = {}", text.Coords); }
    std::string operator()(const ActionBomb& bomb) const { return fmt::format("coords={}", bomb.Origin); }
    std::string operator()(const ActionLinebreakers& rockets) const { return fmt::format("coords={}", rockets.Origin); }
    std::string operator()(const ActionPropellerFlight& flight) const {
        return fmt::format("sourceCoords={} targetCoords={}", flight.SourceCoords,
                           flight.TargetCoords.value_or(Coords::OutOfGrid));
    }
    std::string operator()(const ActionChangeTileParam& change) const {
        return fmt::format("tileId={} coord={}", change.TileId, change.Target);
    }

    static std::string Move(const auto& move) {
        return fmt::format("tileId={} startCoord={} endCoord={}", move.TileId, move.Start, move.End);
    }
    static std::string TileAt(int tileId, Coords coords) { return fmt::format("tileId={} coords={}", tileId, coords); }
};

}  // namespace

std::vector<Coords> LoggedAction::GetAffectedCoords() const {
    // The return type is spelled out because `return {}` gives nothing to deduce from, and every
    // kind of record must yield the same type. A kind without `AffectedCoords` gives an empty
    // list.
    const auto listed = Visit([](const auto& record) -> std::vector<Coords> {
        if constexpr (requires { record.AffectedCoords(); }) return record.AffectedCoords();
        return {};
    });
    std::vector<Coords> cells;
    for (const Coords coords : listed) {
        // Keeps the first occurrence of each cell and the record's order: A, B, A becomes A, B.
        // The search is linear in the cells kept so far.
        if (std::ranges::find(cells, coords) == cells.end()) cells.push_back(coords);
    }
    return cells;
}

std::string LoggedAction::Name() const {
    return Visit([](const auto& record) { return TypeName(typeid(record)); });
}

std::string LoggedAction::ToString() const {
    std::string text = Name();
    Visit([&](const auto& record) {
        // A non-empty text from `Members` wins. Otherwise `TileId` is preferred to `NewTile`, and
        // a kind with neither shows just its name. The `constexpr` branches let kinds that lack
        // these fields compile.
        if (const std::string members = Members()(record); !members.empty()) {
            text += " [" + members + "]";
        } else if constexpr (requires { record.TileId; }) {
            text += fmt::format(" [tileId={}]", record.TileId);
        } else if constexpr (requires { record.NewTile; }) {
            text += fmt::format(" [tileId={}]", record.NewTile.Id);
        }
        // Printed for each kind that has a `Hit` field, even when the optional is empty; the
        // source is then `DamageSource::None`.
        if constexpr (requires { record.Hit; }) text += fmt::format(" W({})", SourceOf(record.Hit));
    });
    if (const auto cells = GetAffectedCoords(); !cells.empty()) {
        text += " [ affectedCoords = ";
        for (const Coords coords : cells) text += coords.ToString() + ' ';
        text += " ]";
    }
    return text;
}

}  // namespace QFN::Match3
