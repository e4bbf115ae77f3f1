// Configs, the operator's gifts, shared links, and what clients report.
#include "net/rpc/CoreMessages.h"
#include "net/rpc/SocialMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

constexpr int KeptIssues = 1000;
constexpr size_t LongestIssue = 8192;
constexpr size_t LongestLinkKey = 512;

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

void HandleGifts(Call& call, RPC::Core::FetchAdminGifts& fetch) {
    for (const Data& gift : call.db.Run("DELETE FROM gifts WHERE uid = ?1 RETURNING item, amount", {call.uid})) {
        const std::string& item = gift["item"].AsString();
        fetch.AdminGifts[item] = static_cast<int>(gift["amount"].AsInt());
        if (item == "vip") AddVIPCoins(call, fetch.AdminGifts[item]);
    }
}

/// A link's key counts as used from its first check on, by whichever player made it.
void HandleLink(Call& call, RPC::Social::SocialUseLink& link) {
    using enum RPC::Social::SocialUseLinkStatus;
    if (link.LinkUrl.empty() || link.LinkUrl.size() > LongestLinkKey) throw Refusal("A link needs a key");
    const bool isFirst = !call.db
                              .Run("INSERT INTO used_links VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING RETURNING key",
                                   {link.LinkUrl, call.uid, call.now})
                              .empty();
    link.Status = isFirst ? SocialUseLinkStatusSuccess : SocialUseLinkStatusAlreadyUsed;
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
