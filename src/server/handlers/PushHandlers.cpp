// Where the pushes of a player go, the reminders that the game plans for its stays in the background, and what
// players write to the support.
#include "rpc/CoreMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

constexpr size_t LongestToken = 4096;
constexpr size_t MostReminders = 200;
constexpr size_t LongestText = 1024;
constexpr size_t LongestFeedback = 8192;
constexpr int KeptFeedback = 1000;

// Null gives an empty text and any other value that is no string its text form. What is too long
// is refused, not cut, and the limit counts bytes.
std::string Text(const Data& params, std::string_view key, size_t longest) {
    const Data& value = params[key];
    const std::string text = value.IsString() ? value.AsString() : value.IsNull() ? "" : value.ToText();
    if (text.size() > longest) throw Refusal(fmt::format("The {} is too long", key));
    return text;
}

Data SaveToken(Call& call, const Data& params) {
    // A conflict overwrites both columns, so a request that brings only one of the tokens blanks
    // the other.
    call.db.Run("INSERT INTO push_tokens VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET token = ?2, fcm_token = ?3",
                {call.uid, Text(params, "token", LongestToken), Text(params, "fcm_token", LongestToken)});
    return Data::Map{{"saved", true}};
}

/// Each plan replaces the one before: what the game no longer asks for is not sent.
void HandleSchedule(Call& call, RPC::Core::ScheduleNotifications& schedule) {
    if (schedule.Notifications.size() > MostReminders) throw Refusal("Too many reminders");
    // The count is checked before this delete, so a plan refused for its size leaves the old one
    // in place, while an empty plan clears every reminder of the player.
    call.db.Run("DELETE FROM push_plans WHERE uid = ?1", {call.uid});
    // The exchange leaves the message's own list empty when the handler returns; the list taken
    // from it lives until the loop ends.
    for (const RPC::Core::NotificationData& entry : std::exchange(schedule.Notifications, {})) {
        // Time is a delay in seconds, not a moment: at 1000, an entry with 60 is stored as due at
        // 1060. An entry without an id or a positive delay is skipped and the rest still count.
        if (entry.Id.empty() || entry.Time <= 0) continue;
        const auto cut = [](const std::string& text) { return text.substr(0, LongestText); };
        call.db.Run(
            "INSERT INTO push_plans VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT DO UPDATE SET "
            "due = ?3, config_based = ?4, title = ?5, message = ?6, icon = ?7, action = ?8, action_params = ?9",
            {call.uid, cut(entry.Id), call.now + entry.Time, entry.ParamsConfigBased ? 1 : 0, cut(entry.CustomTitle),
             cut(entry.CustomMessage), cut(entry.CustomIcon), cut(entry.CustomAction), cut(entry.CustomActionParams)});
    }
}

Data SendFeedback(Call& call, const Data& params) {
    const std::string feedback = Text(params, "feedback", LongestFeedback);
    if (feedback.empty()) throw Refusal("The feedback is empty");
    call.db.Run(
        "INSERT INTO feedback (uid, time, email, feedback, udid, os, device_model) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        {call.uid, call.now, Text(params, "email", LongestText), feedback, Text(params, "udid", LongestText),
         Text(params, "os", LongestText), Text(params, "deviceModel", LongestText)});
    // Must directly follow the insert, whose row id it reads. After id 1500 it deletes up to id
    // 500, which leaves at most the latest 1000 entries of all players together.
    call.db.Run("DELETE FROM feedback WHERE id <= last_insert_rowid() - ?1", {KeptFeedback});
    return Data::Map{{"sent", true}};
}

}  // namespace

std::string PushOwner(Database& db, std::string_view token) {
    // SaveToken stores an empty text for a token that a device lacks, so an empty one would match
    // such a player.
    if (token.empty()) return {};
    const auto rows = db.Run("SELECT uid FROM push_tokens WHERE fcm_token = ?1 OR token = ?1", {token});
    return rows.empty() ? std::string() : rows.front()["uid"].AsString();
}

// Deleting and reading in one statement hands out a due reminder only once; those due later stay
// for another call.
Data TakeDuePushes(const Call& call) {
    Data::List pushes;
    for (const Data& plan :
         call.db.Run("DELETE FROM push_plans WHERE uid = ?1 AND due <= ?2 RETURNING id, config_based, title, message, "
                     "icon, action, action_params",
                     {call.uid, call.now})) {
        Data::Map push{{"id", plan["id"]}, {"ty", plan["action"].ToText().empty() ? "push" : "deeplink"}};
        // A reminder of the notification config takes its texts from there, by its id.
        if (plan["config_based"].AsInt() == 0) {
            push["title"] = plan["title"];
            push["body"] = plan["message"];
            push["icon"] = plan["icon"];
        }
        if (!plan["action"].ToText().empty()) {
            push["action"] = plan["action"];
            push["actionparams"] = plan["action_params"];
        }
        pushes.emplace_back(std::move(push));
    }
    return pushes;
}

void AddPushHandlers(Handlers& handlers) {
    handlers.methods["saveNotificationToken"] = SaveToken;
    handlers.Add(HandleSchedule);
    handlers.methods["user.sendFeedback"] = SendFeedback;
}

}  // namespace QFN::Server
