#pragma once

#include "config/ConfigDictionary.h"
#include "config_records/AppRecords.h"
#include "core/context/IContext.h"

namespace QFN {

class IConfig;
class IPlayerManager;
class LuaManager;

/// The numbers that the configs attach to the player's group of an A/B test.
class IAbTestDataProvider {
public:
    virtual ~IAbTestDataProvider() = default;
    /// 0 outside the test, or without such a number.
    [[nodiscard]] virtual float GetAdditionalDataFor(std::string_view abTestId,
                                                     std::string_view additionalDataKey) const = 0;
};

/// Puts the player into one group of each A/B test that lets them in, keeps it in the saved game until the test lets
/// them out or goes away, and tells analytics. Made ahead of the app context, over the saved game.
class AbTestingManager : public ContextService, public IAbTestDataProvider {
public:
    static constexpr std::string_view UserPropertyPrefix = "abtest_";

    void InitializeByContext(IContext& context) override;
    /// Brings the memberships up to date. Once a start of the game.
    void Process();
    [[nodiscard]] float GetAdditionalDataFor(std::string_view abTestId,
                                             std::string_view additionalDataKey) const override;

    /// A weighted draw over the test's groups; none for an unknown test or one without groups.
    [[nodiscard]] std::optional<std::string> RollGroupFor(std::string_view abTestId) const;

private:
    [[nodiscard]] bool IsSatisfied(const PBString& condition) const;

    Service<IConfig> _config;
    Service<IPlayerManager> _playerManager;
    Service<LuaManager> _luaManager;
    ConfigDictionary<PBConfig::AbTestingConfig> _tests;
};

}  // namespace QFN
