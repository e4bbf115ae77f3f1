#include "level/LifeAtStake.h"

#include "core/screens/IScreensManager.h"
#include "core/ui/INotice.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN {

void LifeAtStake::Stake(std::string_view levelUid) { System<Settings>().SetString(SettingKey, levelUid); }

void LifeAtStake::Settle() {
    if (IsStaked()) System<Settings>().DeleteKey(SettingKey);
}

bool LifeAtStake::IsStaked() { return !System<Settings>().GetString(SettingKey).empty(); }

void LifeAtStake::InitializeByContext(IContext& context) {
    _notice = context.TryResolve<INotice>();
    _screens = context.TryResolve<IScreensManager>();
    if (!_screens) return;
    _screens->OnScreenTransitionComplete.Remove(this, &LifeAtStake::OnScreenShown);
    _screens->OnScreenTransitionComplete.Add(this, &LifeAtStake::OnScreenShown);
}

void LifeAtStake::ReleaseByContext(IContext&) {
    if (_screens) _screens->OnScreenTransitionComplete.Remove(this, &LifeAtStake::OnScreenShown);
}

// Only the first screen after the start can follow a level that the game left unfinished: every later one follows
// a level that settled its own life.
void LifeAtStake::OnScreenShown(ScreenType screen) {
    if (screen == ScreenType::LoadingScreen || HasAny(screen, ScreenType::Levels)) return;
    if (std::exchange(_checked, true) || !IsStaked()) return;
    Settle();
    if (_notice) _notice->Show("LEVEL_LEFT_LIFE_SPENT", INotice::Kind::LifeLost);
}

}  // namespace QFN
