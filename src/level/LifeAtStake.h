#pragma once

#include <string_view>

#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"

namespace QFN {

class INotice;
class IScreensManager;

/// The life that a level's first move spends comes back only with a win, so a game closed during the level keeps it
/// spent, as the level's own exit warns. The device remembers the level whose life is at stake until the attempt ends,
/// and the next start tells the player, on the first screen after the loading one, why a life is gone. Registered in
/// the app context; the level controller stakes and settles.
class LifeAtStake : public ContextService {
public:
    static constexpr std::string_view SettingKey = "Match3/LifeAtStake";

    static void Stake(std::string_view levelUid);
    /// The attempt ended, or gave its life back.
    static void Settle();
    [[nodiscard]] static bool IsStaked();

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

private:
    void OnScreenShown(ScreenType screen);

    IScreensManager* _screens = nullptr;
    INotice* _notice = nullptr;
    bool _checked = false;
};

}  // namespace QFN
