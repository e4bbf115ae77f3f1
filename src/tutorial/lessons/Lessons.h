// The lessons of the first city: their setups, which decide when each may run, and their scripts.
#pragma once

#include <array>
#include <string>

#include "base/Math.h"
#include "core/context/Service.h"
#include "engine/runtime/Asset.h"

#include "tutorial/ObjectSwitcherBuilder.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialStepSetup.h"

namespace QFN {

namespace Match3 {
class HintSystem;
}

class Animator;
class TypeRegistry;

void RegisterLessonTypes(TypeRegistry& registry);

/// A lesson whose scripts show tap-to-continue bubbles.
class BubbleStep : public BaseStep {
public:
    static void Describe(TypeBuilder<BubbleStep>& type);

protected:
    /// A skippable bubble that waits half a second before it hears a tap.
    [[nodiscard]] ObjectSwitcherBuilder Bubble(const Ref<Node>& screen, const Ref<Animator>& animator,
                                               std::string_view sound = {}, std::function<void()> tapAction = nullptr);
    /// A substep that shows the bubble.
    Substep& AddBubble(const Ref<Node>& screen, const Ref<Animator>& animator, std::string_view sound = {},
                       std::function<void()> tapAction = nullptr);
    /// A level of the first city by its uid, the way its marker or the globe would start it.
    void OpenLevel(std::string_view levelUid);
    /// Off the map, the substep ends and hides its bubble.
    void AbortOffMap(Substep& substep, Ref<Node> screen);
};

// The map's way into the first levels.

/// On the map of the first city once its first level is won.
class FirstLevelIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<FirstLevelIntroSetup>& type);
    void Init(IContext& context) override;
};

/// The same as FirstLevelIntroSetup, for the captain's lesson.
class SecondLevelIntroSetup : public FirstLevelIntroSetup {
public:
    static void Describe(TypeBuilder<SecondLevelIntroSetup>& type);
};

/// On the map of the first city once its second level is won.
class ThirdLevelIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<ThirdLevelIntroSetup>& type);
    void Init(IContext& context) override;
};

/// A bubble and then a hand on the next level's marker; the tap opens that level.
class FirstLevelIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<FirstLevelIntro>& type);
    void Setup() override;
    void InvokeFirstLevelMarkerButtonClick();

protected:
    Routine Intro2(Ref<Node> screen, Ref<Animator> animator, Ref<Node> hand, std::string sound);

    Ref<Node> _intro1Screen;
    Ref<Animator> _intro1Animator;
    Ref<Node> _intro2Screen;
    Ref<Animator> _intro2Animator;
    Ref<Node> _intro2HandAnchor;
    std::string _levelUid;
};

/// The guided entry into the third level, without the opening bubble.
class ThirdLevelIntro : public FirstLevelIntro {
public:
    static void Describe(TypeBuilder<ThirdLevelIntro>& type);
    void Setup() override;

private:
    Ref<Node> _intro1HandAnchor;
};

/// The captain's bubble, whose tap presses the HUD's quest button, and a look at the first trading card.
class SecondLevelIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<SecondLevelIntro>& type);
    void Setup() override;
    void InvokeCaptainQuestButtonClick();

private:
    Routine Intro1();
    Routine Intro1Disabler();

    Ref<Node> _captainTravel1Screen;
    Ref<Animator> _captainTravel1Animator;
    Ref<Node> _intro1Screen;
};

// The first levels' hints.

/// Replays one fixed move on the board every 3 seconds until the player moves, with a bubble over the board.
class FirstLevel : public BaseStep {
public:
    static void Describe(TypeBuilder<FirstLevel>& type);
    void Setup() override;

protected:
    struct Lesson {
        std::array<int, 4> cells;
        /// Start and length of the line that the move makes; none when the length is 0.
        std::array<int, 3> match;
        bool waitsForStartPopup = false;
        std::string_view sound;
        bool hidesByAnimation = false;
    };
    [[nodiscard]] virtual Lesson Values() const;

    Routine HintingAnimationEnabler();
    Routine IntroDialog();
    Routine HintingAnimation();
    void HintingAnimationDisabler();

    Ref<Node> _intro1Screen;
    Ref<Animator> _intro1Animator;
    Service<Match3::HintSystem> _hintSystem;
    RoutineHandle _hintingAnimationCoroutine;
};

class SecondLevel : public FirstLevel {
public:
    static void Describe(TypeBuilder<SecondLevel>& type);

private:
    [[nodiscard]] Lesson Values() const override;
};

class Level4 : public FirstLevel {
public:
    static void Describe(TypeBuilder<Level4>& type);

private:
    [[nodiscard]] Lesson Values() const override;
};

// The globe and the first wonder.

/// On the globe, until the player reaches a map or a level, or has a win in the first city.
class GlobeIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<GlobeIntroSetup>& type);
    void Init(IContext& context) override;
};

/// The captain's bubble over the globe, whose tap goes straight into the first level.
class GlobeIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<GlobeIntro>& type);
    void Setup() override;
    void InvokeParisButtonClick();

private:
    Routine GlobeAnimationWaiter();
    Routine SpeechBubbleClicker();
    [[nodiscard]] int StageOfFirstLevel() const;

    Ref<Node> _intro1Screen;
    Ref<Animator> _intro1Animator;
};

/// In the first city while its first level is still to be won.
class FakeWonderRevealSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<FakeWonderRevealSetup>& type);
    void Init(IContext& context) override;
    void OnExit() override;
};

/// After the first win: points at the HUD's story button and the story pop-up, then reveals the placeholder wonder.
class FakeWonderReveal : public BaseStep {
public:
    static void Describe(TypeBuilder<FakeWonderReveal>& type);
    void Init(IContext& context) override;
    void Setup() override;

private:
    Routine WaitForFirstLevelWin();
    Routine StoryButtonHighlight();
    Routine StoryModalHighlight();
    Routine WonderReveal();

    Ref<Node> _storyButtonHighlight, _storyButtonHighlightArrow, _storyButtonHighlightSpeechBubble;
    float _storyButtonHighlightArrowOffset = 0, _storyButtonHighlightSpeechBubbleOffset = 0;
    Ref<Node> _storyModalHighlight, _storyModalHighlightHand;
    Vec2 _storyModalHighlightHandOffset{};
    Asset<Template> _wonderBrushPrefab;
};

}  // namespace QFN
