#pragma once

#include <optional>

#include "assets/images/ContentTask.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace QFN {

class ImageContentCacheSystem;

/// Shows the picture at an address, or a built-in avatar, with an indicator while it loads. The template
/// `RemotePicture` has one.
class AsyncImage : public ContextedUiBehaviour, public IContentResultReciever {
public:
    /// In seconds of game time.
    static constexpr double MIN_RELOAD_DELAY_FOR_FAILED_DOWNLOAD = 60;
    static constexpr const char* NULL_AVATAR_ERROR = "null or empty avatar url";
    static constexpr const char* FAILED_DOWNLOAD_RELOAD_ERROR = "";

    using LoadedCallback = std::function<void(const std::shared_ptr<const Sprite>&)>;

    static void Describe(TypeBuilder<AsyncImage>& type);

    /// Either callback may run inside the call; one that captures anything but this view should be made with Bind.
    void Load(const std::string& url, const std::string& imageTag, ContentTask::ErrorHandler errorHandler = {},
              LoadedCallback loadedCallback = {});
    /// Neither a picture nor an error will come of the load under way.
    void Stop();
    void ReplaceSprite(const std::shared_ptr<const Sprite>& sprite);
    void Hide();

    /// Another image that shows the present picture and every later one.
    void AddImageToReceive(QFN::Image* image);
    void ClearAdditionalImages() { _additionalReceiverImages.clear(); }
    void FitAspectRatioIfNeeded(const std::shared_ptr<const Sprite>& sprite);
    void ShowLoadingActivity();
    void HideLoadingActivity();
    [[nodiscard]] QFN::Image& Image();

    void ReceiveResult(const IContentResult& result) override;

private:
    void InitWithContextInternal(IContext& context) override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowSprite(const std::shared_ptr<const Sprite>& sprite);
    void ErrorHandler(const std::string& error);
    void LeaveTask();

    Asset<Template> loadingActivityPrefab;
    Ref<QFN::Image> _image;
    bool _disableImageWhileLoading = true;
    bool _enableLoadingAnimation = true;
    bool _unsubscribeFromDownloadTaskOnDisable = false;

    Ref<Node> _loadingActivityInstance;
    std::vector<Ref<QFN::Image>> _additionalReceiverImages;
    Service<ImageContentCacheSystem> _contentCacheSystem;
    std::shared_ptr<ContentTask> _task;
    LoadedCallback _spriteUpdatedCallback;
    ContentTask::ErrorHandler _errorHandler;
    std::string _currentUri;
    /// The tag of a load that waits for the services.
    std::optional<std::string> _postponedTag;
};

}  // namespace QFN
