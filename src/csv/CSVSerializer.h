#pragma once

#include "codec/ValueTypeOf.h"
#include "csv/CSVTypes.h"

namespace QFN::CSVSerialization {

struct CSVSettings {
    char CellSeparator = ';';
    char RowSeparator = '\n';
    bool IncludeHeaders = true;
};

/// Turns Protocol Buffers records into lines of cells, under a line of handler names and one of member names, and back.
/// Nothing is quoted or escaped. The first handler that matches a member takes it. A value that any thread may use.
class CSVSerializer {
public:
    using Handlers = std::vector<std::shared_ptr<const ICSVType>>;

    explicit CSVSerializer(Handlers csvTypes) : CSVSerializer({}, std::move(csvTypes)) {}
    CSVSerializer(CSVSettings settings, Handlers csvTypes) : _settings(settings), _csvTypes(std::move(csvTypes)) {}

    /// Throws if there is no record, or if no handler takes a member.
    template <class T>
    [[nodiscard]] std::string Serialize(const std::vector<T>& objs, char overrideCellSeparator = 0,
                                        char overrideRowSeparator = 0) const {
        std::vector<const void*> records;
        for (const T& record : objs) records.push_back(&record);
        return Write(Codec::TypeOf<T>(), records, overrideCellSeparator, overrideRowSeparator);
    }

    /// An error is logged and ends the reading; the records before it are returned.
    template <class T>
    [[nodiscard]] std::vector<T> Deserialize(std::string_view data) const {
        std::vector<T> objs;
        for (const auto& record : Read(Codec::TypeOf<T>(), data))
            objs.push_back(std::move(*static_cast<T*>(record.get())));
        return objs;
    }

    /// The same, for a record type that is chosen at run time.
    [[nodiscard]] std::string Write(const Codec::RecordType& type, std::span<const void* const> records,
                                    char overrideCellSeparator = 0, char overrideRowSeparator = 0) const;
    [[nodiscard]] std::vector<std::shared_ptr<void>> Read(const Codec::RecordType& type, std::string_view data) const;

private:
    [[nodiscard]] const ICSVType& HandlerOf(const Codec::Field& field) const;

    CSVSettings _settings;
    Handlers _csvTypes;
};

}  // namespace QFN::CSVSerialization
