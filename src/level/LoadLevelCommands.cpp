/*
 * Runs a level's load as a command: the derived class puts together the remote data, and the
 * shared Load fetches the file, fills the level and publishes it to the player manager. A trading
 * card's level takes an extra step between filling and publishing, which sets its reward. A failed
 * load is logged and fails the command with the same text.
 */
#include "level/LoadLevelCommands.h"
#include "level/screen/LevelHelper.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/analytics/FunnelEvent.h"
#include "currency/Currencies.h"
#include "level/M3LLoader.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

constexpr int TradingCardGems = 10;
constexpr std::string_view FirstTradingCard = "paris_pepper";

}  // namespace

void LoadLevelCommandBase::Load(IContext& context, LevelRemoteData data) {
    // The context and the data are captured by value, since the promise may resolve after Load has
    // returned. A command that has finished by then leaves the current level alone.
    const auto onLoaded = [this, context = Ref(&context), data] {
        if (IsFinished()) return;
        const std::shared_ptr<Level> level = context->Resolve<ILevelLoader>().GetLoadedLevel();
        // The remote data goes in first because OnLoaded reads the level's stage, and success is
        // reported once the level is the current one.
        level->SetupRemoteData(data, context->Resolve<Match3::SpawnerSettingsManager>().SpawnerSettings.get(), true);
        OnLoaded(*level, *context);
        context->Resolve<IPlayerManager>().SetCurrentLevel(level);
        Succeed();
    };
    context.Resolve<ILevelLoader>()
        .LoadLevel(Level::GetLevelFullName(data.Config, data.GetStage()))
        .Then(this, onLoaded)
        .Catch(this, [this](const std::exception& error) {
            BDebug::LogError(LogCat::Match3, error.what());
            Fail(error.what());
        });
}

void LoadLevelAsyncCommand::CommandExecutionStart(IContext& context) {
    // Set before Load, which picks the file by the data's stage.
    if (LevelHelper::PlayOnlyStage && _remoteData.State)
        _remoteData.State->Stage = ToUnderlying(*LevelHelper::PlayOnlyStage);
    Load(context, {_remoteData.Config, _remoteData.State, _remoteData.IsDailyEvent, _remoteData.FurryPal});
}

void LoadTradingCardLevelAsyncCommand::CommandExecutionStart(IContext& context) {
    const auto config = context.Resolve<IConfig>().Get<FBConfig::LevelConfig>().Find(_cardData.Config.LevelUid());
    Load(context, {config, _cardData.LevelState, false});
}

void LoadTradingCardLevelAsyncCommand::OnLoaded(Level& level, IContext& context) {
    const bool isFirstStage = level.Stage() == Stage::Good;
    level.EquippedBoostersShown = false;
    // A card's level at Stage::Good offers 10 gems; at any other stage the reward map is empty.
    level.SetupTradingCard(
        _cardData, isFirstStage ? RewardMap{{WalletCurrencies::PREMIUM_CURRENCY, TradingCardGems}} : RewardMap{});

    if (_cardData.Config.Uid() != FirstTradingCard || !isFirstStage || level.GetNumPlayed() > 0) return;
    FunnelEvent::FunnelEventWithLevel(fmt::format("{}", Level::GetNum(level.Config())), level.LevelUid())
        .LogOnce(context.Resolve<IPlayerManager>().Player());
}

}  // namespace QFN
