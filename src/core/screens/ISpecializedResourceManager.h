#pragma once

#include "core/screens/ScreenType.h"

namespace QFN {

/// Something that loads what a screen needs, behind the transition. Implemented by an Object.
class ISpecializedResourceManager {
public:
    virtual ~ISpecializedResourceManager() = default;
    /// May do nothing.
    virtual void TryReload(const std::string& screenBeingLoaded, ScreenType screenType) = 0;
    [[nodiscard]] virtual bool IsLoading() const = 0;
    [[nodiscard]] virtual bool HasFailed() const = 0;
    virtual void ResetFailure() = 0;
    /// From 0 to 1.
    [[nodiscard]] virtual float Progress() const = 0;
    /// Whether its failure fails the change.
    [[nodiscard]] virtual bool IsRequired() const = 0;
};

}  // namespace QFN
