/*
 * Answers face-recognition requests by comparing coarse grids of lightness instead of real facial
 * features. `Handle` routes a request: portraits are drawn before the credentials are checked,
 * everything else is a POST with a JSON body. `GridOf` derives a person's grid from the uid alone;
 * `Portrait` paints from that grid and `Recognize` compares a photo's `FeaturesOf` against it, so
 * nothing is stored per person and both sides must go on using the same function. The limits on
 * decoding live in the shared `Decoding`, whose counters are touched only under its mutex through
 * `Room`. Refusals thrown while recognizing are not caught here and reach the caller.
 */
#include "server/handlers/FaceService.h"

#include "base/Data.h"
#include "base/Environment.h"
#include "config_catalog/ConfigKeys.h"
#include "config_tables/POITables.h"
#include "engine/render/Bitmap.h"
#include "server/Backend.h"
#include "server/ServedContent.h"

namespace QFN::Server::Faces {
namespace {

// Cells per side, shared by the painted portraits, the persons' grids and the photo's features;
// `Likeness` gives 0 for grids of different sizes.
constexpr int Grid = 4;
constexpr int PortraitSize = 256;
/// When the persons were enrolled: the service's own answer, kept for the client's records.
constexpr int64_t EnrollmentTime = 1700000000;

Reply Json(const Data& answer, int status = 200) { return {status, ToBytes(answer.ToJson()), "application/json"}; }

// The message is wrapped as {"Errors": [{"Message": ...}]}, with the HTTP status set alongside.
Reply Errors(int status, std::string_view message) {
    return Json(Data::Map{{"Errors", Data::List{Data::Map{{"Message", std::string(message)}}}}}, status);
}

struct Person {
    std::string uid;
    std::string gallery;
};

// Reads the served config anew on each call, in the config's order; a missing or empty config
// means that nobody is enrolled.
std::vector<Person> Enrolled(const ServedContent& content) {
    const auto file = content.Config(ConfigUtils::GetKey<FBConfig::ArtSelfieSubjectConfig>());
    if (!file || file->empty()) return {};
    std::vector<Person> persons;
    for (const auto& subject : FBConfig::ArtSelfieSubjectConfigDictT::DeserializeFromBinary(*file).Values) {
        const size_t cut = subject.Uid.find('_');
        const std::string uid = subject.Uid;
        // A uid without an underscore is a gallery of its own.
        persons.push_back({uid, cut == std::string::npos ? uid : uid.substr(0, cut)});
    }
    return persons;
}

/// Every person's own grid, the same in every run.
std::vector<float> GridOf(std::string_view uid) {
    // An FNV-1a hash of the uid seeds a xorshift generator. Both use fixed-width arithmetic only,
    // so the grid depends on nothing but the uid's bytes.
    uint64_t state = 1469598103934665603ull;
    for (const char c : uid) state = (state ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    std::vector<float> grid(Grid * Grid);
    for (float& cell : grid) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        // Keeps cells between 0.2 and just under 0.8: a remainder of 500 gives 0.5.
        cell = 0.2f + static_cast<float>(state % 1000) / 1000 * 0.6f;
    }
    return grid;
}

/// A painted head and shoulders whose light and shade follow the person's grid, smoothed, so that the portrait looks
/// like its person to the comparison as much as to the eye.
Bitmap Portrait(std::string_view uid) {
    const std::vector<float> grid = GridOf(uid);
    // Blends the four nearest cells. Subtracting 0.5 puts a cell's value at its centre: u = 0.25
    // gives gx = 0.5, halfway between columns 0 and 1. The clamps here and on x1 and y1 hold the
    // edge cells' values out to the border and keep the indices within the grid.
    const auto light = [&](float u, float v) {
        const float gx = std::clamp(u * Grid - 0.5f, 0.0f, Grid - 1.0f),
                    gy = std::clamp(v * Grid - 0.5f, 0.0f, Grid - 1.0f);
        const int x0 = static_cast<int>(gx), y0 = static_cast<int>(gy);
        const int x1 = std::min(x0 + 1, Grid - 1), y1 = std::min(y0 + 1, Grid - 1);
        const float fx = gx - x0, fy = gy - y0;
        const auto at = [&](int x, int y) { return grid[y * Grid + x]; };
        return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
    };
    // The hash picks the backdrop's tint only. Successive divisions by 7 and 5 make the three
    // channels vary independently. Unlike the grid, `std::hash` may differ between standard
    // libraries.
    const uint64_t hue = std::hash<std::string_view>{}(uid);
    const float backdrop[3] = {0.35f + (hue % 7) / 12.0f, 0.3f + (hue / 7 % 5) / 10.0f, 0.45f + (hue / 35 % 5) / 10.0f};
    Bitmap picture(PortraitSize, PortraitSize);
    for (int y = 0; y < PortraitSize; ++y)
        for (int x = 0; x < PortraitSize; ++x) {
            const float u = (x + 0.5f) / PortraitSize, v = (y + 0.5f) / PortraitSize;
            const float l = light(u, v);
            const float dx = (u - 0.5f) / 0.27f, dy = (v - 0.42f) / 0.34f;
            const bool face = dx * dx + dy * dy <= 1;
            const bool shoulders = v > 0.78f && std::abs(u - 0.5f) < 0.45f - (v - 0.78f) * -0.6f;
            const bool eye = std::hypot(std::abs(u - 0.5f) - 0.1f, v - 0.38f) < 0.025f;
            const bool mouth = std::abs(v - 0.56f) < 0.012f && std::abs(u - 0.5f) < 0.08f;
            float rgb[3];
            // Eyes and mouth lie within the face's ellipse, so they must be tested before it.
            // Apart from them, each colour grows with `l`, which carries the grid into the
            // picture.
            if (eye || mouth) {
                rgb[0] = rgb[1] = rgb[2] = 0.15f;
            } else if (face) {
                rgb[0] = 0.55f + 0.45f * l, rgb[1] = 0.4f + 0.4f * l, rgb[2] = 0.3f + 0.35f * l;
            } else if (shoulders) {
                rgb[0] = backdrop[2] * 0.5f * (0.5f + l), rgb[1] = backdrop[0] * 0.4f * (0.5f + l),
                rgb[2] = backdrop[1] * 0.6f * (0.5f + l);
            } else {
                for (int c = 0; c < 3; ++c) rgb[c] = backdrop[c] * (0.55f + 0.45f * l);
            }
            std::uint8_t* pixel = picture.At(x, y);
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::clamp(rgb[c], 0.0f, 1.0f) * 255);
            pixel[3] = 255;
        }
    return picture;
}

/// Seconds after which a photo that found no room may be sent again.
constexpr int RetrySeconds = 2;

// Checks run from cheap to costly: the picture is measured and its shrink chosen before any room
// is asked for or a pixel decoded.
Reply Recognize(const ServedContent& content, Decoding& decoding, const Data& request) {
    const std::optional<Bytes> photo = FromBase64(request["image"].AsString());
    if (!photo) throw Refusal("The image is no base64 text");
    const std::optional<PixelSize> size = Bitmap::Measure(*photo);
    if (!size) throw Refusal("The image is no picture");
    // Widened first, so that the product of two large sides cannot overflow an int.
    const int64_t pixels = int64_t{size->width} * size->height;
    if (pixels > Decoding::MostPixels)
        return Errors(413, fmt::format("The image has more than {} pixels", Decoding::MostPixels));
    // Doubles until the longer side fits `ReadSide`, but stops at 8: a side of 4000 gives 4, as
    // 4000 exceeds 2048 but not 4096. `ShrinkWithin` then takes this as the least shrink to
    // consider.
    int leastShrink = 1;
    while (std::max(size->width, size->height) > Decoding::ReadSide * leastShrink && leastShrink < 8) leastShrink *= 2;
    const std::optional<int> shrink = Bitmap::ShrinkWithin(*photo, Decoding::MostBytesAPhoto, leastShrink);
    if (!shrink) {
        return Errors(413,
                      fmt::format("The image would take more than {} MB to read", Decoding::MostBytesAPhoto >> 20));
    }
    std::vector<float> features;
    {
        // If the cost cannot be told, the photo is charged the whole allowance of one photo. The
        // block ends the room's life right after decoding, so that ranking does not keep other
        // photos waiting.
        const Decoding::Room room(decoding, Bitmap::BytesToDecode(*photo, *shrink).value_or(Decoding::MostBytesAPhoto));
        if (!room.IsTaken()) {
            Reply busy = Errors(503, "Too many images are being read; try again soon");
            busy.retryAfterSeconds = RetrySeconds;
            return busy;
        }
        features = FeaturesOf(*photo, *shrink);
    }
    // Also reached when the decoded picture is smaller than the grid on either side.
    if (features.empty()) throw Refusal("The image is no picture");
    const std::string gallery = request["gallery_name"].IsString() ? request["gallery_name"].AsString() : "";
    // Ten candidates unless the request says otherwise; zero or a negative number yields an empty
    // list.
    const int64_t most = request["max_num_results"].IsNull() ? 10 : request["max_num_results"].AsInt();

    Data::List candidates;
    std::vector<std::pair<float, std::string>> ranked;
    for (const Person& person : Enrolled(content))
        if (person.gallery == gallery) ranked.emplace_back(Likeness(features, GridOf(person.uid)), person.uid);
    // Best first; equal likenesses keep the config's order.
    std::ranges::stable_sort(ranked, std::greater<>{}, &std::pair<float, std::string>::first);
    for (const auto& [likeness, uid] : ranked) {
        if (std::ssize(candidates) >= most) break;
        candidates.push_back(Data::Map{{"confidence", static_cast<double>(likeness)},
                                       {"enrollment_timestamp", EnrollmentTime},
                                       {"face_id", uid},
                                       {"subject_id", uid}});
    }
    Data::Map transaction{{"status", "success"}, {"gallery_name", gallery}};
    return Json(Data::Map{{"images", Data::List{Data::Map{{"candidates", std::move(candidates)},
                                                          {"transaction", std::move(transaction)}}}}});
}

}  // namespace

Decoding::Room::Room(Decoding& decoding, int64_t bytes) : _decoding(decoding), _bytes(bytes) {
    std::unique_lock lock(decoding._mutex);
    // Waits with the mutex released until both a slot and the bytes are free, or the longest wait
    // has passed. On a timeout the counters stay untouched, and the destructor relies on
    // `_isTaken` to leave them so.
    _isTaken = decoding._freed.wait_for(lock, decoding._longestWait, [&] {
        return decoding._decoding < AtOnce && decoding._bytes + bytes <= MostBytes;
    });
    if (!_isTaken) return;
    ++decoding._decoding;
    decoding._bytes += bytes;
}

Decoding::Room::~Room() {
    if (!_isTaken) return;
    {
        const std::scoped_lock lock(_decoding._mutex);
        --_decoding._decoding;
        _decoding._bytes -= _bytes;
    }
    // Wakes all waiters, since they may need different amounts and a single one woken might still
    // not fit. The lock is released beforehand so that they need not wait for it.
    _decoding._freed.notify_all();
}

std::vector<float> FeaturesOf(ByteSpan encodedPicture, int shrink) {
    const std::optional<Bitmap> picture = Bitmap::Decode(encodedPicture, shrink);
    // With at least `Grid` pixels on each side, every cell receives a pixel.
    if (!picture || picture->width < Grid || picture->height < Grid) return {};
    std::vector<double> sums(Grid * Grid), counts(Grid * Grid);
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            const std::uint8_t* pixel = picture->At(x, y);
            // Integer division spreads uneven sizes: a width of 10 gives columns of 3, 2, 3 and 2
            // pixels, and the last pixel still falls in column 3.
            const int cell = (y * Grid / picture->height) * Grid + x * Grid / picture->width;
            // The weights add up to 1, so dividing by 255 keeps the lightness from 0 to 1; alpha
            // is ignored.
            sums[cell] += (0.3 * pixel[0] + 0.59 * pixel[1] + 0.11 * pixel[2]) / 255;
            ++counts[cell];
        }
    std::vector<float> features(Grid * Grid);
    for (size_t i = 0; i < features.size(); ++i) features[i] = static_cast<float>(sums[i] / std::max(counts[i], 1.0));
    return features;
}

float Likeness(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size() || a.empty()) return 0;
    float distance = 0;
    for (size_t i = 0; i < a.size(); ++i) distance += std::abs(a[i] - b[i]);
    // Falls one and a half times as fast as the mean difference per cell: 0.2 gives 0.7, and two
    // thirds or more gives 0.
    return std::clamp(1 - 1.5f * distance / static_cast<float>(a.size()), 0.0f, 1.0f);
}

bool IsPortrait(std::string_view method, std::string_view operation) {
    return method == "GET" && operation.starts_with("portraits/") && operation.ends_with(".png");
}

Reply Handle(const ServedContent& content, Decoding& decoding, std::string_view method, std::string_view operation,
             ByteSpan body, const OrderedMap<std::string, std::string>& headers) {
    if (IsPortrait(method, operation)) {
        // Cuts off "portraits/" (10 characters) and ".png" (4). `IsPortrait` has matched both and
        // they cannot overlap, so the length is at least 14 and the subtraction cannot wrap.
        const std::string_view uid = operation.substr(10, operation.size() - 14);
        const auto persons = Enrolled(content);
        // `Portrait` would paint any text, so only enrolled uids get through.
        if (std::ranges::none_of(persons, [&](const Person& p) { return p.uid == uid; }))
            return Errors(404, "No such face");
        return {.body = Portrait(uid).EncodePng(), .contentType = "image/png"};
    }
    if (method != "POST") return Errors(404, "Not found");
    if (headers.GetOr("app_id") != EnvironmentOr("TAMSPRIG_FACES_APP_ID", "tamsprig") ||
        headers.GetOr("app_key") != EnvironmentOr("TAMSPRIG_FACES_APP_KEY", "tamsprig-local-faces"))
        return Errors(401, "Authentication failed");
    // An empty body counts as an empty object, while unreadable JSON becomes null and is answered
    // with 400 below.
    const Data request = body.empty() ? Data(Data::Map{}) : Data::FromJson(AsText(body)).value_or(Data());
    if (!request.IsMap()) return Errors(400, "The request is no JSON object");

    if (operation == "recognize") return Recognize(content, decoding, request);
    // A fixed answer of one face with even confidences; the image is not looked at.
    if (operation == "detect") {
        const Data gender = Data::Map{{"type", "F"}, {"femaleConfidence", 0.5}, {"maleConfidence", 0.5}};
        return Json(Data::Map{
            {"images",
             Data::List{Data::Map{
                 {"faces", Data::List{Data::Map{{"face_id", 1}, {"attributes", Data::Map{{"gender", gender}}}}}}}}}});
    }
    // An unknown or missing gallery name is no error; it normally gives an empty list.
    if (operation == "gallery/view") {
        Data::List subjects;
        const std::string gallery = request["gallery_name"].IsString() ? request["gallery_name"].AsString() : "";
        for (const Person& person : Enrolled(content))
            if (person.gallery == gallery) subjects.push_back(person.uid);
        return Json(Data::Map{{"subject_ids", std::move(subjects)}});
    }
    if (operation == "gallery/list_all") {
        // The set names each gallery once, however many persons share it.
        OrderedSet<std::string> galleries;
        for (const Person& person : Enrolled(content)) galleries.insert(person.gallery);
        Data::List names(galleries.begin(), galleries.end());
        return Json(Data::Map{{"gallery_ids", std::move(names)}});
    }
    return Errors(404, "Not found");
}

}  // namespace QFN::Server::Faces
