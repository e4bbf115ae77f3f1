#include "match3/actions/LoggedAction.h"

#include "base/TypeName.h"

namespace QFN::Match3 {

std::vector<Coords> LoggedAction::GetAffectedCoords() const {
    const auto listed = Visit([](const auto& record) -> std::vector<Coords> {
        if constexpr (requires { record.AffectedCoords(); }) return record.AffectedCoords();
        return {};
    });
    std::vector<Coords> cells;
    for (const Coords coords : listed) {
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
        if constexpr (requires { record.TileId; }) text += fmt::format(" [tileId={}]", record.TileId);
        if constexpr (requires { record.NewTile; }) text += fmt::format(" [tileId={}]", record.NewTile.Id);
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
