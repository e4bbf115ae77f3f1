#include "platform/abtest/AbTestingManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "expr/LuaManager.h"
#include "log/BDebug.h"

namespace QFN {

void AbTestingManager::InitializeByContext(IContext& context) {
    context.Inject(_config, _playerManager, _luaManager);
    _tests = _config->Get<PBConfig::AbTestingConfig>();
}

bool AbTestingManager::IsSatisfied(const PBString& condition) const {
    return !condition.empty() && _luaManager->EvaluateExpression(condition);
}

void AbTestingManager::Process() {
    IPlayer& player = _playerManager->Player();
    player.RemoveMissingAbTestGroups([this](const std::string& test) { return _tests.contains(test); });
    for (const auto& [test, config] : _tests) {
        const std::string property = std::string(UserPropertyPrefix) + test;
        if (player.ContainsAbTest(test)) {
            if (!IsSatisfied(config->ExitConditionExpression)) continue;
            player.RemoveAbTestGroup(test);
            Analytics::SetUserProperty(property, Data());
        } else if (IsSatisfied(config->EnterConditionExpression) && !IsSatisfied(config->ExitConditionExpression)) {
            const std::optional<std::string> group = RollGroupFor(test);
            if (!group) continue;
            player.AddAbTestGroup(test, *group);
            Analytics::SetUserProperty(property, *group);
        }
    }
}

std::optional<std::string> AbTestingManager::RollGroupFor(std::string_view abTestId) const {
    const auto test = _tests.Find(abTestId);
    if (!test) return std::nullopt;
    const std::vector<PBConfig::AbTestGroup>& groups = test->Groups;
    if (groups.empty()) {
        BDebug::LogError(LogCat::General, "Groups are not found for ab test {}", abTestId);
        return std::nullopt;
    }
    float total = 0;
    for (const auto& group : groups) total += group.Weight;
    const float draw = total * Random::Value();
    float sum = 0;
    for (const auto& group : groups) {
        const float from = sum;
        sum += group.Weight;
        if (draw >= from && draw <= sum) return std::string(group.Name);
    }
    return std::nullopt;
}

float AbTestingManager::GetAdditionalDataFor(std::string_view abTestId, std::string_view additionalDataKey) const {
    const auto test = _tests.Find(abTestId);
    const std::optional<std::string> active = _playerManager && _playerManager->HasPlayer()
                                                  ? _playerManager->Player().GetActiveGroupFor(abTestId)
                                                  : std::nullopt;
    if (!active || !test) return 0;
    if (test->Groups.empty()) {
        BDebug::LogError(LogCat::General, "Group list not found for {}", abTestId);
        return 0;
    }
    const auto group =
        std::ranges::find(test->Groups, *active, [](const auto& group) { return std::string(group.Name); });
    if (group == test->Groups.end()) {
        BDebug::LogError(LogCat::General, "Group with name {} was not found", *active);
        return 0;
    }
    if (group->AdditionalData.empty()) {
        BDebug::LogError(LogCat::General, "Group with name {} has null additional data", *active);
        return 0;
    }
    return group->AdditionalData.GetOr(additionalDataKey, 0.0f);
}

}  // namespace QFN
