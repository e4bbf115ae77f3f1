// The pin over the next level's marker: where the player stands on the map.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/Math.h"
#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

class AsyncAvatar;
class GenericHudManager;
class IAccountManager;

/// Shows the player's own picture in the pin, the one chosen in the profile, and follows a new choice while the map is
/// shown. It also leans the pin away from what it would hide: the levels beside its own and the wonders' cards, which
/// the road may put straight above it; and from under the HUD, whose buttons would hide it where the map brings it
/// beside them. Part of the level marker's template.
class PlayerPin : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<PlayerPin>& type);

    /// How far the pin leans now, in degrees; 0 is upright.
    [[nodiscard]] float Lean() const { return _leanAngle; }

    /// The leans that the pin tries, the nearest to upright first.
    static constexpr float Leans[] = {0,    -20, 20,   -40, 40,   -60, 60,   -80, 80,
                                      -100, 100, -120, 120, -140, 140, -160, 160, 180};

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void Update() override;
    void Refresh();
    void LeanClear();
    void SetLean(float degrees);
    /// What the pin should leave in sight, in screen pixels.
    [[nodiscard]] std::vector<Rect> Neighbours() const;

    Ref<AsyncAvatar> _avatar;
    /// The part that turns about the pin's tip, and the tip's place on its marker when the pin stands upright.
    Ref<Node> _lean;
    Vec2 _uprightAt{};
    float _leanAngle = 0;
    int _framesToLook = 0;
    IAccountManager* _accountManager = nullptr;
    GenericHudManager* _hud = nullptr;
    std::string _shownAvatar;
    bool _shown = false;
};

}  // namespace QFN
