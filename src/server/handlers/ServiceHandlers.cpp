// Configs, the operator's gifts, shared links, and what clients report.
#include "rpc/CoreMessages.h"
#include "rpc/SocialMessages.h"
#include "server/handlers/Handlers.h"
#include "util/RewardsUtility.h"

namespace QFN::Server {
namespace {

constexpr int KeptIssues = 1000;
constexpr size_t LongestIssue = 8192;
constexpr size_t LongestLinkKey = 512;
/// The start of the keys under which friends' gift links are claimed.
constexpr std::string_view FriendsLinkKey = "bgift.";

void HandleConfigs(Call& call, RPC::Core::Configs& configs) {
    configs.ConfigsResponse = call.content.ChangedConfigs(std::exchange(configs.ClientConfigs, {}));
}

Data ConfigMethod(Call& call, const Data& params) {
    ConfigHashes hashes;
    for (const auto& [key, hash] : params["client_configs"].AsMap()) hashes[key] = hash.AsString();
    Data::Map result;
    for (const auto& [key, config] : call.content.ChangedConfigs(hashes)) {
        result[key] = Data::Map{{"filename", config.Filename}, {"hash", config.Hash}, {"data", ToBase64(config.Data)}};
    }
    return result;
}

/// A game of an older version asks for the gifts thus, and takes them as the server lets go of them. Operators' gifts
/// are the ledger's now: only those that an older server kept here are handed over.
void HandleGifts(Call& call, RPC::Core::FetchAdminGifts& fetch) {
    for (const Data& gift : call.db.Run("DELETE FROM gifts WHERE uid = ?1 RETURNING item, amount", {call.uid})) {
        const std::string& item = gift["item"].AsString();
        fetch.AdminGifts[item] = static_cast<int>(gift["amount"].AsInt());
        if (item == "vip") AddVIPCoins(call, fetch.AdminGifts[item], "gift");
    }
}

/// A friend's gift link's key counts as used from its first check on, by whichever player made it. Any other key names
/// a gift that the operator issued, which the game writes before "_" and its user id: it pays what the server issued,
/// once to each player, as a grant of the ledger.
void HandleLink(Call& call, RPC::Social::SocialUseLink& link) {
    using enum RPC::Social::SocialUseLinkStatus;
    if (link.LinkUrl.empty() || link.LinkUrl.size() > LongestLinkKey) throw Refusal("A link needs a key");
    if (link.LinkUrl.starts_with(FriendsLinkKey)) {
        const bool isFirst =
            !call.db
                 .Run("INSERT INTO used_links VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING RETURNING key",
                      {link.LinkUrl, call.uid, call.now})
                 .empty();
        link.Status = isFirst ? SocialUseLinkStatusSuccess : SocialUseLinkStatusAlreadyUsed;
        return;
    }
    const std::string suffix = fmt::format("_{}", call.uid);
    const std::string gift =
        link.LinkUrl.substr(0, link.LinkUrl.size() - (link.LinkUrl.ends_with(suffix) ? suffix.size() : 0));
    const Data issued = call.db.First("SELECT reward FROM gift_links WHERE id = ?1", {gift});
    if (issued.IsNull()) throw Refusal("No gift was issued for this link");
    // The player's grant of the gift is made once, and handed over again until a save holds it, so that a reply that
    // was lost costs nothing: the game takes each grant once.
    const Data held =
        call.db.First("SELECT held FROM grants WHERE uid = ?1 AND kind = 'link' AND detail = ?2", {call.uid, gift});
    if (!held.IsNull() && held["held"].AsInt() != 0) {
        link.Status = SocialUseLinkStatusAlreadyUsed;
        return;
    }
    link.Grant = FindGrant(call, "link", gift);
    if (!link.Grant)
        link.Grant = IssueGrant(
            call, {.Kind = "link",
                   .Reward = RewardsUtility::RewardStringToDict(issued["reward"].AsString()).value_or(RewardMap()),
                   .Detail = gift});
    link.Status = SocialUseLinkStatusSuccess;
}

void HandleIssue(Call& call, RPC::Stealing::ClientIssue& issue) {
    call.db.Run("INSERT INTO client_issues (uid, time, message) VALUES (?1, ?2, ?3)",
                {call.uid, call.now, issue.Message.substr(0, LongestIssue)});
    call.db.Run("DELETE FROM client_issues WHERE id <= last_insert_rowid() - ?1", {KeptIssues});
}

}  // namespace

void AddServiceHandlers(Handlers& handlers) {
    handlers.Add(HandleConfigs);
    handlers.Add(HandleGifts);
    handlers.Add(HandleIssue);
    handlers.Add(HandleLink);
    handlers.methods["config"] = ConfigMethod;
}

}  // namespace QFN::Server
