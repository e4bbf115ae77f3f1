/*
 * Drives the frame and owns the systems. Step moves the clocks, then fires the phases in order,
 * with FixedUpdate repeated as needed. Systems are found through a slot per type in `_byIndex`,
 * while `_systems` owns them in order of installing, which the destructor undoes from the back.
 */
#include "engine/runtime/Runtime.h"

#include "base/Random.h"
#include "base/TypeName.h"

namespace QFN {
namespace {

Runtime* current = nullptr;

}  // namespace

double Time::MachineNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Runtime::Runtime() : _unixAtStart(Time::MachineNow()) {
    if (current) throw std::logic_error("Destroy the earlier Runtime before making another");
    current = this;
    Random::Seed(0);
}

Runtime::~Runtime() {
    shuttingDown.EmitGuarded("Shutting down");
    for (Signal<>& phase : _phases) phase.Clear();
    while (!_systems.empty()) {
        const std::shared_ptr<void> last = std::move(_systems.back());
        _systems.pop_back();
        // The slot is emptied before `last` is released, so Find gives null for a system whose
        // destructor is running, while those installed earlier can still be found.
        std::ranges::replace(_byIndex, last.get(), nullptr);
    }
    current = nullptr;
}

bool Runtime::Exists() { return current != nullptr; }

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("There is no Runtime: make one (or an Engine) first");
    return *current;
}

double Runtime::UnixNow() const { return wallClock ? wallClock() : _unixAtStart + clocks.real; }

void Runtime::Step(float realSeconds) {
    const float delta = std::min(realSeconds, LongestFrame) * clocks.scale;
    ++clocks.frame;
    clocks.realDelta = realSeconds;
    clocks.real += realSeconds;
    clocks.delta = delta;
    clocks.now += delta;

    for (const Phase phase : {Phase::Input, Phase::Results, Phase::Start}) Run(phase);

    clocks.delta = FixedStep;
    // What falls short of a step carries over: a delta of 0.04 with no backlog runs the phase
    // twice and leaves about 0.0067. Time::Now already stands at the end of the frame.
    for (_fixedBacklog += delta; _fixedBacklog >= FixedStep; _fixedBacklog -= FixedStep) Run(Phase::FixedUpdate);
    clocks.delta = delta;

    for (auto phase = static_cast<size_t>(Phase::Update); phase < _phases.size(); ++phase)
        Run(static_cast<Phase>(phase));
}

void Runtime::Run(Phase phase) { On(phase).EmitGuarded("A step of the frame"); }

size_t Runtime::NextIndex() {
    // Shared by the whole process, so a type keeps its slot from one Runtime to the next.
    static size_t next = 0;
    return next++;
}

void Runtime::ThrowMissing(const std::type_info& type) {
    throw std::logic_error(fmt::format("Install the system {} in the Runtime before using it", TypeName(type)));
}

void Runtime::Adopt(size_t index, std::shared_ptr<void> system) {
    if (index >= _byIndex.size()) _byIndex.resize(index + 1);
    const void* replaced = std::exchange(_byIndex[index], system.get());
    // The slot already holds the new system when the old one is released here.
    std::erase_if(_systems, [&](const auto& earlier) { return earlier.get() == replaced; });
    _systems.push_back(std::move(system));
}

}  // namespace QFN
