/*
 * Runs one device camera for a selfie view and cuts a square photo out of its picture. Activation
 * is a routine that waits for the permission and for a device, picks a camera and starts it. The
 * facing it stores feeds the orientation pass, which runs each frame and stores a rotation index.
 * TakePicture turns the pixels by that same index, so the photo follows the latest orientation of
 * the preview.
 */
#include "world/poi/selfie/ArtSelfieCameraController.h"

#include "core/localization/ILocalizationManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "platform/camera/DeviceCamera.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "world/poi/selfie/ArtSelfieSettings.h"

namespace QFN {

void ArtSelfieCameraController::Describe(TypeBuilder<ArtSelfieCameraController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_camTextureOutput, _camTextureRect, _frameOverlayHolder, _debugInfo);
    type.Optional({"_debugInfo"});
}

ArtSelfieCameraController::ArtSelfieCameraController() = default;
ArtSelfieCameraController::~ArtSelfieCameraController() = default;

void ArtSelfieCameraController::InitWithContextInternal(IContext& context) {
    context.Inject(_localizationManager, _genericModalFactory);
}

void ArtSelfieCameraController::ActivateCamera(const ArtSelfieSettings& settings, int cameraIndex) {
    // An earlier activation may still be waiting for the permission or for a device. Left running,
    // it would later open its own camera over the one chosen here.
    _activation.Stop();
    _activation = StartRoutine(ActivateCameraRoutine(settings, cameraIndex));
}

// The settings come by value because the routine suspends across frames and may outlive the
// caller's object.
Routine ArtSelfieCameraController::ActivateCameraRoutine(ArtSelfieSettings settings, int cameraIndex) {
    // Nothing has been touched yet, so a refusal leaves a camera that is already running as it
    // was.
    if (!co_await AskForCameraPermission(
            this, [this] { OnPermissionDeniedEvent.Emit(); }, _genericModalFactory, _localizationManager,
            NEED_PERMISSION_TITLE_LOCKEY, NEED_PERMISSION_MSG_LOCKEY))
        co_return;

    // The old camera is released before the next one opens. Until then the pointer is null, so the
    // orientation pass does nothing and TakePicture returns null.
    if (_currentActiveCamera) _currentActiveCamera->Stop();
    _currentActiveCamera.reset();
    // The output stays hidden through the wait, which ends when a device appears or the routine is
    // stopped.
    _camTextureOutput->SetActive(false);
    while (DeviceCamera::Devices().empty()) co_await NextFrame();
    const std::vector<CameraDeviceInfo> devices = DeviceCamera::Devices();
    _camTextureOutput->SetActive(true);
    const int count = static_cast<int>(devices.size());
    // The field holds the highest count so far: counts of 1, 1 and 2 raise the event on the first
    // and third activations.
    if (count > _currentDevicesCount) {
        _currentDevicesCount = count;
        onCameraDevicesCountIncreasedOverSingleCameraEvent.Emit();
    }

    int chosen = 0;
    if (cameraIndex >= 0) {
        // ActivateNextCamera passes the current index plus one: with two devices, 1 becomes 2,
        // which is past the end and gives 0.
        chosen = cameraIndex < count ? cameraIndex : 0;
    } else {
        // The stored index starts at -1, so a first activation without an index comes here. Later
        // ones reuse the camera chosen before.
        const auto front = std::ranges::find_if(devices, &CameraDeviceInfo::isFrontFacing);
        chosen = front == devices.end() ? 0 : static_cast<int>(front - devices.begin());
    }
    _currentCameraIndex = chosen;
    _isFrontCamera = devices[chosen].isFrontFacing;
    _availableCamerasCount = count;

    // Half the canvas is only a request: 1080 by 1920 asks for 540 by 960. TakePicture measures
    // the camera's own size instead.
    const PixelSize screen{static_cast<int>(Renderer::CanvasView().size.width),
                           static_cast<int>(Renderer::CanvasView().size.height)};
    _currentActiveCamera =
        std::make_unique<CameraTexture>(devices[chosen].name, screen.width / 2, screen.height / 2, settings.targetFps);
    _currentActiveCamera->Play();
    _camTextureOutput->texture = Asset<Texture>(_currentActiveCamera->Picture());
    OrientCameraOutputTexture();
}

void ArtSelfieCameraController::StopCamera() {
    // Stopped first, or a waiting activation could start a camera after this call. The camera
    // index is kept, so the next activation returns to the same one.
    _activation.Stop();
    if (_camTextureOutput) _camTextureOutput->texture = nullptr;
    if (_currentActiveCamera) _currentActiveCamera->Stop();
    _currentActiveCamera.reset();
}

void ArtSelfieCameraController::Update() { OrientCameraOutputTexture(); }

void ArtSelfieCameraController::OrientCameraOutputTexture() {
    if (!_currentActiveCamera || !_camTextureRect || !_frameOverlayHolder) return;
    _currentCameraRotationIndex =
        OrientCameraOutput(*_camTextureRect, *_frameOverlayHolder, *_currentActiveCamera, _isFrontCamera);
}

// Margins are shares of the picture, and the smaller side of what they leave sets the square. With
// top 0.125, bottom 0.25 and sides 0.125, a 640 by 480 picture leaves 480 by 300 and gives (170,
// 120, 300, 300); a 480 by 640 one leaves 360 by 400 and gives (60, 180, 360, 360).
std::tuple<int, int, int, int> ArtSelfieCameraController::CalculateSquareRegionCoords(
    float textureSizeX, float textureSizeY, float marginTop, float marginBottom, float marginSides) {
    const float a = (1 - 2 * marginSides) * textureSizeX;
    const float b = ((1 - marginBottom) - marginTop) * textureSizeY;
    if (a >= b) {
        const int size = static_cast<int>(b);
        const int half = size / 2;  // a whole number of pixels
        return {static_cast<int>(textureSizeX * 0.5f - static_cast<float>(half)),
                static_cast<int>(textureSizeY * marginBottom), size, size};
    }
    const int size = static_cast<int>(a);
    const int half = size / 2;
    const int y = static_cast<int>(((1 - marginTop - marginBottom) * 0.5f + marginBottom) * textureSizeY -
                                   static_cast<float>(half));
    return {static_cast<int>(textureSizeX * marginSides), y, size, size};
}

void ArtSelfieCameraController::RotatePixels90(std::vector<std::uint32_t>* pixels, int& width, int& height,
                                               int rotationTimes) {
    // The remainder keeps its sign in C++, so -1 turns become 3, and 5 become 1.
    int turns = rotationTimes % 4;
    if (turns < 0) turns += 4;
    if (turns == 0) return;
    if (!pixels) return BDebug::LogError(LogCat::General, "Pixels is null!");
    // The product is taken in 64 bits so that it can't overflow an int. A mismatch leaves both
    // pixels and size untouched.
    if (static_cast<int64_t>(pixels->size()) != static_cast<int64_t>(width) * height)
        return BDebug::LogError(LogCat::General, "Pixels count is not correct: {} != {}", pixels->size(),
                                static_cast<int64_t>(width) * height);
    BDebug::Log(LogCat::General, "rotate index: {}, size={}:{}", turns, width, height);
    // The buffer is static and shared by all callers, so calls must not overlap. Old contents do
    // no harm, since each turn writes every cell.
    if (_pixelsCache.size() != pixels->size()) _pixelsCache.assign(pixels->size(), 0);
    for (int turn = 0; turn < turns; ++turn) {
        // With w 3 and h 2, pixel 0 goes to cell 1 and pixel 5 to cell 4, in a picture now 2 wide
        // and 3 high.
        const int w = width, h = height;
        for (int j = 0; j < w * h; ++j) {
            const int column = j % w, row = j / w;
            // A w-high, h-wide picture: the pixel goes to column h - 1 - row of row `column`.
            _pixelsCache[static_cast<size_t>(column) * h + (h - 1 - row)] = (*pixels)[j];
        }
        std::copy(_pixelsCache.begin(), _pixelsCache.end(), pixels->begin());
        std::swap(width, height);
    }
}

// Any standard exception, including the one for no running camera, is logged and becomes a null
// result.
std::shared_ptr<Texture> ArtSelfieCameraController::TakePicture(const ArtSelfieSettings& settings) try {
    if (!_currentActiveCamera) throw std::logic_error("No camera is running");
    const auto [x, y, size, _] = CalculateSquareRegionCoords(
        static_cast<float>(_currentActiveCamera->Width()), static_cast<float>(_currentActiveCamera->Height()),
        settings.marginTopRatio, settings.marginBottomRatio, settings.marginSidesRatio);
    const Bitmap block = _currentActiveCamera->GetPixels(x, y, size, size);
    // Rows counted upwards, one colour a pixel.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * size);
    // The bitmap's rows run the other way from the buffer's: at size 4, buffer row 0 comes from
    // bitmap row 3. The loop after the turn flips them back.
    for (int row = 0; row < size; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * size], block.At(0, size - 1 - row),
                    static_cast<size_t>(size) * 4);
    int width = size, height = size;
    RotatePixels90(&pixels, width, height, _currentCameraRotationIndex);
    Bitmap photo(width, height);
    for (int row = 0; row < height; ++row)
        std::memcpy(photo.At(0, height - 1 - row), &pixels[static_cast<size_t>(row) * width],
                    static_cast<size_t>(width) * 4);
    return std::make_shared<Texture>(std::move(photo));
} catch (const std::exception& error) {
    BDebug::LogError(LogCat::General, "Can't take the photo: {}", error.what());
    return nullptr;
}

}  // namespace QFN
