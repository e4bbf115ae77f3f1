#pragma once

#include "board/playback/IM3CharacterAnimator.h"
#include "core/context/Service.h"
#include "engine/scene/Component.h"

namespace QFN {

class ICityAssetsProvider;
class IContext;
class IScreensBuilder;
class IThemeManager;
class SkeletonGraphicController;
class Template;

/// Places the level's mascot at the top of the level screen, and plays the animations that the board asks for. Owned
/// by a node of the level screen, and registered in each level's context.
class Match3CharacterController : public Component, public Match3::IM3CharacterAnimator {
public:
    static constexpr auto FennecTemplateName = "FennecSpine";

    static void Describe(TypeBuilder<Match3CharacterController>& type);

    /// Places the character of the current screen, unless the same one stands there already.
    void PrepareFennec(IContext& context);

    void PlayAnimation(Match3::Match3CharacterAnim anim, bool loop = false) override;
    void SetCurrentIdleAnim(Match3::Match3CharacterAnim anim) override;
    void Lock(bool value) override;
    void Freeze(bool value) override;

    [[nodiscard]] Node* Character() const { return _character.Get(); }

private:
    [[nodiscard]] std::shared_ptr<const Template> ChooseTemplate(IContext& context) const;

    Ref<Node> _holder;
    Ref<Node> _character;
    Ref<SkeletonGraphicController> _animator;
};

}  // namespace QFN
