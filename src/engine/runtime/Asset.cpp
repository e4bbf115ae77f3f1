/*
 * Looks assets up in the runtime's source for the `Asset` template and words the errors for names
 * that find nothing.
 */
#include "engine/runtime/Asset.h"

#include "base/Log.h"
#include "base/TypeName.h"
#include "engine/runtime/Runtime.h"

namespace QFN::Detail {
namespace {

std::string Missing(const std::type_info& type, std::string_view name) {
    return fmt::format("There is no {} named '{}'", TypeName(type), name);
}

}  // namespace

// The result must really be of class `type`, as the caller casts it back unchecked. Without a
// source it is null, like an unknown name.
std::shared_ptr<const void> FindAsset(const std::type_info& type, std::string_view name) {
    auto* source = Runtime::Current().Find<IAssetSource>();
    return source ? source->Load(type, name) : nullptr;
}

void ReportMissingAsset(const std::type_info& type, std::string_view name) { Log::Error("{}", Missing(type, name)); }
void ThrowMissingAsset(const std::type_info& type, std::string_view name) {
    throw std::runtime_error(Missing(type, name));
}

}  // namespace QFN::Detail
