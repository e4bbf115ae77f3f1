#pragma once

#include <array>

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "social/ranks/LeaderboardItem.h"

namespace QFN {

class Animator;
class AsyncAvatar;
class Image;
class Text;

/// The crown of the first three places.
class CrownUIController : public Component {
public:
    static void Describe(TypeBuilder<CrownUIController>& type);

    /// Any other rank hides it.
    void Setup(int rank);

private:
    std::array<Asset<Sprite>, 3> _crownSprites;
    std::vector<Ref<Image>> _crownImages;
};

/// One player on a level's leaderboard: picture, place, name and score. Owned by its node, which a strip pools.
class ProfileCardWidget : public Component {
public:
    static void Describe(TypeBuilder<ProfileCardWidget>& type);

    [[nodiscard]] static bool IsCrownable(int rank) { return rank >= 1 && rank <= 3; }

    /// The player's own card shows `ownScore`, if there is one.
    void Setup(const LeaderboardItem& leaderboardItem, bool isOwn, int ownScore);
    void Clear();
    void SetAnimatorTrigger(std::string_view trigger);

private:
    void SpawnCrown(int rank, bool isOwn);
    void RemoveCrown();

    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Text> _placeText, _nameText, _scoreText;
    Ref<Animator> _animator;
    /// Where the crown goes.
    Ref<Node> _holderTransform;
    Asset<Template> _crownPrefab = "Prefabs/ProfileCrown";

    Ref<Node> _crownGo;
    Tween _spawnCrownTween;
};

}  // namespace QFN
