/*
 * Decides which trivia is current, fetches its two pictures, and records and pays the answer. The
 * server names the trivia through SetCurrentTriviaUidFromServer until a reset hands the choice
 * over; from then on screen changes recompute it from the days since the saved start date and the
 * seeded order. Both ways go through SetCurrent, which also starts the picture loads, and
 * UpdateNotifier, which raises the badge and the HUD's event. Show opens the modal, whose answer
 * returns to AnsweredCallback. Streak, seed, start date and given answers live in the player's
 * PlayerDO.
 */
#include "liveops/trivia/DailyTriviaManager.h"

#include <cmath>
#include <ctime>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/images/ImageContentCacheSystem.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/CurrencyFlow.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "hud/Notifiers.h"
#include "liveops/trivia/DailyTriviaModal.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "util/ListExtensions.h"

namespace QFN {

// The pictures

void DailyTriviaImagesLoader::Init(IContext& context) {
    _contentCacheSystem = context.Link<ImageContentCacheSystem>();
    // The task is released with either outcome, but only a result with a sprite fills the picture.
    // Without one the picture stays null, IsImagesReady stays false and the modal uses its cards
    // without images.
    _questionTaskReceiver = std::make_unique<ContentResultReceiverWrapper>([this](const IContentResult& result) {
        _questionTask = nullptr;
        if (result.Sprite) QuestionImage = result.Sprite;
    });
    _answerTaskReceiver = std::make_unique<ContentResultReceiverWrapper>([this](const IContentResult& result) {
        _answerTask = nullptr;
        if (result.Sprite) AnswerImage = result.Sprite;
    });
}

// Detaches the receiver and the error handler before letting the task go, or a late result of the
// former trivia would land in the pictures of the new one. The logged uid is the new trivia's,
// since TryToLoadImagesFor stores the config before it calls here.
void DailyTriviaImagesLoader::Drop(std::shared_ptr<ContentTask>& task, ContentResultReceiverWrapper& receiver,
                                   std::string_view what) {
    if (!task) return;
    BDebug::LogError(LogCat::General, "{}{}", what,
                     _currentTriviaConfig ? std::string(_currentTriviaConfig->Uid) : std::string());
    task->RemoveReceiver(&receiver);
    task->RemoveErrorHandler(this);
    task = nullptr;
}

void DailyTriviaImagesLoader::TryToLoadImagesFor(const TriviaConfig& config) {
    // The same uid again keeps the pictures and any running loads, which matters because a screen
    // change can bring the same trivia here over and over.
    if (!config || (_currentTriviaConfig && _currentTriviaConfig->Uid == config->Uid)) return;
    QuestionImage = AnswerImage = nullptr;
    _currentTriviaConfig = config;
    Drop(_questionTask, *_questionTaskReceiver, "Overriding of question loader for trivia: ");
    Drop(_answerTask, *_answerTaskReceiver, "Overriding of answer loader for trivia: ");
    const bool question = !config->QuestionImageURL.empty(), answer = !config->AnswerImageURL.empty();
    if (!question && !answer) return;
    if (question != answer) {
        BDebug::LogError(LogCat::General,
                         "{} trivia has image only for question or answer. Currently supported only 2 images or 0",
                         config->Uid);
        return;
    }
    Load(config->QuestionImageURL, true);
    Load(config->AnswerImageURL, false);
}

void DailyTriviaImagesLoader::Load(const std::string& url, bool question) {
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<ContentTask> task;
    if (_contentCacheSystem->TryGetCachedSprite(url, std::string(ContentTag), sprite, task)) {
        (question ? QuestionImage : AnswerImage) = sprite;
        return;
    }
    if (!task) return;
    (question ? _questionTask : _answerTask) = task;
    auto& receiver = question ? *_questionTaskReceiver : *_answerTaskReceiver;
    task->AddReceiver(&receiver);
    const std::string uid = _currentTriviaConfig->Uid;
    task->AddErrorHandler(this, [this, question, uid, receiver = &receiver](const std::string& error) {
        auto& pending = question ? _questionTask : _answerTask;
        if (pending) pending->RemoveReceiver(receiver);
        pending = nullptr;
        BDebug::LogError(
            LogCat::General, "{}{}, {}",
            question ? "Tried to load question image for trivia " : "Tried to load answer image for trivia ", uid,
            error);
    });
}

// The manager

void DailyTriviaManager::Describe(TypeBuilder<DailyTriviaManager>& type) {
    type.Property("Streak", &DailyTriviaManager::Streak)
        .Property("IsAnswered", &DailyTriviaManager::IsAnswered)
        .Property("IsAnsweredCorrectly", &DailyTriviaManager::IsAnsweredCorrectly)
        .Property("IsLocked", &DailyTriviaManager::IsLocked)
        .Property("IsInitialized", &DailyTriviaManager::IsInitialized)
        .Property("MaxStreak", &DailyTriviaManager::MaxStreak)
        .Property("IsLocallyScheduled", &DailyTriviaManager::IsLocallyScheduled)
        .Property("CycleStartDate", &DailyTriviaManager::CycleStartDate)
        .Property("AnswerIndex", &DailyTriviaManager::AnswerIndex);
    QFN_MEMBERS(HasDailyTrivia, GetTotalDaysSinceTriviaStart, SetTriviaDay, SkipToNextTrivia, IsDebugEnabled);
}

void DailyTriviaManager::InitializeByContext(IContext& context) {
    _timeManager = context.Link<TimeManager>();
    _playerManager = context.Link<IPlayerManager>();
    _lockManager = context.Link<LockManager>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _screensManager = context.Link<IScreensManager>();
    _notifierAggregator = context.Link<NotifierAggregator>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _dailyTriviaServerDataHandler = context.Link<DailyTriviaServerDataHandler>();
    _walletManager = context.Link<WalletManager>();
    _config = context.Link<IConfig>();
    if (!TriviaImagesLoader) TriviaImagesLoader = std::make_shared<DailyTriviaImagesLoader>();
    TriviaImagesLoader->Init(context);
    UpdateTriviaOrder();
    // Removing before adding keeps a single subscription if the context is initialised again;
    // otherwise one screen change would be handled twice.
    _screensManager->OnScreenChanged.Remove(this, &DailyTriviaManager::OnScreenChanged);
    _screensManager->OnScreenChanged.Add(this, &DailyTriviaManager::OnScreenChanged);
    IConfig::OnConfigUpdated.Remove(this, &DailyTriviaManager::OnConfigUpdated);
    IConfig::OnConfigUpdated.Add(this, &DailyTriviaManager::OnConfigUpdated);
    auto& saved = PlayerData().PlayerDO();
    // In this class a seed is set only by StartFreshTriviaCycle, which runs under local
    // scheduling, so a save with a seed but no flag is taken as local.
    if (!saved.IsLocalDailyTrivia && saved.DailyTriviaSeed > 0) saved.IsLocalDailyTrivia = true;
    // The server's choice may have come before this point: what the handler already holds is
    // applied first, and the callback serves what comes later.
    if (!_dailyTriviaServerDataHandler->TriviaUid.empty() || _dailyTriviaServerDataHandler->ResetTrivia)
        SetCurrentTriviaUidFromServer(_dailyTriviaServerDataHandler->TriviaUid,
                                      _dailyTriviaServerDataHandler->ResetTrivia);
    _dailyTriviaServerDataHandler->SetCallback(
        Bind(this, [this](const std::string& uid, bool reset) { SetCurrentTriviaUidFromServer(uid, reset); }));
    CalculateCurrentTriviaLocally();
}

void DailyTriviaManager::ReleaseByContext(IContext&) {
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
    IConfig::OnConfigUpdated.RemoveAll(this);
    if (_dailyTriviaServerDataHandler) _dailyTriviaServerDataHandler->SetCallback(nullptr);
}

Player& DailyTriviaManager::PlayerData() const { return _playerManager->Player(); }
int DailyTriviaManager::Streak() const { return PlayerData().PlayerDO().DailyTriviaStreak; }
void DailyTriviaManager::SetStreak(int streak) { PlayerData().PlayerDO().DailyTriviaStreak = streak; }
double DailyTriviaManager::CycleStartDate() const { return PlayerData().PlayerDO().DailyTriviaStartDate; }
bool DailyTriviaManager::IsLocallyScheduled() const { return PlayerData().PlayerDO().IsLocalDailyTrivia; }
int DailyTriviaManager::CycleSeed() const { return PlayerData().PlayerDO().DailyTriviaSeed; }
const OrderedMap<std::string, int>& DailyTriviaManager::AnsweredTrivias() const {
    return PlayerData().PlayerDO().UsedDailyTriviaUids;
}

bool DailyTriviaManager::IsAnswered() const { return CurrentTrivia && AnsweredTrivias().contains(CurrentTrivia->Uid); }

// Gives 0 for an unanswered trivia as well as for the right answer, so IsAnswered has to be
// checked first, as IsAnsweredCorrectly does.
int DailyTriviaManager::AnswerIndex() const {
    return IsAnswered() ? AnsweredTrivias().GetOr(std::string(CurrentTrivia->Uid)) : 0;
}

bool DailyTriviaManager::IsLocked() const { return _lockManager->IsLocked(LockUid, LockItemType::Other); }

void DailyTriviaManager::OnConfigUpdated(IConfig&, const UpdatedConfigs& updatedConfigs) {
    if (updatedConfigs.Overlaps<PBConfig::DailyTriviaConfig>()) UpdateTriviaOrder();
}

// Sorts by Day before shuffling, so the shuffle starts from a defined order and a saved seed can
// give the same sequence in the next run. Without a seed the trivias stay in order of Day. A
// config change rebuilds the order but leaves CurrentTrivia until the next calculation.
void DailyTriviaManager::UpdateTriviaOrder() {
    _orderedTrivias.clear();
    for (const auto& [uid, trivia] : _config->Get<PBConfig::DailyTriviaConfig>()) _orderedTrivias.push_back(trivia);
    std::ranges::stable_sort(_orderedTrivias, {}, [](const TriviaConfig& trivia) { return trivia->Day; });
    if (CycleSeed() > 0) Shuffle(_orderedTrivias, CycleSeed());
}

double DailyTriviaManager::GetDailyTriviaStartDate() const {
    const double now = std::floor(Time::UnixNow());
    if (IsDebugEnabled) return now;
    // Days begin at 22:00 of the device's own time.
    auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Before 22:00 the running trivia day began the evening before: 21:59 on the 5th gives the 4th
    // at 22:00, while 22:00 on the 5th gives that very hour. On the 1st tm_mday becomes 0, which
    // mktime turns into the last day of the previous month.
    if (local.tm_hour <= 21) local.tm_mday -= 1;
    local.tm_hour = 22;
    local.tm_min = local.tm_sec = 0;
    // A negative value lets mktime work out whether summer time applies at the new moment, which
    // can differ from the moment localtime_r was asked about.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local));
}

int DailyTriviaManager::GetTotalDaysSinceTriviaStart() const {
    if (IsDebugEnabled) {
        const double minutes = (std::floor(Time::UnixNow()) - CycleStartDate()) / 60;
        return static_cast<int>(std::floor(minutes / MinutesBetweenTriviaInDebug));
    }
    const double serverNow =
        _timeManager->LastServerTimeStamp() > 0 ? _timeManager->LastServerTimeStamp() : Time::UnixNow();
    // Truncation goes towards zero, so a start less than a day ahead of the clock still counts as
    // day 0: one hour ahead gives -3600 / 86400, thus 0. A start a full day or more ahead gives a
    // negative index, at which CalculateCurrentTriviaLocally stops.
    return static_cast<int>(std::trunc((serverNow - CycleStartDate()) / 86400));
}

// The seed is at least 1, which is what makes UpdateTriviaOrder shuffle, so it must be stored
// before that call. Clearing the given answers lets the trivias be asked again in the new cycle.
void DailyTriviaManager::StartFreshTriviaCycle() {
    auto& saved = PlayerData().PlayerDO();
    saved.DailyTriviaStartDate = GetDailyTriviaStartDate();
    saved.DailyTriviaSeed = Random::Range(1, 100000);
    saved.UsedDailyTriviaUids.clear();
    UpdateTriviaOrder();
}

void DailyTriviaManager::SetCurrent(TriviaConfig trivia) {
    CurrentTrivia = std::move(trivia);
    if (TriviaImagesLoader) TriviaImagesLoader->TryToLoadImagesFor(CurrentTrivia);
}

void DailyTriviaManager::CalculateCurrentTriviaLocally() {
    // A device clock that lags the server's by more than a cycle can never reach a day of the order: one fresh cycle
    // in a pass is enough.
    for (int freshCycles = 0; !IsLocked() && IsLocallyScheduled() && freshCycles < 2; ++freshCycles) {
        if (CycleStartDate() == 0) PlayerData().PlayerDO().DailyTriviaStartDate = GetDailyTriviaStartDate();
        const int index = GetTotalDaysSinceTriviaStart();
        if (index < 0) return;
        if (_orderedTrivias.empty()) {
            BDebug::LogError(LogCat::General, "0 number of daily trivia, none will  be scheduled");
            return;
        }
        // With 10 trivias, day 9 picks the last one and day 10 falls through to a fresh cycle,
        // after which the loop counts the days again from the new start.
        if (index < std::ssize(_orderedTrivias)) {
            SetCurrent(_orderedTrivias[index]);
            UpdateNotifier();
            return;
        }
        StartFreshTriviaCycle();
    }
}

void DailyTriviaManager::SetCurrentTriviaUidFromServer(const std::string& triviaUid, bool resetTrivia) {
    // Local scheduling is not undone here: with the flag set, later uids and resets from the
    // server are ignored.
    if (IsLocallyScheduled()) return;
    if (resetTrivia) {
        PlayerData().PlayerDO().IsLocalDailyTrivia = true;
        StartFreshTriviaCycle();
        CalculateCurrentTriviaLocally();
    } else if (!triviaUid.empty() && (!CurrentTrivia || CurrentTrivia->Uid != triviaUid)) {
        if (auto trivia = _config->Get<PBConfig::DailyTriviaConfig>().Find(triviaUid)) {
            SetCurrent(std::move(trivia));
        } else {
            BDebug::LogError(LogCat::General, "Couldn't find trivia provided from server with uid {}", triviaUid);
        }
    }
    UpdateNotifier();
}

void DailyTriviaManager::UpdateNotifier() {
    if (!_notifierAggregator->IsInitialized() || !CurrentTrivia || IsAnswered()) return;
    _notifierAggregator->GetDailyTriviaNotifier().SetNotifier(1);
    _eventDispatcher->TriggerEvent(TriviaShowRequested{});
}

void DailyTriviaManager::Show(ShowMode showMode) {
    if (!CurrentTrivia) {
        BDebug::LogError(LogCat::General, "Attempt to show not initialized trivia");
        return;
    }
    // The seventh right answer in a row leaves the streak at 7, so its reward and progress can be
    // shown in full; the reset waits for the next opening.
    if (Streak() == MaxStreak()) SetStreak(0);
    const auto controller = _modalsBuilder->CreateModalView<DailyTriviaController>(ModalsType::DailyTrivia);
    if (!controller) return;
    if (IsAnswered()) {
        controller->SetupAsAnswered(CurrentTrivia);
    } else {
        controller->Setup(CurrentTrivia, Bind(this, [this](int answer) { AnsweredCallback(answer); }));
    }
    _lastShownTrivia = CurrentTrivia->Uid;
    _notifierAggregator->GetDailyTriviaNotifier().ResetNotifier();
    controller->ShowModal(showMode);
}

// The order matters. The answer is stored first, because GetCurrentReward asks
// IsAnsweredCorrectly, and the streak is changed before the reward is computed from it. With a
// streak of 2 a right answer makes it 3 and pays 3 x 30 = 90; a wrong one sets it to 0 and makes a
// transaction of 0 coins.
void DailyTriviaManager::AnsweredCallback(int answer) {
    if (!CurrentTrivia) return;
    const std::string uid = CurrentTrivia->Uid;
    PlayerData().PlayerDO().UsedDailyTriviaUids[uid] = answer;
    SetStreak(answer == 0 ? Streak() + 1 : 0);
    _walletManager->TransactionController().MakeTransaction(
        Transaction()
            .Earn(GetCurrentReward())
            .SetAnalyticsData(CurrencyFlow::DailyTrivia::Name, CurrencyFlow::DailyTrivia::GetFromStreak(Streak()), uid)
            .AddTag(TransactionTag::DailyTrivia));
    Analytics::LogEvent(DailyTriviaEngagementEvent(uid, Streak(), answer == 0));
}

RewardMap DailyTriviaManager::GetCurrentReward() const {
    if (!IsAnsweredCorrectly()) return ConsolationReward();
    RewardMap reward = BaseReward();
    for (auto& [uid, amount] : reward) amount *= Streak();
    return reward;
}

std::vector<TriviaConfig> DailyTriviaManager::GetRemainingTrivias(int triviaDay) const {
    if (_orderedTrivias.empty()) return {};
    // The empty list is handled above because clamp needs a low bound no greater than the high
    // one. Of 5 trivias, day 3 gives the last two, and day 9 gives just the last.
    const int start = std::clamp(triviaDay, 0, static_cast<int>(_orderedTrivias.size()) - 1);
    return {_orderedTrivias.begin() + start, _orderedTrivias.end()};
}

bool DailyTriviaManager::ShouldShowHud(ScreenType currentScreen) const {
    return HasAny(currentScreen, ScreenType::MapOrMayor) && !IsLocked() && CurrentTrivia && !IsAnswered();
}

bool DailyTriviaManager::ShouldAutoShow(ScreenType currentScreen) const {
    // ShouldShowHud has already ruled out a null CurrentTrivia, so it must stay the first operand.
    return ShouldShowHud(currentScreen) && CurrentTrivia->Uid != _lastShownTrivia;
}

void DailyTriviaManager::SkipToNextTrivia() {
    PlayerData().PlayerDO().DailyTriviaStartDate =
        std::floor(Time::UnixNow()) - DayLength() * (GetTotalDaysSinceTriviaStart() + 1);
}

void DailyTriviaManager::SetTriviaDay(int triviaDay) {
    // A day length is 600 seconds in debug and 86400 otherwise, so day 3 in debug puts the start
    // 1800 seconds back and, under local scheduling, the calculation below works with index 3.
    PlayerData().PlayerDO().DailyTriviaStartDate = std::floor(Time::UnixNow()) - DayLength() * triviaDay;
    CalculateCurrentTriviaLocally();
    if (triviaDay >= 1 && triviaDay - 1 < std::ssize(_orderedTrivias))
        PlayerData().PlayerDO().UsedDailyTriviaUids.erase(std::string(_orderedTrivias[triviaDay - 1]->Uid));
}

}  // namespace QFN
