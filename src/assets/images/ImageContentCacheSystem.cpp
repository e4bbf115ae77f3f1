/*
 * Finds sprites among the built-in avatars, in memory, on the disk or on the network, in that
 * order. What is not at hand becomes a task in a queue that runs one at a time, and the cache
 * joins it as a receiver. The result comes back through ReceiveResult, which fills the memory and,
 * after a download, the disk. Low memory empties only the memory.
 */
#include "assets/images/ImageContentCacheSystem.h"

#include "account/profile/DefaultAvatars.h"
#include "assets/resources/GenericResourceProvider.h"
#include "base/TypeName.h"
#include "engine/runtime/Tasks.h"
#include "log/BDebug.h"

namespace QFN {

std::shared_ptr<ContentTask> ImageContentLoadSystem::PushTask(std::shared_ptr<ContentTask> task) {
    for (const auto& queued : _pendingTasksQueue) {
        // A finished task stays in the queue until its Tick has returned, but would deliver
        // nothing more. The tag is part of the identifier, so one address under two tags makes two
        // tasks.
        if (queued->IsFinished || queued->Identifier() != task->Identifier()) continue;
        // The task may have been aborted when its last view left; the new request revives it.
        queued->CancelAbort();
        return queued;
    }
    // Queued before the routine starts, since RunTasks ends on an empty queue.
    _pendingTasksQueue.push_back(task);
    if (!_routine) _routine = StartRoutine(this, RunTasks());
    return task;
}

Routine ImageContentLoadSystem::RunTasks() {
    // The task leaves the queue only after its Tick, so that PushTask can still find and join it
    // while it runs.
    for (; !_pendingTasksQueue.empty(); _pendingTasksQueue.pop_front()) {
        // Gives the caller of PushTask time to add its receivers, without which CanStart would
        // refuse the task.
        co_await NextFrame();
        const std::shared_ptr<ContentTask> held = _pendingTasksQueue.front();
        ContentTask& task = *held;
        try {
            co_await task.Tick();
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "Exception in {} with message: {}", TypeName(typeid(task)), error.what());
        }
    }
}

void ImageContentCacheSystem::InitializeByContext(IContext& context) {
    context.Inject(_imageContentLoadSystem, _genericResourceProvider);
    Runtime::Current().lowMemory.RemoveAll(this);
    Runtime::Current().lowMemory.Add(this, &ImageContentCacheSystem::CleanRamCacheForAllTags);
}

void ImageContentCacheSystem::ReleaseByContext(IContext&) {
    Runtime::Current().lowMemory.RemoveAll(this);
    CleanRamCacheForAllTags();
}

bool ImageContentCacheSystem::TryGetCachedSprite(const std::string& uri, const std::string& tag,
                                                 std::shared_ptr<const Sprite>& sprite,
                                                 std::shared_ptr<ContentTask>& task) {
    task = nullptr;
    const bool isBuiltIn = std::ranges::count(DefaultAvatars::Names, uri) > 0;
    sprite = isBuiltIn ? _genericResourceProvider->GetDefaultAvatar(uri) : _cachedSprites.GetOr(uri);
    // A built-in avatar is final even if its sprite is null; it is never looked for on the disk or
    // the network.
    if (isBuiltIn || sprite) return true;

    const bool isOnDisk = System<FileSystem>().Exists(ContentUtils::ImageUriToLocalPath(uri));
    task = _imageContentLoadSystem->PushTask(isOnDisk ? std::make_shared<LoadSpriteFromDiskTask>(uri, tag)
                                                      : std::make_shared<DownloadSpriteTask>(uri, tag));
    task->AddCachingReceiver(this);
    return false;
}

void ImageContentCacheSystem::ReceiveResult(const IContentResult& result) {
    if (result.Uri.empty() || !result.Sprite || !result.Sprite->texture) return;
    if (!result.Data.empty()) SaveDataToHardDrive(ContentUtils::ImageUriToLocalPath(result.Uri), result.Data);
    _cachedSprites[result.Uri] = result.Sprite;
    _tagToKeysCollectionMap.Add(result.Tag, result.Uri);
}

void ImageContentCacheSystem::SaveDataToHardDrive(const Path& filePath, Bytes data) {
    // A path that is in the set already has a write under way or failed earlier, and is skipped.
    if (!FilesCurrentlyBeingCached.insert(filePath).second) return;
    const auto report = [](const std::exception& error) {
        BDebug::LogError(LogCat::General, "A picture could not be stored: {}", error.what());
    };
    // A path whose write failed stays taken, so that the run does not try that disk again for it.
    RunTask([files = &System<FileSystem>(), filePath, data = std::move(data)] { files->Replace(filePath, data); },
            Lane::Files)
        .Then(this, [this, filePath] { FilesCurrentlyBeingCached.erase(filePath); })
        .Catch(Owner::Forever(), report);
}

void ImageContentCacheSystem::CleanRamCacheForTag(const std::string& tag) {
    const auto* addresses = _tagToKeysCollectionMap.GetValues(tag);
    if (!addresses) return;
    // Memory has one entry for each address, so a picture stored under two tags goes with the
    // first that is cleaned.
    for (const std::string& uri : *addresses) _cachedSprites.erase(uri);
}

void ImageContentCacheSystem::CleanRamCacheForAllTags() {
    _cachedSprites.clear();
    _tagToKeysCollectionMap.Clear();
}

}  // namespace QFN
