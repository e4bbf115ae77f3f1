// The pin over the next level's marker: where the player stands on the map.
#pragma once

#include <string>

#include "ui/framework/views/ContextedUiBehaviour.h"

namespace QFN {

class AsyncAvatar;
class IAccountManager;

/// Shows the player's own picture in the pin, the one chosen in the profile, and follows a new choice while the map is
/// shown. Part of the level marker's template.
class PlayerPin : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<PlayerPin>& type);

    /// The picture that the pin shows now: an image address or a built-in avatar's name, empty before the first.
    [[nodiscard]] const std::string& ShownAvatar() const { return _shownAvatar; }

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void Update() override;
    void Refresh();

    Ref<AsyncAvatar> _avatar;
    IAccountManager* _accountManager = nullptr;
    std::string _shownAvatar;
    bool _shown = false;
};

}  // namespace QFN
