/*
 * Converts player inputs to and from one flat record with the same fields for every kind. `Kinds`
 * serves as the list of supported inputs and as a set of blank prototypes. Both directions go
 * through the same `Exchange` and `Visit`, so a field added there is both written and read.
 */
#include "match3/actions/PlayerInputDto.h"

#include "match3/model/DataReader.h"

namespace QFN::Match3::PlayerInputDto {
namespace {

// Holds the fields of all kinds together; those that a kind does not use keep their defaults.
struct Record {
    Coords First;
    Coords Second;
    PlayerInputType Type = PlayerInputType::None;
    float Percent = 0;
    bool Vertical = false;
};

/// Every input that has a record, with the text that names an item.
const std::pair<IPlayerInput, std::string_view> Kinds[] = {
    {PlayerInputSwap{}, ""},
    {PlayerInputSingleTap{}, ""},
    {PlayerInputDoubleTap{}, ""},
    {PlayerInputItemShovel{}, "showel"},
    {PlayerInputItemBallon{}, "ballon"},
    {PlayerInputItemCreateBomb{}, "createBomb"},
    {PlayerInputItemCreateColorBomb{}, "createColorBomb"},
    {PlayerInputItemCreateLineBreaker{}, "createLineBreaker"},
    {PlayerInputItemRain{}, "rain"},
    {PlayerInputItemReshuffle{}, "reshuffle"},
};

/// Exchanges the members of an input with those of a record, which serves both directions.
void Exchange(IPlayerInput& input, Record& record) {
    std::visit(
        [&record](auto& value) {
            if constexpr (requires { value.TargetCoords; }) std::swap(value.TargetCoords, record.First);
            if constexpr (requires { value.TargetCoord; }) std::swap(value.TargetCoord, record.First);
            if constexpr (requires { value.Percent; }) std::swap(value.Percent, record.Percent);
            if constexpr (requires { value.CoordsPair; }) {
                std::swap(value.CoordsPair.FirstCoords, record.First);
                std::swap(value.CoordsPair.SecondCoords, record.Second);
            }
            if constexpr (requires { value.Direction; }) {
                using enum SimplifiedDirections;
                // The exchange stores the old direction in the record and returns the record's old
                // flag, which then sets the direction. Writing a vertical input turns `Vertical`
                // from false to true; reading true turns the default `Horizontal` into `Vertical`.
                value.Direction = std::exchange(record.Vertical, value.Direction == Vertical) ? Vertical : Horizontal;
            }
        },
        input.Value);
}

// `itemType` is a `Data` when writing and a string when reading, hence the `auto`.
void Visit(Record& record, auto& itemType, auto& visit) {
    visit("x0", record.First.X)("y0", record.First.Y)("x1", record.Second.X)("y1", record.Second.Y);
    visit("inputType", record.Type)("itemType", itemType)("percent", record.Percent)("orientation", record.Vertical);
}

}  // namespace

Data ToDto(const IPlayerInput& input) {
    for (const auto& [kind, name] : Kinds) {
        // Compares the alternatives, because all items share one `Type()`.
        if (kind.Value.index() != input.Value.index()) continue;
        // `Exchange` empties the input that it reads from, so it works on a copy.
        IPlayerInput source = input;
        Record record{.Type = input.Type()};
        Exchange(source, record);
        const Data itemType = name.empty() ? Data{} : Data(name);
        DataWriter write;
        Visit(record, itemType, write);
        return write;
    }
    return {};
}

std::optional<IPlayerInput> FromDto(const Data& dto) {
    Record record;
    std::string itemType;
    DataReader read(dto);
    Visit(record, itemType, read);
    read.Finish();
    // Copies the entry, so that filling in the input leaves the prototype blank.
    for (auto [input, name] : Kinds) {
        // The item's text counts only for items and must match exactly: `showel` finds the shovel,
        // while a swap is found by its type alone.
        if (input.Type() != record.Type || (record.Type == PlayerInputType::Item && name != itemType)) continue;
        Exchange(input, record);
        return input;
    }
    return std::nullopt;
}

}  // namespace QFN::Match3::PlayerInputDto
