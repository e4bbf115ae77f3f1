/*
 * Reads fields, list items and texts in place by following the relative offsets of the FlatBuffers
 * layout.
 */
#include "config_tables/Table.h"

namespace FBConfig {

static_assert(std::endian::native == std::endian::little, "Views copy numbers straight out of the buffer");

const uint8_t* View::FieldAt(int id) const {
    const uint8_t* table = _place.get();
    if (!table) return nullptr;
    const uint8_t* vtable = table - Load<int32_t>(table);
    // Field 3 has its entry at 4 + 2 * 3 = 10. A vtable of 10 bytes ends before that, so the field
    // counts as absent.
    const int entry = 4 + 2 * id;
    const uint16_t offset = entry < Load<uint16_t>(vtable) ? Load<uint16_t>(vtable + entry) : 0;
    return offset == 0 ? nullptr : table + offset;
}

const uint8_t* View::ItemAt(size_t index, size_t width) const {
    // An empty view loads a length of 0, so no index passes.
    return index < Load<uint32_t>(_place.get()) ? _place.get() + sizeof(uint32_t) + index * width : nullptr;
}

const uint8_t* View::Follow(const uint8_t* offset) const { return offset + Load<uint32_t>(offset); }

std::string_view View::TextAt(const uint8_t* offset) const {
    const uint8_t* text = Follow(offset);
    return QFN::AsText({text + sizeof(uint32_t), Load<uint32_t>(text)});
}

}  // namespace FBConfig
