#include <fstream>
#include <thread>

#include "StandIn.h"
#include "base/TextUnits.h"
#include "rpc/TeamMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN {
namespace {

using namespace testing;
using RPC::Command::ResultType;
using RPC::Teams::CreateTeam;
using RPC::Teams::EditTeam;

constexpr size_t TwoMegabytes = 2 << 20;

/// What the process holds now, or the most that it held since the last `ForgetPeak`, in bytes.
size_t ResidentBytes(std::string_view field = "VmRSS:") {
    // A line looks like "VmRSS:   5120 kB": `std::stoul` skips the blanks and stops at the unit,
    // and the shift by 10 turns 5120 KB into 5,242,880 bytes. The field's name must carry its
    // colon, since the number is parsed from right behind it.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stoul(line.substr(field.size())) << 10;
    }
    // Without the file or the field, the answer is 0 rather than a failure.
    return 0;
}
// Linux resets the peak that `VmHWM` reports when "5" is written here. The temporary stream closes
// at the end of the statement, so the write is through before the caller's next line.
void ForgetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Gives the player in `uid` the rows a caller needs: a player, a chat token and a bound device
// key. The tests then speak to the chat through `Chat` and `SendToOwls`; those about the team chat
// call `JoinOwls` first, as the constructor makes no channel.
class ServerTexts : public StandIn {
protected:
    ServerTexts() {
        // The default uid holds a quote and a comment sign, so it has to be bound as a parameter;
        // pasted into the statement it would break the SQL.
        Backend().Query("INSERT INTO players (uid, first_seen, profile) VALUES (?1, 0, '{}')", {uid});
        Backend().Query("INSERT INTO chat_tokens VALUES (?1, 'ann-token')", {uid});
        // As the player's first login bound the phone's key.
        Backend().Query("INSERT INTO player_keys VALUES (?1, ?2, 'phone', 0)", {uid, Server::DigestOfKey(DeviceKey())});
    }

    /// The chat's answer to an operation of the caller's.
    std::pair<int, Data> Chat(std::string_view operation, Data::Map params) {
        // These three overwrite whatever the caller passed. The token is the one the constructor
        // stored for the first `uid`, so this helper fits that player alone.
        params["api_key"] = "tsp7q2mk4x9r";
        params["user_id"] = uid;
        params["token"] = "ann-token";
        const auto answer =
            Client().Post(fmt::format("/chat/{}", operation), httplib::Headers{{"Device-Key", DeviceKey()}},
                          Data(std::move(params)).ToJson(), "application/json");
        // A body that is not JSON comes back as a text value, so callers can look at a plain-text
        // refusal and a JSON answer through the same type.
        return {answer->status, Data::FromJson(answer->body).value_or(Data(answer->body))};
    }
    std::pair<int, Data> SendToOwls(std::string_view text, Data::Map more = {}) {
        more["type"] = "team_chat";
        more["id"] = "owls";
        more["text"] = text;
        return Chat("messages/send", std::move(more));
    }
    void JoinOwls() {
        Backend().Query("INSERT INTO chat_channels VALUES ('owls', 'team_chat', 0)");
        Backend().Query("INSERT INTO chat_members VALUES ('owls', ?1, 0)", {uid});
    }
    /// The channel's messages as the chat serves them.
    Data::List OwlsMessages() {
        // Asks for the channels that have `uid` among their members. The limit of 100 leaves room
        // for all that a test here stores, and `at(0)` throws if the player is in no channel.
        const auto [status, answer] =
            Chat("channels",
                 {{"filter", Data::Map{{"members", Data::Map{{"$in", Data::List{uid}}}}}}, {"message_limit", 100}});
        EXPECT_EQ(status, 200);
        return answer["channels"].AsList().at(0)["messages"].AsList();
    }
};

TEST_F(ServerTexts, RefusesATeamsNameOrDescriptionPastItsBoundAndCleansWhatItTakes) {
    // An empty `refusal` marks a case that must succeed.
    struct Case {
        std::string name, description;
        std::string_view refusal, why;
    };
    // The one accepted case has to stay last, because each refusal is followed by a check that no
    // team exists at all. The texts of 31 and 141 characters are one past their bounds, and the
    // five lines are only 9 characters long, so that case tests the line bound by itself.
    const Case cases[] = {
        {std::string(TwoMegabytes, 'n'), "", "name may hold at most 30 characters", "a name of 2 MB"},
        {std::string(31, 'n'), "", "name may hold at most 30 characters", "a name of 31 characters"},
        {"Owls", std::string(141, 'd'), "description may hold at most 140 characters on 4 lines", "141 characters"},
        {"Owls", "1\n2\n3\n4\n5", "description may hold at most 140 characters on 4 lines", "5 lines"},
        {"\x01\x02\x7f", "", "needs a name", "a name of control characters alone"},
        {std::string(30, 'n'), std::string(140, 'd'), "", "the longest texts"},
    };
    for (const Case& test : cases) {
        const auto answer = Ask<CreateTeam>(&CreateTeam::Name, test.name, &CreateTeam::Desc, test.description,
                                            &CreateTeam::Icon, std::string("logo_1"));
        EXPECT_EQ(answer.ResponseStatus.Status, test.refusal.empty() ? ResultType::Success : ResultType::Failure)
            << test.why;
        if (test.refusal.empty()) continue;
        EXPECT_THAT(std::string(answer.ResponseStatus.Message), HasSubstr(test.refusal)) << test.why;
        EXPECT_THAT(Backend().Query("SELECT uid FROM teams"), IsEmpty()) << test.why;
    }
    // The team made by the last case, the only row in the table.
    const std::string team = Backend().Query("SELECT uid FROM teams").at(0)["uid"].AsString();
    const auto edit = [&](const std::string& name, const std::string& description) {
        return Ask<EditTeam>(&EditTeam::TeamUid, team, &EditTeam::Name, name, &EditTeam::Desc, description,
                             &EditTeam::Icon, std::string("logo_2"));
    };
    EXPECT_EQ(edit(std::string(TwoMegabytes, 'n'), "").ResponseStatus.Status, ResultType::Failure);
    // A refused edit must leave the earlier name in place, not a shortened form of the new one.
    EXPECT_EQ(Backend().Query("SELECT name FROM teams").at(0)["name"], std::string(30, 'n')) << "nothing changed";

    // Bytes that are no UTF-8 become the replacement character, tabs and line breaks of a name spaces, and other
    // control characters go; a description keeps its line breaks.
    const auto edited = edit("Night\xff\x01 \tOwls\r\n", "Wise\r\nand\x1b[31m \xc2\x85owls");
    ASSERT_EQ(edited.ResponseStatus.Status, ResultType::Success);
    // The two blanks in the middle are the space and the tab, with \x01 gone between them and the
    // replacement character; the final "\r\n" counts as one break and leaves one space.
    EXPECT_EQ(edited.TeamData->Name, "Night\uFFFD  Owls ");
    // Only the escape byte itself goes, so the printable "[31m" after it stays. The bytes C2 85
    // are U+0085, the next-line character, which ends up as "\n".
    EXPECT_EQ(edited.TeamData->Description, "Wise\nand[31m \nowls");
    EXPECT_EQ(Backend().Query("SELECT name FROM teams").at(0)["name"], "Night\uFFFD  Owls ");
}

// Teams whose names and descriptions were stored whole, 2 MB each, are served within the bounds, so that every browse
// stays small and eight at once take the server little memory.
TEST_F(ServerTexts, ServesTeamsStoredBeforeTheBoundsWithinThem) {
    const std::string flood(TwoMegabytes, 'x');
    // The flood is bound to three columns, so each team takes 6 MB and the twenty 120 MB. They are
    // inserted directly because `CreateTeam` refuses such texts.
    for (int team = 0; team < 20; ++team) {
        Backend().Query("INSERT INTO teams VALUES (?1, ?2, ?2, ?2, 0, 0, ?3)",
                        {fmt::format("team{}", team), flood, team});
    }
    // Runs on several threads at once, so it makes a client of its own and avoids `Ask`, which
    // increments the shared `lastId`.
    const auto browse = [this] {
        const auto message = std::make_shared<RPC::Teams::TopTeams>();
        const auto answer = Client().Put("/rpc/v2", BatchOf(message), "");
        return answer ? answer->body : std::string();
    };
    // Comes after the inserts, so that the memory they needed does not count towards the peak of
    // the browses.
    ForgetPeak();
    const size_t before = ResidentBytes();
    // Sized before the threads start: each writes to its own element through a reference, which a
    // growing vector would invalidate. The answers are read only after every thread is joined.
    std::vector<std::string> answers(8);
    std::vector<std::thread> browsers;
    for (std::string& answer : answers) browsers.emplace_back([&] { answer = browse(); });
    for (std::thread& browser : browsers) browser.join();
    const size_t peak = ResidentBytes("VmHWM:");
    fmt::print("Eight browses of 20 teams of 2 MB names: {} KB answered each, {:.1f} MB at the peak\n",
               answers[0].size() >> 10, static_cast<double>(peak - before) / (1 << 20));
    // Loading the names and descriptions whole for just one browse would take 80 MB and break this
    // bound of 64 MB. Adding to `before` also avoids an unsigned subtraction that could wrap.
    EXPECT_LT(peak, before + (64 << 20));
    for (const std::string& answer : answers) EXPECT_LT(answer.size(), 64u << 10);

    // Copies the shared pointer out of the temporary batch, which keeps the message alive for the
    // reference `listed` below.
    const auto teams = RpcSerializer::Deserialize(AsBytes(answers[0])).Commands.at("Command");
    const auto& listed = dynamic_cast<RPC::Teams::TopTeams&>(*teams).Teams;
    ASSERT_EQ(listed.size(), 20u);
    EXPECT_EQ(std::string(listed[0].Name), std::string(30, 'x'));
    EXPECT_EQ(std::string(listed[0].Description), std::string(140, 'x'));

    using RPC::Teams::SearchTeams;
    const auto found = Ask<SearchTeams>(&SearchTeams::Query, flood);
    EXPECT_EQ(found.Teams.size(), 20u) << "a query past its bound looks for its first 30 characters";
}

TEST_F(ServerTexts, RefusesAChatMessagePastItsBoundAndServesOldOnesWithinIt) {
    JoinOwls();
    std::string lines;
    // Comes to 10,000 characters, past both bounds; the 13 lines further down are only 29
    // characters, so there the line bound alone refuses.
    for (int line = 0; line < 2000; ++line) lines += "line\n";
    const std::pair<std::string, std::string_view> refused[] = {
        {std::string(1'000'000, 'm'), "a million characters"},
        {std::string(301, 'm'), "301 characters"},
        {lines, "2,000 lines"},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13", "13 lines"},
    };
    for (const auto& [text, why] : refused) {
        const auto [status, answer] = SendToOwls(text);
        EXPECT_EQ(status, 400) << why;
        EXPECT_THAT(answer.IsString() ? answer.AsString() : "", HasSubstr("at most 300 characters on 12 lines")) << why;
    }
    EXPECT_THAT(Backend().Query("SELECT id FROM chat_messages"), IsEmpty());

    // The byte C3 opens a two-byte sequence that "(" cannot finish, so C3 alone is replaced and
    // "(" is kept. \x07 disappears and the tab becomes a space. Texts inside `custom` are cleaned
    // as well.
    const auto [status, sent] = SendToOwls("Hoot\r\nhoot\x07\xc3(\t!", {{"custom", Data::Map{{"note", "a\x01z"}}}});
    ASSERT_EQ(status, 200) << sent.ToJson();
    EXPECT_EQ(sent["message"]["text"], "Hoot\nhoot\uFFFD( !");
    EXPECT_EQ(sent["message"]["custom"]["note"], "az");
    EXPECT_EQ(SendToOwls(std::string(300, 'm')).first, 200);
    EXPECT_EQ(SendToOwls("", {{"custom", Data::Map{{"note", std::string(4096, 'c')}}}}).first, 400);

    // Messages stored whole before the bound.
    Backend().Query(
        "INSERT INTO chat_messages (channel, uid, text, custom, attachments, created_at) VALUES ('owls', ?1, ?2, ?3, "
        "'[]', 1)",
        {uid, std::string(1'000'000, 'm'), Data(Data::Map{{"note", std::string(1'000'000, 'c')}}).ToJson()});
    Backend().Query(
        "INSERT INTO chat_messages (channel, uid, text, custom, attachments, created_at) VALUES ('owls', ?1, ?2, '{}', "
        "'[]', 2)",
        {uid, lines});
    // Two accepted messages and two inserted rows make four. The indices below rely on the order
    // of insertion, although the inserted rows carry the times 1 and 2.
    const Data::List messages = OwlsMessages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[2]["text"], std::string(300, 'm'));
    // Custom data past its bound is served as an empty map, not cut like the text.
    EXPECT_EQ(messages[2]["custom"], Data(Data::Map()));
    // Twelve lines have eleven breaks between them; at four letters a line they stay far below 300
    // characters.
    EXPECT_EQ(std::ranges::count(messages[3]["text"].AsString(), '\n'), 11);
    EXPECT_LE(TextUnits(messages[3]["text"].AsString()), 300);
}

// A chat user's name and picture, and a player's profile, are taken within their bounds; a picture at any address but
// one of the server's own files is taken as none.
TEST_F(ServerTexts, TakesNamesWithinTheirBoundsAndPicturesOnlyFromTheServersOwnFiles) {
    JoinOwls();
    const std::string own = "http://127.0.0.1:8470/chat/files/3/5f2a/photo.jpg";
    // Each picture is paired with what must be stored for it. The third is taken although its host
    // is not the one the client connects to, while a query, a "..", a file scheme or a missing
    // scheme each lead to an empty picture.
    const std::pair<std::string, std::string> pictures[] = {
        {"avatar_fennec", "avatar_fennec"},
        {own, own},
        {"http://10.0.0.7/images/default_avatar.png", "http://10.0.0.7/images/default_avatar.png"},
        {"http://attacker.example/track.png?player=ann", ""},
        {"https://127.0.0.1:8470/chat/files/../../secret", ""},
        {"http://127.0.0.1:8470/images/a.png?x=1", ""},
        {"file:///etc/passwd", ""},
        {"//attacker.example/images/a.png", ""},
    };
    for (const auto& [picture, taken] : pictures) {
        Call("user.updateProfile", {{"profile", Data::Map{{"display_name", "Ann\x01\nLee" + std::string(40, 'e')},
                                                          {"name", std::string(TwoMegabytes, 'a')},
                                                          {"avatar", picture}}}});
        // Reads the row itself, so the checks cover what was stored and not only what a reply
        // shows.
        const Data stored = *Data::FromJson(
            Backend().Query("SELECT profile FROM players WHERE uid = ?1", {uid}).at(0)["profile"].AsString());
        EXPECT_EQ(stored["avatar"], taken) << picture;
        // \x01 goes and the line break becomes a space, so "Ann Lee" is 7 characters and 11 more
        // fill the bound of 18. The profile's `name` has a bound of 40.
        EXPECT_EQ(stored["display_name"], "Ann Lee" + std::string(11, 'e'));
        EXPECT_EQ(stored["name"], std::string(40, 'a'));

        ASSERT_EQ(
            Chat("users/upsert", {{"id", uid}, {"custom", Data::Map{{"name", "Ann\tLee"}, {"image", picture}}}}).first,
            200);
        // The sender's name and picture are checked where other players meet them, in the
        // message's `user`.
        const auto [status, sent] = SendToOwls("hi");
        ASSERT_EQ(status, 200);
        EXPECT_EQ(sent["message"]["user"]["image"], taken) << picture;
        EXPECT_EQ(sent["message"]["user"]["name"], "Ann Lee");

        const Data attachment = Data::Map{{"type", "image"}, {"asset_url", picture}, {"thumb_url", picture}};
        // Attachments are stricter than avatars: of the pictures above only the uploaded file
        // passes. The plain avatar name and the default image, both taken as a profile's picture,
        // are refused here with 400.
        EXPECT_EQ(SendToOwls("", {{"attachments", Data::List{attachment}}}).first, picture == own ? 200 : 400)
            << picture;
    }
    // Refused outright, whereas the 2 MB `name` of a profile above is cut to 40 characters.
    EXPECT_EQ(Chat("users/upsert", {{"id", uid}, {"custom", Data::Map{{"name", std::string(4096, 'a')}}}}).first, 400);
    // The sign-in service's name of an account, which its friends' games read.
    const Data made = Call("identity.signIn", {{"provider", "facebook"},
                                               {"account", "ann"},
                                               {"password", "correct horse"},
                                               {"create", true},
                                               {"name", "Ann\x01 " + std::string(TwoMegabytes, 'a')}});
    const Data me = Call("identity.graph", {{"path", "me"}, {"method", "GET"}, {"token", made["token"]}});
    // "Ann " is 4 characters, so 36 more reach the bound of 40. The name is read from the JSON
    // text in `raw`, or from the answer itself where `raw` does not parse.
    EXPECT_EQ(Data::FromJson(me["raw"].ToText()).value_or(me)["name"], "Ann " + std::string(36, 'a'));
    EXPECT_THAT(
        Call("user.updateProfile", {{"profile", Data::Map{{"visit_data", std::string(300 << 10, 'v')}}}})["error"]
            .ToText(),
        HasSubstr("at most 256 KB"));

    // A profile stored whole before the bounds is shown within them, as a team mate's name in the chat.
    Backend().Query("UPDATE players SET profile = ?2 WHERE uid = ?1",
                    {uid, Data(Data::Map{{"display_name", std::string(TwoMegabytes, 'd')},
                                         {"avatar", "http://attacker.example/a.png"}})
                              .ToJson()});
    // Removes the name and picture that the upserts above left, so that the message's user has to
    // come from the profile just written.
    Backend().Query("DELETE FROM chat_users WHERE uid = ?1", {uid});
    const auto [status, sent] = SendToOwls("hi");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(sent["message"]["user"]["name"], std::string(18, 'd'));
    EXPECT_EQ(sent["message"]["user"]["image"], "");
}

TEST_F(ServerTexts, TakesAnEventForAFriendWithinItsBounds) {
    BefriendAnn("bob");
    // `record` is what the friend "bob" receives; its `data` is JSON carried as text.
    const auto send = [&](const Data::Map& record) {
        return Call("social.sendEvents", {{"event_type", "LifeReceived"},
                                          {"data", Data::Map{{"bob", record}}},
                                          {"time_to_live", 100},
                                          {"mailbox", "INBOX"}});
    };
    // An event's data is refused past its bound, not cut, as a shortened JSON text would no longer
    // parse. Titles and messages are plain text, and the long message below is cut instead.
    const Data flooded =
        send({{"data", fmt::format(R"({{"gift_type":"Life","pad":"{}"}})", std::string(TwoMegabytes, 'd'))},
              {"title", ""},
              {"message", ""}});
    EXPECT_THAT(flooded["error"].ToText(), HasSubstr("at most 4096 bytes"));
    EXPECT_EQ(send({{"data", R"({"gift_type":"Life"})"},
                    {"title", "Hi\x01\n"},
                    {"message", std::string(TwoMegabytes, 'm')}})["sent"],
              1);
    // From here on `Call` speaks as bob, and `DeviceKey` follows because no separate `key` is set.
    uid = "bob";
    const Data::List inbox = Call("social.getInbox", {{"event_type", "INBOX"}}).AsList();
    // One event, since the refused one must have left nothing behind.
    ASSERT_EQ(inbox.size(), 1u);
    // \x01 is dropped but the line break stays, unlike in a team's name, where it becomes a space.
    EXPECT_EQ(inbox[0]["title"], "Hi\n");
    EXPECT_EQ(inbox[0]["message"], std::string(300, 'm'));
}

}  // namespace
}  // namespace QFN
