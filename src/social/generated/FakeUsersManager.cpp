/*
 * Builds the cast of generated players from the config and computes their scores on demand,
 * storing none. Init fills the cast and the level table that the other methods read. A member's
 * place in the cast decides the coefficient: the first take the ones the level lists, the rest
 * draw theirs from a seeded generator. GetFakeUserScore multiplies that by the level's target
 * score. The seeds come from config values, so equal configs give equal draws. A separate class at
 * the end keeps the order of cities and levels.
 */
#include "social/generated/FakeUsersManager.h"

#include <random>

#include "account/level/ILocation.h"
#include "account/level/LevelRemoteData.h"
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

constexpr float FALLBACK_RANDOM_COEF_UPPER_RANGE_MIN_VALUE = 1.1f;
constexpr float FALLBACK_RANDOM_COEF_UPPER_RANGE_MAX_VALUE = 1.25f;
/// Once the player has won a level, nobody scores more than so many times its target.
constexpr float HighestCoefAfterAWin = 5;

/// The last of so many draws from [0, 1). The standard fixes this generator's sequence, but not a distribution's.
float Draw(uint32_t seed, size_t count) {
    std::mt19937 generator(seed);
    generator.discard(count - 1);
    // Dropping 8 of the 32 bits leaves 24, which a float holds exactly, so the result cannot round
    // up to 1. The count must be at least 1, since 0 would wrap around in the discard above.
    return static_cast<float>(generator() >> 8) * 0x1p-24f;
}

}  // namespace

void FakeUsersManager::InitializeByContext(IContext& context) {
    context.Inject(_locationManager, _localizationManager);
    FollowConfig(context.Resolve<IConfig>(), this, &FakeUsersManager::Init);
}

void FakeUsersManager::Init(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::LevelConfig, PBConfig::FakeUsersConfig>()) return;
    _levelConfigDict = config.Get<FBConfig::LevelConfig>();
    _cast.clear();
    // The flag is read here, after the old cast is cleared; changing it later has no effect until
    // the next relevant config update.
    if (DISABLE_NPCS) return;
    for (const auto& [uid, member] : config.Get<PBConfig::FakeUsersConfig>()) {
        if (!member->AvatarUrl.empty() && !member->NameLoc.empty()) _cast[uid] = member;
    }
}

std::vector<UserPublicProfile> FakeUsersManager::GetFakeUsersPublicProfiles() const {
    std::vector<UserPublicProfile> profiles;
    for (const auto& [uid, member] : _cast) {
        UserPublicProfile::Record record{
            {"avatar", std::string(member->AvatarUrl)}, {"uid", uid}, {"name", GetName(member->NameLoc)}};
        if (member->LastUnlockedLocationId.HasValue())
            record["last_unlocked_location_id"] = std::string(member->LastUnlockedLocationId);
        if (member->HighestPassedLevelId.HasValue())
            record["highest_passed_level_id"] = std::string(member->HighestPassedLevelId);
        profiles.emplace_back(record);
    }
    return profiles;
}

std::string FakeUsersManager::GetName(const std::string& nameLoc) const {
    if (nameLoc.empty() || nameLoc.starts_with(PBConfig::FakeUsersConfig::NonLocalizedPrefix))
        return std::string(PBConfig::FakeUsersConfig::WithoutPrefix(nameLoc));
    return _localizationManager->getLocalizedText(nameLoc);
}

int FakeUsersManager::GetFakeUserSortPriority(std::string_view userUid) const {
    const auto member = _cast.GetOr(userUid);
    return member ? member->SortPriority : 0;
}

float FakeUsersManager::GetFakeUserScoreCoef(std::string_view userUid, std::string_view levelUid) const {
    const FBConfig::LevelConfig level = _levelConfigDict.Find(levelUid);
    const auto listed = level.ScoreCoefs();
    const std::vector<float> coefs(listed.begin(), listed.end());
    if (!IsFakeUser(userUid) || coefs.empty()) return 1;

    const size_t index = _cast.find(userUid) - _cast.begin();
    // With three listed coefficients, the members at places 0 to 2 take them as they stand and
    // place 3 is the first to draw.
    if (index < coefs.size()) return coefs[index];

    // The width of the draw above 1, from 0.1 to 0.25: a first coefficient of 1.4 is clamped to
    // 1.25 and gives 0.25.
    const float range =
        std::clamp(coefs[0], FALLBACK_RANDOM_COEF_UPPER_RANGE_MIN_VALUE, FALLBACK_RANDOM_COEF_UPPER_RANGE_MAX_VALUE) -
        1;
    const float restSum = std::accumulate(coefs.begin() + 1, coefs.end(), 0.0f);
    // One seed serves the whole level. Sort order 12, coefficients 1.3, 1.25 and 0.5, and a cast
    // of 8 give 12 + 17.5 + 8 = 37.5, cut to 37. Adding a member to the cast therefore changes the
    // drawn scores too.
    const auto seed = std::llround(std::trunc(level.SortOrder() + (restSum * 10 + static_cast<float>(_cast.size()))));
    // The last member takes the first draw: in a cast of 8, place 3 takes the fifth.
    return 1 + range * Draw(static_cast<uint32_t>(seed), _cast.size() - index);
}

int FakeUsersManager::GetFakeUserScore(std::string_view userUid, std::string_view locationUid,
                                       std::string_view levelUid, Stage stage) const {
    const FBConfig::LevelConfig level = _levelConfigDict.Find(levelUid);
    if (!level) {
        BDebug::LogError(LogCat::Social, "Level {} not found in the config", levelUid);
        return 0;
    }

    const auto city = _locationManager->GetLocationByUid(locationUid);
    const int target = LevelRemoteGoalData::GetScoreFromLevelConfig(level, city ? stage : Stage::Good);
    float coef = GetFakeUserScoreCoef(userUid, levelUid);
    // The coefficient's own bits are the seed, so the reduced value stays the same at each call. A
    // coefficient of 8 with a draw of 0.5 becomes 1 + 4 * 0.5 = 3.
    if (city && city->GetLevelStage(levelUid) >= 1 && coef > HighestCoefAfterAWin)
        coef = 1 + (HighestCoefAfterAWin - 1) * Draw(std::bit_cast<uint32_t>(coef), 1);
    return static_cast<int>(std::lrint(static_cast<float>(target) * coef));
}

Match3ProgressOrderManager::Match3ProgressOrderManager(IConfig& config) {
    FollowConfig(config, this, &Match3ProgressOrderManager::Init);
}

void Match3ProgressOrderManager::Init(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::LocationConfig, FBConfig::LevelConfig>()) return;
    for (const auto& [uid, city] : config.Get<FBConfig::LocationConfig>()) _locationIdToOrder[uid] = city.CityOrder();
    for (const auto& [uid, level] : config.Get<FBConfig::LevelConfig>()) _levelIdToOrder[uid] = level.SortOrder();
}

}  // namespace QFN
