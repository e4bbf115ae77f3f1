#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace QFN {

/// Samples the frame rate, and logs its range for each screen. Does nothing outside a debug build. On the app object's
/// node; one recording runs at a time.
class FPSTracker : public Component {
public:
    static void BeginRecordFPS(std::string_view type);
    /// Does nothing unless `type` is what is being recorded.
    static void EndRecordFPS(std::string_view type);
    /// 0 for a rate that no screen could have.
    [[nodiscard]] static int64_t ClampFpsValue(int64_t value) { return value > 999 || value < -999 ? 0 : value; }

    std::string label;
    /// The last rate measured.
    float count = 0;

private:
    void OnStart() override;
    Routine Measure();
};

struct FPSRecord {
    std::string screenType;
    int64_t maxFPS = INT64_MIN, minFPS = INT64_MAX, averageFPS = -1;
    float batteryUsageRate = 0, recordingPeriod = 0, startRecordTime = 0, endRecordTime = 0;
    int64_t totalMemoryAtStart = 0, totalMemoryAtEnd = 0;
};

struct LoadingTimeRecord {
    std::string recorderType;
    int64_t time = 0;
    float startLoadingTime = 0, endLoadingTime = 0;
    bool isTimeSinceStartup = false;
    std::string prevScreen;
    int64_t memoryAtStart = 0, memoryAtEnd = 0;
};

}  // namespace QFN
