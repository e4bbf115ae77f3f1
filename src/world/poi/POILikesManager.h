#pragma once

#include <string>
#include <vector>

#include "base/Data.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class IEventDispatcher;
class INetworkStatusObserver;
class IRPCService;
struct OnSyncSavedEvent;

/// How many players like one item, and whether this player is among them.
struct LikeInfo {
    int Count = 0;
    bool Liked = false;
};

/// The likes of the points of interest's items. A like counts on the device at once, in the stored settings, and goes
/// to the server with the others after the next save. Lives in the app context.
class POILikesManager : public ContextService {
public:
    static constexpr std::string_view CountPrefix = "like_count_";
    static constexpr std::string_view LikedPrefix = "liked_";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Asks the server for the counts of the items not asked for yet in this run. The callback hears whether that
    /// worked; it is not called when nothing was asked or there was no connection.
    void GetAllLikeInfo(const std::vector<std::string>& contentUids, std::function<void(bool)> callback = {});
    /// Sends the likes given and taken back since the last time, if there are any and a network.
    void StoreLikeState();
    /// Likes the item, or takes the like back. Answers the item's new count.
    int Like(const std::string& contentUid);

    [[nodiscard]] static LikeInfo ReadLikeInfoFromLocalStorage(std::string_view contentUid);
    static void SaveLikeInfoInLocalStorage(std::string_view contentUid, int count, bool isLiked);

    [[nodiscard]] const std::vector<std::string>& PendingLikes() const { return _newlike; }
    [[nodiscard]] const std::vector<std::string>& PendingDislikes() const { return _newdislike; }

    /// A like given, with the item's uid; not a like taken back.
    Signal<const std::string&> onLikeEvent;

private:
    void OnSavedHandler(const OnSyncSavedEvent&) { StoreLikeState(); }
    void OnLikeInfo(const Data& result, bool delivered, const std::function<void(bool)>& callback);

    Service<IRPCService> _rpcService;
    Service<IEventDispatcher> _eventDispatcher;
    Service<INetworkStatusObserver> _networkStatus;
    OrderedSet<std::string> _allLikes;
    std::vector<std::string> _newlike, _newdislike;
    OrderedSet<std::string> _likesRequestedThisSession;
};

}  // namespace QFN
