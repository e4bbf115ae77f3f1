#pragma once

#include "base/Enum.h"
#include "core/context/IContext.h"

namespace QFN {

class IConfig;

QFN_ENUM(ResolutionType, int, R1080P, R720P);

class IPerformanceManager {
public:
    virtual ~IPerformanceManager() = default;
    /// 1 is the strongest. Throws if the uid of the grade that fits is no number.
    [[nodiscard]] virtual int GetDeviceGrading() const = 0;
    /// Never raises the resolution.
    virtual void SetRenderResolution(ResolutionType type) = 0;
};

/// Grades the device by the configs, and spares a weak one some pixels. Owned by the global context.
class PerformanceManager : public IPerformanceManager {
public:
    void Init(IContext& context);

    [[nodiscard]] int GetDeviceGrading() const override;
    void SetRenderResolution(ResolutionType type) override;

private:
    Service<IConfig> _config;
};

}  // namespace QFN
