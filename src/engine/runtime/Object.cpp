#include "engine/runtime/Object.h"

#include "base/TypeName.h"

namespace QFN {
namespace {

std::atomic<int> liveCount;

/// The `T` that the compiler spelled out in "… [T = QFN::Image]".
std::string_view TargetOf(std::string_view accessor) {
    const std::string_view target = accessor.substr(accessor.find_last_of(" :") + 1);
    return target.substr(0, target.size() - 1);
}

}  // namespace

Object::Object() { ++liveCount; }
Object::~Object() { --liveCount; }
int Object::LiveCount() { return liveCount; }

std::weak_ptr<const void> Object::Life() const {
    if (!_life && !_expired) _life = std::make_shared<char>();
    return _life;
}

void Object::Expire() {
    _expired = true;
    _life.reset();
}

DeadReference::DeadReference(const char* accessor)
    : std::logic_error(
          fmt::format("A Ref<{}> is empty or its target is gone: test it before use", TargetOf(accessor))) {}

void Detail::ThrowNotAnObject(const std::type_info& type) {
    throw std::logic_error(fmt::format("Derive {} from Object to refer to it or let it own callbacks", TypeName(type)));
}

Owner Owner::Forever() {
    static const auto forever = std::make_shared<char>();
    return forever;
}

const Object* Owner::GetObject() const { return _isObject && IsAlive() ? static_cast<const Object*>(_id) : nullptr; }

}  // namespace QFN
