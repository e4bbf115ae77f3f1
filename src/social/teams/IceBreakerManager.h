#pragma once

#include <optional>
#include <vector>

#include "config/ConfigDictionary.h"
#include "config_tables/SocialTables.h"
#include "core/context/IContext.h"
#include "util/DateTime.h"
#include "util/RewardsUtility.h"

namespace QFN {

class IConfig;
class IPlayerManager;
class TimeManager;
class UpdatedConfigs;

/// One dated question of the team chat, with its preset answers and an optional reward.
class IceBreakerQuestion {
public:
    /// Logs a date or a reward that cannot be read; the question stays, undated or without reward.
    explicit IceBreakerQuestion(FBConfig::IceBreakerConfig record);

    [[nodiscard]] std::string Uid() const { return _record.Uid(); }
    [[nodiscard]] std::string Title() const { return _record.Title(); }
    [[nodiscard]] std::string Question() const { return _record.Question(); }
    [[nodiscard]] std::string CharacterIcon() const { return _record.CharacterIcon(); }

    /// Local date and time; MinDateTime when the record has none that can be read.
    DateTime DateTime = MinDateTime;
    std::vector<std::string> Answers;
    std::optional<RewardMap> Reward;
    /// The answer screen has shown it; not stored.
    bool IsShown = false;

    /// A date, or a date and a time, with the year first; none for anything else.
    [[nodiscard]] static std::optional<QFN::DateTime> ParseDate(std::string_view text);

private:
    FBConfig::IceBreakerConfig _record;
};

/// The question of the day in the team chat: today's by the local date, and whether the player answered it. Made when
/// the app context is built, and lives as long as it.
class IceBreakerManager : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// The question dated at midnight of today; none without one.
    [[nodiscard]] IceBreakerQuestion* GetTodayQuestion();
    [[nodiscard]] bool IsTodayQuestionAnswered();
    /// Kept with the next save.
    void MarkAsAnswered(const IceBreakerQuestion& iceBreakerQuestion);

    /// In date order.
    [[nodiscard]] const std::vector<IceBreakerQuestion>& Questions() const { return _questions; }

private:
    void OnConfigUpdated(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void InitQuestions();

    ConfigDictionary<FBConfig::IceBreakerConfig> _iceBreakerConfig;
    std::vector<IceBreakerQuestion> _questions;
    Service<TimeManager> _timeManager;
    Service<IPlayerManager> _playerManager;
};

}  // namespace QFN
