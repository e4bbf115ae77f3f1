/*
 * Measures the frame rate in an endless routine and folds each sample into a single Recording kept
 * by the runtime. BeginRecordFPS replaces that record, while EndRecordFPS only logs it, so
 * sampling goes on into the same record until the next begin. Samples are taken only while time
 * runs at its normal scale.
 */
#include "core/diagnostics/FPSTracker.h"

#include "base/Log.h"
#include "core/AppDefinesConverter.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"

namespace QFN {
namespace {

constexpr double WaitShort = 0.1, WaitLong = 0.5;

/// A system of the runtime.
struct Recording : FPSRecord {
    double sum = 0;
    int64_t samples = 0;
};

}  // namespace

void FPSTracker::BeginRecordFPS(std::string_view type) {
    if (!AppDefinesConverter::QfnDebug) return;
    System<Recording>() = {{.screenType = std::string(type),
                            .startRecordTime = static_cast<float>(Time::Real()),
                            .totalMemoryAtStart = Device::HeapBytes()}};
}

void FPSTracker::EndRecordFPS(std::string_view type) {
    if (!AppDefinesConverter::QfnDebug) return;
    Recording& record = System<Recording>();
    if (record.screenType != type) return;
    // Without samples the average stays -1, and both untouched extremes are logged as 0.
    if (record.samples > 0) record.averageFPS = static_cast<int64_t>(record.sum / record.samples);
    Log::Info("FPS of {} is: max:{}, min:{}, average:{}", type, ClampFpsValue(record.maxFPS),
              ClampFpsValue(record.minFPS), record.averageFPS);
}

void FPSTracker::OnStart() {
    if (AppDefinesConverter::QfnDebug) StartRoutine(Measure());
}

Routine FPSTracker::Measure() {
    // The long wait stands in the loop header so that `continue` passes through it too; otherwise
    // a scaled clock would spin here without suspending.
    for (;; co_await RealSeconds(WaitLong)) {
        if (std::abs(Time::Scale() - 1) > 1e-6f) {
            label = fmt::format("TimeScale = {}", Time::Scale());
            continue;
        }
        co_await RealSeconds(WaitShort);
        count = 1 / std::max(Time::RealDelta(), 1e-6f);
        Recording& record = System<Recording>();
        // Drops the fraction: 59.9 counts as 59, though the label shows 60.
        record.maxFPS = std::max<int64_t>(record.maxFPS, count);
        record.minFPS = std::min<int64_t>(record.minFPS, count);
        record.sum += count;
        ++record.samples;
        label = fmt::format("FPS: {}", std::nearbyint(count));
    }
}

}  // namespace QFN
