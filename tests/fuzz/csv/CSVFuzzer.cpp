// Any text reads as some records of any config type, and those can be written.
#include "config_records/ConfigSerializer.h"
#include "csv/CSVSerializer.h"

using namespace QFN;
using namespace QFN::CSVSerialization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CSVSerializer serializer({std::make_shared<BoolCSVType>(), std::make_shared<NumberCSVType>(),
                                           std::make_shared<StringCSVType>(), std::make_shared<ObjectCSVType>()});
    if (size < 2) return 0;
    const auto types = PBConfig::ConfigSerializer::KnownTypes();
    const Codec::RecordType& type = *types[data[0] % types.size()];

    // Most inputs get a real column, which chance would seldom spell.
    const auto fields = type.AllFields();
    const std::string header =
        data[1] < 200 && !fields.empty() ? fmt::format("\n{};", fields[data[1] % fields.size()]->name) : "";
    for (const auto& record : serializer.Read(type, header + std::string(AsText({data + 2, size - 2}))))
        std::ignore = serializer.Write(type, std::array<const void*, 1>{record.get()});
    return 0;
}
