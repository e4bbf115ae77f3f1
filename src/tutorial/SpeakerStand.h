// Where a lesson's speaker stands in a window wider than it is tall.
#pragma once

#include <optional>

#include "base/Math.h"
#include "ui/framework/views/ContextedUiBehaviour.h"

namespace QFN {

class GenericHudManager;

/// A lesson's speaker, the captain with his bubble, stands across the middle of a tall window. A wide one shows the map
/// or the board as a column in the middle, whose levels and tiles he would hide: there he stands beside the column, on
/// the left, between it and the HUD's buttons, his bubble over his head, smaller only where the band is narrow. Every
/// child of the node but the captain is one of his bubbles. Part of the lessons' templates.
class SpeakerStand : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<SpeakerStand>& type);

    /// Whether the speaker now stands beside the column.
    [[nodiscard]] bool IsBeside() const { return _beside; }

private:
    struct Pose {
        Vec2 position, size, scale;
    };

    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void Update() override;
    void Stand();
    static Pose PoseOf(const Node& node);
    static void Apply(Node& node, const Pose& pose);

    Ref<Node> _captain;
    /// How high his feet stand in a wide window, as a share of its height.
    float _foot = 0.06f;
    GenericHudManager* _hud = nullptr;
    std::optional<Pose> _speaker;
    std::vector<std::pair<Ref<Node>, Pose>> _bubbles;
    Vec2 _stoodFor{};
    bool _beside = false;
};

}  // namespace QFN
