#pragma once

#include "hud/HudMenu.h"

namespace QFN {

/// The menu's row of the art selfie, unless its config switches it off or its lock holds. Its description names the
/// player's city.
class ArtSelfieMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<ArtSelfieMenuItem>& type);
    void Init(IContext& context) override;
    void Refresh() override;
    [[nodiscard]] bool IsLocked() override;
    [[nodiscard]] std::string GetLocalizedLockReason() override;
    void OnClickAction() override;

private:
    [[nodiscard]] std::string CityName() const;

    /// May be absent.
    Ref<LocalizedTextPro> _description;
};

}  // namespace QFN
