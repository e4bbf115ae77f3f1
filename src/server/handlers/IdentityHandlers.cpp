// The stand-in for the outside sign-in services: accounts, the sign-in of each device, its tokens, and the
// requests that Facebook users send one another. A token, a password or a one-time code leaves only in the answer that
// issues it, or comes in only in the request that proves it; the tables keep their digests.
#include "engine/system/Digest.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

constexpr std::string_view Providers[] = {"facebook", "apple", "google", "line"};

std::string ProviderOf(const Data& params) {
    const std::string provider = params["provider"].ToText();
    if (std::ranges::find(Providers, provider) == std::end(Providers)) throw Refusal("Unknown sign-in service");
    return provider;
}

std::string DigestOf(std::string_view token) { return ToHex(Digest::Sha256(AsBytes(token))); }

/// Ids of the form each service gives, so that nothing mistakes one for a player's uid.
std::string NewUserId(std::string_view provider) {
    const std::string hex = ToHex(Digest::RandomBytes(16));
    if (provider == "line") return "U" + hex;
    if (provider == "apple") return fmt::format("001{}.{}.{}", hex.substr(0, 3), hex, hex.substr(28, 4));
    std::string digits;
    for (const uint8_t byte : Digest::RandomBytes(provider == "google" ? 21 : 15)) digits += char('0' + byte % 10);
    digits[0] = provider == "google" ? '1' : '4';
    return digits;
}

Data AccountAnswer(const Data& identity, const std::string& token, bool first = false) {
    const std::string name = identity["name"].ToText();
    const auto blank = name.find(' ');
    return Data::Map{
        {"user_id", identity["user_id"]},
        {"token", token},
        {"name", name},
        {"given_name", name.substr(0, blank)},
        {"family_name", blank == std::string::npos ? "" : name.substr(blank + 1)},
        {"email", identity["email"]},
        {"first", first},
    };
}

/// Signs the device in afresh, which makes every token that it was given before worthless.
Data Issue(const Call& call, const std::string& provider, const Data& identity, bool first = false) {
    const std::string token = ToHex(Digest::RandomBytes(32));
    call.db.Run("INSERT OR REPLACE INTO identity_sessions VALUES (?1, ?2, ?3, ?4)",
                {provider, call.deviceUid, identity["user_id"].AsString(), DigestOf(token)});
    return AccountAnswer(identity, token, first);
}

Data IdentityOf(const Call& call, std::string_view provider, std::string_view userId) {
    return call.db.First("SELECT * FROM identities WHERE provider = ?1 AND user_id = ?2", {provider, userId});
}

/// The account whose token this is, on this device. Refuses any other.
Data Holder(const Call& call, const std::string& provider, std::string_view token) {
    const Data session =
        call.db.First("SELECT user_id FROM identity_sessions WHERE provider = ?1 AND device = ?2 AND token_digest = ?3",
                      {provider, call.deviceUid, DigestOf(token)});
    if (session.IsNull()) throw Refusal("The token is not valid");
    return IdentityOf(call, provider, session["user_id"].AsString());
}

/// A password's digest as the table keeps it: "pbkdf2-sha256$rounds$salt$digest", in base64, so that a later
/// count of rounds still reads the digests made before.
constexpr int PasswordRounds = 600'000;
constexpr size_t ShortestPassword = 8;

std::string PasswordDigestOf(std::string_view password) {
    const Bytes salt = Digest::RandomBytes(16);
    return fmt::format("pbkdf2-sha256${}${}${}", PasswordRounds, ToBase64(salt),
                       ToBase64(Digest::Pbkdf2Sha256(password, salt, PasswordRounds)));
}

bool IsPassword(std::string_view password, std::string_view stored) {
    const std::vector<std::string_view> parts = Split(stored, '$');
    const std::optional<int> rounds = parts.size() == 4 ? ParseNumber<int>(parts[1]) : std::nullopt;
    const std::optional<Bytes> salt = parts.size() == 4 ? FromBase64(parts[2]) : std::nullopt;
    const std::optional<Bytes> digest = parts.size() == 4 ? FromBase64(parts[3]) : std::nullopt;
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256" || !rounds || *rounds < 1 || !salt || !digest ||
        digest->empty())
        return false;
    return Digest::SameBytes(Digest::Pbkdf2Sha256(password, *salt, *rounds, digest->size()), *digest);
}

/// A one-time code: eight letters and digits that cannot be taken for one another, read in two halves.
constexpr std::string_view CodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int CodeSeconds = 5 * 60;

std::string NewCode() {
    std::string code;
    for (const uint8_t byte : Digest::RandomBytes(8)) code += CodeLetters[byte % CodeLetters.size()];
    return code.substr(0, 4) + "-" + code.substr(4);
}

/// As typed, in either case and with or without the hyphen and blanks.
std::string CodeDigestOf(std::string_view code) {
    std::string plain;
    for (const char c : code)
        if (c != '-' && c != ' ') plain += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return DigestOf(plain);
}

/// After a few wrong guesses in a row an account takes no other for a while, longer with each: half a minute after
/// the fifth, at most a quarter of an hour.
constexpr int FreeGuesses = 5;
constexpr int64_t LongestWait = 15 * 60;

Data Refused(std::string_view why) { return Data::Map{{"refused", why}}; }

/// What the service answers a proof that does not hold. The guard's count is kept, so this must not throw.
Data WrongGuess(const Call& call, std::string_view provider, std::string_view account, int64_t wrongBefore) {
    const int64_t wrong = wrongBefore + 1;
    const int64_t wait =
        wrong < FreeGuesses ? 0 : std::min(LongestWait, int64_t{30} << std::min<int64_t>(wrong - FreeGuesses, 10));
    call.db.Run("INSERT OR REPLACE INTO identity_guesses VALUES (?1, ?2, ?3, ?4)",
                {provider, account, wrong, call.now + wait});
    return Refused("wrong");
}

/// Whether `code` is the one that a device of `userId` showed, which it then uses up.
bool TakeCode(const Call& call, std::string_view provider, std::string_view userId, std::string_view code) {
    const Data row = call.db.First(
        "SELECT code_digest FROM identity_codes WHERE provider = ?1 AND user_id = ?2 AND "
        "expires_at > ?3",
        {provider, userId, call.now});
    if (row.IsNull() || !Digest::SameBytes(AsBytes(row["code_digest"].AsString()), AsBytes(CodeDigestOf(code))))
        return false;
    call.db.Run("DELETE FROM identity_codes WHERE provider = ?1 AND user_id = ?2", {provider, userId});
    return true;
}

/// The interactive sign-in, which the account's password or a code shown on a device signed in to it proves. An
/// account that is not there yet is made only when asked to (`create`), with the password given, once the player chose
/// it; a refusal is an answer of its own ("refused": why), which changes nothing but the count of wrong guesses.
Data SignIn(Call& call, const Data& params) {
    const std::string provider = ProviderOf(params);
    const std::string account(Trim(params["account"].ToText()));
    const std::string password = params["password"].ToText(), code = params["code"].ToText();
    if (account.empty()) throw Refusal("No account was named");
    if (password.empty() && code.empty()) throw Refusal("Neither a password nor a code was given");

    const Data guard = call.db.First(
        "SELECT wrong, locked_until FROM identity_guesses WHERE provider = ?1 AND account = ?2", {provider, account});
    const int64_t wrong = guard.IsNull() ? 0 : guard["wrong"].AsInt();
    if (!guard.IsNull() && guard["locked_until"].AsInt() > call.now) {
        Data answer = Refused("wait");
        answer.AsMap()["seconds"] = guard["locked_until"].AsInt() - call.now;
        return answer;
    }
    Data identity = call.db.First("SELECT * FROM identities WHERE provider = ?1 AND account = ?2", {provider, account});
    const Data stored = call.db.First("SELECT digest FROM identity_passwords WHERE provider = ?1 AND account = ?2",
                                      {provider, account});

    if (!code.empty()) {
        if (identity.IsNull() || !TakeCode(call, provider, identity["user_id"].AsString(), code))
            return WrongGuess(call, provider, account, wrong);
    } else if (identity.IsNull()) {
        if (!params["create"].IsBool() || !params["create"].AsBool()) return Refused("new");
        if (password.size() < ShortestPassword) return Refused("short");
        const std::string name = PlayerText::Bounded(
            params["name"].ToText().empty() ? account : params["name"].ToText(), PlayerText::PlayerName);
        call.db.Run("INSERT INTO identities VALUES (?1, ?2, ?3, ?4, ?5)",
                    {provider, account, NewUserId(provider), name, fmt::format("{}@example.com", account)});
        call.db.Run("INSERT INTO identity_passwords VALUES (?1, ?2, ?3)",
                    {provider, account, PasswordDigestOf(password)});
        identity = call.db.First("SELECT * FROM identities WHERE provider = ?1 AND account = ?2", {provider, account});
        call.db.Run("DELETE FROM identity_guesses WHERE provider = ?1 AND account = ?2", {provider, account});
        return Issue(call, provider, identity, true);
    } else if (stored.IsNull()) {
        // An account made before the service asked for passwords: only a device signed in to it can let another in.
        return Refused("unset");
    } else if (!IsPassword(password, stored["digest"].AsString())) {
        return WrongGuess(call, provider, account, wrong);
    }
    call.db.Run("DELETE FROM identity_guesses WHERE provider = ?1 AND account = ?2", {provider, account});
    Data answer = Issue(call, provider, identity);
    if (stored.IsNull()) answer.AsMap()["password_set"] = false;
    return answer;
}

/// A code for another device, from a device signed in to the account: it lets one sign-in in, within a few minutes.
/// A new code replaces the one before.
Data IssueCode(Call& call, const Data& params) {
    const std::string provider = ProviderOf(params);
    const Data holder = Holder(call, provider, params["token"].ToText());
    const std::string code = NewCode();
    call.db.Run("INSERT OR REPLACE INTO identity_codes VALUES (?1, ?2, ?3, ?4)",
                {provider, holder["user_id"].AsString(), CodeDigestOf(code), call.now + CodeSeconds});
    return Data::Map{{"code", code}, {"seconds", CodeSeconds}};
}

/// The password of an account that has none yet, which its holder chooses.
Data SetPassword(Call& call, const Data& params) {
    const std::string provider = ProviderOf(params);
    const Data holder = Holder(call, provider, params["token"].ToText());
    const std::string password = params["password"].ToText();
    if (password.size() < ShortestPassword) return Refused("short");
    const std::string account = holder["account"].AsString();
    if (!call.db.First("SELECT 1 FROM identity_passwords WHERE provider = ?1 AND account = ?2", {provider, account})
             .IsNull())
        throw Refusal("The account has a password");
    call.db.Run("INSERT INTO identity_passwords VALUES (?1, ?2, ?3)", {provider, account, PasswordDigestOf(password)});
    return Data::Map();
}

/// The silent sign-in, from what the service remembers of the device: a new token, or nothing.
Data Session(Call& call, const Data& params) {
    const std::string provider = ProviderOf(params);
    const Data session = call.db.First("SELECT user_id FROM identity_sessions WHERE provider = ?1 AND device = ?2",
                                       {provider, call.deviceUid});
    if (session.IsNull()) return Data::Map();
    return Issue(call, provider, IdentityOf(call, provider, session["user_id"].AsString()));
}

Data Verify(Call& call, const Data& params) {
    const std::string provider = ProviderOf(params);
    const Data holder = Holder(call, provider, params["token"].ToText());
    return Data::Map{{"user_id", holder["user_id"]}, {"name", holder["name"]}};
}

Data SignOut(Call& call, const Data& params) {
    call.db.Run("DELETE FROM identity_sessions WHERE provider = ?1 AND device = ?2",
                {ProviderOf(params), call.deviceUid});
    return Data::Map();
}

/// The service keeps no pictures, so every user has its silhouette.
Data Picture() { return Data::Map{{"data", Data::Map{{"url", ""}, {"is_silhouette", true}}}}; }

Data Person(const Data& identity) {
    const Data answer = AccountAnswer(identity, "");
    return Data::Map{{"id", answer["user_id"]},
                     {"name", answer["name"]},
                     {"first_name", answer["given_name"]},
                     {"last_name", answer["family_name"]},
                     {"picture", Picture()}};
}

/// The graph of the Facebook service: "me", "me/friends", "me/apprequests" and the deletion of one request.
/// Its answer is the text that the service gives.
Data Graph(Call& call, const Data& params) {
    const Data me = Holder(call, "facebook", params["token"].ToText());
    const std::string path = params["path"].ToText(), method = params["method"].ToText();
    const std::string myId = me["user_id"].AsString();
    Data answer;
    if (method == "DELETE") {
        call.db.Run("DELETE FROM identity_requests WHERE id = ?1 AND to_user = ?2", {path, myId});
        answer = Data::Map{{"success", true}};
    } else if (path == "me") {
        Data person = Person(me);
        person.AsMap()["email"] = me["email"];
        answer = person;
    } else if (path == "me/friends") {
        Data::List friends;
        for (const Data& other : call.db.Run(
                 "SELECT * FROM identities WHERE provider = 'facebook' AND user_id != ?1 ORDER BY rowid", {myId})) {
            friends.push_back(Person(other));
        }
        answer = Data::Map{{"data", std::move(friends)}};
    } else if (path == "me/apprequests") {
        Data::List requests;
        for (const Data& request :
             call.db.Run("SELECT * FROM identity_requests WHERE to_user = ?1 ORDER BY rowid", {myId})) {
            Data entry = Data::Map{{"id", request["id"]}};
            const Data sender = IdentityOf(call, "facebook", request["from_user"].AsString());
            if (!sender.IsNull())
                entry.AsMap()["from"] = Data::Map{{"id", sender["user_id"]}, {"name", sender["name"]}};
            if (!request["data"].ToText().empty()) entry.AsMap()["data"] = request["data"];
            requests.push_back(std::move(entry));
        }
        answer = Data::Map{{"data", std::move(requests)}};
    } else {
        throw Refusal("Unsupported get request");
    }
    return Data::Map{{"raw", answer.ToJson()}};
}

/// Sends a request to each recipient who is a user of the service.
Data AppRequest(Call& call, const Data& params) {
    const Data me = Holder(call, "facebook", params["token"].ToText());
    Data::List sentTo;
    const std::string batch = Digest::NewUuid();
    for (const Data& recipient : params["to"].IsList() ? params["to"].AsList() : Data::List()) {
        const std::string id = recipient.ToText();
        if (IdentityOf(call, "facebook", id).IsNull()) continue;
        call.db.Run("INSERT INTO identity_requests VALUES (?1, ?2, ?3, ?4, ?5)",
                    {fmt::format("{}_{}", batch, sentTo.size()), "facebook", me["user_id"].AsString(), id,
                     params["data"].ToText()});
        sentTo.push_back(id);
    }
    if (sentTo.empty()) throw Refusal("Nobody could receive the request");
    return Data::Map{{"request", batch}, {"to", std::move(sentTo)}};
}

}  // namespace

bool IsSignedIn(const Call& call, std::string_view provider, std::string_view account, std::string_view token) {
    const Data session =
        call.db.First("SELECT token_digest FROM identity_sessions WHERE provider = ?1 AND device = ?2 AND user_id = ?3",
                      {provider, call.deviceUid, account});
    return !session.IsNull() && (token.empty() || session["token_digest"].AsString() == DigestOf(token));
}

void AddIdentityHandlers(Handlers& handlers) {
    handlers.methods["identity.signIn"] = SignIn;
    handlers.methods["identity.issueCode"] = IssueCode;
    handlers.methods["identity.setPassword"] = SetPassword;
    handlers.methods["identity.session"] = Session;
    handlers.methods["identity.verify"] = Verify;
    handlers.methods["identity.signOut"] = SignOut;
    handlers.methods["identity.graph"] = Graph;
    handlers.methods["identity.appRequest"] = AppRequest;
}

}  // namespace QFN::Server
