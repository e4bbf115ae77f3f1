/*
 * Gives objects a life token that others watch through weak pointers, and counts the objects that
 * exist. The object holds the only lasting strong reference to its token, so `Ref` and `Owner` see
 * it expire on `Expire` or destruction.
 */
#include "engine/runtime/Object.h"

#include "base/TypeName.h"
#include "engine/runtime/ObjectCensus.h"

#include <mutex>
#include <unordered_set>

namespace QFN {
namespace {

std::atomic<int> liveCount;

/// The objects that `Object::TrackLive` follows.
struct Tracked {
    std::mutex mutex;
    std::unordered_set<const Object*> objects;
    // Atomic, so that constructors and destructors can skip the lock while tracking is off.
    std::atomic<bool> on = false;
};

Tracked& TrackedObjects() {
    static auto* tracked = new Tracked;  // outlives every static object that is destroyed at exit
    return *tracked;
}

/// The `T` that the compiler spelled out in "… [T = QFN::Image]".
std::string_view TargetOf(std::string_view accessor) {
    // Keeps what follows the last space or colon, "Image]", and then drops the bracket.
    const std::string_view target = accessor.substr(accessor.find_last_of(" :") + 1);
    return target.substr(0, target.size() - 1);
}

}  // namespace

Object::Object() {
    ++liveCount;
    if (Tracked& tracked = TrackedObjects(); tracked.on) {
        const std::scoped_lock lock(tracked.mutex);
        tracked.objects.insert(this);
    }
}

Object::~Object() {
    --liveCount;
    if (Tracked& tracked = TrackedObjects(); tracked.on) {
        const std::scoped_lock lock(tracked.mutex);
        tracked.objects.erase(this);
    }
}

int Object::LiveCount() { return liveCount; }

void TrackLiveObjects(bool on) {
    Tracked& tracked = TrackedObjects();
    const std::scoped_lock lock(tracked.mutex);
    tracked.on = on;
    // Destructors no longer remove their objects once tracking is off, so entries kept here would
    // dangle. Objects made before tracking starts are not in the set.
    if (!on) tracked.objects.clear();
}

std::map<std::string, int> ObjectCensus() {
    Tracked& tracked = TrackedObjects();
    const std::scoped_lock lock(tracked.mutex);
    std::map<std::string, int> census;
    // Dereferencing makes `typeid` name the object's actual class, not `Object`.
    for (const Object* object : tracked.objects) ++census[TypeName(typeid(*object))];
    return census;
}

std::weak_ptr<const void> Object::Life() const {
    // The token is made on first request, so objects that nobody refers to need none. After
    // `Expire` none is made again, and a new Ref is null from the start.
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
    // The static pointer keeps the token alive until exit, and sharing it makes all such owners
    // equal.
    static const auto forever = std::make_shared<char>();
    return forever;
}

// `_id` may point to something other than an Object, so the flag has to be tested before the cast.
const Object* Owner::GetObject() const { return _isObject && IsAlive() ? static_cast<const Object*>(_id) : nullptr; }

}  // namespace QFN
