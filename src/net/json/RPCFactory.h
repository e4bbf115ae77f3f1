// The remote methods of the JSON form channel. Each function only builds the request; IRPCService sends it.
#pragma once

#include "net/json/IRPCService.h"

namespace QFN::RPCFactory {

using Callback = const RPCRequest::ResponseCallback&;
using Text = std::string_view;
using Texts = const std::vector<std::string>&;

[[nodiscard]] RPCRequest SendFeedback(Text email, Text feedback, Text udid, Text os, Text deviceModel,
                                      Callback callback = {});
[[nodiscard]] RPCRequest GetStrangers(int amount, Callback callback = {});
/// `clientConfigs` maps each config to the hash of the local copy.
[[nodiscard]] RPCRequest Config(const OrderedMap<std::string, std::string>& clientConfigs, Callback callback = {});
[[nodiscard]] RPCRequest SaveNotificationToken(Text token, Text fcmToken, Callback callback = {});
[[nodiscard]] RPCRequest SaveScore(int trophies, int rank, Callback callback = {});
[[nodiscard]] RPCRequest GetScores(int maxResults, Callback callback = {});
[[nodiscard]] RPCRequest GetUserRankScores(Callback callback = {});
[[nodiscard]] RPCRequest GetUserCountryScores(Callback callback = {});
[[nodiscard]] RPCRequest GetUserFriendsScores(Callback callback = {});
[[nodiscard]] RPCRequest GetUserScore(Callback callback = {});
/// Takes the place of one that is still queued.
[[nodiscard]] RPCRequest UpdateProfile(const Data::Map& serializedProfile, Callback callback = {});
[[nodiscard]] RPCRequest LoadCurrentSessionUserProfile(Callback callback = {});
[[nodiscard]] RPCRequest GetFriends(Callback callback = {});
[[nodiscard]] RPCRequest UpdateFacebookFriends(Texts friendList, Callback callback = {});
[[nodiscard]] RPCRequest AddFriends(Texts friendIds, Callback callback = {});
[[nodiscard]] RPCRequest DeleteFriends(Texts friendIds, Callback callback = {});
/// `events` maps each receiver to the event; `timeToLive` is in seconds.
[[nodiscard]] RPCRequest SendEvents(Text eventType, const Data::Map& events, int timeToLive, Callback callback,
                                    Text mailbox);
[[nodiscard]] RPCRequest RemoveEvents(Texts messageUids, Callback callback = {});
[[nodiscard]] RPCRequest GetRecentlyActiveFriends(int amount, Callback callback = {});
[[nodiscard]] RPCRequest AddFriendRequest(Text friendUid, Callback callback = {});
[[nodiscard]] RPCRequest RejectFriendRequest(Text friendUid, Callback callback = {});
[[nodiscard]] RPCRequest GetInbox(Text eventType, bool deleteAfter, Callback callback = {});
[[nodiscard]] RPCRequest StoreLikeState(Texts newLikes, Texts newdisLikes, Callback callback = {});
[[nodiscard]] RPCRequest GetAllLikeInfo(Texts contentUids, Callback callback = {});

}  // namespace QFN::RPCFactory
