/*
 * Declares the pin component, whose references and scales are set up through Describe and whose
 * city arrives later through Setup.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class AsyncLoadableImage;
class Camera;
class ILocation;
class Image;
class LockManager;
class StageHoldersEnabler;
class Text;

// Selects which of the three object groups of the pin is switched on.
enum class EarthMarkState { Locked, Loading, Unlocked };

/// A city's pin on the globe, which makes it and decides how it looks. It faces the camera.
class EarthMark : public Component {
public:
    static void Describe(TypeBuilder<EarthMark>& type);

    void Setup(std::shared_ptr<ILocation> location, Service<LockManager> lockManager);
    void SetCamera(Camera* camera);
    void SetIconSprite(std::string_view iconName);
    void RefreshProgress();
    /// Pops in or out.
    void SetShown(bool shown);
    void SetState(EarthMarkState state);
    void SetSelected(bool selected);
    void SetBig(bool big, bool smooth);

    // All three carry the uid of the city. The last two go out when the pop animation is
    // triggered, not when it ends.
    Signal<const std::string&> OnLocationSelected, OnLocationAppears, OnLocationDissapears;

private:
    void OnEnable() override;
    void LateUpdate() override;
    void OnClick();
    void OnPopOutFinished() { SetActive(false); }

    Ref<Animator> _animator;
    float _normalScale = 1, _bigScale = 1, _smoothUpScaleDuration = 0.7f;
    std::vector<Ref<Node>> _lockedObjects, _loadingObjects, _unlockedObjects;
    std::vector<Ref<AsyncLoadableImage>> _iconImages;
    Ref<Text> _nameText;
    Ref<Node> _selectedImage;
    std::vector<Ref<Image>> _fistStageStars, _secondStageStars, _thirdStageStars;
    Ref<StageHoldersEnabler> _stageHoldersEnabler;

    Ref<Camera> _camera;
    std::shared_ptr<ILocation> _location;
    Service<LockManager> _lockManager;
    // Empty until Setup, which is how OnClick knows to ignore a click.
    std::string _locationUid;
    // _isShown holds the last request, so during a pop-out it is already false while the node is
    // still active. _big lets OnEnable apply the size again.
    bool _isShown = false, _big = false;
    Tween _scaling;
};

}  // namespace QFN
