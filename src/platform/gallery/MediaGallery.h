// The device's photo gallery, as the game asks it for one picture, GIF or video to post.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "core/context/IContext.h"

namespace QFN {

QFN_FLAGS(MediaType, int, None = 0, Image = 1, Video = 2, Audio = 4);
QFN_ENUM(GalleryPermission, int, Denied = 0, Granted = 1, ShouldAsk = 2);

struct VideoProperties {
    int width = 0;
    int height = 0;
    /// Degrees.
    float rotation = 0;
};

/// What the social screen needs of the gallery. Main thread only; every answer comes on a later frame.
class IMediaGallery {
public:
    virtual ~IMediaGallery() = default;

    [[nodiscard]] virtual GalleryPermission CheckPermission(MediaType media) const = 0;
    virtual void RequestPermission(MediaType media, std::function<void(GalleryPermission)> answer) = 0;
    /// Lets the player pick one file of the kinds in `media`; answers its path, or "" when the player cancelled.
    virtual void GetMixedMediaFromGallery(MediaType media, const std::string& title,
                                          std::function<void(const std::string&)> answer) = 0;
    /// While a picker is open or a picked file is being prepared.
    [[nodiscard]] virtual bool IsMediaPickerBusy() const = 0;
    [[nodiscard]] virtual MediaType GetMediaTypeOfFile(const std::string& path) const = 0;
    /// At most `maxSize` pixels on its longer side; none when the video gives none.
    [[nodiscard]] virtual std::optional<std::vector<uint8_t>> GetVideoThumbnail(const std::string& path,
                                                                                int maxSize) const = 0;
    [[nodiscard]] virtual VideoProperties GetVideoProperties(const std::string& path) const = 0;
};

/// This desktop's gallery: the files of the folder "Gallery" in the player's data folder, offered one after another,
/// oldest name first. The permission is always granted. Pictures and GIFs are known by their headers, videos by their
/// extension; a video's still and size are read from its first picture.
class FolderMediaGallery : public ContextService, public IMediaGallery {
public:
    static constexpr auto FolderName = "Gallery";

    [[nodiscard]] GalleryPermission CheckPermission(MediaType) const override { return GalleryPermission::Granted; }
    void RequestPermission(MediaType media, std::function<void(GalleryPermission)> answer) override;
    void GetMixedMediaFromGallery(MediaType media, const std::string& title,
                                  std::function<void(const std::string&)> answer) override;
    [[nodiscard]] bool IsMediaPickerBusy() const override { return _busy; }
    [[nodiscard]] MediaType GetMediaTypeOfFile(const std::string& path) const override;
    /// A PNG; none for a file that holds no film.
    [[nodiscard]] std::optional<std::vector<uint8_t>> GetVideoThumbnail(const std::string& path,
                                                                        int maxSize) const override;
    /// Zero sizes for a file that holds no film.
    [[nodiscard]] VideoProperties GetVideoProperties(const std::string& path) const override;

    /// The folder it offers from.
    [[nodiscard]] static std::string Folder();

private:
    bool _busy = false;
    size_t _next = 0;
};

}  // namespace QFN
