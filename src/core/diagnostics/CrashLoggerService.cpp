/*
 * Keeps the crash services and one error reporter in a registry that the runtime owns, and passes
 * each call on to the services in turn. Adding and initialising reach the registry through the
 * runtime and create it when needed; logs and setters go through a weak pointer, and do nothing
 * while there is no registry. One mutex guards all of it.
 */
#include "core/diagnostics/CrashLoggerService.h"

#include "core/diagnostics/ErrorReporter.h"
#include "engine/runtime/Runtime.h"

namespace QFN::CrashLoggerService {
namespace {

struct Registry {
    std::vector<std::shared_ptr<ICrashlyticsService>> services;
    std::shared_ptr<ErrorReporter> errorReporter;
    bool initialized = false;
};

/// The runtime's system, which workers could not look up there.
std::weak_ptr<Registry> current;
// Recursive, because Initialize holds it while TellEach takes it again, and a service may log from
// inside a call on the same thread.
std::recursive_mutex mutex;

Registry& Editable() {
    // The runtime's pointer is the lasting owner; `current` follows it without keeping the
    // registry alive.
    auto& registry = System<std::shared_ptr<Registry>>();
    if (!registry) current = registry = std::make_shared<Registry>();
    return *registry;
}

// The arguments are not forwarded, since every service gets the same ones and a move would leave
// them empty for the second. When a service throws, those after it are not called.
void TellEach(auto operation, auto&&... args) {
    const std::scoped_lock lock(mutex);
    // The locked pointer keeps the registry alive until the loop ends, even if the runtime lets go
    // of it meanwhile.
    if (const auto registry = current.lock())
        for (const auto& service : registry->services) (*service.*operation)(args...);
}

}  // namespace

void AddService(std::shared_ptr<ICrashlyticsService> service) {
    const std::scoped_lock lock(mutex);
    auto& services = Editable().services;
    if (std::ranges::count(services, service) == 0) services.push_back(std::move(service));
}

void AddExceptionReporter(std::shared_ptr<ErrorReporter> reporter) {
    const std::scoped_lock lock(mutex);
    // A later reporter replaces the earlier one. Only Initialize calls its Init, so it has to be
    // added before that.
    Editable().errorReporter = std::move(reporter);
}

void Initialize(IContext& context) {
    const std::scoped_lock lock(mutex);
    Registry& registry = Editable();
    // The services come before the reporter, whose Init starts to turn error lines into
    // LogException calls to them. If one throws, `initialized` stays false.
    TellEach(&ICrashlyticsService::Initialize, context);
    if (registry.errorReporter) registry.errorReporter->Init();
    registry.initialized = true;
}

bool IsInitialized() {
    const std::scoped_lock lock(mutex);
    return Editable().initialized;
}

void Restart() { TellEach(&ICrashlyticsService::Restart); }

void Log(std::string_view message) { TellEach(&ICrashlyticsService::Log, message); }

void LogException(std::string_view condition, std::string_view exceptionMessage) {
    TellEach(&ICrashlyticsService::LogException, condition, exceptionMessage);
}

void SetUserId(std::string_view userId) { TellEach(&ICrashlyticsService::SetUserId, userId); }

void SetString(std::string_view key, std::string_view value) { TellEach(&ICrashlyticsService::SetString, key, value); }

void SetBool(std::string_view key, bool value) { TellEach(&ICrashlyticsService::SetBool, key, value); }

void SetDouble(std::string_view key, double value) { TellEach(&ICrashlyticsService::SetDouble, key, value); }

void SetFloat(std::string_view key, float value) { TellEach(&ICrashlyticsService::SetFloat, key, value); }

void SetInt(std::string_view key, int value) { TellEach(&ICrashlyticsService::SetInt, key, value); }

}  // namespace QFN::CrashLoggerService
