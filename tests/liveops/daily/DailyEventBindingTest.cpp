// The setters of the tour's declarative views, each over a small tree whose holder carries a model.
#include "base/Log.h"
#include "engine/animation/Timeline.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"
#include "liveops/daily/ui/DailyEventBindingSetters.h"
#include "liveops/daily/ui/DailyEventWidgets.h"

namespace QFN {
namespace {

using testing::ElementsAre;

/// What no model of the tour carries, for the setters that any model may feed.
struct Sample : DescribedContext<Sample> {
    // Makes the fields known by name, which is how a setter's binding such as "Flag" finds them. A
    // field left out here could not be bound.
    static void Describe(TypeBuilder<Sample>& type) { QFN_MEMBERS(Flag, Difficulty, Director); }

    // The value is stored before the notice goes out, because a setter reads the field when it is
    // told of the change. Tests that write the other fields directly must call Notify themselves.
    void Set(bool flag) {
        Flag = flag;
        Notify("Flag");
    }

    // The defaults matter to the tests: the flag starts false so that the first true is a change,
    // and no director plays until one is chosen.
    bool Flag = false;
    Stage Difficulty = Stage::Good;
    DailyEventDirectorType Director = DailyEventDirectorType::None;
};

// Each test builds a small view from JSON, changes the model and looks at the nodes. The model
// reaches the setter through the ContextHolder on the view's top node.
class DailyEventBinding : public UiFixture {
protected:
    // The JSON below names its components by type, so those types have to be registered before the
    // first view is made. A test for another setter must add its type here.
    DailyEventBinding() {
        TypeRegistry::Shared()
            .Add<ContextHolder, CharacterStateGroupSetter, DailyEventButtonGroupSetter,
                 DailyEventPopupDirectorActivator, AnimationPlayOnBoolSetter, GameObjectActiveByBoolSetter,
                 DailyEventStartLevelIconPlaceSetter, LevelStateAnimationByEnumSetter, DailyEventWidgetGroupSetter,
                 Timeline, Button>();
    }

    /// A holder with the model, over children of the given names and the setter's own node "setter".
    Node& Make(std::shared_ptr<BindingContext> model, std::string_view setter, std::string_view children = "") {
        // The doubled braces are how fmt writes a single one. The setter text goes inside the
        // component array, so it may list several components separated by commas. The children
        // text follows the setter's node directly and must therefore begin with a comma.
        const auto json = fmt::format(R"({{"name": "view", "components": [{{"type": "ContextHolder"}}],
            "children": [{{"name": "setter", "components": [{}]}}{}]}})",
                                      setter, children);
        Node& view = Template::FromData(Data::FromJson(json).value()).Instantiate(&root);
        // The model goes in after the tree exists and before the step, so the view has had a frame
        // with its model when the test receives it.
        view.Require<ContextHolder>().SetContext(std::move(model));
        engine.Step();
        return view;
    }

    // Returns the active names in the order they were asked for, not in the tree's order. Each
    // name must exist in the view, since the result of Find is used unchecked.
    static std::vector<std::string> Shown(Node& view, std::initializer_list<std::string_view> names) {
        std::vector<std::string> shown;
        for (const std::string_view name : names) {
            if (view.Find(name)->IsActive()) shown.emplace_back(name);
        }
        return shown;
    }
};

TEST_F(DailyEventBinding, AGroupShowsTheObjectOfTheBoundStateAndNoneForAStateWithoutOne) {
    // The saved level names a letter but no state, so the model starts out as Locked.
    PBGame::PBDailyEventLevelProgress saved{.Char = 'a'};
    auto model = std::make_shared<LevelProgressVM>(DailyEventLevelProgress(&saved, nullptr));
    Node& view = Make(model, R"({"type": "CharacterStateGroupSetter", "fields": {"_binding": "Status", "_states": [
        {"EventStatus": "Current", "Object": "$open"}, {"EventStatus": "Collected", "Object": "$done"}]}})",
                      R"(, {"name": "open"}, {"name": "done"})");
    EXPECT_THAT(Shown(view, {"open", "done"}), ElementsAre()) << "Locked has no object";
    model->SetStatus(DailyEventLevelState::Current);
    EXPECT_THAT(Shown(view, {"open", "done"}), ElementsAre("open"));
    model->SetStatus(DailyEventLevelState::Collected);
    EXPECT_THAT(Shown(view, {"open", "done"}), ElementsAre("done"));
    // The object shown for Collected has to go although no other takes its place: a state without
    // an entry hides the whole group rather than leaving the last object up.
    model->SetStatus(DailyEventLevelState::ResetFromCollected);
    EXPECT_THAT(Shown(view, {"open", "done"}), ElementsAre());
}

TEST_F(DailyEventBinding, TheCallToActionChoosesItsTimersThroughSwitches) {
    auto model = std::make_shared<DailyEventPopupVM>(nullptr);
    // The two lists are opposites under one switch, so one of the two nodes is shown at a time.
    // KnowMoreSmall and NoButton turn the switch on, and StartNext turns it off.
    Node& view = Make(model, R"({"type": "GameObjectActiveByBoolSetter", "fields": {"Switch": "ShowNextEventTimer",
        "ActiveWhenTrueObjects": ["$next"], "ActiveWhenFalseObjects": ["$header"]}})",
                      R"(, {"name": "next"}, {"name": "header"})");
    model->SetButtonType(DailyEventButtonType::KnowMoreSmall);
    EXPECT_THAT(Shown(view, {"next", "header"}), ElementsAre("next"));
    model->SetButtonType(DailyEventButtonType::StartNext);
    EXPECT_THAT(Shown(view, {"next", "header"}), ElementsAre("header"));

    // Another model in the holder is followed at once.
    auto other = std::make_shared<DailyEventPopupVM>(nullptr);
    // The second model gets its button before it enters the holder, so no notice follows the
    // exchange. The view, which shows the header at this point, must read the new model's value by
    // itself.
    other->SetButtonType(DailyEventButtonType::NoButton);
    view.Require<ContextHolder>().SetContext(other);
    EXPECT_THAT(Shown(view, {"next", "header"}), ElementsAre("next"));
    model->SetButtonType(DailyEventButtonType::Go);
    EXPECT_THAT(Shown(view, {"next", "header"}), ElementsAre("next")) << "The first model is no longer heard";
}

// The flag goes true, false and true again, and the second true must not replay the clip.
TEST_F(DailyEventBinding, AClipPlaysOnlyTheFirstTimeItsValueTurnsTrue) {
    auto model = std::make_shared<Sample>();
    // The player and the setter sit on the same node, and the clip given to the setter is played
    // by that Timeline.
    Node& view = Make(model, R"({"type": "Timeline"}, {"type": "AnimationPlayOnBoolSetter", "fields": {
        "Trigger": "Flag", "Clip": {"time": 0.3, "alpha": [1, 0.5, 1]}}})");
    auto& player = view.Find("setter")->Require<Timeline>();
    int played = 0;
    // Counts the clips that have ended, not those that have begun, so the loop below must give
    // each one time to finish.
    player.stopped.Add(engine, [&] { ++played; });
    for (const bool flag : {true, false, true}) {
        model->Set(flag);
        // The steps follow every change, the last one included: a wrongly repeated clip of 0.3
        // seconds gets its time to end and be counted.
        engine.Step(40);
    }
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(player.IsEnabled()) << "The player rests once its clip is over";
}

TEST_F(DailyEventBinding, TheIconGoesToThePlaceOfTheStageOrElseToTheDefault) {
    auto model = std::make_shared<Sample>();
    // Better has no pivot of its own here, which is what sends the icon to the default place.
    Node& view = Make(model, R"({"type": "DailyEventStartLevelIconPlaceSetter", "fields": {
        "LevelDifficultyBinding": "Difficulty", "DefaultPivot": "$middle", "Target": "$icon",
        "Pivots": [{"LevelDifficulty": "Good", "IconPivot": "$left"}, {"LevelDifficulty": "Best", "IconPivot": "$right"}]}})",
                      R"(, {"name": "left", "node": {"position": [-300, 0, 0]}},
                         {"name": "right", "node": {"position": [300, 0, 0]}},
                         {"name": "middle", "node": {"position": [0, 200, 0]}}, {"name": "icon"})");
    Node& icon = *view.Find("icon");
    // Writes the stage, sends the notice and reads the position at once. No frame is stepped in
    // between, so the setter has to move the icon while it handles the notice.
    const auto placedAt = [&](Stage stage) {
        model->Difficulty = stage;
        model->Notify("Difficulty");
        return Vec2(icon.WorldPosition());
    };
    // The model starts at Good, so that stage is tried last, when the icon has to come back from
    // the middle. The places are compared as world positions of the pivot nodes, which keeps the
    // test free of where the view itself lies.
    EXPECT_EQ(placedAt(Stage::Best), Vec2(view.Find("right")->WorldPosition()));
    EXPECT_EQ(placedAt(Stage::Better), Vec2(view.Find("middle")->WorldPosition()));
    EXPECT_EQ(placedAt(Stage::Good), Vec2(view.Find("left")->WorldPosition()));
}

TEST_F(DailyEventBinding, TheDirectorPlaysOneTimelineAndHidesBothForNone) {
    // Captured before the view is made, so a director that started during the set-up would be
    // counted too.
    const Log::Capture log;
    auto model = std::make_shared<Sample>();
    // Each director is a node with a Timeline of its own, and the setter refers to both by name.
    Node& view = Make(
        model, R"({"type": "DailyEventPopupDirectorActivator", "fields": {"_binding": "Director",
        "setCurrent": "$current", "levelCollect": "$collect"}})",
        R"(, {"name": "current", "components": [{"type": "Timeline", "fields": {"clip": {"time": 1, "alpha": [1, 0]}}}]},
                         {"name": "collect", "components": [{"type": "Timeline", "fields": {"clip": {"time": 1, "alpha": [1, 0]}}}]})");
    auto& current = view.Find("current")->Require<Timeline>();
    auto& collect = view.Find("collect")->Require<Timeline>();
    model->Director = DailyEventDirectorType::LevelCollect;
    model->Notify("Director");
    // No frame has passed since the notice, so the timeline has to start within it.
    EXPECT_TRUE(collect.IsPlaying());
    EXPECT_FALSE(current.IsPlaying());
    // The collect clip lasts a second and has had no frame to run in, so None must hide a timeline
    // that is still playing.
    model->Director = DailyEventDirectorType::None;
    model->Notify("Director");
    EXPECT_THAT(Shown(view, {"current", "collect"}), ElementsAre());
    // One switch to the director gives one line in the log; a second start would make the count 2.
    EXPECT_EQ(log.Count(">>>> Play director LevelCollect"), 1);
}

TEST_F(DailyEventBinding, TheWidgetsButtonAnswersInTheStatesThatAllowIt) {
    auto model = std::make_shared<DailyEventWidgetVM>();
    // The entry for None turns the button off explicitly, while the one for InProgress leaves the
    // setting out and is expected to have the button enabled. The button is the one on the
    // setter's own node.
    Node& view = Make(model, R"({"type": "Button"}, {"type": "DailyEventWidgetGroupSetter", "fields": {
        "_binding": "Status", "_states": [{"EventStatus": "None", "Object": "$lock", "IsGoButtonEnabled": false},
        {"EventStatus": "InProgress", "Object": "$play"}]}})",
                      R"(, {"name": "lock"}, {"name": "play"})");
    auto& button = view.Find("setter")->Require<Button>();
    // The first element spells out the tuple type, and the second takes it over from there.
    for (const auto [status, shown, enabled] :
         {std::tuple{DailyEventRecordState::None, "lock", false}, {DailyEventRecordState::InProgress, "play", true}}) {
        model->Status = status;
        model->Notify("Status");
        EXPECT_THAT(Shown(view, {"lock", "play"}), ElementsAre(shown));
        EXPECT_EQ(button.IsInteractable(), enabled) << ToString(status);
    }
}

// Two models meet in one setter: the level's state chooses the clip, and the pop-up's update says
// when to play it.
TEST_F(DailyEventBinding, ALevelPlaysTheClipOfItsStateWhenThePopupUpdatesTheStates) {
    auto popup = std::make_shared<DailyEventPopupVM>(nullptr);
    PBGame::PBDailyEventLevelProgress saved{.Char = 'a'};
    auto level = std::make_shared<LevelProgressVM>(DailyEventLevelProgress(&saved, nullptr));
    // The setter's node has a holder of its own for the level, while "$root" points the setter to
    // the outer holder with the pop-up.
    Node& view = Make(popup, R"({"type": "ContextHolder"}, {"type": "Timeline"},
        {"type": "LevelStateAnimationByEnumSetter", "fields": {"_popupContext": "$root", "_states": [
        {"EventStatus": "Current", "Clip": {"time": 0.2, "alpha": [1, 0]}},
        {"EventStatus": "CurrentUnlocked", "Clip": {"time": 0.4, "alpha": [1, 0.5]}}]}})");
    Node& item = *view.Find("setter");
    item.Require<ContextHolder>().SetContext(level);
    auto& player = item.Require<Timeline>();
    // The state changes first and silently. Playing at this point would run the clip before the
    // pop-up asks for it.
    level->SetStatus(DailyEventLevelState::CurrentUnlocked);
    EXPECT_FALSE(player.IsPlaying()) << "Only the pop-up's update plays";
    popup->OnLevelStatesUpdated();
    // The clip is looked for after a frame, not directly after the update.
    engine.Step();
    ASSERT_TRUE(player.IsPlaying());
    // The length tells the clips apart: 0.4 seconds belongs to CurrentUnlocked, 0.2 to Current.
    EXPECT_FLOAT_EQ(player.Duration(), 0.4f);
    level->SetStatus(DailyEventLevelState::Locked);
    // Lets the earlier clip run out. Otherwise the check at the end could not tell a clip still
    // playing from one newly started for the locked level.
    engine.Step(60);
    popup->OnLevelStatesUpdated();
    engine.Step();
    EXPECT_FALSE(player.IsPlaying()) << "No clip for a locked level";
}

}  // namespace
}  // namespace QFN
