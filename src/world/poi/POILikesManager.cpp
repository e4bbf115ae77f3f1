/*
 * Keeps the player's likes in the device settings and exchanges them with the server.
 * GetAllLikeInfo fetches counts, and OnLikeInfo writes them to the settings, where
 * ReadLikeInfoFromLocalStorage finds them. Like changes the stored count at once and notes the
 * change in one of two pending lists. StoreLikeState, which also runs after each save event, sends
 * those lists and removes what the server accepted.
 */
#include "world/poi/POILikesManager.h"

#include <charconv>

#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/json/IRPCService.h"
#include "net/json/RPCFactory.h"

namespace QFN {
namespace {

// The stored keys are plain concatenations: the uid "abc" has its count under "like_count_abc" and
// its flag under "liked_abc".
std::string LikeKey(std::string_view prefix, std::string_view contentUid) {
    return std::string(prefix) + std::string(contentUid);
}

/// The server writes a count as a number or as its decimal text; anything else fails the whole answer.
int64_t CountOf(const Data& value) {
    if (value.IsInt()) return value.AsInt();
    const std::string text = value.ToText();
    int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // Parsing must succeed and also use up the whole text. "12" gives 12, while "12a" stops at the
    // letter and fails, as does an empty text.
    if (error != std::errc() || end != text.data() + text.size()) value.Fail("a like count is no whole number");
    return count;
}

}  // namespace

void POILikesManager::InitializeByContext(IContext& context) {
    context.Inject(_rpcService, _eventDispatcher, _networkStatus);
    // Removing first keeps a repeated initialization from registering the handler twice, which
    // would send the pending likes twice per save.
    _eventDispatcher->RemoveListener(this, &POILikesManager::OnSavedHandler);
    _eventDispatcher->AddListener(this, &POILikesManager::OnSavedHandler);
}

void POILikesManager::ReleaseByContext(IContext&) {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &POILikesManager::OnSavedHandler);
}

void POILikesManager::GetAllLikeInfo(const std::vector<std::string>& contentUids, std::function<void(bool)> callback) {
    std::vector<std::string> asked;
    for (const auto& uid : contentUids) {
        // The insert succeeds for a new uid only, so one that appears twice in the list is also
        // asked for just once.
        if (_likesRequestedThisSession.insert(uid)) asked.push_back(uid);
    }
    if (asked.empty()) return;
    _rpcService->AddRequest(RPCFactory::GetAllLikeInfo(
        asked, Bind(this, [this, callback = std::move(callback)](const RPCResponse& response) {
            if (response.Status == RPC::Command::ResultType::NoInternet) return;
            OnLikeInfo(response.Result, response.Success && !response.Result.Find("error"), callback);
        })));
    _rpcService->ExecuteRequests();
}

void POILikesManager::OnLikeInfo(const Data& result, bool delivered, const std::function<void(bool)>& callback) {
    if (!delivered) {
        BDebug::LogError(LogCat::Poi, "Error loading poi like info");
        if (callback) callback(false);
        return;
    }
    _allLikes.clear();
    _newlike.clear();
    _newdislike.clear();
    try {
        const Data* data = result.Find("data");
        if (!data) result.Fail("the like info has no data");
        // Data that is not a map carries no counts: nothing is stored, and the callback still
        // hears true.
        if (data->IsMap()) {
            const Data* liked = data->Find("like_info");
            const Data* counts = data->Find("like_count");
            if (!liked || !counts) data->Fail("the like info lacks like_info or like_count");
            // The liked uids must be in the set before the counts are walked, because each count
            // is saved together with whether the set contains its uid.
            for (const Data& uid : liked->AsList()) _allLikes.insert(uid.ToText());
            for (const auto& [uid, count] : counts->AsMap()) {
                SaveLikeInfoInLocalStorage(uid, static_cast<int>(CountOf(count)), _allLikes.contains(uid));
            }
        }
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Rpc, "Rpc Service Error {}", error.what());
        return;
    }
    if (callback) callback(true);
}

void POILikesManager::StoreLikeState() {
    if (_newlike.empty() && _newdislike.empty()) return;
    if (!_networkStatus->IsNetworkReachable()) return;
    _rpcService->AddRequest(RPCFactory::StoreLikeState(
        _newlike, _newdislike,
        Bind(this, [this, likes = _newlike, dislikes = _newdislike](const RPCResponse& response) {
            // Only what the server took is forgotten: a lost request, and toggles made while it was away, go again.
            if (!response.IsDelivered() || response.Result.Find("error")) return;
            // If A was sent and B was liked before the answer came, the list [A, B] shrinks to
            // [B], which goes out with the next call.
            std::erase_if(_newlike, [&](const auto& uid) { return std::ranges::count(likes, uid) > 0; });
            std::erase_if(_newdislike, [&](const auto& uid) { return std::ranges::count(dislikes, uid) > 0; });
        })));
    _rpcService->ExecuteRequests();
}

// Toggles cancel out before they are sent. With a stored count of 5 and no like, the first call
// stores 6 and adds the uid to the pending likes. A second call stores 5 and finds the uid there,
// so it removes it and records no dislike: the server has nothing to learn.
int POILikesManager::Like(const std::string& contentUid) {
    const LikeInfo info = ReadLikeInfoFromLocalStorage(contentUid);
    int count = 0;
    if (info.Liked) {
        count = info.Count - 1;
        _allLikes.erase(contentUid);
        if (std::erase(_newlike, contentUid) == 0) _newdislike.push_back(contentUid);
    } else {
        count = info.Count + 1;
        _allLikes.insert(contentUid);
        if (std::erase(_newdislike, contentUid) == 0) _newlike.push_back(contentUid);
    }
    SaveLikeInfoInLocalStorage(contentUid, count, !info.Liked);
    // The signal comes after the save, so a listener that reads the stored info already sees the
    // new count.
    if (!info.Liked) onLikeEvent(contentUid);
    return count;
}

LikeInfo POILikesManager::ReadLikeInfoFromLocalStorage(std::string_view contentUid) {
    const Settings& settings = System<Settings>();
    // The default of -1 tells an item that was never stored from one stored with a count of 0. The
    // former reads as no likes and not liked.
    const int count = settings.GetInt(LikeKey(CountPrefix, contentUid), -1);
    if (count == -1) return {};
    return {count, settings.GetInt(LikeKey(LikedPrefix, contentUid), 0) == 1};
}

void POILikesManager::SaveLikeInfoInLocalStorage(std::string_view contentUid, int count, bool isLiked) {
    Settings& settings = System<Settings>();
    settings.SetInt(LikeKey(CountPrefix, contentUid), count);
    settings.SetInt(LikeKey(LikedPrefix, contentUid), isLiked ? 1 : 0);
}

}  // namespace QFN
