/*
 * Grades the device against configured minimums, and lowers the window's height to a named limit.
 */
#include "app/diagnostics/PerformanceManager.h"

#include "app/diagnostics/CustomScreen.h"
#include "config/IConfig.h"
#include "config_records/AppRecords.h"
#include "core/AppDefinesConverter.h"
#include "engine/system/Device.h"

namespace QFN {
namespace {

bool Meets(const Device& device, const PBConfig::DeviceGradingConfig& minimum) {
    return device.graphicsMemoryMegabytes >= minimum.GraphicsMemorySize &&
           device.graphicsShaderLevel >= minimum.GraphicsShaderLevel &&
           device.processorMegahertz >= minimum.ProcessorFrequency && device.processorCount >= minimum.ProcessorCount &&
           device.memoryMegabytes >= minimum.SystemMemorySize;
}

}  // namespace

void PerformanceManager::Init(IContext& context) { context.Inject(_config); }

int PerformanceManager::GetDeviceGrading() const {
    // Counts as the strongest device, without reading the configs.
    if (AppDefinesConverter::EditorBuild) return 1;
    const auto grades = _config->Get<PBConfig::DeviceGradingConfig>();
    // The first grade whose minimums are all met wins, so the order of the configs decides.
    for (const auto& [uid, minimum] : grades) {
        if (!Meets(System<Device>(), *minimum)) continue;
        if (const auto grade = ParseNumber<int>(uid)) return *grade;
        throw std::invalid_argument(fmt::format("The uid of a DeviceGradingConfig must be a number, not '{}'", uid));
    }
    // One past the number of grades: 4 when there are three and none fits.
    return static_cast<int>(grades.size()) + 1;
}

void PerformanceManager::SetRenderResolution(ResolutionType type) {
    const int height = CustomScreen::height();
    const int target = type == ResolutionType::R1080P ? 1080 : type == ResolutionType::R720P ? 720 : height;
    if (target < height) {
        // The width keeps its ratio: 2560 by 1440 becomes 1920 by 1080. Multiplying first matters,
        // since the integer 1080 / 1440 would be 0.
        CustomScreen::SetResolution(CustomScreen::width() * target / height, target, System<Window>().IsFullscreen());
    }
}

}  // namespace QFN
