/*
 * Shows a remote picture in an Image and in any additional ones. Load ends the load before it,
 * then shows a cached sprite at once, joins a task, or waits for the services. A task answers
 * through ReceiveResult or ErrorHandler, and both leave it before they call out, since a callback
 * may start the next load. Failure times are shared by all views, so an address that failed in one
 * is held back in the others too.
 */
#include "assets/loadable/AsyncImage.h"

#include "assets/images/ImageContentCacheSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Fitters.h"

namespace QFN {
namespace {

/// When the download of each address last failed. A system of the runtime, whose clock it goes by.
struct FailedLoadTimes : std::map<std::string, double> {};

bool HasFailedLately(const std::string& url) {
    auto& times = System<FailedLoadTimes>();
    // Old failures are dropped on each question, which keeps the map small. A failure at 100
    // blocks the address at 159 and no longer at 160.
    std::erase_if(times, [](const auto& failure) {
        return Time::Now() - failure.second >= AsyncImage::MIN_RELOAD_DELAY_FOR_FAILED_DOWNLOAD;
    });
    return times.contains(url);
}

}  // namespace

void AsyncImage::Describe(TypeBuilder<AsyncImage>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(loadingActivityPrefab, _image, _disableImageWhileLoading, _enableLoadingAnimation,
                _unsubscribeFromDownloadTaskOnDisable);
    type.Optional({"loadingActivityPrefab", "_image"});
}

void AsyncImage::InitWithContextInternal(IContext& context) {
    context.Inject(_contentCacheSystem);
    // The tag and address are passed as copies, because Load resets `_postponedTag` and assigns
    // `_currentUri` while it uses its arguments.
    if (const auto tag = _postponedTag) Load(std::string(_currentUri), *tag, _errorHandler, _spriteUpdatedCallback);
}

QFN::Image& AsyncImage::Image() {
    if (!_image) _image = &GetNode().GetOrAdd<QFN::Image>();
    return *_image;
}

void AsyncImage::Load(const std::string& url, const std::string& imageTag, ContentTask::ErrorHandler errorHandler,
                      LoadedCallback loadedCallback) {
    Stop();
    _spriteUpdatedCallback = std::move(loadedCallback);
    _currentUri = url;
    if (url.empty() || HasFailedLately(url)) {
        if (errorHandler) errorHandler(url.empty() ? NULL_AVATAR_ERROR : FAILED_DOWNLOAD_RELOAD_ERROR);
        return;
    }
    // `_postponedTag` is still unset here, so if the services arrive within this call,
    // InitWithContextInternal starts no second load.
    LazyInit();
    _errorHandler = std::move(errorHandler);
    if (!_contentCacheSystem) {
        _postponedTag = imageTag;
        return;
    }
    std::shared_ptr<const Sprite> sprite;
    if (_contentCacheSystem->TryGetCachedSprite(url, imageTag, sprite, _task)) return ShowSprite(sprite);
    if (_disableImageWhileLoading) Image().SetEnabled(false);
    ShowLoadingActivity();
    _task->AddErrorHandler(this, Bind(this, &AsyncImage::ErrorHandler));
    // Joining right after the push is in time, since the queue waits a frame before it runs a
    // task.
    _task->AddReceiver(this);
}

void AsyncImage::Stop() {
    _postponedTag.reset();
    if (!_task) return;
    LeaveTask();
    _errorHandler = nullptr;
    // Load may have disabled the image for the time of loading.
    Image().SetEnabled(true);
    HideLoadingActivity();
}

void AsyncImage::LeaveTask() {
    // The member is cleared first, so a repeated call does nothing. Removing the receiver aborts
    // the task if only the cache is left.
    const auto task = std::exchange(_task, nullptr);
    if (!task) return;
    task->RemoveErrorHandler(this);
    task->RemoveReceiver(this);
}

void AsyncImage::ReceiveResult(const IContentResult& result) {
    LeaveTask();
    if (result.Sprite) ShowSprite(result.Sprite);
}

void AsyncImage::ErrorHandler(const std::string& error) {
    // Noted before the handler runs, so that a handler that loads the same address again meets the
    // delay and does not download in a loop.
    System<FailedLoadTimes>()[_currentUri] = Time::Now();
    // Copied because Stop clears the member.
    const auto errorHandler = _errorHandler;
    Stop();
    if (errorHandler) errorHandler(error);
}

void AsyncImage::ShowSprite(const std::shared_ptr<const Sprite>& sprite) {
    FitAspectRatioIfNeeded(sprite);
    Image().SetEnabled(true);
    HideLoadingActivity();
    ReplaceSprite(sprite);
}

void AsyncImage::ReplaceSprite(const std::shared_ptr<const Sprite>& sprite) {
    Image().sprite = sprite;
    // Images destroyed since they were added must go before the loop dereferences the rest.
    std::erase(_additionalReceiverImages, nullptr);
    for (const auto& image : _additionalReceiverImages) image->sprite = sprite;
    // Called through a copy, since the callback may call Load, which replaces the member. It stays
    // set, and so hears of later sprites too.
    if (const auto callback = _spriteUpdatedCallback) callback(sprite);
}

void AsyncImage::Hide() {
    Image().sprite = nullptr;
    Image().SetEnabled(false);
}

void AsyncImage::AddImageToReceive(QFN::Image* image) {
    if (!image) return;
    if (Image().sprite.IsSet()) image->sprite = Image().sprite;
    _additionalReceiverImages.emplace_back(image);
}

void AsyncImage::FitAspectRatioIfNeeded(const std::shared_ptr<const Sprite>& sprite) {
    auto* fitter = Image().GetNode().Get<AspectFitter>();
    // A sprite of 200 by 100 gives the ratio 2; a height of zero is left out, as it would divide
    // by zero.
    if (fitter && sprite && sprite->size.y > 0) fitter->SetRatio(sprite->size.x / sprite->size.y);
}

void AsyncImage::ShowLoadingActivity() {
    if (!_enableLoadingAnimation || !loadingActivityPrefab) return;
    if (!_loadingActivityInstance) _loadingActivityInstance = &loadingActivityPrefab->Instantiate(&GetNode());
    _loadingActivityInstance->SetActive(true);
}

void AsyncImage::HideLoadingActivity() {
    if (_loadingActivityInstance) _loadingActivityInstance->SetActive(false);
}

void AsyncImage::OnDisable() {
    // Without the flag, a disabled view stays a receiver and still gets its picture.
    if (_unsubscribeFromDownloadTaskOnDisable) LeaveTask();
}

void AsyncImage::OnDestroy() {
    ContextedUiBehaviour::OnDestroy();
    LeaveTask();
}

}  // namespace QFN
