#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Signal.h"
#include "world/poi/selfie/ArtSelfieSettings.h"

namespace QFN {

class CameraTexture;
class GenericModalFactory;
class ILocalizationManager;
class RawImage;
class Text;
class Texture;
struct ArtSelfieSettings;

/// The camera of the art selfie: asks for the permission, picks a camera (one that faces the player first), keeps its
/// picture upright, mirrored for a front camera and covering the frame, and takes the photo: a square from the middle
/// of the picture, turned upright. On the art selfie's view.
class ArtSelfieCameraController : public ContextedUiBehaviour {
public:
    static constexpr auto NEED_PERMISSION_TITLE_LOCKEY = "MODAL_NEED_PERMISSION_TITLE";
    static constexpr auto NEED_PERMISSION_MSG_LOCKEY = "MODAL_NEED_PERMISSION_MSG";

    static void Describe(TypeBuilder<ArtSelfieCameraController>& type);
    ArtSelfieCameraController();
    ~ArtSelfieCameraController() override;

    /// Starts the camera of that index (wrapping to 0 past the last), or with a negative one the first that faces the
    /// player.
    Routine ActivateCameraRoutine(ArtSelfieSettings settings, int cameraIndex);
    void ActivateCamera(const ArtSelfieSettings& settings) { ActivateCamera(settings, _currentCameraIndex); }
    void ActivateCamera(const ArtSelfieSettings& settings, int cameraIndex);
    void ActivateNextCamera(const ArtSelfieSettings& settings) { ActivateCamera(settings, _currentCameraIndex + 1); }
    void StopCamera();
    /// The photo, or none when it failed.
    [[nodiscard]] std::shared_ptr<Texture> TakePicture(const ArtSelfieSettings& settings);

    /// The square (x, y, size, size) cut from a picture of that size, y from its bottom.
    [[nodiscard]] static std::tuple<int, int, int, int> CalculateSquareRegionCoords(float textureSizeX,
                                                                                    float textureSizeY, float marginTop,
                                                                                    float marginBottom,
                                                                                    float marginSides);
    /// Turns pixels, rows counted upwards, by quarter turns anticlockwise, and swaps the size when it must.
    static void RotatePixels90(std::vector<std::uint32_t>* pixels, int& width, int& height, int rotationTimes);

    void OrientCameraOutputTexture();

    [[nodiscard]] int AvailableCamerasCount() const { return _availableCamerasCount; }
    [[nodiscard]] int CurrentCameraIndex() const { return _currentCameraIndex; }
    [[nodiscard]] const CameraTexture* ActiveCamera() const { return _currentActiveCamera.get(); }

    Signal<> OnPermissionDeniedEvent;
    Signal<> onCameraDevicesCountIncreasedOverSingleCameraEvent;

protected:
    void InitWithContextInternal(IContext& context) override;
    void Update() override;
    void OnDisable() override { StopCamera(); }

private:
    Ref<RawImage> _camTextureOutput;
    Ref<Node> _camTextureRect;
    Ref<Node> _frameOverlayHolder;
    Ref<Text> _debugInfo;
    Service<ILocalizationManager> _localizationManager;
    Service<GenericModalFactory> _genericModalFactory;
    std::unique_ptr<CameraTexture> _currentActiveCamera;
    int _currentCameraIndex = -1;
    int _currentCameraRotationIndex = 0;
    int _currentDevicesCount = 0;
    bool _isFrontCamera = false;
    int _availableCamerasCount = 0;
    RoutineHandle _activation;
    static inline std::vector<std::uint32_t> _pixelsCache;
};

}  // namespace QFN
