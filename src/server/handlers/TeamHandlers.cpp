// Teams: who is in which, who may change it, and the lives that team mates give, which wait in the receiver's inbox.
// Each change is announced in the team's chat. An answer that refuses sets the command's error and changes nothing.
#include "config_catalog/ConfigKeys.h"
#include "config_tables/StoreTables.h"
#include "rpc/TeamMessages.h"
#include "server/handlers/Handlers.h"
#include "util/RewardsUtility.h"

namespace QFN::Server {
namespace {

using namespace RPC::Teams;

// A count that has reached this closes the team to HandleJoin and leaves it out of HandleTopTeams:
// with 49 members one more may enter, with 50 none.
constexpr int64_t MembersLimit = 50;
/// The most teams that a browse or a search answers.
constexpr int64_t TeamsListed = 20;
/// How long a life that a team mate gave waits in the inbox.
constexpr int64_t HelpLifetime = 14 * 86400;

std::string NameOf(Database& db, std::string_view uid) { return ShownNameOf(ProfileOf(db, uid)); }

// Builds one member's public entry from a whole team_members row, joined with the player's profile
// and two traces of activity. The row must hold uid, joined_at, is_admin and is_owner, which is
// why TeamByUid selects every column.
TeamMemberData MemberOf(Database& db, const Data& row) {
    const std::string uid = row["uid"].AsString();
    const auto profile = ProfileOf(db, uid);
    // Each subquery gives NULL for a player without a save or a chat entry, and SQLite's max() of
    // several values is NULL as soon as one of them is. The inner coalesce calls turn that into 0,
    // so that the other time still counts.
    const Data seen = db.First(
        "SELECT max(coalesce((SELECT command_time FROM saves WHERE uid = ?1), 0), "
        "coalesce((SELECT last_seen FROM chat_users WHERE uid = ?1), 0)) AS seen",
        {uid});
    TeamMemberData member;
    member.Uid = uid;
    member.Name = NameOf(db, uid);
    member.Avatar = profile.GetOr("avatar");
    // std::atoi gives 0 for a text that does not start with a number, where std::stoi would throw
    // and fail the answer for the whole team.
    member.Trophies = std::atoi(profile.GetOr("new_trophies", "0").c_str());
    // The time of joining is the floor: a member who has neither saved nor chatted counts as last
    // active when they joined, not at time 0.
    member.LastActivityTimestamp = std::max(seen["seen"].AsInt(), row["joined_at"].AsInt());
    member.Country = profile.GetOr("country");
    member.IsAdmin = row["is_admin"].AsInt() != 0;
    member.IsOwner = row["is_owner"].AsInt() != 0;
    return member;
}

// Assembles a team as the game sees it: its bounded texts, its members with the owner first and
// the rest by seniority, and a score and an activity worked out from those members at each call,
// not stored. It answers nothing when no team has this uid. Every member costs several queries, so
// a list of teams is much dearer than a single one.
std::optional<TeamData> TeamByUid(Database& db, std::string_view teamUid, int64_t now) {
    // Rows stored before the texts were bounded are read only up to a little past the bounds.
    const Data team = db.First(
        "SELECT uid, substr(name, 1, 1024) AS name, substr(description, 1, 1024) AS description, "
        "substr(icon, 1, 1024) AS icon, type FROM teams WHERE uid = ?1",
        {teamUid});
    if (team.IsNull()) return std::nullopt;
    TeamData data;
    data.TeamUid = team["uid"].AsString();
    data.Name = PlayerText::Bounded(team["name"].AsString(), PlayerText::TeamName);
    data.Description = PlayerText::Bounded(team["description"].AsString(), PlayerText::TeamDescription);
    data.Icon = PlayerText::Bounded(team["icon"].AsString(), PlayerText::PlayerName);
    data.TeamType = static_cast<enum TeamType>(team["type"].AsInt());
    for (const Data& row :
         db.Run("SELECT * FROM team_members WHERE team = ?1 ORDER BY is_owner DESC, joined_at, uid", {teamUid})) {
        data.Members.push_back(MemberOf(db, row));
        // The score is the plain sum of the members' trophies: 120, 80 and 0 make 200.
        data.Score += data.Members.back().Trophies;
    }
    // Members seen in the last day, in tenths of the team.
    const int64_t dayAgo = now - 86400;
    const auto active =
        std::ranges::count_if(data.Members, [&](const auto& member) { return member.LastActivityTimestamp >= dayAgo; });
    // Multiplying before the integer division keeps the fraction that matters: 3 active of 7 give
    // 30 / 7 = 4, while 3 / 7 first would give 0. A full house gives 10. The check for an empty
    // team avoids a division by zero.
    data.Activity = data.Members.empty() ? 0 : static_cast<int>(active * 10 / data.Members.size());
    return data;
}

// The player's row in team_members, or null without a team. The callers take it that a player is
// in one team at most; HandleCreate and HandleJoin keep to that by turning away whoever already
// has a row before they call Enter.
Data Membership(const Call& call, std::string_view uid) {
    return call.db.First("SELECT * FROM team_members WHERE uid = ?1", {uid});
}

// Hashes the player, the time and the attempt number into a hexadecimal uid. A taken uid leads to
// another attempt, whose number changes the hashed text, so two teams created by one player in the
// same second can still differ. The uid is not reserved here: it is taken once HandleCreate
// inserts the row.
std::string NewTeamUid(const Call& call) {
    for (int attempt = 0;; ++attempt) {
        const std::string uid =
            fmt::format("team{:x}", std::hash<std::string>{}(fmt::format("{}:{}:{}", call.uid, call.now, attempt)));
        if (call.db.First("SELECT uid FROM teams WHERE uid = ?1", {uid}).IsNull()) return uid;
    }
}

// Records the player in the team and then in its chat. The caller must have made sure that the
// player has no team and that this one may be entered, since nothing is checked here.
void Enter(const Call& call, std::string_view teamUid, bool owner) {
    // ?3 is bound to both the admin and the owner column: a creator starts as both, a joiner as
    // neither. The values go by position, so they must follow the order of the table's columns.
    call.db.Run("INSERT INTO team_members VALUES (?1, ?2, ?3, ?3, ?4)", {call.uid, teamUid, owner ? 1 : 0, call.now});
    TeamChat::AddMember(call, teamUid, call.uid);
}

/// Takes the player out; the eldest admin, or else the eldest member, inherits an owner's team, and a team that is left
/// empty is gone.
void Quit(const Call& call, std::string_view teamUid, std::string_view uid) {
    // Read before the row is deleted, because whether the leaver was the owner decides below if an
    // heir is needed.
    const Data member = Membership(call, uid);
    call.db.Run("DELETE FROM team_members WHERE uid = ?1", {uid});
    TeamChat::RemoveMember(call, teamUid, uid);
    // The leaver's row is gone by now, so they cannot inherit from themselves. Admins come before
    // seniority: an admin who joined at 300 is chosen over a plain member who joined at 100. The
    // uid settles equal times.
    const Data heir = call.db.First(
        "SELECT uid FROM team_members WHERE team = ?1 ORDER BY is_admin DESC, joined_at, uid LIMIT 1", {teamUid});
    // With no member left, the team's kicks go with it, so that no rows refer to a team that is
    // gone.
    if (heir.IsNull()) {
        call.db.Run("DELETE FROM teams WHERE uid = ?1", {teamUid});
        call.db.Run("DELETE FROM team_kicks WHERE team = ?1", {teamUid});
    } else if (member["is_owner"].AsInt()) {
        // The heir becomes an admin too, since the checks for kicking, editing and toggling look
        // at is_admin alone and would otherwise turn the new owner away.
        call.db.Run("UPDATE team_members SET is_owner = 1, is_admin = 1 WHERE uid = ?1", {heir["uid"].AsString()});
    }
}

// Creates a team with the caller as its owner. The team's row comes first, then the membership,
// then the chat message, and the team is read back last, so that the answer already lists its
// creator.
void HandleCreate(Call& call, CreateTeam& request) {
    // A player who has a team is refused, but the answer still carries that team and a chat token,
    // so the game can go on with the team it really has.
    if (!Membership(call, call.uid).IsNull()) {
        request.Error = CreateTeamError::CreateTeamErrorAlreadyInTeam;
        request.TeamData = TeamOf(call.db, call.uid, call.now);
        request.AuthToken = TeamChat::TokenFor(call);
        return;
    }
    const std::string name = TakenText(std::string(request.Name), PlayerText::TeamName, "A team's name");
    const std::string description =
        TakenText(std::string(request.Desc), PlayerText::TeamDescription, "A team's description");
    // The name is checked as TakenText returned it, since that is the text that gets stored.
    if (name.empty()) throw Refusal("A team needs a name");
    const std::string uid = NewTeamUid(call);
    call.db.Run("INSERT INTO teams VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                {uid, name, description, TakenText(std::string(request.Icon), PlayerText::PlayerName, "A team's logo"),
                 ToUnderlying(request.TeamType), request.MinTrophyCount, call.now});
    Enter(call, uid, true);
    TeamChat::Post(call, uid, "CreatedTeam", NameOf(call.db, call.uid));
    request.TeamData = TeamByUid(call.db, uid, call.now);
    request.IsAdmin = true;
    request.AuthToken = TeamChat::TokenFor(call);
}

// The team is loaded before the membership is checked, so that a team that does not exist and one
// the caller is not in give different errors.
void HandleFetch(Call& call, FetchTeamInfo& request) {
    request.TeamData = TeamByUid(call.db, std::string(request.TeamUid), call.now);
    if (!request.TeamData) {
        request.Error = FetchTeamError::FetchTeamErrorTeamNoExists;
    } else if (Membership(call, call.uid)["team"].ToText() != std::string(request.TeamUid)) {
        request.Error = FetchTeamError::FetchTeamErrorNotMember;
        // Takes back the data loaded above: an outsider gets the error without the member list.
        request.TeamData.reset();
    }
}

// Lets a player into a team, or answers with the first reason against it. The order of the cases
// decides which error is heard: a player who was kicked from a team that is now private and full
// is told of the kick.
void HandleJoin(Call& call, JoinTeam& request) {
    const std::string teamUid = std::string(request.TeamUid);
    const Data member = Membership(call, call.uid);
    const Data team = call.db.First("SELECT * FROM teams WHERE uid = ?1", {teamUid});
    // A lambda, so that the members are counted only when the earlier cases have all passed.
    const auto members = [&] {
        return call.db.First("SELECT count(*) AS n FROM team_members WHERE team = ?1", {teamUid})["n"].AsInt();
    };
    // Both errors come with the caller's present team, which for the second one is not the team
    // that was asked for.
    if (!member.IsNull()) {
        request.Error = member["team"].AsString() == teamUid ? JoinTeamError::JoinTeamErrorAlreadyMember
                                                             : JoinTeamError::JoinTeamErrorAlreadyInTeam;
        request.TeamData = TeamOf(call.db, call.uid, call.now);
        request.AuthToken = TeamChat::TokenFor(call);
        return;
    }
    if (team.IsNull()) {
        request.Error = JoinTeamError::JoinTeamErrorTeamNoExists;
    } else if (!call.db.First("SELECT uid FROM team_kicks WHERE team = ?1 AND uid = ?2", {teamUid, call.uid})
                    .IsNull()) {
        request.Error = JoinTeamError::JoinTeamErrorKickedFromTeam;
    } else if (team["type"].AsInt() == ToUnderlying(TeamType::TeamTypePrivate)) {
        request.Error = JoinTeamError::JoinTeamErrorPrivateTeam;
    } else if (members() >= MembersLimit) {
        request.Error = JoinTeamError::JoinTeamErrorFullTeam;
    } else {
        // Entering comes before the message and the reading of the team, so that the newcomer is
        // in the chat when it is announced and in the member list that is returned.
        Enter(call, teamUid, false);
        TeamChat::Post(call, teamUid, "JoinedTeam", NameOf(call.db, call.uid));
        request.TeamData = TeamByUid(call.db, teamUid, call.now);
        request.AuthToken = TeamChat::TokenFor(call);
    }
}

void HandleLeave(Call& call, LeaveTeam& request) {
    const std::string teamUid = std::string(request.TeamUid);
    if (call.db.First("SELECT uid FROM teams WHERE uid = ?1", {teamUid}).IsNull()) {
        request.Error = LeaveTeamError::LeaveTeamErrorTeamNoExists;
    } else if (Membership(call, call.uid)["team"].ToText() != teamUid) {
        request.Error = LeaveTeamError::LeaveTeamErrorNotMember;
    } else {
        // Announced before Quit, which takes the player out of the chat and, when they were the
        // last member, deletes the team itself.
        TeamChat::Post(call, teamUid, "LeftTeam", NameOf(call.db, call.uid));
        Quit(call, teamUid, call.uid);
    }
}

// An admin may remove plain members and other admins, but not the owner. The caller is checked
// before the target, so someone without the right learns nothing about whether the target is a
// member.
void HandleKick(Call& call, KickTeamMember& request) {
    const std::string teamUid = std::string(request.TeamUid), target = std::string(request.UserId);
    const Data admin = Membership(call, call.uid), member = Membership(call, target);
    if (call.db.First("SELECT uid FROM teams WHERE uid = ?1", {teamUid}).IsNull()) {
        request.Error = KickTeamError::KickTeamErrorTeamNoExists;
    } else if (admin["team"].ToText() != teamUid) {
        request.Error = KickTeamError::KickTeamErrorNotMember;
    } else if (!admin["is_admin"].AsInt()) {
        request.Error = KickTeamError::KickTeamErrorNoAdmin;
    } else if (member["team"].ToText() != teamUid) {
        request.Error = KickTeamError::KickTeamErrorKickUserNotMember;
    } else if (member["is_owner"].AsInt()) {
        request.Error = KickTeamError::KickTeamErrorKickUserIsOwner;
    } else {
        TeamChat::Post(call, teamUid, "KickFromTeam", NameOf(call.db, target),
                       {{"admin_name", NameOf(call.db, call.uid)}});
        Quit(call, teamUid, target);
        // HandleJoin looks for this pair and refuses the player from now on, whatever the team's
        // type. Quit clears the pairs of a team when its last member leaves.
        call.db.Run("INSERT OR IGNORE INTO team_kicks VALUES (?1, ?2)", {teamUid, target});
    }
}

/// The error of an admin's change to the team, or none.
template <class Error>
std::optional<Error> AdminError(const Call& call, std::string_view teamUid, Error noTeam, Error notMember,
                                Error noAdmin) {
    // Shared by HandleEdit and HandleToggleAdmin, which each pass the matching values of their own
    // error enum. A missing team is reported before a missing membership, and that before missing
    // rights.
    const Data admin = Membership(call, call.uid);
    if (call.db.First("SELECT uid FROM teams WHERE uid = ?1", {teamUid}).IsNull()) return noTeam;
    if (admin["team"].ToText() != teamUid) return notMember;
    if (!admin["is_admin"].AsInt()) return noAdmin;
    return std::nullopt;
}

// The name and the description may be left unset and then keep their stored text. The icon, the
// type and the trophy minimum have no such case: each edit writes them from the request.
void HandleEdit(Call& call, EditTeam& request) {
    const std::string teamUid = std::string(request.TeamUid);
    if (const auto error = AdminError(call, teamUid, EditTeamError::EditTeamErrorTeamNoExists,
                                      EditTeamError::EditTeamErrorNotMember, EditTeamError::EditTeamErrorNoAdmin)) {
        request.Error = *error;
        return;
    }
    // Read before the update, both to fill in the texts left unset and to tell afterwards which of
    // them really changed.
    const Data before = call.db.First("SELECT name, description FROM teams WHERE uid = ?1", {teamUid});
    const std::string name = request.Name.HasValue()
                                 ? TakenText(std::string(request.Name), PlayerText::TeamName, "A team's name")
                                 : before["name"].AsString();
    const std::string description =
        request.Desc.HasValue()
            ? TakenText(std::string(request.Desc), PlayerText::TeamDescription, "A team's description")
            : before["description"].AsString();
    call.db.Run(
        "UPDATE teams SET name = ?2, description = ?3, icon = ?4, type = ?5, min_level = ?6 WHERE uid = ?1",
        {teamUid, name, description, TakenText(std::string(request.Icon), PlayerText::PlayerName, "A team's logo"),
         ToUnderlying(request.TeamType), request.MinTrophyCount});
    // The chat message always names the admin, but carries a new name or description only when it
    // differs from the stored one. An edit of the icon alone is announced with admin_name and
    // nothing else.
    Data::Map changes{{"admin_name", NameOf(call.db, call.uid)}};
    if (name != before["name"].AsString()) changes["new_name"] = name;
    if (description != before["description"].AsString()) changes["new_desc"] = description;
    TeamChat::Post(call, teamUid, "TeamInfoEdited", "", std::move(changes));
    request.TeamData = TeamByUid(call.db, teamUid, call.now);
}

// Flips the target's admin right instead of setting it, so the same command sent twice puts back
// the first state. NotMember is the answer both for a caller and for a target outside the team.
void HandleToggleAdmin(Call& call, ToggleTeamAdminPrivileges& request) {
    const std::string teamUid = std::string(request.TeamUid), target = std::string(request.UserId);
    using E = TeamAdminPrivilegesError;
    if (const auto error = AdminError(call, teamUid, E::TeamAdminPrivilegesErrorTeamNoExists,
                                      E::TeamAdminPrivilegesErrorNotMember, E::TeamAdminPrivilegesErrorNoAdmin)) {
        request.Error = *error;
        return;
    }
    const Data member = Membership(call, target);
    if (member["team"].ToText() != teamUid) {
        request.Error = E::TeamAdminPrivilegesErrorNotMember;
        return;
    }
    // The owner stays an admin at all times, which the checks on is_admin rely on.
    if (member["is_owner"].AsInt()) {
        request.Error = E::TeamAdminPrivilegesErrorUserIsOwner;
        return;
    }
    const bool admin = !member["is_admin"].AsInt();
    call.db.Run("UPDATE team_members SET is_admin = ?2 WHERE uid = ?1", {target, admin ? 1 : 0});
    // The new state goes into the message as the text True or False, not as a JSON boolean.
    TeamChat::Post(call, teamUid, "AdminToggled", NameOf(call.db, target),
                   {{"admin_name", NameOf(call.db, call.uid)}, {"is_admin", admin ? "True" : "False"}});
    request.TeamData = TeamByUid(call.db, teamUid, call.now);
}

// Keeps the order of the rows, which need only a uid column. A uid for which no team is found is
// skipped.
void ListTeams(Call& call, const std::vector<Database::Row>& rows, std::vector<TeamData>& teams) {
    for (const Data& row : rows) {
        if (auto team = TeamByUid(call.db, row["uid"].AsString(), call.now)) teams.push_back(std::move(*team));
    }
}

// Liveliness here means the number of members, not the Activity worked out in TeamByUid; among
// equals the newest team comes first. A team without members has no row in the joined counts, and
// coalesce lets it pass the limit as 0.
void HandleTopTeams(Call& call, TopTeams& request) {
    // Public teams with room, the liveliest first.
    const auto rows = call.db.Run(
        "SELECT uid FROM teams LEFT JOIN (SELECT team, count(*) AS n FROM team_members GROUP BY team) ON team = uid "
        "WHERE type = ?1 AND coalesce(n, 0) < ?2 ORDER BY n DESC, created_at DESC LIMIT ?3",
        {ToUnderlying(TeamType::TeamTypePublic), MembersLimit, TeamsListed});
    ListTeams(call, rows, request.Teams);
}

// Finds teams whose name contains the text, or whose uid is exactly the text. Private teams are
// found too, as the type is not asked for. An empty text gives the pattern %%, which matches every
// name, so the first teams by name are listed.
void HandleSearch(Call& call, SearchTeams& request) {
    // A longer text finds nothing that a shorter one would not.
    const std::string query = PlayerText::Bounded(std::string(request.Query), PlayerText::SearchQuery);
    std::string pattern = "%";
    // Wildcards that the player typed are escaped to stand for themselves, and so is the escape
    // character: 50%_a becomes %50\%\_a%. Without this, a search for _ would match any name that
    // has a letter.
    for (char letter : query) {
        if (letter == '%' || letter == '_' || letter == '\\') pattern += '\\';
        pattern += letter;
    }
    pattern += '%';
    const auto rows =
        call.db.Run("SELECT uid FROM teams WHERE name LIKE ?1 ESCAPE '\\' OR uid = ?2 ORDER BY name LIMIT ?3",
                    {pattern, query, TeamsListed});
    ListTeams(call, rows, request.Teams);
}

// Sends lives to a team mate. With a help id the outcome is stored and a repeat gets the same
// answer without new mail; without one, each call is a new help and sends again.
void HandleSendHelp(Call& call, SendHelp& request) {
    // A help that names an id and was answered before is answered as it was then.
    const std::string helpId = std::string(request.HelpId);
    if (helpId.size() > LongestOrderId) throw Refusal("The help's id is longer than 64 characters");
    if (!helpId.empty()) {
        const Data answered =
            call.db.First("SELECT error FROM team_helps WHERE uid = ?1 AND help_id = ?2", {call.uid, helpId});
        if (!answered.IsNull()) {
            // Refusals are remembered like successes: an id that was refused because the helper
            // had no team stays refused after they join one, and a new try needs a new id.
            request.Error = static_cast<SendHelpError>(answered["error"].AsInt());
            return;
        }
    }
    const std::string receiver = std::string(request.UserId);
    const Data helper = Membership(call, call.uid), helped = Membership(call, receiver);
    // This case must come first, as the next one reads the helper's team.
    if (helper.IsNull()) {
        request.Error = SendHelpError::SendHelpErrorNotInTeam;
    } else if (helped["team"].ToText() != helper["team"].AsString() || receiver == call.uid) {
        request.Error = SendHelpError::SendHelpErrorMemberDoesntExists;
    } else {
        // The lives reach the receiver's inbox, as a team mate's gifts.
        const Data::Map record{{"data", R"({"gift_type":"Life","gift_pack_id":""})"}, {"title", ""}, {"message", ""}};
        // One mail is written for each life, so every life is a separate item in the inbox. The
        // count is brought into range instead of refused: 0 or -3 sends one life, 9 sends five.
        for (int life = 0; life < std::clamp(request.Count, 1, 5); ++life) {
            call.db.Run(
                "INSERT INTO mail (to_uid, mailbox, event_type, from_uid, record, created_at, expires_at) "
                "VALUES (?1, 'INBOX', 'LifeReceived', ?2, ?3, ?4, ?5)",
                {receiver, call.uid, Data(record).ToJson(), call.now, call.now + HelpLifetime});
        }
    }
    // Written after the outcome is settled, and for refusals as well; an error that no case set is
    // stored with the value it had in the request.
    if (!helpId.empty())
        call.db.Run("INSERT INTO team_helps (uid, help_id, error) VALUES (?1, ?2, ?3)",
                    {call.uid, helpId, ToUnderlying(request.Error)});
}

}  // namespace

// Looks up the player's team and reads it whole. Nothing is answered both for a player without a
// team and for a membership whose team is not found.
std::optional<TeamData> TeamOf(Database& db, std::string_view uid, int64_t now) {
    const Data member = db.First("SELECT team FROM team_members WHERE uid = ?1", {uid});
    return member.IsNull() ? std::nullopt : TeamByUid(db, member["team"].AsString(), now);
}

// Called when a new order is credited. A buyer without a team shares nothing, and the purchase
// goes on undisturbed. The product is named by its uid, not its store id, and ClaimSharedPurchase
// reads it back under the same key, product_id.
void ShareWithTeam(const Call& call, std::string_view productUid) {
    const Data member = Membership(call, call.uid);
    if (member.IsNull()) return;
    TeamChat::Post(call, member["team"].AsString(), "IAPShared", NameOf(call.db, call.uid),
                   {{"user_id", call.uid}, {"product_id", std::string(productUid)}});
}

// Pays the caller the reward for a team mate's shared purchase. Each condition that fails ends it
// silently, without an error, so it can be called with a chat message of any kind.
void ClaimSharedPurchase(const Call& call, const Data& message) {
    const Data custom = Data::FromJson(message["custom"].ToText()).value_or(Data());
    if (custom["message_type"].ToText() != "IAPShared") return;
    const std::string buyer = message["uid"].AsString(), pack = custom["product_id"].ToText();
    // The message's id is the grant's detail, which ties each payment to one message: the same
    // message pays a player once, while two purchases of the same pack, announced by two messages,
    // pay twice.
    const std::string detail = fmt::format("{}", message["id"].AsInt());
    // The buyer's own purchase pays nothing, nor one made before the claimer joined, nor one that the claimer had.
    if (buyer == call.uid || FindGrant(call, "team", detail)) return;
    const Data member = Membership(call, call.uid);
    // Someone who joined at 500 gets nothing for a message from 400; joining in the very second of
    // the message still counts.
    if (member.IsNull() || member["joined_at"].AsInt() > message["created_at"].AsInt()) return;
    // Only a purchase that the server charged the buyer is shared: a message that names one is not enough.
    const std::string storeId = StoreIdOfPack(call.content, pack);
    if (storeId.empty() || call.db
                               .First("SELECT order_id FROM purchases WHERE uid = ?1 AND product = ?2 AND time <= ?3",
                                      {buyer, storeId, message["created_at"].AsInt()})
                               .IsNull())
        return;
    std::string shared;
    if (std::optional<Bytes> file = call.content.Config(ConfigUtils::GetKey<FBConfig::IAPStoreMarketItemConfig>()))
        for (const auto product :
             FBConfig::GetRootAs<FBConfig::IAPStoreMarketItemConfigDict>(std::move(*file)).Values())
            if (product.Uid() == pack) shared = product.SocialSharedReward();
    // A product without a shared reward of its own pays the common one. A text that cannot be
    // parsed becomes an empty reward, for which no grant is made, so the message is not used up.
    const RewardMap reward =
        RewardsUtility::RewardStringToDict(shared.empty() ? SharedRewardOfAnyPack : shared).value_or(RewardMap());
    if (reward.empty()) return;
    std::ignore = IssueGrant(call, {.Kind = "team", .Reward = reward, .Item = pack, .Detail = detail});
}

// The handlers above have internal linkage, so a new one must be added here to be reached from
// outside.
void AddTeamHandlers(Handlers& handlers) {
    handlers.Add(HandleCreate);
    handlers.Add(HandleFetch);
    handlers.Add(HandleJoin);
    handlers.Add(HandleLeave);
    handlers.Add(HandleKick);
    handlers.Add(HandleEdit);
    handlers.Add(HandleToggleAdmin);
    handlers.Add(HandleTopTeams);
    handlers.Add(HandleSearch);
    handlers.Add(HandleSendHelp);
}

}  // namespace QFN::Server
