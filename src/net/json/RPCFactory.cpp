/*
 * Builds the request for each remote method: its name, its parameters under the server's keys, and
 * the callback. Nothing is queued here; a request has an effect only once it is given to
 * IRPCService::AddRequest. The fields are filled by position, so the struct must keep Name,
 * Params, Callback and Override in this order. The callback is copied into the request, which may
 * therefore outlive the caller's own.
 */
#include "net/json/RPCFactory.h"

namespace QFN::RPCFactory {
namespace {

// Keeps the order and any duplicates of the texts; an empty vector gives an empty list.
Data::List ListOf(Texts texts) { return {texts.begin(), texts.end()}; }

Data::Map MapOf(const OrderedMap<std::string, std::string>& texts) {
    Data::Map map;
    for (const auto& [key, text] : texts) map[key] = text;
    return map;
}

}  // namespace

// The five texts share one type, so arguments in the wrong order still compile; the keys below fix
// what each one means.
RPCRequest SendFeedback(Text email, Text feedback, Text udid, Text os, Text deviceModel, Callback callback) {
    return {
        "user.sendFeedback",
        Data::Map{{"email", email}, {"feedback", feedback}, {"udid", udid}, {"os", os}, {"deviceModel", deviceModel}},
        callback};
}

RPCRequest GetStrangers(int amount, Callback callback) {
    return {"user.getStrangers", Data::Map{{"amount", amount}}, callback};
}

// Sets only_requested, as LoadConfigsCommand does on the other channel.
RPCRequest Config(const OrderedMap<std::string, std::string>& clientConfigs, Callback callback) {
    return {"config", Data::Map{{"client_configs", MapOf(clientConfigs)}, {"only_requested", true}}, callback};
}

RPCRequest SaveNotificationToken(Text token, Text fcmToken, Callback callback) {
    return {"saveNotificationToken", Data::Map{{"token", token}, {"fcm_token", fcmToken}}, callback};
}

// Both numbers are plain ints, so swapping them compiles; trophies come first.
RPCRequest SaveScore(int trophies, int rank, Callback callback) {
    return {"leaderboard.saveScore", Data::Map{{"trophies", trophies}, {"rank", rank}}, callback};
}

RPCRequest GetScores(int maxResults, Callback callback) {
    return {"leaderboard.getScores", Data::Map{{"max_results", maxResults}}, callback};
}

RPCRequest GetUserRankScores(Callback callback) { return {"leaderboard.getUserRankScores", {}, callback}; }

RPCRequest GetUserCountryScores(Callback callback) { return {"leaderboard.getUserCountryScores", {}, callback}; }

RPCRequest GetUserFriendsScores(Callback callback) { return {"leaderboard.getUserFriendsScores", {}, callback}; }

RPCRequest GetUserScore(Callback callback) { return {"leaderboard.getUserScore", {}, callback}; }

// With Override set, AddRequest drops a profile that still waits in the newest batch. The dropped
// request was never sent, so its callback is not called.
RPCRequest UpdateProfile(const Data::Map& serializedProfile, Callback callback) {
    return {"user.updateProfile", Data::Map{{"profile", serializedProfile}}, callback, /*Override=*/true};
}

// Passes an empty map, where the other methods without parameters leave Params a default Data.
RPCRequest LoadCurrentSessionUserProfile(Callback callback) {
    return {"user.loadCurrentSessionProfile", Data::Map{}, callback};
}

RPCRequest GetFriends(Callback callback) { return {"social.getFriends", {}, callback}; }

// The key is friend_list here, but friend_ids in the two methods below.
RPCRequest UpdateFacebookFriends(Texts friendList, Callback callback) {
    return {"social.updateFacebookFriends", Data::Map{{"friend_list", ListOf(friendList)}}, callback};
}

RPCRequest AddFriends(Texts friendIds, Callback callback) {
    return {"social.addFriends", Data::Map{{"friend_ids", ListOf(friendIds)}}, callback};
}

RPCRequest DeleteFriends(Texts friendIds, Callback callback) {
    return {"social.deleteFriends", Data::Map{{"friend_ids", ListOf(friendIds)}}, callback};
}

// The mailbox follows the callback and neither has a default, so a caller without a callback must
// pass an empty one.
RPCRequest SendEvents(Text eventType, const Data::Map& events, int timeToLive, Callback callback, Text mailbox) {
    return {"social.sendEvents",
            Data::Map{{"event_type", eventType}, {"data", events}, {"time_to_live", timeToLive}, {"mailbox", mailbox}},
            callback};
}

RPCRequest RemoveEvents(Texts messageUids, Callback callback) {
    // A friend's pack comes back as a grant of the server's ledger.
    return {"social.removeEvents", Data::Map{{"message_uids", ListOf(messageUids)}, {"takes_grants", true}}, callback};
}

RPCRequest GetRecentlyActiveFriends(int amount, Callback callback) {
    return {"social.getRecentlyActiveFriends", Data::Map{{"amount", amount}}, callback};
}

RPCRequest AddFriendRequest(Text friendUid, Callback callback) {
    return {"social.addFriendRequest", Data::Map{{"friend_id", friendUid}}, callback};
}

RPCRequest RejectFriendRequest(Text friendUid, Callback callback) {
    return {"social.rejectFriendRequest", Data::Map{{"friend_id", friendUid}}, callback};
}

RPCRequest GetInbox(Text eventType, bool deleteAfter, Callback callback) {
    return {"social.getInbox", Data::Map{{"event_type", eventType}, {"delete", deleteAfter}}, callback};
}

// Both keys go out even if only one kind changed; the other then holds an empty list.
RPCRequest StoreLikeState(Texts newLikes, Texts newdisLikes, Callback callback) {
    return {"poi.storeLikeState", Data::Map{{"new_likes", ListOf(newLikes)}, {"new_dislikes", ListOf(newdisLikes)}},
            callback};
}

RPCRequest GetAllLikeInfo(Texts contentUids, Callback callback) {
    return {"poi.getAllLikeInfo", Data::Map{{"content_uids", ListOf(contentUids)}}, callback};
}

}  // namespace QFN::RPCFactory
