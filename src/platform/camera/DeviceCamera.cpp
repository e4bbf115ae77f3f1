/*
 * Simulates filming with still pictures. CameraTexture::Play loads a picture for the named device
 * or draws a face, and GetPixels then cuts blocks out of that one picture. OrientCameraOutput fits
 * the node showing it to a frame, using the size and the rotation of the camera, so it needs a
 * camera that has played. AskForCameraPermission is the step before, since DeviceCamera::Devices
 * stays empty without the permission.
 */
#include "platform/camera/DeviceCamera.h"

#include <stdexcept>

#include "core/localization/ILocalizationManager.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/system/FileSystem.h"
#include "platform/permissions/DevicePermissions.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {

// The permission is looked up on each call, so the list fills as soon as it is granted. Both
// results are static objects, which keeps the returned reference valid.
const std::vector<CameraDeviceInfo>& DeviceCamera::Devices() {
    static const std::vector<CameraDeviceInfo> none;
    return DevicePermissions::Has(DevicePermissions::CameraPermission) ? devices : none;
}

CameraTexture::CameraTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFps)
    : _deviceName(std::move(deviceName)),
      _requestedWidth(std::max(requestedWidth, 16)),
      _requestedHeight(std::max(requestedHeight, 16)),
      _fps(requestedFps) {}

// Looks the device up by name on each call. An unknown name, or a missing camera permission, gives
// 0.
int CameraTexture::VideoRotationAngle() const {
    for (const CameraDeviceInfo& device : DeviceCamera::Devices())
        if (device.name == _deviceName) return device.videoRotationAngle;
    return 0;
}

void CameraTexture::Play() {
    // A second Play while filming changes nothing. After Stop, Play reads the file again and makes
    // a new texture; until then the old picture and texture stay.
    if (_playing) return;
    const FileSystem& files = System<FileSystem>();
    std::optional<Bitmap> picture;
    for (const char* extension : {".png", ".jpg"}) {
        const Path file = files.PersistentFolder() / "Camera" / (_deviceName + extension);
        // A .png that yields no picture leaves the .jpg to be tried.
        if (const auto bytes = files.TryRead(file)) picture = Bitmap::Decode(*bytes);
        if (picture) break;
    }
    // The requested size, at least 16 each way, counts only for the drawn face; a picture from a
    // file keeps its own size.
    _picture = picture ? std::move(*picture) : DrawnFace(_deviceName, _requestedWidth, _requestedHeight);
    _texture = std::make_shared<Texture>(_picture, TextureOptions{.mipmaps = false});
    _playing = true;
}

void CameraTexture::Stop() { _playing = false; }

Bitmap CameraTexture::GetPixels(int x, int y, int width, int height) const {
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > Width() || y + height > Height())
        throw std::out_of_range(fmt::format("[CameraTexture] The block {}x{} at {},{} is outside the {}x{} picture",
                                            width, height, x, y, Width(), Height()));
    Bitmap block(width, height);
    for (int row = 0; row < height; ++row) {
        // Rows are stored top first while `y` counts from the bottom, so both indices are flipped.
        // With a height of 480 and a block of two rows at y = 0, row 0 copies stored row 479 to
        // block row 1, and row 1 copies 478 to block row 0.
        const int sourceRow = Height() - 1 - (y + row);
        const int targetRow = height - 1 - row;
        std::copy_n(_picture.At(x, sourceRow), static_cast<size_t>(width) * 4, block.At(0, targetRow));
    }
    return block;
}

Bitmap CameraTexture::DrawnFace(const std::string& deviceName, int width, int height) {
    const size_t seed = std::hash<std::string>{}(deviceName);
    // The remainders keep the channels in 80 to 199, 120 to 219 and 160 to 249, so none overflows
    // a byte.
    const std::uint8_t backdrop[3] = {std::uint8_t(80 + seed % 120), std::uint8_t(120 + seed / 7 % 100),
                                      std::uint8_t(160 + seed / 13 % 90)};
    Bitmap face(width, height);
    const float cx = width / 2.0f, cy = height / 2.0f, r = std::min(width, height) * 0.3f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = face.At(x, y);
            // The face is an ellipse 0.8 r to each side and r up and down. At 640x480, r is 144
            // and the half width 115.2.
            const float dx = (x - cx) / (r * 0.8f), dy = (y - cy) / r;
            const bool inFace = dx * dx + dy * dy <= 1;
            // The horizontal distance to the nearer eye, so that one test serves both.
            const float ex = std::min(std::abs(x - (cx - r * 0.35f)), std::abs(x - (cx + r * 0.35f)));
            const bool inEye = std::hypot(ex, y - (cy - r * 0.25f)) < r * 0.1f;
            const bool inMouth = std::abs(y - (cy + r * 0.45f)) < r * 0.06f && std::abs(x - cx) < r * 0.35f;
            // Eyes and mouth lie inside the face ellipse, so they must be tested before it.
            if (inEye || inMouth) {
                pixel[0] = 60, pixel[1] = 40, pixel[2] = 40;
            } else if (inFace) {
                pixel[0] = 238, pixel[1] = 192, pixel[2] = 160;
            } else {
                pixel[0] = backdrop[0], pixel[1] = backdrop[1], pixel[2] = backdrop[2];
            }
            pixel[3] = 255;
        }
    return face;
}

int OrientCameraOutput(Node& output, const Node& frame, const CameraTexture& camera, bool isFrontCamera) {
    const float w = static_cast<float>(camera.Width()), h = static_cast<float>(camera.Height());
    const float angle = static_cast<float>(camera.VideoRotationAngle());
    output.SetWorldPosition(frame.WorldPosition());
    // Halves go to the even neighbour, as the rounding mode of the machine does by default.
    int r = static_cast<int>(std::nearbyint(-angle / 90)) % 4;
    // The remainder of a negative number is negative in C++. An angle of 90 gives -1, which
    // becomes 3 and turns the output by 270 degrees.
    if (r < 0) r += 4;
    const bool sideways = r % 2 == 1;
    const float shownWidth = sideways ? h : w, shownHeight = sideways ? w : h;
    const float frameWidth = output.Parent() ? output.Parent()->Size().x : output.Size().x;
    const float frameHeight = frame.Size().y;
    // Without a usable size the scale would divide by zero; the output has then been moved but not
    // sized, mirrored or turned.
    if (shownHeight <= 0 || shownWidth <= 0 || frameHeight <= 0) return r;
    // The larger of the two ratios wins, so the picture covers the frame and may stick out. A
    // 640x480 picture on a 300x300 frame is scaled by 300/480 = 0.625 to 400x300.
    const float scale =
        shownWidth / shownHeight >= frameWidth / frameHeight ? frameHeight / shownHeight : frameWidth / shownWidth;
    output.SetSize({scale * w, scale * h});
    // After an odd quarter turn the node's own y axis lies sideways on the screen, so that is the
    // axis to flip for a left-right mirror.
    const float mx = isFrontCamera && r % 2 == 0 ? -1.0f : 1.0f;
    const float my = isFrontCamera && r % 2 == 1 ? -1.0f : 1.0f;
    output.SetScale(Vec3(mx, my, 1));
    output.SetRotation(r * 90.0f);
    return r;
}

RoutineOf<bool> AskForCameraPermission(Owner owner, std::function<void()> denied, Service<GenericModalFactory> modals,
                                       Service<ILocalizationManager> localization, std::string titleKey,
                                       std::string messageKey) {
    const std::string permission = DevicePermissions::CameraPermission;
    if (DevicePermissions::Has(permission)) co_return true;
    DevicePermissions::Request(std::move(owner), permission, {});
    // The dialog may take the focus only after this frame; without the pause the wait below could
    // end before it has begun.
    co_await NextFrame();
    co_await While([] { return !DevicePermissions::AppHasFocus(); });
    co_await RealSeconds(1);
    if (DevicePermissions::Has(permission)) co_return true;
    if (denied) denied();
    if (modals && localization)
        modals->ShowWithOkButton(localization->getLocalizedText(titleKey), localization->getLocalizedText(messageKey));
    co_return false;
}

}  // namespace QFN
