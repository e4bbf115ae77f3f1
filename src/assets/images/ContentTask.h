#pragma once

#include <functional>
#include <vector>

#include "base/Enum.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Routine.h"
#include "engine/system/FileSystem.h"

namespace QFN {

/// A picture that a task has fetched.
struct ISpriteResult {
    std::string Uri;
    std::string Tag;
    std::shared_ptr<const QFN::Sprite> Sprite;
    /// The encoded picture if it was downloaded; empty if it came from the disk.
    Bytes Data;
};
using IContentResult = ISpriteResult;

/// Implemented by an Object; one that is gone is skipped.
class IContentResultReciever {
public:
    virtual ~IContentResultReciever() = default;
    virtual void ReceiveResult(const IContentResult& result) = 0;
};

/// One picture to fetch, and those who wait for it. Shared by the load system's queue and by them.
class ContentTask : public Object {
public:
    /// Gets the name of an ImageErrorCode.
    using ErrorHandler = std::function<void(const std::string& error)>;

    ContentTask(std::string uri, std::string tag) : _uri(std::move(uri)), _tag(std::move(tag)) {}

    [[nodiscard]] std::string Identifier() const { return _uri + "_" + _tag; }
    virtual Routine Tick() = 0;

    void AddReceiver(IContentResultReciever* receiver) { ResultReceivers.emplace_back(receiver); }
    void AddCachingReceiver(IContentResultReciever* receiver);
    /// Aborts the task when only the cache is left waiting.
    void RemoveReceiver(IContentResultReciever* receiver);
    /// An owner has one handler, and each owner's hears of a failure.
    void AddErrorHandler(Owner owner, ErrorHandler handler);
    void RemoveErrorHandler(const Owner& owner);

    void Abort() { IsAborted = true; }
    void CancelAbort() { IsAborted = false; }

    bool IsAborted = false;
    /// It has delivered or failed, and takes no more receivers.
    bool IsFinished = false;

protected:
    /// False, after the error line, if there is nobody to deliver to or nothing to fetch.
    [[nodiscard]] bool CanStart(std::string_view noReceivers) const;
    void Deliver(std::shared_ptr<const Sprite> sprite, Bytes downloaded);
    void Fail(const std::string& error);

    const std::string _uri;

private:
    const std::string _tag;
    std::vector<Ref<IContentResultReciever>> CachingResultReceivers;
    std::vector<Ref<IContentResultReciever>> ResultReceivers;
    std::vector<std::pair<Owner, ErrorHandler>> _errorHandlers;
};

QFN_ENUM(ImageErrorCode, int, None, NetworkError, HttpError, ExceptionError, UserAbortedError);

class DownloadSpriteTask : public ContentTask {
public:
    using ErrorCodes = ImageErrorCode;
    /// A download that takes longer fails, since the other pictures wait behind it.
    static constexpr double TimeoutSeconds = 30;

    using ContentTask::ContentTask;
    Routine Tick() override;

private:
    void Fail(ErrorCodes code) { ContentTask::Fail(fmt::format("{}", code)); }
};

/// A copy that is gone or damaged is dropped, and the picture is downloaded after all.
class LoadSpriteFromDiskTask : public DownloadSpriteTask {
public:
    using DownloadSpriteTask::DownloadSpriteTask;
    Routine Tick() override;
};

/// The files of the disk cache: one for each address, right in the player's data folder.
namespace ContentUtils {

[[nodiscard]] std::string ImageUriToFilename(std::string_view uri);
[[nodiscard]] Path ImageUriToLocalPath(std::string_view uri);
/// Whether a file of the cache folder is a downloaded picture's copy.
[[nodiscard]] bool IsCachedImage(std::string_view filename);
void DeleteAllCachedImages();
/// The most that reading one picture may take: as much as a picture of 4096 pixels a side whole. Pictures come from
/// other players too, and a few hundred kilobytes may hold a far larger one.
inline constexpr std::int64_t MostDecodingBytes = std::int64_t{4096} * 4096 * 4;
/// A PNG or JPEG as a sprite, or null if it is damaged. One that would take more than `MostDecodingBytes` whole is
/// read shrunk by a power of two, and refused with a warning where even that would. Safe on a worker.
[[nodiscard]] std::shared_ptr<const Sprite> DecodeSprite(const Bytes& encoded);

}  // namespace ContentUtils
}  // namespace QFN
