/*
 * Fetches pictures for those who wait for them, and names, recognises and deletes their copies on
 * the disk. A task's Tick asks CanStart, gets the encoded bytes, has them decoded on
 * `Lane::Files`, and hands the sprite to Deliver or an error code to Fail. The disk task falls
 * back on the download's Tick, with the same receivers and error handlers. Receivers must be there
 * before Tick runs, since it ends at once without one.
 */
#include "assets/images/ContentTask.h"

#include "engine/runtime/Guard.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Http.h"
#include "log/BDebug.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

using Receiver = Ref<IContentResultReciever>;

constexpr std::string_view ImagePrefix = "image";
constexpr std::string_view ImageExtension = ".qfnimg";
// 33,554,432 bytes of encoded picture; `MostDecodingBytes` limits the decoding separately.
constexpr size_t LargestDownload = 32 << 20;

void EraseFirst(std::vector<Receiver>& receivers, IContentResultReciever* receiver) {
    if (const auto found = std::ranges::find(receivers, receiver, &Receiver::Get); found != receivers.end())
        receivers.erase(found);
}

}  // namespace

std::string ContentUtils::ImageUriToFilename(std::string_view uri) {
    // Reading, writing and deleting all go by this form, such as image123.qfnimg for a hash of
    // 123. After a change to it, earlier copies are no longer found.
    return fmt::format("{}{}{}", ImagePrefix, GetStableHashCode(uri), ImageExtension);
}

Path ContentUtils::ImageUriToLocalPath(std::string_view uri) {
    return System<FileSystem>().CacheFolder() / ImageUriToFilename(uri);
}

bool ContentUtils::IsCachedImage(std::string_view name) {
    // Also the leftover of a write that the game did not live to finish.
    const bool isCopy = name.ends_with(ImageExtension) || name.ends_with(std::string(ImageExtension) + ".new");
    // Both ends must match, since the folder may hold other files: image123.qfnimg.new passes,
    // image123.png does not.
    return name.starts_with(ImagePrefix) && isCopy;
}

void ContentUtils::DeleteAllCachedImages() {
    // On the lane of the writes, so that it also takes those that are still queued.
    System<Workers>().Enqueue(Lane::Files, [files = &System<FileSystem>()] {
        for (const Path& file : files->List(files->CacheFolder()))
            if (IsCachedImage(file.filename().string())) files->Remove(file);
    });
}

std::shared_ptr<const Sprite> ContentUtils::DecodeSprite(const Bytes& encoded) {
    const std::optional<int> shrink = Bitmap::ShrinkWithin(encoded, MostDecodingBytes);
    if (!shrink) {
        // Measure tells a readable picture that is too large, which gets the warning, from a
        // damaged one, which gives null silently. The limit of 4096 * 4096 * 4 = 67,108,864 bytes
        // prints as 64.
        if (Bitmap::Measure(encoded))
            BDebug::LogWarning(LogCat::General, "A picture would take more than {} MB to read, and is not shown",
                               MostDecodingBytes >> 20);
        return nullptr;
    }
    auto pixels = Bitmap::Decode(encoded, *shrink);
    return pixels ? Sprite::FromTexture(std::make_shared<Texture>(std::move(*pixels))) : nullptr;
}

void ContentTask::AddCachingReceiver(IContentResultReciever* receiver) {
    // The cache adds itself on each request, also when PushTask returned a task that has it
    // already; a second entry would deliver to it twice.
    if (std::ranges::count(CachingResultReceivers, receiver, &Receiver::Get) > 0) return;
    CachingResultReceivers.emplace_back(receiver);
    AddReceiver(receiver);
}

void ContentTask::RemoveReceiver(IContentResultReciever* receiver) {
    EraseFirst(CachingResultReceivers, receiver);
    EraseFirst(ResultReceivers, receiver);
    // A receiver that is gone does not count as waiting. With the cache and views A and B, the
    // task goes on when A leaves and is aborted when B does.
    const auto isWaiting = [this](IContentResultReciever* other) {
        return other && std::ranges::count(CachingResultReceivers, other, &Receiver::Get) == 0;
    };
    if (std::ranges::none_of(ResultReceivers, isWaiting)) Abort();
}

void ContentTask::AddErrorHandler(Owner owner, ErrorHandler handler) {
    RemoveErrorHandler(owner);
    _errorHandlers.emplace_back(std::move(owner), std::move(handler));
}

void ContentTask::RemoveErrorHandler(const Owner& owner) {
    std::erase_if(_errorHandlers, [&](const auto& handler) { return handler.first == owner; });
}

bool ContentTask::CanStart(std::string_view noReceivers) const {
    if (!ResultReceivers.empty() && !_uri.empty()) return true;
    BDebug::LogDebugError(ResultReceivers.empty() ? noReceivers : "No URL is specified");
    return false;
}

void ContentTask::Deliver(std::shared_ptr<const Sprite> sprite, Bytes downloaded) {
    // Set before the first receiver is called, so that one that asks for the same picture again
    // gets a new task from PushTask and does not join this one.
    IsFinished = true;
    const ISpriteResult result{_uri, _tag, std::move(sprite), std::move(downloaded)};
    // One at a time from the live list, since a receiver may make another leave.
    while (!ResultReceivers.empty()) {
        IContentResultReciever* receiver = ResultReceivers.front();
        ResultReceivers.erase(ResultReceivers.begin());
        try {
            if (receiver) receiver->ReceiveResult(result);
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "Exception: {} for {}", error.what(), _uri);
            Fail(fmt::format("{}", ImageErrorCode::ExceptionError));
        }
    }
}

void ContentTask::Fail(const std::string& error) {
    IsFinished = true;
    // The list is emptied before the calls, so a handler is told once and may remove itself from
    // the task meanwhile. Whether an owner is alive is checked just before its turn, as an earlier
    // handler may have destroyed it.
    for (const auto& [owner, handler] : std::exchange(_errorHandlers, {})) {
        if (owner.IsAlive()) Guard("A picture's error handler", [&] { handler(error); });
    }
}

Routine DownloadSpriteTask::Tick() {
    if (!CanStart("No result receivers added to DownloadImageTask")) co_return;
    // A task that everybody left while it was queued ends here without a request.
    if (IsAborted) co_return Fail(ErrorCodes::UserAbortedError);
    HttpTransfer request = System<Http>().Send({.url = _uri, .maxResponseBytes = LargestDownload});
    const double deadline = Time::Real() + TimeoutSeconds;
    // The wait ends on an abort, an answer or 30 seconds of real time. The request is then aborted
    // in each case, and Settled must come before `Value()` is read, since at the deadline there
    // may be no answer yet.
    co_await Until([&] { return IsAborted || !request.response.IsPending() || Time::Real() > deadline; });
    request.Abort();
    if (IsAborted) co_return Fail(ErrorCodes::UserAbortedError);
    co_await request.response.Settled();

    HttpResponse& response = request.response.Value();
    if (!response.IsSuccess()) {
        const bool isNetwork = response.IsNetworkError();
        BDebug::LogError(LogCat::General, "{} ERROR: {} for {}", isNetwork ? "NETWORK" : "HTTP", response.error, _uri);
        co_return Fail(isNetwork ? ErrorCodes::NetworkError : ErrorCodes::HttpError);
    }
    // The body is copied for the worker because Deliver still needs the original, which the cache
    // writes to the disk. An abort during the decoding is not looked at, so the cache still gets
    // the picture.
    auto sprite = co_await RunTask([body = response.body] { return ContentUtils::DecodeSprite(body); }, Lane::Files);
    if (sprite) co_return Deliver(std::move(sprite), std::move(response.body));
    BDebug::LogError(LogCat::General, "Texture deserialization failure: {}", _uri);
    Fail(ErrorCodes::HttpError);
}

Routine LoadSpriteFromDiskTask::Tick() {
    if (!CanStart("No result recievers added to LoadSpriteFromDiskTask")) co_return;
    const Path path = ContentUtils::ImageUriToLocalPath(_uri);
    const auto readOrDrop = [files = &System<FileSystem>(), path] {
        // A file that cannot be read counts as empty bytes, so a missing copy takes the same way
        // as a damaged one. The removal is over before the download starts, and so cannot hit the
        // new copy.
        auto sprite = ContentUtils::DecodeSprite(files->TryRead(path).value_or(Bytes()));
        if (!sprite) Guard("Deleting a damaged picture", [&] { files->Remove(path); });
        return sprite;
    };
    auto sprite = co_await RunTask(readOrDrop, Lane::Files);
    if (IsAborted) co_return;
    // The empty bytes tell the cache that there is nothing to write back.
    if (sprite) co_return Deliver(std::move(sprite), {});
    BDebug::Log(LogCat::General, "File {} is not found by LoadSpriteFromDiskTask", path.string());
    co_await DownloadSpriteTask::Tick();
}

}  // namespace QFN
