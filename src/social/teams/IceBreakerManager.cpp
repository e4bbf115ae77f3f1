/*
 * Turns the configured ice breaker records into questions sorted by date and finds the one for the
 * player's current local day. A change to the config table rebuilds the whole list, so a pointer
 * to a question is good only until the next rebuild. Whether today's question was answered is kept
 * in the player's data as the uid of the last one claimed.
 */
#include "social/teams/IceBreakerManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"

namespace QFN {
namespace {

using namespace std::chrono;

/// Reads digits into `value` and moves on; false when there are none.
bool Number(std::string_view& text, int& value, size_t digits) {
    // Takes at most `digits` characters and leaves the rest in `text`: with a limit of 4, "20245"
    // gives 2024 and leaves "5" for the next step to refuse.
    size_t used = 0;
    value = 0;
    while (used < text.size() && used < digits && std::isdigit(static_cast<unsigned char>(text[used])))
        value = value * 10 + (text[used++] - '0');
    text.remove_prefix(used);
    return used > 0;
}

// Takes one allowed character off the front. On failure the text stays as it was, so the date
// parser can also use it to test for an optional part.
bool Separator(std::string_view& text, std::string_view allowed) {
    if (text.empty() || allowed.find(text.front()) == std::string_view::npos) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<DateTime> IceBreakerQuestion::ParseDate(std::string_view text) {
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    // The counts are upper limits, so "2024-3-5" reads the same as "2024-03-05".
    if (!Number(text, y, 4) || !Separator(text, "-/.") || !Number(text, m, 2) || !Separator(text, "-/.") ||
        !Number(text, d, 2))
        return std::nullopt;
    if (Separator(text, " T")) {
        if (!Number(text, hh, 2) || !Separator(text, ":") || !Number(text, mm, 2)) return std::nullopt;
        // Seconds may be left out, but a second colon must be followed by digits: "10:30" is read
        // and "10:30:" is refused.
        if (Separator(text, ":") && !Number(text, ss, 2)) return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;
    const year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // `ok()` refuses days that the calendar lacks, such as 30 February, before they are converted
    // to a time point.
    if (!date.ok() || hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    return QFN::DateTime(sys_days(date)) + hours(hh) + minutes(mm) + seconds(ss);
}

IceBreakerQuestion::IceBreakerQuestion(FBConfig::IceBreakerConfig record) : _record(std::move(record)) {
    const std::string date = _record.Date();
    const std::optional<QFN::DateTime> parsed = date.empty() ? std::nullopt : ParseDate(date);
    if (parsed)
        DateTime = *parsed;
    else
        BDebug::LogError(LogCat::Social, "Couldn't parse Date of ice breaker question {} of {}", date, _record.Uid());

    const std::string reward = _record.FixedReward();
    if (std::optional<RewardMap> amounts = RewardsUtility::RewardStringToDict(reward);
        amounts && RewardsUtility::IsRewardValid(*amounts))
        Reward = std::move(amounts);
    // Most questions that ship offer nothing for an answer, which is no fault: only a reward written and unreadable is.
    else if (!reward.empty())
        BDebug::LogError(LogCat::Social, "Couldn't parse Reward of ice breaker question {} of {}", reward,
                         _record.Uid());

    for (int index = 0; index < _record.AnswersLength(); ++index) Answers.push_back(_record.Answers(index));
}

void IceBreakerManager::InitializeByContext(IContext& context) {
    context.Inject(_timeManager, _playerManager);
    FollowConfig(context.Resolve<IConfig>(), this, &IceBreakerManager::OnConfigUpdated);
}

void IceBreakerManager::ReleaseByContext(IContext&) {
    IConfig::OnConfigUpdated.Remove(this, &IceBreakerManager::OnConfigUpdated);
}

void IceBreakerManager::OnConfigUpdated(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Updates of other tables are ignored, which also keeps the `IsShown` flags that a rebuild
    // would reset.
    if (!updatedConfigs.Overlaps<FBConfig::IceBreakerConfig>()) return;
    _iceBreakerConfig = config.Get<FBConfig::IceBreakerConfig>();
    InitQuestions();
}

void IceBreakerManager::InitQuestions() {
    _questions.clear();
    for (const auto& [uid, record] : _iceBreakerConfig) _questions.emplace_back(record);
    // Undated questions hold the minimum date and so come first; questions of the same date keep
    // the order of the config.
    std::ranges::stable_sort(_questions, {}, &IceBreakerQuestion::DateTime);
}

IceBreakerQuestion* IceBreakerManager::GetTodayQuestion() {
    const DateTime now = _timeManager->GetCurrentLocalDateTime();
    const DateTime midnight = floor<days>(now);
    for (IceBreakerQuestion& question : _questions) {
        // Equality with midnight is what selects the day: on 3 May at 15:00, `midnight` is 3 May
        // 00:00, which matches a question dated "2024-05-03".
        if (question.DateTime < now && question.DateTime == midnight) return &question;
    }
    return nullptr;
}

bool IceBreakerManager::IsTodayQuestionAnswered() {
    const IceBreakerQuestion* today = GetTodayQuestion();
    // Without a question today the answer is false, and the player's data is not read.
    return today && _playerManager->Player().PlayerDO().LastClaimedIceBreaker == today->Uid();
}

void IceBreakerManager::MarkAsAnswered(const IceBreakerQuestion& question) {
    _playerManager->Player().PlayerDO().LastClaimedIceBreaker = question.Uid();
}

}  // namespace QFN
