#include "codec/Table.h"

namespace QFN::Codec::Detail {

RecordType Assemble(RecordType type, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        if (const auto* field = std::get_if<Field>(&row)) type.fields.push_back(*field);
        if (const auto* subtype = std::get_if<SubtypeField>(&row)) type.subtypes.push_back(*subtype);
        if (const auto* base = std::get_if<BaseRow>(&row)) type.base = base->type;
        if (std::holds_alternative<AbstractRow>(row)) {
            type.construct = nullptr;
            type.destroy = nullptr;
        }
    }
    type.Seal();
    return type;
}

}  // namespace QFN::Codec::Detail
