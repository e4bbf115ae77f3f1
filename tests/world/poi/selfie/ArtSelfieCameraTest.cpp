/*
 * Checks the parts of the art selfie that need no screen: which faces service counts as the game
 * server's own, how the square is cut and turned, and what the stand-alone camera films. The
 * cutting and turning are plain calculations on numbers and pixel lists. The service check reads a
 * process-wide setting and an environment variable, so that test saves both and puts them back.
 */
#include "core/GameSettings.h"
#include "engine/Engine.h"
#include "engine/runtime/Runtime.h"
#include "platform/camera/DeviceCamera.h"
#include "world/poi/selfie/ArtSelfieCameraController.h"
#include "world/poi/selfie/ArtSelfieRequestsHandler.h"

namespace QFN {
namespace {

// The player's uid and the device's key go to the faces service only where it is the game server's own.
TEST(ArtSelfieRequests, ProveThePlayerOnlyToTheGameServersOwnService) {
    Runtime runtime;
    const std::optional<std::string> server = GameSettings::ServerSettings::RPCUrlOverride;
    const char* faces = std::getenv("TAMSPRIG_FACES_URL");
    // Copied into a string, since setenv may invalidate the pointer from getenv. An empty optional
    // keeps an unset variable apart from an empty one.
    const std::optional<std::string> facesBefore = faces ? std::optional<std::string>(faces) : std::nullopt;
    // An empty service falls back on one derived from the server's address. A host whose name
    // merely begins with the server's name is foreign, so comparing beginnings is not enough
    // without the slash that ends the host.
    const struct {
        const char *server, *faces;
        bool isOwn;
    } cases[] = {
        {"https://host/", "", true},
        {"https://host", "https://host/faces", true},
        {"https://host", "https://host.other.example/faces", false},
        {"https://host/", "https://host.other.example/", false},
        {"https://host", "", false},  // "https://hostfaces" is another host
        {"", "https://host/faces", false},
    };
    for (const auto& [address, service, isOwn] : cases) {
        GameSettings::ServerSettings::RPCUrlOverride = address;
        setenv("TAMSPRIG_FACES_URL", service, 1);
        // An expectation rather than an assertion, so that a failing case still reaches the lines
        // that restore the settings.
        EXPECT_EQ(ArtSelfieRequestsHandler::IsGameServer(), isOwn) << address << " and " << service;
    }
    GameSettings::ServerSettings::RPCUrlOverride = server;
    if (facesBefore)
        setenv("TAMSPRIG_FACES_URL", facesBefore->c_str(), 1);
    else
        unsetenv("TAMSPRIG_FACES_URL");
}

TEST(ArtSelfieCamera, CutsTheSquareFromTheMiddleWithinTheMargins) {
    struct Case {
        float width, height;
        std::tuple<int, int, int, int> square;
    };
    // 640 x 480: the height is the limit, and 0.6 of 480 is 287.99997 in single precision.
    const Case cases[] = {{640, 480, {177, 144, 287, 287}}, {720, 1280, {72, 480, 576, 576}}};
    // For 720 x 1280 the room is 0.8 * 720 = 576 wide and 0.6 * 1280 = 768 high, so the side is
    // 576. It starts at x = (720 - 576) / 2 = 72 and y = 384 + (768 - 576) / 2 = 480.
    for (const Case& c : cases)
        EXPECT_EQ(ArtSelfieCameraController::CalculateSquareRegionCoords(c.width, c.height, 0.1f, 0.3f, 0.1f), c.square)
            << c.width << "x" << c.height;
}

TEST(ArtSelfieCamera, TurnsPixelsAnticlockwiseByQuarterTurns) {
    // 3 wide, 2 high, rows from the bottom: 1 2 3 / 4 5 6.
    const std::vector<std::uint32_t> picture{1, 2, 3, 4, 5, 6};
    struct Case {
        int turns;
        std::vector<std::uint32_t> pixels;
        int width, height;
    };
    // After one turn the left column, read from the top as 4 1, is the bottom row. Turns count
    // modulo four, so -1 and 7 equal 3.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6}, 3, 2}, {1, {4, 1, 5, 2, 6, 3}, 2, 3},  {2, {6, 5, 4, 3, 2, 1}, 3, 2},
        {3, {3, 6, 2, 5, 1, 4}, 2, 3}, {-1, {3, 6, 2, 5, 1, 4}, 2, 3}, {7, {3, 6, 2, 5, 1, 4}, 2, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels = picture;
        // Passed by reference: an odd number of turns swaps them.
        int width = 3, height = 2;
        ArtSelfieCameraController::RotatePixels90(&pixels, width, height, c.turns);
        EXPECT_EQ(pixels, c.pixels) << c.turns;
        EXPECT_EQ(std::pair(width, height), std::pair(c.width, c.height)) << c.turns;
    }
    // A count that does not fit the size changes nothing.
    std::vector<std::uint32_t> wrong{1, 2, 3};
    int width = 2, height = 2;
    ArtSelfieCameraController::RotatePixels90(&wrong, width, height, 1);
    EXPECT_EQ(wrong, (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST(ArtSelfieCamera, ACameraWithoutAPictureFilmsAFaceAndReadsBlocksFromTheBottom) {
    Engine engine;
    CameraTexture camera("Front Camera", 200, 300, 15);
    camera.Play();
    ASSERT_EQ(std::pair(camera.Width(), camera.Height()), std::pair(200, 300));
    const Bitmap bottomRow = camera.GetPixels(0, 0, 200, 1);
    const Bitmap whole = CameraTexture::DrawnFace("Front Camera", 200, 300);
    // GetPixels counts rows from the bottom and At from the top, so row 0 of one is row 299 of the
    // other.
    EXPECT_TRUE(std::equal(bottomRow.pixels.begin(), bottomRow.pixels.end(), whole.At(0, 299)));
    // The middle is the face's skin, the corner the backdrop.
    EXPECT_EQ(camera.GetPixels(100, 150, 1, 1).pixels[0], 238);
    EXPECT_NE(camera.GetPixels(0, 0, 1, 1).pixels[0], 238);
    // 150 + 100 runs past the width of 200, and the block is refused rather than clipped.
    EXPECT_THROW((void)camera.GetPixels(150, 0, 100, 1), std::out_of_range);
}

}  // namespace
}  // namespace QFN
