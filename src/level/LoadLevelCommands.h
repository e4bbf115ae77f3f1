// The commands that run behind the transition to a level's screen:
// `screens.ShowScreen(ScreenType::LevelScreen, std::make_shared<LoadLevelAsyncCommand>(data))`.
#pragma once

#include "account/level/LevelRemoteData.h"
#include "core/commands/CommandBase.h"

namespace QFN {

class Level;

/// Loads the file of a level's saved stage, and makes it the player's current level.
class LoadLevelCommandBase : public CommandBase {
public:
    int LeafCommandsCount() const override { return 0; }

protected:
    void Load(IContext& context, LevelRemoteData data);
    /// Before it becomes the current one.
    virtual void OnLoaded(Level& level, IContext& context) {}
};

class LoadLevelAsyncCommand : public LoadLevelCommandBase {
public:
    explicit LoadLevelAsyncCommand(LevelRemoteData remoteData) : _remoteData(std::move(remoteData)) {}

private:
    void CommandExecutionStart(IContext& context) override;

    LevelRemoteData _remoteData;
};

/// The level behind a trading card pays gems for its first win, and nothing after that.
class LoadTradingCardLevelAsyncCommand : public LoadLevelCommandBase {
public:
    explicit LoadTradingCardLevelAsyncCommand(TradingCardRemoteData cardData) : _cardData(std::move(cardData)) {}

private:
    void CommandExecutionStart(IContext& context) override;
    void OnLoaded(Level& level, IContext& context) override;

    TradingCardRemoteData _cardData;
};

}  // namespace QFN
