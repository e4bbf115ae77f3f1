// The QR code reader: the camera reads the code of the team's web chat shown on another screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Signal.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Button;
class CameraTexture;
class GenericModalFactory;
class ILocalizationManager;
class ILoginChallengeSender;
class RawImage;

/// What the reader's controller sees of its view: the codes read, a refused camera and the cameras to switch between.
class IQrCodeReaderViewPresenter : public ModalsViewPresenter {
public:
    [[nodiscard]] virtual int AvailableCamerasCount() const = 0;
    virtual void SetAvailableCamerasCount(int count) = 0;
    virtual void SwitchCamera() = 0;

    Signal<const std::string&> OnQrCodeRead;
    Signal<> OnPermissionDeniedEvent;
};

/// Asks for the camera, films through it (a camera facing away first) and reads one frame a display frame until a
/// code is found, then closes. Owned by the root of the template "QrCodeReaderModal".
class QrCodeReaderViewPresenter : public IQrCodeReaderViewPresenter {
public:
    static constexpr auto NEED_PERMISSION_TITLE_LOCKEY = "MODAL_NEED_PERMISSION_TITLE";
    static constexpr auto NEED_PERMISSION_MSG_LOCKEY = "MODAL_NEED_PERMISSION_MSG";
    static constexpr int CameraFps = 30;

    static void Describe(TypeBuilder<QrCodeReaderViewPresenter>& type);
    QrCodeReaderViewPresenter();
    ~QrCodeReaderViewPresenter() override;

    void SwitchCamera() override;
    void CloseWebChatButtonHandler();
    void SwitchCameraButtonHandler() { SwitchCamera(); }
    void StopCamera();
    void OrientCameraOutputTexture();

    [[nodiscard]] int AvailableCamerasCount() const override { return _availableCamerasCount; }
    void SetAvailableCamerasCount(int count) override { _availableCamerasCount = count; }
    [[nodiscard]] int CurrentCameraIndex() const { return _currentCameraIndex; }
    [[nodiscard]] bool IsFrontCamera() const { return _isFrontCamera; }
    [[nodiscard]] const CameraTexture* ActiveCamera() const { return _currentActiveCamera.get(); }

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

private:
    Routine ScanRoutine();
    Routine ActivateCameraRoutine();

    Ref<RawImage> _camTextureOutput;
    Ref<Node> _camTextureRect;
    Ref<Node> _frameOverlayHolder;
    Ref<Button> _closeWebChatButton, _switchCameraButton;
    std::unique_ptr<CameraTexture> _currentActiveCamera;
    int _currentCameraIndex = -1;
    int _currentDevicesCount = 0;
    bool _isFrontCamera = false;
    bool _scanningQrCode = false;
    int _availableCamerasCount = 0;
    RoutineHandle _scan, _activation;
    Service<ILocalizationManager> _localizationManager;
    Service<GenericModalFactory> _genericModalFactory;
};

/// Hands every code read to the team service, which signs the player in to the web chat with it.
class QrCodeReaderController : public BaseModalsController<IQrCodeReaderViewPresenter> {
public:
    void OnQrCodeReadHandler(const std::string& code);

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    Service<ILoginChallengeSender> _socialManager;
};

}  // namespace QFN
