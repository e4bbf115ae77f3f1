// The stand-in for the outside sign-in services: accounts, the sign-in of each device, its tokens, and the
// requests that Facebook users send one another. A token leaves only in the answer that issues it; the tables keep
// its digest.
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

/// The interactive sign-in: the account that the player named, made on first use.
Data SignIn(Call& call, const Data& params) {
    const std::string provider = ProviderOf(params);
    const std::string account(Trim(params["account"].ToText()));
    if (account.empty()) throw Refusal("No account was named");
    Data identity = call.db.First("SELECT * FROM identities WHERE provider = ?1 AND account = ?2", {provider, account});
    const bool first = identity.IsNull();
    if (first) {
        const std::string name = params["name"].ToText().empty() ? account : params["name"].ToText();
        call.db.Run("INSERT INTO identities VALUES (?1, ?2, ?3, ?4, ?5)",
                    {provider, account, NewUserId(provider), name, fmt::format("{}@example.com", account)});
        identity = call.db.First("SELECT * FROM identities WHERE provider = ?1 AND account = ?2", {provider, account});
    }
    return Issue(call, provider, identity, first);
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
    handlers.methods["identity.session"] = Session;
    handlers.methods["identity.verify"] = Verify;
    handlers.methods["identity.signOut"] = SignOut;
    handlers.methods["identity.graph"] = Graph;
    handlers.methods["identity.appRequest"] = AppRequest;
}

}  // namespace QFN::Server
