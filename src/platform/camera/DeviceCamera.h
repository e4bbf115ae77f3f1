// The device's cameras, as the game lists them and films through one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "engine/render/Bitmap.h"
#include "engine/runtime/Routine.h"

namespace QFN {

class GenericModalFactory;
class ILocalizationManager;
class Node;
class Texture;

struct CameraDeviceInfo {
    std::string name;
    bool isFrontFacing = false;
    /// Degrees by which the sensor's picture is turned.
    int videoRotationAngle = 0;
};

/// This desktop's cameras. Each films the picture "Camera/<name>.png" (or ".jpg") of the player's data folder, and
/// without one a face of its own drawing, so that the art selfie has someone to look at.
class DeviceCamera {
public:
    /// None until the player allows the game the camera, as a phone's system lists none to an app that may not film.
    [[nodiscard]] static const std::vector<CameraDeviceInfo>& Devices();

    /// A test may list other cameras, or none.
    static inline std::vector<CameraDeviceInfo> devices{{"Back Camera", false, 0}, {"Front Camera", true, 0}};
};

/// One camera while it films: its picture in a texture, as large as the camera gives it.
class CameraTexture {
public:
    CameraTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFps);

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return _playing; }

    [[nodiscard]] int Width() const { return _picture.width; }
    [[nodiscard]] int Height() const { return _picture.height; }
    [[nodiscard]] int VideoRotationAngle() const;
    [[nodiscard]] int RequestedFps() const { return _fps; }

    /// What it shows; none until it plays.
    [[nodiscard]] const std::shared_ptr<Texture>& Picture() const { return _texture; }
    /// A block of the picture, `y` counted from its bottom row; the result is top row first.
    [[nodiscard]] Bitmap GetPixels(int x, int y, int width, int height) const;

    /// The face that a camera without a picture films: a round face on a backdrop whose colours follow the name.
    [[nodiscard]] static Bitmap DrawnFace(const std::string& deviceName, int width, int height);

private:
    std::string _deviceName;
    int _requestedWidth, _requestedHeight, _fps;
    bool _playing = false;
    Bitmap _picture;
    std::shared_ptr<Texture> _texture;
};

/// Moves `output` onto `frame`, turns it upright by the camera's rotation, mirrors a front camera's picture and
/// sizes it to cover the frame (the width of its parent, the height of `frame`). Returns the quarter turns, 0 to 3.
int OrientCameraOutput(Node& output, const Node& frame, const CameraTexture& camera, bool isFrontCamera);

/// Asks for the camera permission, unless it is granted: the system's dialog, a frame, the time the dialog covers the
/// game, and a second more for the answer to settle. A refusal calls `denied` and, when both services are there,
/// explains itself in the generic pop-up with the texts `titleKey` and `messageKey`. Answers whether it is granted.
RoutineOf<bool> AskForCameraPermission(Owner owner, std::function<void()> denied, Service<GenericModalFactory> modals,
                                       Service<ILocalizationManager> localization, std::string titleKey,
                                       std::string messageKey);

}  // namespace QFN
