// The likes of the points of interest's items: who likes what, and how many do.
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// One request names at most the items of a city's page.
constexpr size_t MostUids = 500;
constexpr size_t LongestPoiUid = 128;

// Null counts as an empty list, so a request may leave its list out. A single malformed uid
// refuses the whole request instead of being skipped.
std::vector<std::string> UidsOf(const Data& list) {
    if (!list.IsList() && !list.IsNull()) throw Refusal("The uids are no list");
    if (list.AsList().size() > MostUids) throw Refusal("Too many uids");
    std::vector<std::string> uids;
    for (const Data& uid : list.AsList()) {
        if (!uid.IsString() || uid.AsString().empty() || uid.AsString().size() > LongestPoiUid) {
            throw Refusal("An uid is malformed");
        }
        uids.push_back(uid.AsString());
    }
    return uids;
}

Data GetAllLikeInfo(Call& call, const Data& params) {
    Data::List liked;
    Data::Map counts;
    for (const std::string& uid : UidsOf(params["content_uids"])) {
        // An aggregate without GROUP BY yields one row even for an item that nobody likes: the
        // count is 0, and COALESCE turns the null of MAX over no rows into 0. With three likes,
        // one of them the caller's, likes is 3 and mine is 1.
        const Data row = call.db.First(
            "SELECT COUNT(*) AS likes, COALESCE(MAX(uid = ?2), 0) AS mine FROM poi_likes WHERE content = ?1",
            {uid, call.uid});
        counts[uid] = row["likes"].AsInt();
        if (row["mine"].AsInt() != 0) liked.emplace_back(uid);
    }
    return Data::Map{{"data", Data::Map{{"like_info", std::move(liked)}, {"like_count", std::move(counts)}}}};
}

// Likes are stored before dislikes are removed, so a uid named in both lists ends up not liked.
// Removing a like that isn't there changes nothing.
Data StoreLikeState(Call& call, const Data& params) {
    for (const std::string& uid : UidsOf(params["new_likes"])) {
        call.db.Run("INSERT OR IGNORE INTO poi_likes VALUES (?1, ?2)", {uid, call.uid});
    }
    for (const std::string& uid : UidsOf(params["new_dislikes"])) {
        call.db.Run("DELETE FROM poi_likes WHERE content = ?1 AND uid = ?2", {uid, call.uid});
    }
    return Data::Map();
}

}  // namespace

void AddPoiHandlers(Handlers& handlers) {
    handlers.methods["poi.getAllLikeInfo"] = GetAllLikeInfo;
    handlers.methods["poi.storeLikeState"] = StoreLikeState;
}

}  // namespace QFN::Server
