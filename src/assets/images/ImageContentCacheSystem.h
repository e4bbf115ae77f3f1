#pragma once

#include <deque>
#include <set>

#include "assets/images/ContentTask.h"
#include "core/context/IContext.h"
#include "util/Multimap.h"

namespace QFN {

class IOfflineAvatarProvider;

/// Runs the tasks of the image cache, one at a time. Owned by the global context.
class ImageContentLoadSystem : public Object {
public:
    /// The task that will run: an equal one that is queued already, or this one.
    std::shared_ptr<ContentTask> PushTask(std::shared_ptr<ContentTask> task);

private:
    Routine RunTasks();

    std::deque<std::shared_ptr<ContentTask>> _pendingTasksQueue;
    RoutineHandle _routine;
};

/// Turns a picture's address into a sprite: from memory, from the copy of an earlier download, or from the network.
/// Pictures are kept under a tag, so that a screen can free its own. Owned by the global context. To just show one, use
/// an AsyncImage.
class ImageContentCacheSystem : public ContextService, public IContentResultReciever {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// True with the sprite if it is in memory or is a built-in avatar; else false with the task that will bring it, to
    /// which the caller adds itself as a receiver.
    bool TryGetCachedSprite(const std::string& uri, const std::string& tag, std::shared_ptr<const Sprite>& sprite,
                            std::shared_ptr<ContentTask>& task);

    /// A picture that is still shown somewhere stays there.
    void CleanRamCacheForTag(const std::string& tag);
    void CleanRamCacheForAllTags();
    void CleanPersistantCache() { ContentUtils::DeleteAllCachedImages(); }

    void ReceiveResult(const IContentResult& result) override;

private:
    void SaveDataToHardDrive(const Path& filePath, Bytes data);

    Service<ImageContentLoadSystem> _imageContentLoadSystem;
    Service<IOfflineAvatarProvider> _genericResourceProvider;
    OrderedMap<std::string, std::shared_ptr<const Sprite>> _cachedSprites;
    Multimap<std::string, std::string> _tagToKeysCollectionMap;
    std::set<Path> FilesCurrentlyBeingCached;
};

}  // namespace QFN
