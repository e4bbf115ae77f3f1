#pragma once

// Small parts of the settings and information views.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace QFN {

class AsyncImage;
class Button;
class FloatingTextEffect;
class Text;

/// Shows the player's id, which a tap copies, and the game's version.
class UserIdVersionWidget : public Component {
public:
    static void Describe(TypeBuilder<UserIdVersionWidget>& type);
    /// "v1.0.9(1611)", with "-" and the commit hash after it when the build has one.
    [[nodiscard]] static std::string VersionLine(std::string_view version, std::string_view build,
                                                 std::string_view commit);

private:
    void OnStart() override;
    void CopyUserId();

    Ref<Text> _yourUid, _versionText;
    Ref<Button> _userIdButton;
    Ref<FloatingTextEffect> _floatingTextEffect;
    Ref<Node> _floatingTextTransform;
};

/// One of the studio's other games.
class OurGamesItem : public Component {
public:
    static void Describe(TypeBuilder<OurGamesItem>& type);

    void InitItem(const std::string& imageUrl, std::string link);

private:
    Ref<AsyncImage> _gameImage;
    Ref<Button> _goButton;
};

}  // namespace QFN
