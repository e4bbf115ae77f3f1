// The trivia of the day for the players whose questions the server still chooses. Each such player goes through the
// questions in the order of their days, one a day from the day of his first login; once past the last, the server
// hands the choice over to the device, which says so in its saved game and never asks again.
#include <algorithm>

#include "codec/Codec.h"
#include "config_catalog/ConfigKeys.h"
#include "config_records/DailyRecords.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

constexpr int64_t DaySeconds = 86400;

std::vector<std::shared_ptr<const PBConfig::DailyTriviaConfig>> TriviasByDay(const ServedContent& content) {
    const Bytes file = content.Config(ConfigUtils::GetKey<PBConfig::DailyTriviaConfig>()).value_or(Bytes());
    std::vector<std::shared_ptr<const PBConfig::DailyTriviaConfig>> trivias;
    if (file.empty()) return trivias;
    for (const auto& [uid, trivia] : Codec::Decode<PBConfig::DailyTriviaConfigDict>(file)) trivias.push_back(trivia);
    std::ranges::stable_sort(trivias, {}, [](const auto& trivia) { return trivia->Day; });
    return trivias;
}

}  // namespace

void ScheduleTrivia(const Call& call, PBString& currentTrivia, bool& resetTrivia) {
    call.db.Run("INSERT OR IGNORE INTO trivia_schedules (uid, first_day) VALUES (?1, ?2)",
                {call.uid, call.now / DaySeconds});
    const Data row = call.db.First("SELECT first_day, handed_over FROM trivia_schedules WHERE uid = ?1", {call.uid});
    if (row["handed_over"].AsInt() != 0) return;
    const auto trivias = TriviasByDay(call.content);
    if (trivias.empty()) return;
    const int64_t day = call.now / DaySeconds - row["first_day"].AsInt();
    if (day >= 0 && day < std::ssize(trivias)) {
        currentTrivia = trivias[day]->Uid;
        return;
    }
    if (day < 0) return;
    resetTrivia = true;
    call.db.Run("UPDATE trivia_schedules SET handed_over = 1 WHERE uid = ?1", {call.uid});
}

}  // namespace QFN::Server
