/*
 * Demangles a type's name and drops qualifiers inside template arguments too: a colon erases back
 * to the last '<', comma or space, so A::B<C::D> becomes B<D>.
 */
#include "base/TypeName.h"

#include <cxxabi.h>

#include "base/Strings.h"

namespace QFN {

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    std::string name;
    // Removed beforehand, because the space inside it would stop the erasing halfway.
    for (const char c : ReplaceAll(full ? full.get() : type.name(), "(anonymous namespace)", "")) {
        if (c == ':') {
            name.erase(name.find_last_of("<, ") + 1);
        } else {
            name += c;
        }
    }
    return name;
}

}  // namespace QFN
