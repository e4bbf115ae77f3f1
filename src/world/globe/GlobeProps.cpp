/*
 * Keeps flat props facing the camera and shows or hides them as the globe turns. It works in
 * LateUpdate, comparing each prop's direction with the last known state and calling the subclass's
 * Show or Hide only on a change. The traveller is turned separately, by its own movement.
 */
#include "world/globe/GlobeProps.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void GlobePropsCulling::Describe(TypeBuilder<GlobePropsCulling>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(mainCamera, angleCutoff, activated);
}

void GlobePropsCulling::LateUpdate() {
    if (!activated) return;
    const glm::quat view = mainCamera->GetNode().WorldOrientation();
    // Compared with each prop's direction from the world's origin, so the globe has to be centred
    // there. The default cutoff of 0.6 is an angle of about 53 degrees.
    const Vec3 towardsCamera = view * Vec3(0, 0, -1);
    _isShown.resize(GetNode().Children().size());
    for (int i = 0; i < GetNode().ChildCount(); ++i) {
        Node& prop = GetNode().Child(i);
        const bool faces = glm::dot(glm::normalize(prop.WorldPosition()), towardsCamera) > angleCutoff;
        if (faces != _isShown[i]) faces ? Show(prop.Child(0)) : Hide(prop.Child(0));
        _isShown[i] = faces;
        if (prop.Child(0).IsActive()) prop.SetWorldOrientation(view);
    }
}

void LandMarks::Show(Node& model) {
    // Also stops a Hide under way, whose completion would switch the model off again.
    Tweens::KillAll(&model);
    model.SetActive(true);
    Tweens::Sequence(&model)
        .Append(Tweens::Scale(model, Vec3(0.6f, 1.52f, 1), 0.11f))
        .Append(Tweens::Scale(model, 0.8f, 0.07f))
        .Append(Tweens::Scale(model, 1, 0.06f));
}

void LandMarks::Hide(Node& model) {
    Tweens::KillAll(&model);
    Tweens::Scale(model, Vec3(1, 1.34f, 1), 0.03f).OnComplete(&model, [node = &model] {
        // Left small, so that the next Show springs up from here.
        node->SetScale(0.11f);
        node->SetActive(false);
    });
}

void DecorationsCulling::Show(Node& model) {
    model.SetActive(true);
    model.Require<Animator>().Play("DecorationsPopup");
}

void DecorationsCulling::Hide(Node& model) { model.Require<Animator>().Play("DecorationsHide"); }

void GlobeTraveller::Describe(TypeBuilder<GlobeTraveller>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_camera);
}

void GlobeTraveller::LateUpdate() {
    const Vec3 position = GetNode().WorldPosition();
    // At rest it keeps its last heading.
    if (position != _lastPosition) _heading = position - std::exchange(_lastPosition, position);
    const glm::quat view = _camera->GetNode().WorldOrientation();
    const Vec3 seen = glm::inverse(view) * _heading;
    GetNode().SetWorldOrientation(view * glm::angleAxis(std::atan2(seen.y, seen.x), Vec3(0, 0, 1)));
    // Moving left gives a turn of 180 degrees, which the mirrored height sets upright again.
    GetNode().SetScale(Vec2(1, seen.x < 0 ? -1 : 1));  // Never upside down.
}

}  // namespace QFN
