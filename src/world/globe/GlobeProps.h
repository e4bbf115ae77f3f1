// What stands on the globe besides the cities' marks. Nothing there has depth, so a prop is hidden before it goes
// round the back.
#pragma once

#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

class Camera;

/// Turns each of its node's children to the camera, and shows the child's first child while it is on the near side.
class GlobePropsCulling : public Component {
public:
    static void Describe(TypeBuilder<GlobePropsCulling>& type);

    Ref<Camera> mainCamera;
    /// The cosine of the widest angle from the camera at which a prop shows.
    float angleCutoff = 0.6f;
    /// Without it the props stay as they are.
    bool activated = true;

private:
    virtual void Show(Node& model) = 0;
    /// Ends with the model switched off.
    virtual void Hide(Node& model) = 0;
    void LateUpdate() override;

    std::vector<bool> _isShown;
};

/// The world's monuments, which spring up.
class LandMarks : public GlobePropsCulling {
    void Show(Node& model) override;
    void Hide(Node& model) override;
};

/// Ships, animals and trees, each with an animator of its own.
class DecorationsCulling : public GlobePropsCulling {
    void Show(Node& model) override;
    void Hide(Node& model) override;
};

/// Faces the camera, with its right side pointing the way in which it moves.
class GlobeTraveller : public Component {
public:
    static void Describe(TypeBuilder<GlobeTraveller>& type);

private:
    void OnEnable() override { _heading = Vec3(0); }
    void LateUpdate() override;

    Ref<Camera> _camera;
    Vec3 _lastPosition{0}, _heading{0};
};

}  // namespace QFN
