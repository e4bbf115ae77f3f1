/*
 * Films through a device camera and looks for a QR code in its picture, one frame at a time, while
 * the modal is open. Showing the view starts the scan routine, which first waits for a camera to
 * be set up and then decodes frames until it reads a code or its flag is cleared. The controller
 * joins the view's code signal to the login challenge sender while it is shown. The scan, the
 * camera switch and the close button share the current camera and the flag, so each must expect
 * the others to change them between two frames.
 */
#include "platform/qr/QrCodeReader.h"

#include "base/StackTrace.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/QrCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "platform/camera/DeviceCamera.h"
#include "platform/qr/ILoginChallengeSender.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {

void QrCodeReaderViewPresenter::Describe(TypeBuilder<QrCodeReaderViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_camTextureOutput, _camTextureRect, _frameOverlayHolder, _closeWebChatButton, _switchCameraButton);
}

QrCodeReaderViewPresenter::QrCodeReaderViewPresenter() = default;
QrCodeReaderViewPresenter::~QrCodeReaderViewPresenter() = default;

void QrCodeReaderViewPresenter::OnContextInitialized(IContext& context) {
    _genericModalFactory = context.TryResolve<GenericModalFactory>();
    _localizationManager = context.TryResolve<ILocalizationManager>();
    ReplaceOnClick(_closeWebChatButton, this, &QrCodeReaderViewPresenter::CloseWebChatButtonHandler);
    ReplaceOnClick(_switchCameraButton, this, &QrCodeReaderViewPresenter::SwitchCameraButtonHandler);
}

void QrCodeReaderViewPresenter::OnShow() {
    // Ends the scan of an earlier showing, so that two loops never read the same camera.
    _scan.Stop();
    _scan = StartRoutine(ScanRoutine());
}

void QrCodeReaderViewPresenter::OnHide() { StopCamera(); }

void QrCodeReaderViewPresenter::Update() { OrientCameraOutputTexture(); }

Routine QrCodeReaderViewPresenter::ScanRoutine() {
    co_await ActivateCameraRoutine();
    _scanningQrCode = true;
    std::vector<std::uint32_t> pixels;
    while (true) {
        // The close button clears the flag. So does an empty code: it is emitted below too, but
        // the view then closes here, one frame later, instead of at once.
        if (!_scanningQrCode) {
            TriggerOnCloseClicked();
            co_return;
        }
        try {
            // There is no camera while a switch waits for the device list, so such frames are
            // skipped and the scan goes on with the next camera.
            if (_currentActiveCamera) {
                const int width = _currentActiveCamera->Width(), height = _currentActiveCamera->Height();
                // The buffer lives as long as the scan and only grows, so frames of one size
                // allocate it once.
                if (pixels.size() < static_cast<size_t>(width) * height)
                    pixels.resize(static_cast<size_t>(width) * height);
                const Bitmap frame = _currentActiveCamera->GetPixels(0, 0, width, height);
                std::memcpy(pixels.data(), frame.pixels.data(), frame.pixels.size());
                if (const std::optional<std::string> code = QrCode::Decode(pixels, width, height)) {
                    _scanningQrCode = false;
                    OnQrCodeRead.Emit(*code);
                    if (!code->empty()) {
                        TriggerOnCloseClicked();
                        co_return;
                    }
                }
            }
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "{}\n{}", error.what(), CurrentStackTrace());
        }
        // Stands after the try block, since a handler cannot await. A frame that failed is logged
        // and the next one is tried.
        co_await NextFrame();
    }
}

Routine QrCodeReaderViewPresenter::ActivateCameraRoutine() {
    // A refusal is explained, and the camera is set up all the same: its picture stays hidden while none is listed.
    co_await AskForCameraPermission(
        this, [this] { OnPermissionDeniedEvent.Emit(); }, _genericModalFactory, _localizationManager,
        NEED_PERMISSION_TITLE_LOCKEY, NEED_PERMISSION_MSG_LOCKEY);
    // On a switch the old camera still runs here. It is stopped before another one is opened.
    if (_currentActiveCamera) StopCamera();
    _camTextureOutput->SetActive(false);
    while (DeviceCamera::Devices().empty()) co_await NextFrame();
    const std::vector<CameraDeviceInfo> devices = DeviceCamera::Devices();
    _camTextureOutput->SetActive(true);
    const int count = static_cast<int>(devices.size());
    _currentDevicesCount = std::max(_currentDevicesCount, count);
    // -1 means that no camera was chosen yet. The first one facing away is taken, else the last
    // one listed: front, back gives 1, and front, front gives 1 as well.
    if (_currentCameraIndex == -1) {
        const auto back = std::ranges::find_if(devices, [](const CameraDeviceInfo& d) { return !d.isFrontFacing; });
        _currentCameraIndex = back == devices.end() ? count - 1 : static_cast<int>(back - devices.begin());
    }
    // Wraps the index that SwitchCamera raised without a check: with two cameras, 1 becomes 2 and
    // then 0. It also covers a list that has become shorter.
    if (_currentCameraIndex >= count) _currentCameraIndex = 0;
    const CameraDeviceInfo& device = devices[_currentCameraIndex];
    _isFrontCamera = device.isFrontFacing;
    _availableCamerasCount = count;
    const Vec2 screen = Renderer::CanvasView().Size();
    // Asks for half the canvas on each side, so a canvas of 1080 x 1920 asks for 540 x 960.
    _currentActiveCamera = std::make_unique<CameraTexture>(device.name, static_cast<int>(screen.x) / 2,
                                                           static_cast<int>(screen.y) / 2, CameraFps);
    _currentActiveCamera->Play();
    _camTextureOutput->texture = Asset<Texture>(_currentActiveCamera->Picture());
    OrientCameraOutputTexture();
}

void QrCodeReaderViewPresenter::SwitchCamera() {
    ++_currentCameraIndex;
    // Quick taps leave a single activation running. The scan has a handle of its own and is not
    // restarted.
    _activation.Stop();
    _activation = StartRoutine(ActivateCameraRoutine());
}

void QrCodeReaderViewPresenter::CloseWebChatButtonHandler() {
    _scanningQrCode = false;
    TriggerOnCloseClicked();
}

void QrCodeReaderViewPresenter::StopCamera() {
    // The image lets go of the picture before the camera behind it is destroyed. With no camera
    // running, a call only clears the texture.
    if (_camTextureOutput) _camTextureOutput->texture = nullptr;
    if (_currentActiveCamera) _currentActiveCamera->Stop();
    _currentActiveCamera.reset();
}

void QrCodeReaderViewPresenter::OrientCameraOutputTexture() {
    // Update calls this from the first frame on, before a camera is set up.
    if (!_currentActiveCamera || !_camTextureRect || !_frameOverlayHolder) return;
    OrientCameraOutput(*_camTextureRect, *_frameOverlayHolder, *_currentActiveCamera, _isFrontCamera);
}

void QrCodeReaderController::OnInitializeByContext(IContext& context) {
    _socialManager = context.TryResolve<ILoginChallengeSender>();
}

void QrCodeReaderController::OnShow() {
    // Removed first, so that a second showing without a hide between does not send each code
    // twice.
    View->OnQrCodeRead.Remove(this, &QrCodeReaderController::OnQrCodeReadHandler);
    View->OnQrCodeRead.Add(this, &QrCodeReaderController::OnQrCodeReadHandler);
}

void QrCodeReaderController::OnHide() { View->OnQrCodeRead.Remove(this, &QrCodeReaderController::OnQrCodeReadHandler); }

void QrCodeReaderController::OnQrCodeReadHandler(const std::string& code) {
    // Without a sender in the context the code is dropped, and the view closes all the same.
    if (_socialManager) _socialManager->SendLoginChallenge(code);
}

}  // namespace QFN
