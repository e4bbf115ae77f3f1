#include "config/ConfigReader.h"

#include "base/TypeName.h"

namespace QFN {

void ConfigReader::ThrowMissing(const std::type_info& type, std::string_view uid) {
    throw std::runtime_error(fmt::format("{} is null while trying to get {} from it", TypeName(type), uid));
}

}  // namespace QFN
