/*
 * Builds the keys, file names and content hashes of configs, and checks names and bytes against
 * them.
 */
#include "config_catalog/ConfigKeys.h"

#include "base/TypeName.h"
#include "config_tables/TableSchema.h"
#include "engine/assets/bundle/Hash128.h"

namespace QFN::ConfigUtils {
namespace {

constexpr size_t ContentDigits = 32;
constexpr size_t MarkDigits = 8;
constexpr size_t LongestNamePart = 120;

bool IsMadeOf(std::string_view text, std::string_view signs) {
    // The range test comes first because isalnum can accept higher bytes in some locales.
    const auto isAllowed = [&](unsigned char c) { return (c < 128 && std::isalnum(c)) || signs.find(c) != signs.npos; };
    return text.size() <= LongestNamePart && std::ranges::all_of(text, isAllowed);
}

std::string Marked(std::string_view digits) {
    return std::string(digits) + Hash128::Of(AsBytes(digits)).ToString().substr(0, MarkDigits);
}

}  // namespace

std::string GetKey(const std::type_info& type) {
    for (const FBConfig::TableSchema* table : FBConfig::TableSchema::All()) {
        if (type == table->viewClass || type == table->objectClass) return fmt::format("FB{}", table->name);
    }
    return TypeName(type);
}

std::string FileName(std::string_view key, std::string_view hash) { return fmt::format("{}-{}.bin", key, hash); }

bool IsSafeFileName(std::string_view key, std::string_view hash) {
    // The key may hold no hyphen, so the first one in a file name ends the key. Neither part
    // admits a slash.
    return IsMadeOf(key, "_") && IsMadeOf(hash, "_-+=.");
}

std::string ContentHash(ByteSpan bytes) { return Marked(Hash128::Of(bytes).ToString()); }

bool FitsHash(ByteSpan bytes, std::string_view hash) {
    // Recomputing the mark from the first 32 digits tells whether the hash is a ContentHash. For
    // the hash "abc" the marked form has 11 characters and cannot match, so only empty bytes are
    // refused.
    return hash == Marked(hash.substr(0, ContentDigits)) ? hash == ContentHash(bytes) : !bytes.empty();
}

}  // namespace QFN::ConfigUtils
