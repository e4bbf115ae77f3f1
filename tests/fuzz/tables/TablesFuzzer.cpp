// Whatever passes verification can be read in full, and writes again as a buffer that passes.
#include "base/Data.h"
#include "config_tables/Table.h"

using namespace FBConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TableSchema& schema = *TableSchema::All()[data[size - 1] % TableSchema::All().size()];
    Table table;
    try {
        table = schema.Open({data, data + size - 1});
    } catch (const BufferError&) {
        return 0;
    }
    std::ignore = schema.Open(schema.Write(schema.ToData(table)));
    std::ignore = schema.Open(schema.Write(schema.objectToData(schema.unpack(table).get())));
    return 0;
}
