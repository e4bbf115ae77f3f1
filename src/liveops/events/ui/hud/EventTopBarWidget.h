// The top bar's counter of the side-map event's score, on the side-map screens.
#pragma once

#include "economy/ui/topbar/TopBar.h"

namespace QFN {

class GameEventBase;
class IGameEventManager;
class IGameEventResourceManager;
class IPlayerManager;
class IScreensBuilder;
class Image;

/// While a level's points are still to fly it shows the score without them; hidden, it shows the whole score.
class EventTopBarWidget : public TopBarWidget {
public:
    static void Describe(TypeBuilder<EventTopBarWidget>& type);

    void Init(IContext& context) override;
    void ShowBalance() override {}
    void HideBalance() override {}
    void RefreshScores(int64_t score);
    void RefreshSprite();
    /// The side-map event of the current screen.
    [[nodiscard]] GameEventBase* GetGameEvent() const;
    void OnRanksModalsClick();

protected:
    void OnShow() override;
    void OnHide() override;
    void OnTemporaryShow() override {}

private:
    [[nodiscard]] GameEventBase* CurrentEvent() const;

    Ref<Image> _eventImage;
    std::vector<Ref<Text>> _scoresText;
    Ref<Button> _openRanksButton;
    Ref<CurrencyImpactReceiver> _impactReceiver;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<IGameEventManager> _gameEventManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IPlayerManager> _playerManager;
    std::string _currentGameEventUid;
    int64_t _lastScore = -1;
};

}  // namespace QFN
