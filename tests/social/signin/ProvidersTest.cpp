// The four sign-in providers against the identity service of the game's own server.
#include "account/login/AccountManager.h"
#include "account/signin/AppleSignInManager.h"
#include "account/signin/FacebookManager.h"
#include "account/signin/GoogleSignInManager.h"
#include "account/signin/LineSignInManager.h"
#include "core/AppDefinesConverter.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "net/RpcComm.h"
#include "rpc/FormChecksum.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

using testing::HasSubstr;
using testing::Not;

// Each case pairs a chain of builder calls with its text and the number of errors it may log. A
// query without Fields, or with no field at all, is still returned, with one error beside it. An
// empty access token is left out without an error.
TEST(FacebookQuery, BuildsItsTextAndSaysWhatIsMissing) {
    Log::Capture log;
    const struct {
        std::function<std::string()> build;
        std::string_view query;
        size_t errors;
    } cases[] = {
        {[] { return FacebookQueryBuilder::StartBuilding().My().Fields().Id().EndBuilding(); }, "me?fields=id", 0},
        {[] { return FacebookQueryBuilder::StartBuilding().My().EndBuilding(); }, "me?", 1},
        {[] { return FacebookQueryBuilder::StartBuilding().My().Id().EndBuilding(); }, "me?id", 1},
        {[] { return FacebookQueryBuilder::StartBuilding().My().Fields().Id().AccessToken("").EndBuilding(); },
         "me?fields=id", 0},
        {[] {
             // The full chain shows the separators: commas between fields, dots inside the
             // picture's own options, and an ampersand before the token. In the next case the
             // token is the first parameter and follows the question mark directly.
             return FacebookQueryBuilder::StartBuilding()
                 .My()
                 .Fields()
                 .Id()
                 .Name()
                 .SquarePicture(100, 100)
                 .AccessToken("t0k")
                 .EndBuilding();
         },
         "me?fields=id,name,picture.redirect(false).type(square).width(100).height(100)&access_token=t0k", 0},
        {[] { return FacebookQueryBuilder::StartBuilding().InvitableFriends().AccessToken("t").EndBuilding(); },
         "/me/invitable_friends?access_token=t", 0},
    };
    for (const auto& [build, query, errors] : cases) {
        // One capture spans the whole table, so the errors of the case before have to go, or the
        // counts would add up.
        log.errors.clear();
        EXPECT_EQ(build(), query);
        EXPECT_EQ(log.errors.size(), errors) << query;
    }
}

TEST(MatchInvite, TravelsAsItsFourKeys) {
    // The time has a fraction so that the round trip below would show a loss to whole seconds.
    const MatchInviteData invite(2, "room", 5, 1700000000.5);
    EXPECT_TRUE(invite.IsValid());
    EXPECT_FALSE(MatchInviteData(2, "", 5, 0).IsValid());
    EXPECT_EQ(invite.ToString(), "region=2 arena=5 roomName=room");
    MatchInviteData read;
    read.Deserialize(invite.Serialize());
    EXPECT_EQ(std::tuple(read.Region, read.GameArena, read.RoomName, read.SentTime),
              std::tuple(2, 5, std::string("room"), 1700000000.5));
    // With one key missing, reading has to throw a DataError instead of accepting an invitation
    // without its room.
    Data::Map partial = invite.Serialize();
    partial.erase("room_name");
    EXPECT_THROW(read.Deserialize(partial), DataError);
}

/// The providers of one game, which a restart makes again, as the account manager does.
class Providers : public GameFixture {
protected:
    // The order matters: the server has to exist before its Url can go into the options, and the
    // options have to be complete before Start reads them.
    Providers() {
        server.emplace(StandInServer::Options{serverFolder.path, options.engine.contentDir, "127.0.0.1", 0});
        options.server = server->Url();
        // The chooser reads the member each time it is asked, so a test switches accounts by
        // setting it and cancels a sign-in by resetting it.
        SignInClients::SetAccountChooser([this](std::string_view) -> std::optional<SignInClients::Entry> {
            if (!chosen) return std::nullopt;
            return SignInClients::Entry{*chosen, *chosen + "'s password"};
        });
        Start();
    }
    // The chooser and IosBuild are static and outlive the fixture; left as they are, the next test
    // would call through a dangling this or run as an iOS build. Quit runs in the body, before the
    // members are destroyed, so the game closes while its server still runs.
    ~Providers() override {
        SignInClients::SetAccountChooser({});
        AppDefinesConverter::IosBuild = false;
        Quit();
    }

    // The global context is looked up at each call, so a provider made after a restart belongs to
    // the new game and not to the one that quit.
    template <class Provider>
    std::shared_ptr<Provider> Make() {
        return std::make_shared<Provider>(App().GlobalContext());
    }

    /// Steps the game until the provider has answered, as it does on a later frame.
    template <class Answer>
    Answer Wait(PlatformManager& provider, std::optional<Answer>& answer) {
        // The caller's callback fills the optional through the reference held here. Update runs
        // before each check, so an answer delivered by it is seen in the same round.
        Await("the answer", [&] {
            provider.Update();
            return answer.has_value();
        });
        return *answer;
    }

    std::optional<std::string> SignIn(PlatformManager& provider) {
        // Two optionals keep two questions apart: the outer one says whether an answer came, the
        // inner one whether it holds an id. A cancelled sign-in is an answer with nothing in it,
        // so the wait still ends.
        std::optional<std::optional<std::string>> answer;
        provider.Login([&](std::optional<std::string> id) { answer = std::move(id); });
        return Wait(provider, answer);
    }

    bool AutoLogin(PlatformManager& provider) {
        std::optional<bool> answer;
        // The callback also names the provider that answers, which has to be the very object that
        // was asked.
        provider.TryAutoLogin([&](bool success, PlatformManager& from) {
            EXPECT_EQ(&from, &provider);
            answer = success;
        });
        return Wait(provider, answer);
    }

    // Resolved anew at each call, so it stays right after a test has quit and started the game
    // again.
    Profile& Profile() { return Resolve<IAccountManager>().Profile(); }

    /// No token ever reaches the disk.
    void ExpectNoSecretStored(const std::string& token) {
        // An empty token is part of every text, so the search below would fail with a misleading
        // message. The assertion leaves just this helper; the calling test goes on.
        ASSERT_FALSE(token.empty());
        // Saving first brings the file up to date, so that the search covers what the sign-in has
        // just stored.
        System<Settings>().Save();
        const auto settings = FileSystem({}, {}).TryRead(dataFolder.path / "settings.json");
        EXPECT_THAT(std::string(AsText(settings.value_or(Bytes()))), Not(HasSubstr(token)));
    }

    TemporaryFolder serverFolder;
    // Declared after its folder, so it is destroyed before the folder it works in. It is optional
    // because the constructor body fills it, once the options are known.
    std::optional<StandInServer> server;
    // The account the chooser answers with; its password is derived from the name. Without a value
    // the chooser reports a cancelled choice.
    std::optional<std::string> chosen = "ann";
};

TEST_F(Providers, GoogleAnswersOnTheFrameAfterItsClientAndSignsInAgainSilently) {
    auto google = Make<GoogleSignInManager>();
    const std::optional<std::string> id = SignIn(*google);
    ASSERT_TRUE(id);
    EXPECT_EQ(google->UserId(), *id);
    EXPECT_EQ(GoogleSignInManager::GetCachedGoogleId(), *id);
    ExpectNoSecretStored(google->GetPlatformToken());
    EXPECT_TRUE(google->TryLoadProfileInfo());
    EXPECT_EQ(Profile().GoogleEmail(), "ann@example.com");

    // A new manager has no memory of the sign-in above, so the silent login has to rest on what is
    // kept outside the object.
    google = Make<GoogleSignInManager>();
    EXPECT_TRUE(AutoLogin(*google));
    EXPECT_EQ(google->UserId(), *id);

    google->Logout({});
    // Checked with no frame in between: Logout clears the id and the profile's email at once,
    // before any answer from the service.
    EXPECT_EQ(std::tuple(google->IsLoggedIn(), google->UserId(), Profile().GoogleEmail()),
              std::tuple(false, std::string(), std::string()));
    Pass(0.5);
    {
        // The block ends the capture before the cancelled sign-in below, whose errors are looked
        // at through TakeErrors.
        const Log::Capture log;
        BDebug::SetupLogMask(LogCat::Social);  // the game's own mask leaves warnings out
        EXPECT_FALSE(AutoLogin(*Make<GoogleSignInManager>()));
        BDebug::SetupLogMask(LogCat{});
        // The failure names where the client failed.
        const auto line = std::ranges::find_if(log.lines, [](const std::string& text) {
            return text.find("GoogleSignIn AutoLogin Got Error: Status 4 Message ") != std::string::npos;
        });
        ASSERT_NE(line, log.lines.end());
        const size_t stack = line->find(" StackTrace: ");
        ASSERT_NE(stack, std::string::npos) << *line;
        // The marker alone proves nothing, so the text after it is trimmed and has to hold more
        // than blanks.
        EXPECT_FALSE(Trim(std::string_view(*line).substr(stack + std::string_view(" StackTrace: ").size())).empty())
            << *line;
    }
    // From here the chooser returns nothing, which has to come out as an answer without an id and
    // not as a logged error.
    chosen.reset();
    EXPECT_EQ(SignIn(*google), std::nullopt) << "cancelled";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(Providers, ASignOutComesBeforeWhatAnyOtherClientAsksAfterIt) {
    // The two questions travel apart; the service must still take the sign-out first, every time.
    for (int round = 0; round < 12; ++round) {
        auto google = Make<GoogleSignInManager>();
        ASSERT_TRUE(SignIn(*google));
        google->Logout({});
        // The manager is destroyed right after asking for the sign-out, without waiting, so the
        // request has to finish without its owner. The new manager asks at once, which makes the
        // two requests race; a single round could pass by luck, hence the repetition.
        google.reset();
        ASSERT_FALSE(AutoLogin(*Make<GoogleSignInManager>())) << "round " << round;
    }
    // Takes away whatever the failed logins logged, as this test judges the order alone.
    std::ignore = TakeErrors();
}

TEST_F(Providers, LineTakesItsTokenForTheSignedInState) {
    auto line = Make<LineSignInManager>();
    EXPECT_FALSE(line->IsLoggedIn());
    const std::optional<std::string> id = SignIn(*line);
    ASSERT_TRUE(id);
    EXPECT_TRUE(line->IsLoggedIn());
    ExpectNoSecretStored(line->GetPlatformToken());
    EXPECT_TRUE(line->TryLoadProfileInfo());
    // TryLoadProfileInfo returns true before the name is in the profile, so the name is waited
    // for, unlike Google's email, which is there at once.
    Await("the profile", [&] { return Profile().LineDisplayName() == "ann"; });

    line = Make<LineSignInManager>();
    EXPECT_TRUE(AutoLogin(*line));
    EXPECT_EQ(line->UserId(), *id);
    bool loggedOut = false;
    line->Logout([&] { loggedOut = true; });
    // The id is gone as soon as Logout returns, while its callback may come later and is therefore
    // awaited.
    EXPECT_EQ(line->UserId(), "");
    Await("the sign-out", [&] { return loggedOut; });
    EXPECT_EQ(Profile().LineDisplayName(), "");
    EXPECT_FALSE(AutoLogin(*Make<LineSignInManager>()));
    EXPECT_EQ(LineSignInManager::GetCachedLineId(), "");
}

TEST_F(Providers, AppleKeepsWhatOnlyTheFirstSignInTellsForEveryLaterOne) {
    // Set before the provider is made; the fixture's destructor sets it back.
    AppDefinesConverter::IosBuild = true;
    auto apple = Make<AppleSignInManager>();
    const std::optional<std::string> id = SignIn(*apple);
    ASSERT_TRUE(id);
    ExpectNoSecretStored(apple->GetPlatformToken());
    EXPECT_TRUE(apple->TryLoadProfileInfo());
    EXPECT_EQ(Profile().AppleEmail(), "ann@example.com");
    EXPECT_EQ(SignIn(*apple), id) << "signed in already";
    // Leaves time for the name and email to reach the game server before the game quits, since the
    // second device below depends on them.
    Pass(1);

    // Another device hears no name from Apple and asks the game server for it.
    Quit();
    // An empty data folder leaves the new game without the settings of the first. The server keeps
    // running across the restart and still knows the account, so the same id has to come back.
    const TemporaryFolder otherDevice;
    options.engine.dataDir = otherDevice.path;
    Start();
    apple = Make<AppleSignInManager>();
    EXPECT_EQ(SignIn(*apple), id);
    EXPECT_TRUE(apple->TryLoadProfileInfo());
    EXPECT_EQ(std::pair(Profile().AppleGivenName(), Profile().AppleEmail()),
              std::pair(std::string("ann"), std::string("ann@example.com")));
    EXPECT_FALSE(apple->GetPlatformToken().empty());

    apple = Make<AppleSignInManager>();
    EXPECT_TRUE(AutoLogin(*apple)) << "the credential is still authorised";
    apple->Logout({});
    EXPECT_EQ(apple->UserId(), "");
    // After the logout the credential no longer serves: a new manager that could sign in silently
    // a moment ago now fails.
    EXPECT_FALSE(AutoLogin(*Make<AppleSignInManager>()));
    std::ignore = TakeErrors();
}

TEST_F(Providers, AppleFallsBackToPlaceholdersWhenNobodyKnowsTheAccount) {
    AppDefinesConverter::IosBuild = true;
    auto apple = Make<AppleSignInManager>();
    std::optional<AppleSignInManager::AppleData> loaded;
    // Asks for the data directly, with an id that never signed in, so neither the settings nor the
    // server can know it.
    apple->LoadAppleData("unknown", [&](const AppleSignInManager::AppleData& data) { loaded = data; });
    Await("the data", [&] { return loaded.has_value(); });
    EXPECT_EQ(loaded->AppleEmail, "unknown@privaterelay.invalid");
    EXPECT_FALSE(loaded->AppleGivenName.empty());
    EXPECT_TRUE(System<Settings>().HasKey("APPLE_DATA_unknown")) << "and keeps them";

    // Without an answer the placeholders serve this once, and the server is asked again next time.
    const std::string server = RpcComm::ServerUrl();
    RpcComm::SetServerUrl("");
    // Without the reset the wait below would end at once on the answer to the first question.
    loaded.reset();
    apple->LoadAppleData("offline", [&](const AppleSignInManager::AppleData& data) { loaded = data; });
    Await("the data", [&] { return loaded.has_value(); });
    RpcComm::SetServerUrl(server);
    // The address is the same as for the first id, so the word before the @ is fixed text and not
    // the id asked for.
    EXPECT_EQ(loaded->AppleEmail, "unknown@privaterelay.invalid");
    EXPECT_FALSE(System<Settings>().HasKey("APPLE_DATA_offline"));
}

TEST_F(Providers, FacebookTellsTheServerThePlayersNameAsSoonAsItHasIt) {
    auto facebook = Make<FacebookManager>();
    SignIn(*facebook);
    ASSERT_TRUE(facebook->TryLoadProfileInfo());
    // The name has to be in the profile first; the wait after it then covers the way from there to
    // the server.
    Await("the Facebook name", [&] { return Profile().FacebookName() == "ann"; });
    // What the other players of the server see, before this one starts another level.
    Await("the name on the server", [&] {
        // Reads the player's row straight from the server's database. at(0) throws when there is
        // no row, so the player has to be registered by now.
        const Data row = server->GetBackend()
                             .Query("SELECT profile FROM players WHERE uid = ?1", {Profile().Uid()})
                             .at(0)["profile"];
        // The column holds JSON as text. Text that can't be parsed becomes an empty Data, which
        // isn't "ann", so the wait goes on instead of failing on it.
        return Data::FromJson(row.ToText()).value_or(Data())["name"] == Data("ann");
    });
}

/// The game's own Facebook client, whose graph answers what the test says when it says so, and whose app requests the
/// test sees.
class WatchedFacebook : public FacebookClient {
public:
    // Takes over the real client and passes each call on to it. Two calls do more: API answers by
    // itself while a graph text is set, and AppRequest notes the request before passing it on.
    explicit WatchedFacebook(std::unique_ptr<FacebookClient> inner) : _inner(std::move(inner)) {}

    bool IsInitialized() const override { return _inner->IsInitialized(); }
    void Init(std::function<void()> done) override { _inner->Init(std::move(done)); }
    bool IsLoggedIn() const override { return _inner->IsLoggedIn(); }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return _inner->CurrentAccessToken(); }
    void RefreshCurrentAccessToken(Answer answer) override { _inner->RefreshCurrentAccessToken(std::move(answer)); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Answer answer) override {
        _inner->LogInWithReadPermissions(permissions, std::move(answer));
    }
    void LogOut() override { _inner->LogOut(); }
    void API(const std::string& query, std::string_view method, Answer answer) override {
        if (!graph) return _inner->API(query, method, std::move(answer));
        // Answers before API returns, so a caller gets its result within its own call and the test
        // needs no frames.
        answer({.RawResult = *graph});
    }
    void AppRequest(const std::string& message, const std::optional<std::vector<std::string>>& to,
                    const std::string& data, const std::string& title,
                    std::function<void(const FacebookAppRequestResult&)> answer) override {
        // Stored as title, then message, the reverse of the parameter order; the test's expected
        // pair follows this.
        requests.push_back({title, message});
        _inner->AppRequest(message, to, data, title, std::move(answer));
    }

    // While empty, queries go to the real client. Once set, it is the raw answer to every query,
    // whatever was asked.
    std::optional<std::string> graph;
    std::vector<std::pair<std::string, std::string>> requests;

private:
    std::unique_ptr<FacebookClient> _inner;
};

TEST_F(Providers, FacebookRequestsThatAreNoJsonAnswerNoneAndSayWhere) {
    auto client = std::make_unique<WatchedFacebook>(SignInClients::MakeLocalFacebook(App().GlobalContext()));
    // The reference is taken before the pointer moves into the manager. Moving a unique_ptr leaves
    // the object where it is, so the reference holds as long as the manager keeps its client.
    WatchedFacebook& graph = *client;
    auto facebook = std::make_shared<FacebookManager>(App().GlobalContext(), std::move(client));
    ASSERT_TRUE(SignIn(*facebook));
    // Set after the sign-in, so that this still gets its real answers.
    graph.graph = "<html>busy</html>";
    const Log::Capture log;
    BDebug::SetupLogMask(LogCat::Social);  // the game's own mask leaves warnings out
    std::optional<std::optional<std::vector<Data>>> requests;
    facebook->GetFacebookRequests([&](std::optional<std::vector<Data>> got) { requests = std::move(got); });
    BDebug::SetupLogMask(LogCat{});
    // There is no wait here because the watched client answers within the call. The outer optional
    // proves that the callback ran, the inner one that it brought no list.
    ASSERT_TRUE(requests.has_value());
    EXPECT_EQ(*requests, std::nullopt);
    const auto line = std::ranges::find_if(log.lines, [](const std::string& text) {
        return text.find("[FacebookManager.GetFacebookRequests()]: Exception not JSON ") != std::string::npos;
    });
    ASSERT_NE(line, log.lines.end());
    // 19 is the length of "Exception not JSON " with its last space, so the rest begins right
    // after the marker, where the stack should stand.
    const std::string_view rest = std::string_view(*line).substr(line->find("Exception not JSON ") + 19);
    EXPECT_FALSE(rest.starts_with("happenedwhile")) << "the stack comes before the answer: " << *line;
    EXPECT_THAT(*line, HasSubstr(" happenedwhile trying to parse facebook response <html>busy</html>"));
}

TEST_F(Providers, TheInvitationToTheGameHasItsTitleAndMessageInThePlayersLanguage) {
    auto client = std::make_unique<WatchedFacebook>(SignInClients::MakeLocalFacebook(App().GlobalContext()));
    WatchedFacebook& watched = *client;
    auto facebook = std::make_shared<FacebookManager>(App().GlobalContext(), std::move(client));
    ASSERT_TRUE(SignIn(*facebook));
    auto& texts = Resolve<ILocalizationManager>();
    facebook->InviteFacebookFriendsToGame(texts);
    // The request is noted inside the call itself, so it can be counted without waiting for the
    // answer.
    ASSERT_EQ(watched.requests.size(), 1u);
    EXPECT_EQ(watched.requests[0], std::pair(texts.getLocalizedText("SOCIAL_FB_INVITE_TITLE"),
                                             texts.getLocalizedText("SOCIAL_FB_INVITE_MESSAGE")));
    // The pair above compares two lookups and would hold even if both gave the same wrong text, so
    // the title is also checked word for word.
    EXPECT_EQ(watched.requests[0].first, "Travel with me!");
    EXPECT_TRUE(TakeErrors().empty()) << "every text is there";
}

TEST_F(Providers, FacebookHandsOverTheRequestsThatOthersSentAndDeletesThem) {
    auto facebook = Make<FacebookManager>();
    std::optional<std::vector<std::string>> friends;
    // Ann signs in first so that the server has her account and the test her id, which Bob needs
    // as a friend and as the receiver. value() throws if a sign-in brings no id.
    const std::string annId = SignIn(*facebook).value();
    facebook->Logout({});
    chosen = "bob";
    const std::string bobId = SignIn(*facebook).value();
    facebook->LoadFacebookFriends([&](std::optional<std::vector<std::string>> ids) { friends = std::move(ids); });
    Await("the friends", [&] { return friends.has_value(); });
    EXPECT_EQ(*friends, std::vector{annId});

    std::optional<bool> sent;
    facebook->InviteFacebookFriendToMatch("t", "m", MatchInviteData(1, "room", 2, 3), annId,
                                          [&](bool success) { sent = success; });
    Await("the invitation", [&] { return sent.has_value(); });
    EXPECT_TRUE(*sent);

    facebook->Logout({});
    chosen = "ann";
    SignIn(*facebook);
    // Fetching also deletes the requests on the service. The pass after the answer gives that
    // deletion time to arrive, or the next fetch could still find the same request.
    const auto fetch = [&] {
        std::optional<std::optional<std::vector<Data>>> requests;
        facebook->GetFacebookRequests([&](std::optional<std::vector<Data>> got) { requests = std::move(got); });
        Await("the requests", [&] { return requests.has_value(); });
        Pass(0.5);
        return *requests;
    };
    const auto requests = fetch();
    ASSERT_TRUE(requests && requests->size() == 1);
    EXPECT_EQ(requests->at(0)["type"], "matchinvite");
    EXPECT_EQ(requests->at(0)["room_name"], "room");
    // The list is there but empty, which differs from the missing list after the logout below.
    EXPECT_TRUE(fetch()->empty()) << "deleted";
    facebook->Logout({});
    EXPECT_EQ(fetch(), std::nullopt);
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace QFN
