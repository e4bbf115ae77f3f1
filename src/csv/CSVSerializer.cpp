/*
 * Writes records as separated text and reads them back, leaving the text of a cell to the handler
 * that matches the member. Write derives the order of columns from the record type, whereas Read
 * takes it from the names in the second line, so columns may stand in another order there. Read
 * expects both header lines whatever IncludeHeaders says, and splits by the separators of the
 * settings, so text written with overrides needs a serializer set to the same ones.
 */
#include "csv/CSVSerializer.h"

#include "base/Log.h"

namespace QFN::CSVSerialization {
namespace {

/// The type's own members in the order of declaration, then its bases', and the editor's name last.
std::vector<const Codec::Field*> ColumnsOf(const Codec::RecordType& type) {
    std::vector<const Codec::Field*> columns;
    for (const Codec::RecordType* level = &type; level; level = level->base ? &level->base() : nullptr) {
        const size_t start = columns.size();
        for (const Codec::Field& field : level->fields) columns.push_back(&field);
        // Sorts only the part this level added, which keeps the levels apart: own members at
        // offsets 24 and 16 and a base member at 8 come out as 16, 24, 8.
        std::ranges::sort(std::span(columns).subspan(start), {}, &Codec::Field::offset);
    }
    std::ranges::stable_partition(columns, [](const Codec::Field* field) { return field->name != "EditorItemName"; });
    return columns;
}

}  // namespace

std::string CSVSerializer::Write(const Codec::RecordType& type, std::span<const void* const> records,
                                 char overrideCellSeparator, char overrideRowSeparator) const {
    if (records.empty()) throw std::invalid_argument("There are no records to write");
    const std::vector<const Codec::Field*> columns = ColumnsOf(type);
    std::string text;
    const auto writeLine = [&](const auto& cell) {
        for (const Codec::Field* field : columns) {
            text += cell(HandlerOf(*field), *field);
            // A separator follows the last cell too, so two columns give "a;b;". The header lines
            // end the same way, which keeps the number of cells equal when the text is read.
            text += overrideCellSeparator ? overrideCellSeparator : _settings.CellSeparator;
        }
        text += overrideRowSeparator ? overrideRowSeparator : _settings.RowSeparator;
    };

    if (_settings.IncludeHeaders) {
        writeLine([](const ICSVType& handler, const Codec::Field&) { return handler.TypeName(); });
        writeLine([](const ICSVType& handler, const Codec::Field& field) { return handler.GetPropetyName(field); });
    }
    for (const void* record : records)
        writeLine([&](const ICSVType& handler, const Codec::Field& field) { return handler.Serialize(field, record); });
    return text;
}

std::vector<std::shared_ptr<void>> CSVSerializer::Read(const Codec::RecordType& type, std::string_view data) const {
    std::vector<std::shared_ptr<void>> records;
    try {
        type.ExpectConcrete();
        const std::vector<std::string_view> lines = Split(data, _settings.RowSeparator);
        // The first line, the handler names, is only required to be there; its content isn't
        // compared with the handlers.
        if (lines.size() < 2) throw std::invalid_argument("The line of column names is missing");
        std::vector<const Codec::Field*> columns;
        for (const std::string_view name : Split(lines[1], _settings.CellSeparator))
            columns.push_back(type.FindField(name));

        for (const std::string_view line : std::span(lines).subspan(2)) {
            // Skips, among others, the empty piece after the row separator that ends the last
            // line.
            if (line.empty()) continue;
            const std::vector<std::string_view> cells = Split(line, _settings.CellSeparator);
            // Fewer cells are accepted: the members without a cell stay as Create left them.
            if (cells.size() > columns.size())
                throw std::invalid_argument("A line has more cells than there are columns");
            std::shared_ptr<void> record = type.Create();
            for (size_t index = 0; index < cells.size(); ++index) {
                // A name that the type doesn't have gave a null column, and its cells are passed
                // over.
                if (const Codec::Field* field = columns[index])
                    HandlerOf(*field).Deserialize(cells[index], *field, record.get());
            }
            // Added only once the whole line is read, so a cell that throws leaves no half-filled
            // record in the result.
            records.push_back(std::move(record));
        }
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    return records;
}

const ICSVType& CSVSerializer::HandlerOf(const Codec::Field& field) const {
    // The search runs anew for each cell. Write lets the exception for an unmatched member reach
    // its caller, while Read catches and logs it.
    const auto found = std::ranges::find_if(_csvTypes, [&](const auto& handler) { return handler->IsMatch(field); });
    if (found == _csvTypes.end()) throw std::invalid_argument(fmt::format("No handler takes {}", field.name));
    return **found;
}

}  // namespace QFN::CSVSerialization
