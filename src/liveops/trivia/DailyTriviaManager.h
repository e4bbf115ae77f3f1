// The daily trivia: one question a day, an answer streak that pays 30 coins a step, and the pictures of the question.
#pragma once

#include "account/login/DailyTriviaServerData.h"
#include "assets/images/ContentTask.h"
#include "config_records/DailyRecords.h"
#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "core/screens/ScreenType.h"
#include "economy/store/IDailyTrivia.h"
#include "ui/framework/ModalsType.h"
#include "util/RewardsUtility.h"

namespace QFN {

class DailyTriviaController;
class IConfig;
class IEventDispatcher;
class IModalsBuilder;
class IPlayerManager;
class IScreensController;
class IScreensManager;
class ImageContentCacheSystem;
class LockManager;
class NotifierAggregator;
class Player;
class TimeManager;
class UpdatedConfigs;
class ViewPresenter;
class WalletManager;
template <class T>
class TypeBuilder;

using TriviaConfig = std::shared_ptr<const PBConfig::DailyTriviaConfig>;

/// A trivia waits to be answered: the HUD offers its button again.
QFN_EVENT(TriviaShowRequested);

/// Holds the question's and the answer's pictures of one trivia, fetched or cached. Owned by the trivia manager.
class DailyTriviaImagesLoader : public Object {
public:
    static constexpr std::string_view ContentTag = "DailyTrivia";

    void Init(IContext& context);
    void TryToLoadImagesFor(const TriviaConfig& config);
    [[nodiscard]] bool IsImagesReady() const { return QuestionImage && AnswerImage; }

    std::shared_ptr<const Sprite> QuestionImage, AnswerImage;

private:
    /// Forwards each result to its callback.
    class ContentResultReceiverWrapper : public Object, public IContentResultReciever {
    public:
        explicit ContentResultReceiverWrapper(std::function<void(const IContentResult&)> callback)
            : _callback(std::move(callback)) {}
        void ReceiveResult(const IContentResult& result) override {
            if (_callback) _callback(result);
        }

    private:
        std::function<void(const IContentResult&)> _callback;
    };

    void Load(const std::string& url, bool question);
    void Drop(std::shared_ptr<ContentTask>& task, ContentResultReceiverWrapper& receiver, std::string_view what);

    TriviaConfig _currentTriviaConfig;
    ImageContentCacheSystem* _contentCacheSystem = nullptr;
    std::shared_ptr<ContentTask> _questionTask, _answerTask;
    std::unique_ptr<ContentResultReceiverWrapper> _questionTaskReceiver, _answerTaskReceiver;
};

/// Chooses the trivia of the day, as the server names it or, once the server has handed the choice over, by itself
/// from a seeded order; keeps the streak and pays the answers. Made over the saved game; in the app context.
class DailyTriviaManager : public ContextService, public IDailyTrivia {
public:
    static constexpr int MinutesBetweenTriviaInDebug = 10;
    static constexpr std::string_view LockUid = "dailytrivia";
    static void Describe(TypeBuilder<DailyTriviaManager>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Opens the question, or what was answered; a full streak starts again here.
    void Show(ShowMode showMode) override;
    [[nodiscard]] bool ShouldShowHud(ScreenType currentScreen) const;
    /// At most once a trivia in a run, and never after the player opened it.
    [[nodiscard]] bool ShouldAutoShow(ScreenType currentScreen) const;
    [[nodiscard]] RewardMap GetCurrentReward() const;
    [[nodiscard]] std::vector<TriviaConfig> GetRemainingTrivias(int triviaDay) const;
    /// Whole days since the cycle began, by the server's clock.
    [[nodiscard]] int GetTotalDaysSinceTriviaStart() const;
    void SetCurrentTriviaUidFromServer(const std::string& triviaUid, bool resetTrivia);
    /// The modal's report of the tapped answer; 0 is the right one.
    void AnsweredCallback(int answer);

    void SkipToNextTrivia();
    void SetTriviaDay(int triviaDay);
    bool IsDebugEnabled = false;

    [[nodiscard]] bool IsInitialized() const { return CurrentTrivia != nullptr; }
    [[nodiscard]] bool HasDailyTrivia() const { return IsInitialized(); }
    [[nodiscard]] bool IsAnswered() const override;
    [[nodiscard]] bool IsAnsweredCorrectly() const { return IsAnswered() && AnswerIndex() == 0; }
    [[nodiscard]] int AnswerIndex() const;
    [[nodiscard]] bool IsLocked() const;
    [[nodiscard]] int MaxStreak() const override { return 7; }
    [[nodiscard]] RewardMap BaseReward() const { return {{"regular", 30}}; }
    [[nodiscard]] RewardMap ConsolationReward() const { return {{"regular", 0}}; }
    [[nodiscard]] int Streak() const override;
    void SetStreak(int streak);
    [[nodiscard]] double CycleStartDate() const;
    [[nodiscard]] bool IsLocallyScheduled() const;
    [[nodiscard]] int CycleSeed() const;
    [[nodiscard]] const OrderedMap<std::string, int>& AnsweredTrivias() const;
    [[nodiscard]] const std::vector<TriviaConfig>& OrderedTrivias() const { return _orderedTrivias; }

    TriviaConfig CurrentTrivia;
    std::shared_ptr<DailyTriviaImagesLoader> TriviaImagesLoader;

private:
    [[nodiscard]] Player& PlayerData() const;
    void OnConfigUpdated(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void UpdateTriviaOrder();
    void CalculateCurrentTriviaLocally();
    void StartFreshTriviaCycle();
    [[nodiscard]] double GetDailyTriviaStartDate() const;
    [[nodiscard]] double DayLength() const { return IsDebugEnabled ? MinutesBetweenTriviaInDebug * 60 : 86400; }
    void SetCurrent(TriviaConfig trivia);
    void UpdateNotifier();
    void OnScreenChanged(ScreenType, IScreensController*, ViewPresenter*) { CalculateCurrentTriviaLocally(); }

    WalletManager* _walletManager = nullptr;
    DailyTriviaServerDataHandler* _dailyTriviaServerDataHandler = nullptr;
    IModalsBuilder* _modalsBuilder = nullptr;
    Service<IScreensManager> _screensManager;
    NotifierAggregator* _notifierAggregator = nullptr;
    IEventDispatcher* _eventDispatcher = nullptr;
    LockManager* _lockManager = nullptr;
    TimeManager* _timeManager = nullptr;
    Service<IPlayerManager> _playerManager;
    IConfig* _config = nullptr;
    std::vector<TriviaConfig> _orderedTrivias;
    std::string _lastShownTrivia;
};

}  // namespace QFN
