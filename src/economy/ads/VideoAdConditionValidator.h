#pragma once

#include "core/context/IContext.h"
#include "platform/ads/IVideoAdConditionValidator.h"

namespace QFN {

class AdLimitsValidator;
class IAccountManager;
class IConfig;
class IPlayerManager;
class IWonderConstructions;
class LevelsOrderingManager;
class LivesManager;
class TimeManager;
class VideoAdsPresenter;

/// The checks of the three rewarded-video offers. Made at login and registered as `IVideoAdConditionValidator`.
class VideoAdConditionValidator : public ContextService, public IVideoAdConditionValidator {
public:
    void InitializeByContext(IContext& context) override;

    [[nodiscard]] bool IsPlaceableConstructionBoostAvailable(std::string_view uid) override;
    [[nodiscard]] int64_t GetConstructionBoostCooldown(std::string_view uid) override;
    [[nodiscard]] bool IsLootboxAdReady() override;
    [[nodiscard]] bool IsLootboxAdUnlocked() override;
    [[nodiscard]] bool IsStartLevelBoosterAdReady() override;
    [[nodiscard]] bool IsStartLevelBoosterAdUnlocked() override;

private:
    [[nodiscard]] int32_t Now() const;
    /// Whether the player has reached the level that a threshold names; an empty one is reached by all.
    [[nodiscard]] bool HasReached(std::string_view minLevel) const;
    [[nodiscard]] bool IsPresenterReady() const;

    IWonderConstructions* _wonders = nullptr;
    AdLimitsValidator* _adLimitsValidator = nullptr;
    IAccountManager* _accountManager = nullptr;
    LevelsOrderingManager* _levelsOrderingManager = nullptr;
    TimeManager* _timeManager = nullptr;
    IPlayerManager* _playerManager = nullptr;
    IConfig* _config = nullptr;
    VideoAdsPresenter* _presenter = nullptr;
    LivesManager* _livesManager = nullptr;
};

}  // namespace QFN
