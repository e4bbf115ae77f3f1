/*
 * Tests the QR code reader from the drawing and decoding of a code up to the pop-up that films one
 * and signs the player in to the web chat. The simulated cameras film picture files, so a test
 * writes a picture for a camera and then opens the reader. Reading a code closes the pop-up, which
 * the tests use as their signal; blank pictures keep it open. Permission and the list of cameras
 * are static settings of the device, so the fixture puts them back after each test.
 */
#include "app/Game.h"
#include "core/device/MultiDevice.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/FileSystem.h"
#include "engine/system/QrCode.h"
#include "platform/camera/DeviceCamera.h"
#include "platform/permissions/DevicePermissions.h"
#include "platform/qr/QrCodeReader.h"
#include "server/StandInServer.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

class QrCodeReaderTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Makes every test ask for the camera afresh, whatever an earlier one was told.
        DevicePermissions::Reset(DevicePermissions::CameraPermission);
    }
    void TearDown() override {
        DevicePermissions::choice = PermissionChoice::Allow;
        // This is the default pair; one test changes both its order and its turn.
        DeviceCamera::devices = {{"Back Camera", false, 0}, {"Front Camera", true, 0}};
        PopupFixture::TearDown();
    }
    /// What the camera of that name films from now on.
    static void Film(const std::string& camera, const Bitmap& picture) {
        FileSystem& files = System<FileSystem>();
        files.Write(files.PersistentFolder() / "Camera" / (camera + ".png"), picture.EncodePng());
    }
    /// Also while a pop-up over the reader, such as the camera's refusal, keeps it out of sight.
    [[nodiscard]] QrCodeReaderViewPresenter& View() {
        Node* reader = System<Scene>().Top().Find("QrCodeReaderModal");
        if (!reader || !reader->IsActiveInTree()) throw std::runtime_error("No code reader is open");
        return reader->Require<QrCodeReaderViewPresenter>();
    }
};

TEST(QrCode, ReadsTheCodeThatItDrawsAndNothingElse) {
    const Bitmap code = QrCode::Draw("6f0c2a1e-5d4b-4c1a-9e33-1b2c3d4e5f60", 300);
    // One 32-bit value for each pixel. The copy below fits because the bitmap holds four bytes per
    // pixel: 300 by 300 would give 90,000 values and 360,000 bytes.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(code.width) * code.height);
    std::memcpy(pixels.data(), code.pixels.data(), code.pixels.size());
    EXPECT_EQ(QrCode::Decode(pixels, code.width, code.height), "6f0c2a1e-5d4b-4c1a-9e33-1b2c3d4e5f60");
    // Plain white holds no code, and the answer is then nullopt rather than an empty text.
    std::ranges::fill(pixels, 0xffffffffu);
    EXPECT_EQ(QrCode::Decode(pixels, code.width, code.height), std::nullopt);
}

TEST_F(QrCodeReaderTest, TheBackCameraReadsTheWebChatsCodeAndSignsThePlayerIn) {
    const std::string uid = MultiDevice::GetUserId();
    // Gives this player a chat token on the server; replacing an existing row lets the setup run
    // when one is already there.
    Backend().Query("INSERT OR REPLACE INTO chat_tokens VALUES (?1, ?2)", {uid, uid + "-token"});
    Film("Back Camera", QrCode::Draw("challenge-42", 400));
    // A blank picture, so the challenge can only have been read through the back camera.
    Film("Front Camera", Bitmap(400, 400, 4, 255));

    Popup(ModalsType::QrCodeReaderModal).ShowModal();
    Settle();
    Await("the code to be read", [&] { return !IsOpen(ModalsType::QrCodeReaderModal); });
    // The reader closes before the server has necessarily stored the challenge, so this is a
    // second wait.
    Await("the challenge to reach the server",
          [&] { return !Backend().Query("SELECT uid FROM chat_challenges WHERE uuid = 'challenge-42'").empty(); });
    EXPECT_EQ(Backend().Query("SELECT uid FROM chat_challenges WHERE uuid = 'challenge-42'")[0]["uid"].AsString(), uid);
}

TEST_F(QrCodeReaderTest, AFrameThatFailsIsLoggedWithItsStackAndTheReaderStillCloses) {
    Film("Back Camera", QrCode::Draw("challenge-7", 400));
    Popup(ModalsType::QrCodeReaderModal).ShowModal();
    // Waits just until the reader is visible. Letting more time pass here could let the code be
    // read before the listener is in place.
    Await("the reader", [&] { return !driver->FindVisible("QrCodeReaderModal").empty(); });
    // The camera is set up a second after the permission is asked for, so this listener hears the first code read.
    const auto listener = std::make_shared<Object>();
    View().OnQrCodeRead.Add(listener, [](const std::string&) { throw std::runtime_error("The chat went away"); });
    Await("the reader to close", [&] { return !IsOpen(ModalsType::QrCodeReaderModal); });
    const std::vector<std::string> errors = TakeErrors();
    // One error, not one for every frame: the scan ends after the failure, and the reader closes
    // all the same.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    // The line break after the message shows that more follows it, and the next check looks for
    // the scanning routine in that stack.
    EXPECT_THAT(errors[0], testing::HasSubstr("The chat went away\n"));
    EXPECT_THAT(errors[0], testing::HasSubstr("ScanRoutine")) << errors[0];
}

TEST_F(QrCodeReaderTest, PicksACameraFacingAwayAndTheSwitchWrapsRound) {
    // Blank pictures keep the reader open, since it would close on the first code it found.
    Film("Back Camera", Bitmap(400, 400, 4, 255));
    Film("Front Camera", Bitmap(400, 400, 4, 255));
    // The front camera comes first here, so index 1 shows that the choice goes by the facing and
    // not by the position.
    DeviceCamera::devices = {{"Front Camera", true, 0}, {"Back Camera", false, 90}};
    Popup(ModalsType::QrCodeReaderModal).ShowModal();
    Settle();
    Await("the camera", [&] { return View().ActiveCamera() != nullptr; });
    EXPECT_EQ(View().CurrentCameraIndex(), 1);
    EXPECT_FALSE(View().IsFrontCamera());
    // Turned by 90 degrees, the picture is shown three quarter turns round.
    EXPECT_FLOAT_EQ(driver->FindVisible("QrCodeReaderModal/output").front()->Rotation(), 270);

    Tap("QrCodeReaderModal/flip");
    Await("the other camera", [&] { return View().ActiveCamera() && View().IsFrontCamera(); });
    // From index 1 of two cameras the next would be 2, which wraps round to 0.
    EXPECT_EQ(View().CurrentCameraIndex(), 0);
    // A front camera upright is mirrored sideways.
    EXPECT_FLOAT_EQ(driver->FindVisible("QrCodeReaderModal/output").front()->Scale().x, -1);
    Tap("QrCodeReaderModal/closeChat");
    EXPECT_FALSE(IsOpen(ModalsType::QrCodeReaderModal));
}

// A refused camera films nothing, however many cameras the device has, until the player allows it.
TEST_F(QrCodeReaderTest, ARefusedCameraSaysWhyAndTheReaderWaitsForTheCameraToBeAllowed) {
    DevicePermissions::choice = PermissionChoice::Deny;
    Popup(ModalsType::QrCodeReaderModal).ShowModal();
    // The refusal appears in a pop-up of its own, above the reader.
    Await("the refusal", [&] { return IsOpen(ModalsType::GenericModal); });
    EXPECT_EQ(TextOf("GenericModal/heading"), "Camera needed");
    EXPECT_EQ(TextOf("GenericModal/message"), "Please allow the camera in your phone's settings.");
    EXPECT_TRUE(IsOpen(ModalsType::QrCodeReaderModal));
    // Gives the reader time to start a camera by mistake before checking that there is none.
    Pass(2);
    EXPECT_EQ(View().ActiveCamera(), nullptr);
    EXPECT_TRUE(driver->FindVisible("QrCodeReaderModal/output").empty());

    // Changing the choice grants nothing by itself; the request below does. It is made outside the
    // reader, which notices the permission and starts its camera without being opened again.
    DevicePermissions::choice = PermissionChoice::Allow;
    DevicePermissions::Request(Owner::Forever(), DevicePermissions::CameraPermission, {});
    Await("the camera", [&] { return View().ActiveCamera() != nullptr; });
}

}  // namespace
}  // namespace QFN
