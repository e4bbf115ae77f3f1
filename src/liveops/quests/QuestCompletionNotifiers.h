// The HUD's badge counters of quest events, one family per quest category.
#pragma once

#include "config/IConfig.h"
#include "core/screens/ScreenType.h"
#include "hud/Notifiers.h"
#include "liveops/quests/QuestEvents.h"

namespace QFN {

class IEventDispatcher;
class IScreensController;
class IScreensManager;
class ILocationProgress;
class QuestManager;
class QuestsSorter;
class ViewPresenter;

/// Counts the starts of the quests of its category and the completions of their objectives. Owned by the HUD's
/// notifier registry; counts live in memory only.
class QuestCompletionNotifier : public BaseNotifier {
public:
    static constexpr std::string_view BadgesQuestUid = "travel_badge";

    void Init(IContext& context) override;
    void DeInit() override;

protected:
    virtual void QuestStartedHandler(const QuestStartedEvent& event);
    virtual void ObjectiveCompletedHandler(const ObjectiveCompletedEvent& event);
    [[nodiscard]] virtual bool IsCorrectCategory(const FBConfig::QuestConfig& questConfig) const;

    IEventDispatcher* _eventDispatcher = nullptr;
};

/// Shows at most 1 while visible.
class SpecialQuestCompletionNotifier : public QuestCompletionNotifier {
protected:
    void QuestStartedHandler(const QuestStartedEvent& event) override;
    void ObjectiveCompletedHandler(const ObjectiveCompletedEvent& event) override;

private:
    void IncrementWhileBelowOne();
};

/// The city's other quests, except the travel badges: the goals that the passport's city page lists as reached and
/// not yet claimed. It counts them afresh on each quest event and screen change, so it reads the same after a restart
/// and until each goal is claimed, as the page's own count does.
class OthersQuestCompletionNotifier : public QuestCompletionNotifier {
public:
    void Init(IContext& context) override;
    void DeInit() override;

protected:
    void QuestStartedHandler(const QuestStartedEvent&) override { Recount(); }
    void ObjectiveCompletedHandler(const ObjectiveCompletedEvent&) override { Recount(); }
    [[nodiscard]] bool IsCorrectCategory(const FBConfig::QuestConfig& questConfig) const override;

private:
    void Recount();
    void OnScreenChanged(ScreenType screenType, IScreensController* controller, ViewPresenter* view) { Recount(); }

    QuestsSorter* _questsSorter = nullptr;
    QuestManager* _questManager = nullptr;
    IScreensManager* _screensManager = nullptr;
};

/// The travel badges: the ranks reached and not yet claimed, counted afresh on each of the quest's events, so that a
/// restart finds the same count and a claim leaves the ranks still waiting.
class BadgeQuestCompletionNotifier : public QuestCompletionNotifier {
public:
    void Init(IContext& context) override;

protected:
    void QuestStartedHandler(const QuestStartedEvent& event) override;
    void ObjectiveCompletedHandler(const ObjectiveCompletedEvent& event) override;
    [[nodiscard]] bool IsCorrectCategory(const FBConfig::QuestConfig& questConfig) const override;

private:
    void Recount();

    QuestManager* _questManager = nullptr;
};

class CaptainQuestCompletionNotifier : public QuestCompletionNotifier {
protected:
    [[nodiscard]] bool IsCorrectCategory(const FBConfig::QuestConfig& questConfig) const override;
};

/// Counts each captain's quest once until reset: on its events, and on arrival at the map when its objective in
/// progress names a level that was played.
class CaptainsQuestNotifier : public BaseNotifier {
public:
    void Init(IContext& context) override;
    void DeInit() override;
    void ResetNotifier() override;

private:
    void ReadConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void OnQuestEvent(const FBConfig::QuestConfig& questConfig);
    void OnScreenChanged(ScreenType screenType, IScreensController* controller, ViewPresenter* view);
    void CountQuest(const std::string& questUid);

    IEventDispatcher* _eventDispatcher = nullptr;
    OrderedMap<std::string, bool> _notifiersByQuests;
    std::vector<FBConfig::QuestConfig> _listOfCaptainsQuestConfig;
    QuestManager* _questManager = nullptr;
    ILocationProgress* _locationManager = nullptr;
    IScreensManager* _screensManager = nullptr;
};

}  // namespace QFN
