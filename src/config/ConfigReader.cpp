#include "config/ConfigReader.h"

#include "base/TypeName.h"

namespace QFN {

void ConfigReader::ThrowMissing(std::type_index type, std::string_view uid) {
    throw std::runtime_error(fmt::format("{} is null while trying to get {} from it", ShortTypeName(type), uid));
}

}  // namespace QFN
