#include "platform/gallery/MediaGallery.h"

#include "base/ImageFormat.h"
#include "engine/render/Bitmap.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "engine/video/VideoDecoder.h"

namespace QFN {

std::string FolderMediaGallery::Folder() { return (System<FileSystem>().PersistentFolder() / FolderName).string(); }

void FolderMediaGallery::RequestPermission(MediaType, std::function<void(GalleryPermission)> answer) {
    CallNextFrame(this, [answer] {
        if (answer) answer(GalleryPermission::Granted);
    });
}

void FolderMediaGallery::GetMixedMediaFromGallery(MediaType media, const std::string&,
                                                  std::function<void(const std::string&)> answer) {
    _busy = true;
    CallNextFrame(this, [this, media, answer] {
        _busy = false;
        std::vector<std::string> offered;
        for (const Path& file : System<FileSystem>().List(Folder()))
            if (HasAny(GetMediaTypeOfFile(file.string()), media)) offered.push_back(file.string());
        std::string picked;
        if (!offered.empty()) picked = offered[_next++ % offered.size()];
        if (answer) answer(picked);
    });
}

MediaType FolderMediaGallery::GetMediaTypeOfFile(const std::string& path) const {
    const std::string extension = ToLower(Path(path).extension().string());
    if (extension == ".mp4" || extension == ".mov" || extension == ".webm") return MediaType::Video;
    const auto bytes = System<FileSystem>().TryRead(path);
    if (!bytes) return MediaType::None;
    if (SniffImageFormat(*bytes) == ImageFormat::Gif || Bitmap::Measure(*bytes)) return MediaType::Image;
    return MediaType::None;
}

// A film of the gallery is read from its file as far as its first picture, never whole.
std::optional<std::vector<uint8_t>> FolderMediaGallery::GetVideoThumbnail(const std::string& path, int maxSize) const {
    return VideoDecoder::Thumbnail(path, &System<FileSystem>(), maxSize);
}

VideoProperties FolderMediaGallery::GetVideoProperties(const std::string& path) const {
    const auto size = VideoDecoder::Measure(path, &System<FileSystem>());
    if (!size) return {};
    return {.width = size->width, .height = size->height};
}

}  // namespace QFN
