#pragma once

#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace PBConfig {
struct Match3AwardsConfig;
}

namespace QFN {
class Animator;
class IConfig;
class LocalizedTextPro;
class UpdatedConfigs;
}  // namespace QFN

namespace QFN::Match3 {

class PlayedAttempt;

/// The text and the sounds of each award. A data asset.
struct AwardsSettings {
    struct Instance {
        static void Describe(TypeBuilder<Instance>& type);

        std::string AwardUid, LocalizedTextId, SoundId, SecondarySoundId;
    };

    static void Describe(TypeBuilder<AwardsSettings>& type);

    /// Null when there is none.
    [[nodiscard]] const Instance* FindByUid(std::string_view uid) const;

    std::vector<Instance> Settings;
};

/// Praises the player: a strong move is only heard, and a victory is also seen. Owned by its node on the level's
/// screen.
class AwardRenderer : public Component, public IContextInitializable {
public:
    using Award = std::shared_ptr<const PBConfig::Match3AwardsConfig>;

    static void Describe(TypeBuilder<AwardRenderer>& type);

    void InitializeByContext(IContext& context) override;
    void SetupAwardConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);

    /// Draws by chance among the awards for the most matches that the move reached.
    void RenderAwardForCombo(int matchesCount);
    /// Those for exactly that many matches, but for the one that was drawn last.
    [[nodiscard]] std::vector<Award> PickAwards(int matchesCount) const;
    void RenderAward(std::string_view textId, std::string soundId, bool victory);
    void ShowAward(std::string_view textId, bool victory, std::vector<std::string> soundIds);

private:
    float _secondsToHideAward = 5;
    float _secondsToPlaySound = 1;
    std::vector<Ref<LocalizedTextPro>> _localizedTextPro;
    /// Holds all that is seen.
    Ref<Node> _canvas;
    Ref<Animator> _animator;
    Asset<AwardsSettings> _settings = "Settings/AwardsSettings";
    std::vector<Award> _awardConfigs;
    Award _lastShownAward;
    Tween _hideTween, _playSoundTween;
    Service<PlayedAttempt> _gameController;
};

}  // namespace QFN::Match3
