// The face-recognition service of the art selfie, as the built-in server stands in for it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "base/Strings.h"

namespace QFN::Server {

class ServedContent;
struct Reply;

/// Its galleries hold the persons of the served `ArtSelfieSubjectConfig`, each in the gallery that its uid begins
/// with, up to the first "_" ("world_monalisa" is in "world"). A face is compared by the lightness of a four by four
/// grid over it: every enrolled person has such a grid of their own, and their portrait is drawn from it, so that a
/// photo that looks like a portrait matches it best. Requests must carry the game's "app_id" and "app_key", settings
/// shared with the game (`TAMSPRIG_FACES_APP_ID`, `TAMSPRIG_FACES_APP_KEY`), and those of the built-in server its
/// player's uid and its device's key as well (see `Backend`).
namespace Faces {

inline constexpr std::string_view Prefix = "/faces/";

/// A photo's size is bounded: at most `MostPixels`, read in no more than `MostBytesAPhoto` (as its largest would take
/// whole), and at most `AtOnce` read together, which share `MostBytes`. It is read no larger than its grid needs; one
/// that even shrunk would take more is turned away, and one that finds no room within the longest wait is turned away
/// for a while.
class Decoding {
public:
    static constexpr int64_t MostPixels = 4096 * 4096;
    static constexpr int64_t MostBytesAPhoto = MostPixels * 4;
    static constexpr int AtOnce = 2;
    static constexpr int64_t MostBytes = AtOnce * MostBytesAPhoto;
    /// The longest side at which a photo is read, where it is larger: plenty for a grid of lightness.
    static constexpr int ReadSide = 1024;

    explicit Decoding(std::chrono::milliseconds longestWait = std::chrono::seconds(5)) : _longestWait(longestWait) {}

    /// Holds room for so many bytes while it lives, if it found room in time.
    class Room {
    public:
        Room(Decoding& decoding, int64_t bytes);
        ~Room();
        Room(const Room&) = delete;
        Room& operator=(const Room&) = delete;
        [[nodiscard]] bool IsTaken() const { return _isTaken; }

    private:
        Decoding& _decoding;
        const int64_t _bytes;
        bool _isTaken = false;
    };

private:
    const std::chrono::milliseconds _longestWait;
    std::mutex _mutex;
    std::condition_variable _freed;
    int _decoding = 0;
    int64_t _bytes = 0;
};

/// Whether the request fetches a portrait. The portraits are drawn from the served persons alone, the same for every
/// player, and are served to anyone as the content is; every other request comes from a device that proves its player.
[[nodiscard]] bool IsPortrait(std::string_view method, std::string_view operation);

[[nodiscard]] Reply Handle(const ServedContent& content, Decoding& decoding, std::string_view method,
                           std::string_view operation, ByteSpan body,
                           const OrderedMap<std::string, std::string>& headers);

/// The grid of a picture, read so many times smaller (see `Bitmap::Decode`), each cell from 0 to 1, rows from the top.
[[nodiscard]] std::vector<float> FeaturesOf(ByteSpan encodedPicture, int shrink = 1);
/// How much two grids look alike, from 0 to 1.
[[nodiscard]] float Likeness(const std::vector<float>& a, const std::vector<float>& b);

}  // namespace Faces
}  // namespace QFN::Server
