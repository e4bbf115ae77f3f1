/*
 * Signs players in against the backend of the StandIn fixture and checks what a password, a code
 * or neither gets them. A call is made by whichever `device` and `uid` are set at that moment, so
 * each switch of them decides who asks next. A wrong proof is answered with a word in `refused`, a
 * missing or forged one with an `error`, and a sign-in that succeeds carries a `token` bound to
 * its device. SetTime moves the backend's clock past waits and expiries, and direct queries show
 * what the database holds afterwards.
 */
#include "StandIn.h"

namespace QFN::ServerSignInTests {
namespace {

using namespace RPC::Core;
using namespace testing;

class SignIns : public StandIn {
protected:
    /// A sign-in as the game's page sends it, without making the account: Ann's at Google unless `proof` says else.
    Data Attempt(const Data::Map& proof) {
        Data::Map params{{"provider", "google"}, {"account", "ann"}};
        // Assigning by key lets `proof` replace a default as well as add to it: {"account", "bob"}
        // turns the attempt into Bob's, while {"password", ...} joins the two defaults.
        for (const auto& [key, value] : proof) params[key] = value;
        return Call("identity.signIn", params);
    }

    /// What the service keeps of its accounts and their sign-ins, to see that a refusal changes none of it.
    std::string Identities() {
        std::string all;
        // Ordering by rowid makes two dumps of unchanged tables equal as strings. A table may join
        // this list only if a wrong guess leaves it alone, since the refusal test compares the
        // dumps after each attempt.
        for (const char* table : {"identities", "identity_sessions", "identity_passwords", "identity_codes"})
            for (const Data& row : Backend().Query(fmt::format("SELECT * FROM {} ORDER BY rowid", table).c_str()))
                all += row.ToJson();
        return all;
    }
};

TEST_F(SignIns, RefusesAWrongPasswordOrNoneAndChangesNothing) {
    EXPECT_EQ(Attempt({{"password", "correct horse"}})["refused"], "new")
        << "an account that is not there is made only once the player chose its password";
    // The account must still be missing here. A password that is too short makes none either,
    // which is why the next sign-in still reports `first`.
    EXPECT_EQ(SignIn("google", "ann", "short")["refused"], "short");
    const Data first = SignIn("google", "ann");
    EXPECT_TRUE(first["first"].AsBool());
    const std::string id = first["user_id"].AsString();
    const Login phone = Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, first["token"].AsString());

    device = "tablet";
    uid = "tablet's player";
    // The dump is taken after the phone's sign-in and login, so that the attempts below are the
    // only calls that could alter it.
    const std::string before = Identities();
    // A null `refused` stands for an answer with an `error` instead of a refusal. Three rows are
    // wrong passwords; two more would reach the five that start a wait, and the right password at
    // the end of the test would then be refused.
    const struct {
        const char* what;
        Data::Map proof;
        const char* refused;
    } cases[] = {
        {"a wrong password", {{"password", "wrong horse"}}, "wrong"},
        {"the password in another case", {{"password", "Correct Horse"}}, "wrong"},
        {"a wrong password that asks to make the account", {{"password", "wrong horse"}, {"create", true}}, "wrong"},
        {"a made-up code", {{"code", "ABCD-EFGH"}}, "wrong"},
        {"no password", {}, nullptr},
        {"an empty password", {{"password", ""}}, nullptr},
    };
    for (const auto& [what, proof, refused] : cases) {
        const Data answer = Attempt(proof);
        if (refused)
            EXPECT_EQ(answer["refused"], refused) << what;
        else
            EXPECT_TRUE(answer.Find("error")) << what;
        EXPECT_FALSE(answer.Find("token")) << what;
        EXPECT_EQ(Identities(), before) << what;
        // The session is looked up for the calling device, so no `user_id` means that the tablet
        // is still signed in to nothing.
        EXPECT_FALSE(Call("identity.session", {{"provider", "google"}}).Find("user_id")) << what;
    }
    // A token sent from another device does not fail the login: it falls back to the uid that the
    // tablet already had.
    EXPECT_EQ(Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, first["token"].AsString()).CurrentUid, uid)
        << "the phone's token leads the tablet nowhere";

    const Data right = Attempt({{"password", "correct horse"}});
    EXPECT_EQ(right["user_id"], id);
    EXPECT_FALSE(right["first"].AsBool());
    EXPECT_EQ(Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, right["token"].AsString()).CurrentUid,
              phone.CurrentUid);
}

TEST_F(SignIns, TakesNoGuessForAWhileAfterFiveWrongOnes) {
    SignIn("google", "ann");
    const auto now = static_cast<double>(std::time(nullptr));
    // The clock is held still, so that the seconds left to wait come out as exactly 30.
    Backend().SetTime(now);
    device = "tablet";
    for (int guess = 1; guess <= 4; ++guess) EXPECT_EQ(Attempt({{"password", "guess"}})["refused"], "wrong");
    EXPECT_TRUE(Attempt({{"password", "correct horse"}}).Find("token")) << "a right one ends the count";
    // Had the right password not cleared the four guesses before it, the second of these five
    // would already be told to wait. The fifth is still judged; the wait meets the attempt after
    // it.
    for (int guess = 1; guess <= 5; ++guess) EXPECT_EQ(Attempt({{"password", "guess"}})["refused"], "wrong");
    const Data waiting = Attempt({{"password", "correct horse"}});
    EXPECT_EQ(std::pair(waiting["refused"], waiting["seconds"]), std::pair(Data("wait"), Data(30)));
    EXPECT_EQ(
        Call("identity.signIn", {{"provider", "google"}, {"account", "bob"}, {"password", "correct horse"}})["refused"],
        "new")
        << "the wait is the account's own";

    // One second past the 30. The wrong guess made now starts a wait of 60 seconds, which ends at
    // now + 91, hence the step to now + 92 below.
    Backend().SetTime(now + 31);
    EXPECT_EQ(Attempt({{"password", "guess"}})["refused"], "wrong");
    EXPECT_EQ(Attempt({{"password", "correct horse"}})["seconds"], 60) << "each wrong guess waits longer";
    Backend().SetTime(now + 92);
    EXPECT_TRUE(Attempt({{"password", "correct horse"}}).Find("token"));
    EXPECT_EQ(Attempt({{"password", "guess"}})["refused"], "wrong") << "and the count starts again";
}

TEST_F(SignIns, LetsAnotherDeviceInOnceWithACodeThatASignedInDeviceShowed) {
    const Data phone = SignIn("google", "ann");
    const auto now = static_cast<double>(std::time(nullptr));
    Backend().SetTime(now);
    const auto codeOf = [&](const Data& token) {
        return Call("identity.issueCode", {{"provider", "google"}, {"token", token}});
    };
    EXPECT_TRUE(codeOf("forged").Find("error"));
    const Data issued = codeOf(phone["token"]);
    const std::string code = issued["code"].AsString();
    // The alphabet leaves out I, O, 0 and 1, which are easily misread.
    EXPECT_THAT(code, MatchesRegex("[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}"));
    EXPECT_EQ(issued["seconds"], 300);

    device = "tablet";
    // Dropping the hyphen at index 4 and lowering the case turns a code like ABCD-EFGH into
    // abcdefgh, which has to be accepted as the same code.
    std::string typed = code.substr(0, 4) + code.substr(5);
    std::ranges::transform(typed, typed.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    // This try on Bob's account must not use the code up, for the tablet signs in with it next.
    EXPECT_EQ(Attempt({{"code", code}, {"account", "bob"}})["refused"], "wrong") << "a code is its account's";
    const Data tablet = Attempt({{"code", typed}});
    EXPECT_EQ(tablet["user_id"], phone["user_id"]);
    device = "laptop";
    EXPECT_EQ(Attempt({{"code", code}})["refused"], "wrong") << "a code lets one device in";

    device = "phone";
    const std::string late = codeOf(Call("identity.session", {{"provider", "google"}})["token"])["code"].AsString();
    // The clock has stood at `now` since the code was issued, so this is one second past its 300.
    Backend().SetTime(now + 301);
    device = "laptop";
    EXPECT_EQ(Attempt({{"code", late}})["refused"], "wrong") << "a code expires after five minutes";
}

TEST_F(SignIns, KeepsNoPasswordOrCodeInTheClear) {
    const Data phone = SignIn("line", "ann", "correct horse");
    const std::string code =
        Call("identity.issueCode", {{"provider", "line"}, {"token", phone["token"]}})["code"].AsString();
    std::string everything;
    // The tables are taken from SQLite's own catalogue, so one that is added later is searched
    // too.
    for (const Data& table : Backend().Query("SELECT name FROM sqlite_master WHERE type = 'table'"))
        for (const Data& row : Backend().Query(fmt::format("SELECT * FROM \"{}\"", table["name"].AsString()).c_str()))
            everything += row.ToJson();
    EXPECT_THAT(everything, HasSubstr("pbkdf2-sha256$"));
    // The code is looked for with and without its hyphen, since either form signs a device in.
    for (const std::string& secret :
         {std::string("correct horse"), code, code.substr(0, 4) + code.substr(5), phone["token"].AsString()})
        EXPECT_THAT(everything, Not(HasSubstr(secret))) << secret;
    // Bob gets the same password as Ann, so equal digests could only come from a shared salt.
    const std::string other = SignIn("line", "bob", "correct horse")["user_id"].AsString();
    const auto digests = Backend().Query("SELECT digest FROM identity_passwords ORDER BY rowid");
    ASSERT_EQ(digests.size(), 2u);
    EXPECT_NE(digests[0]["digest"], digests[1]["digest"]) << "each password has a salt of its own";
    EXPECT_FALSE(other.empty());
}

// An account of before the passwords has none: only a code of a device signed in to it lets another in, which then
// chooses its password.
TEST_F(SignIns, LetsAnAccountWithoutAPasswordChooseOneFromASignedInDevice) {
    // No row goes into identity_passwords, which is what makes the account one without a password.
    // Both inserts name no columns, so they must be changed along with the tables.
    Backend().Query("INSERT INTO identities VALUES ('apple', 'ann', 'U1', 'ann', 'ann@example.com')");
    Backend().Query("INSERT INTO identity_sessions VALUES ('apple', 'phone', 'U1', 'x')");
    const Data phone = Call("identity.session", {{"provider", "apple"}});
    device = "tablet";
    // Asking to create does not help: whoever merely knows the account's name cannot give it a
    // password.
    EXPECT_EQ(Attempt({{"provider", "apple"}, {"password", "anything at all"}, {"create", true}})["refused"], "unset");
    device = "phone";
    const std::string code =
        Call("identity.issueCode", {{"provider", "apple"}, {"token", phone["token"]}})["code"].AsString();
    device = "tablet";
    const Data tablet = Attempt({{"provider", "apple"}, {"code", code}});
    EXPECT_EQ(std::pair(tablet["user_id"], tablet["password_set"]), std::pair(Data("U1"), Data(false)));
    const auto choose = [&](const Data& token, std::string_view password) {
        return Call("identity.setPassword", {{"provider", "apple"}, {"token", token}, {"password", password}});
    };
    // A refusal for length does not spend the one choice, as the third call still succeeds.
    EXPECT_EQ(choose(tablet["token"], "short")["refused"], "short");
    EXPECT_TRUE(choose("forged", "correct horse").Find("error"));
    EXPECT_FALSE(choose(tablet["token"], "correct horse").Find("error"));
    EXPECT_TRUE(choose(tablet["token"], "another horse").Find("error")) << "a password is chosen once";
    device = "laptop";
    // The laptop has neither session nor code, so this shows that the first password was kept and
    // "another horse" did not replace it.
    EXPECT_EQ(Attempt({{"provider", "apple"}, {"password", "correct horse"}})["user_id"], "U1");
}

}  // namespace
}  // namespace QFN::ServerSignInTests
