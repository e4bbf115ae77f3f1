// The bar in each row of a race's leaderboard: how far a participant has come towards the stage's goal.
#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

class Image;
class ProgressBar;
class Rig;
class Text;
struct PlayerRowViewData;

/// A row's progress, drawn from the score last seen and animated to the present one. `index` is the row's place less
/// one; a `scoreGoal` of 0 counts as reached by any score.
class IRacePlayerProgressRenderer {
public:
    virtual ~IRacePlayerProgressRenderer() = default;

    virtual void SetEnabled(bool enabled) = 0;
    /// What a row may fill with an icon.
    virtual void SetImage(Image* image) = 0;
    [[nodiscard]] virtual Image* GetImage() const = 0;
    virtual void Refresh(const PlayerRowViewData& playerItem, int index, int scoreGoal, bool displayScores) = 0;
    /// Calls `action` when the bar has arrived; the answer is the tween that moves the bar and its count.
    virtual Tween StartTransitionToActualState(const PlayerRowViewData& playerItem, int index, int scoreGoal,
                                               std::function<void()> action) = 0;
    /// Stops the bar and its count where they stand.
    virtual void Hide() = 0;
};

/// The template "RaceProgressRenderer" of a race's visual settings carries one. Owned by its node.
class RaceProgressBarRenderer : public Component, public IRacePlayerProgressRenderer {
public:
    static void Describe(TypeBuilder<RaceProgressBarRenderer>& type);

    void SetEnabled(bool enabled) override;
    void SetImage(Image* image) override;
    [[nodiscard]] Image* GetImage() const override;
    void Refresh(const PlayerRowViewData& playerItem, int index, int scoreGoal, bool displayScores) override;
    Tween StartTransitionToActualState(const PlayerRowViewData& playerItem, int index, int scoreGoal,
                                       std::function<void()> action) override;
    void Hide() override;

    [[nodiscard]] float GetVictoryProgressAnimTime(int index) const {
        return _progressTimeVictoryFirst + _progressTimeVictoryStep * static_cast<float>(index);
    }

protected:
    /// The leading rows that reached the goal run on past the end of the bar.
    [[nodiscard]] virtual bool IsVictoryRow(int index) const = 0;
    void SetScoreText(int score, int scoreGoal);
    /// Ends a move of the bar and its count where they stand.
    void StopTransition();

    Ref<ProgressBar> _progressBar;
    Ref<Node> _progressBarTextHolder;
    Ref<Text> _progressText;
    /// Bar fractions a second below the goal.
    float _progressAnimationSpeed = 0.3f;
    float _progressTimeVictoryFirst = 0.5f;
    float _progressTimeVictoryStep = 0.1f;
    Curve _progressAnimationEase = Ease::InOutQuad;
    Ref<Node> _canvasToShowHide;
    Ref<Image> _image;
    /// Moves the bar, whose progress the count is read from.
    Tween _transition;
};

/// The world race's: a runner in the player's own or the others' colours, with a clip for each place.
class RaceEventRaceProgressBarRenderer : public RaceProgressBarRenderer {
public:
    static void Describe(TypeBuilder<RaceEventRaceProgressBarRenderer>& type);

    void Refresh(const PlayerRowViewData& playerItem, int index, int scoreGoal, bool displayScores) override;
    void Hide() override;

private:
    [[nodiscard]] bool IsVictoryRow(int index) const override { return index < 3; }

    Ref<Rig> _skeletonGraphic;
    std::string _ownSkinName, _otherSkinName, _animationPrefix;
    Ref<Node> _particleEffect;
};

/// The food carnival's: the stage's food rides the bar, and only the winner runs on.
class FoodCarnivalRaceProgressBarRenderer : public RaceProgressBarRenderer {
public:
    static void Describe(TypeBuilder<FoodCarnivalRaceProgressBarRenderer>& type);

    void SetImage(Image* image) override;
    [[nodiscard]] Image* GetImage() const override;

private:
    [[nodiscard]] bool IsVictoryRow(int index) const override { return index == 0; }

    Ref<Image> _foodItem;
};

}  // namespace QFN
