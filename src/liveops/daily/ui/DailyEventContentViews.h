// What the daily tour pop-up shows of the tour: its levels with their letters, the word, the sight's picture, the
// cover grid over it and the jigsaw that the won letters uncover.
#pragma once

#include <deque>

#include "liveops/daily/ui/DailyEventPopupVisualStateSwitcher.h"

namespace QFN {

class AsyncImage;
class JigsawDailyEventView;
class JigsawPieceView;

/// One level of the tour. Its animator has a state for each clip, which it plays one after another.
class DailyEventLevelButton final : public Component {
public:
    static constexpr std::string_view LocketToCurrentClip = "LocketToCurrent", CurrentClip = "Current",
                                      CurentToCollectedClip = "CurentToCollected", CollectedClip = "Collected",
                                      CollectedToCurrentClip = "CollectedToCurrent";
    static void Describe(TypeBuilder<DailyEventLevelButton>& type);

    void Setup(std::string_view chr, std::string_view levelName, int levelHash, DailyEventLevelState state,
               int orderIndex, int totalCount);
    void SetCurrentLevelState(DailyEventLevelState state);
    void PlayUnlockSFX();
    void PlayLockSFX();
    [[nodiscard]] int LevelHash() const { return _levelHash; }
    /// The clips still to play, with their delays.
    [[nodiscard]] const std::deque<std::pair<float, std::string>>& Queue() const { return _clipsToPlay; }

    Signal<int> OnButtonPressedEvent;
    Ref<Text> CharacterText;
    std::vector<Ref<Text>> LevelNumberTexts;
    Ref<Text> UnknownCharacterText;
    Ref<Button> LevelButton;
    std::string UnlockSFX = "WorldCityBuildingComplete", LockSFX = "LifeLost", GoToSFX = "GenericButtonTap";
    float SequenceUnlockAnimDelay = 0.25f, SequenceResetAnimDelay = 0.2f;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override { _clipsSwapRoutine = {}; }
    Routine PlayClips();

    Ref<Animator> _anim;
    std::deque<std::pair<float, std::string>> _clipsToPlay;
    RoutineHandle _clipsSwapRoutine;
    int _levelHash = 0, _orderIndex = 0, _totalCount = 0;
};

class DailyEventLevelsListSetter final : public DailyEventStateView {
public:
    static void Describe(TypeBuilder<DailyEventLevelsListSetter>& type);
    void DebugPlayUnlockSequence();
    [[nodiscard]] const std::vector<Ref<DailyEventLevelButton>>& Buttons() const { return _instances; }

    Ref<DailyEventLevelButton> ButtonTemplate;

private:
    void OnWake() override;
    void RefreshView() override;

    std::vector<Ref<DailyEventLevelButton>> _instances;
};

/// One character of the word: hidden behind its dash until its level is won.
class DailyEventCharacterItem final : public Component {
public:
    static void Describe(TypeBuilder<DailyEventCharacterItem>& type);
    void SetCharacter(std::string_view chr);
    void SetLockedState(bool locked, bool isPuzzleChar);
    void PlayRevealSFX();

    Ref<Text> CharacterText;
    Ref<Node> DashObject;
    std::string RevealSFX = "EnablingPowerup";

private:
    void OnEnable() override;

    Ref<Animator> _animation;
    bool _wasAsigned = false, _lastLockedValue = false;
};

class DailyEventCharacterListSetter final : public DailyEventStateView {
public:
    static void Describe(TypeBuilder<DailyEventCharacterListSetter>& type);
    [[nodiscard]] const std::vector<Ref<DailyEventCharacterItem>>& Items() const { return _instances; }

    Ref<DailyEventCharacterItem> CharacterTemplate;

private:
    void OnWake() override;
    void OnDisable() override;
    void RefreshView() override;

    std::vector<Ref<DailyEventCharacterItem>> _instances;
};

/// The tour's picture, also behind the jigsaw's pieces. A picture that ships with the game shows at once; any other
/// is fetched.
class DailyEventPOIImageSetter final : public DailyEventStateView {
public:
    static void Describe(TypeBuilder<DailyEventPOIImageSetter>& type);

private:
    void RefreshView() override;
    void Show(const std::shared_ptr<const Sprite>& sprite);

    std::vector<Ref<Image>> _additionalImages;
    std::vector<Ref<JigsawPieceView>> _jigsawPieces;
    Asset<Sprite> _fallbackSprite, _jigsawForegroundSprite;
    Ref<AsyncImage> _img;
    std::vector<Image*> _registered;
};

/// Tiles over the picture that clear as the tour goes on, always in one order for one puzzle.
class ProgressGridSetter final : public DailyEventStateView {
public:
    static constexpr float MIN_REFRESH_DELAY = 1;
    static void Describe(TypeBuilder<ProgressGridSetter>& type);
    void DebugTestAnim();
    void PlayRevealSFX();

    struct TileStateData {
        Ref<Node> TileObject;
        Ref<Animator> TileAnimator;
        bool IsActive = true;
    };
    [[nodiscard]] const std::vector<TileStateData>& Tiles() const { return _tilesState; }

private:
    void OnStart() override;
    void OnDisable() override;
    void RefreshView() override;
    void CacheTiles();
    Routine Clear(int hash, float progress, float delay, float duration);
    void ApplyInstantly(int hash, float progress);
    void SetTileActive(TileStateData& tile, bool skipAnimation);
    void SetTileInactive(TileStateData& tile);

    float _clearDelay = 5, _clearDuration = 1;
    std::string _revealSFX = "CollectReward";
    float _lastValue = 1, _currentValue = 0;
    int _lastHash = 0;
    double _lastUpdateTime = -1000;
    std::vector<TileStateData> _tilesState;
    float _debugRatio = 0.5f;
};

/// A picture that the tour's won letters uncover piece by piece, after the letters have had their turn: the jigsaw
/// below, or the helping-hands picture of the level screen. An animation cut off by the pop-up's closing is made up
/// at once when it is shown again.
class DailyEventRevealAdapter : public DailyEventStateView {
public:
    static void Describe(TypeBuilder<DailyEventRevealAdapter>& type);
    void DebugResetAllPuzzleItems();
    void DebugTestAnim();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshView() override;
    /// -1 without a tour.
    [[nodiscard]] float TourProgress() const;
    Routine ClearRoutine(float progress, float delay, float duration);

    // The picture.
    /// Shows `progress` of the pieces, without an animation.
    virtual void SetAtOnce(float progress) = 0;
    virtual void ResetPicture() = 0;
    [[nodiscard]] virtual float ShownRatio() const = 0;
    [[nodiscard]] virtual int TotalPieces() const = 0;
    [[nodiscard]] virtual int ShownPieces() const = 0;
    virtual void RevealOnePiece() = 0;
    virtual void FinishPicture() = 0;
    virtual void PlayRevealSound() = 0;
    /// The least time between two refreshes that change nothing.
    [[nodiscard]] virtual float MinRefreshDelay() const = 0;
    /// Shown again: what the picture showed last, unless the tour has gone back since.
    virtual void ShowWhenEnabled(float progress) = 0;
    /// At each refresh of the pop-up, before anything else.
    virtual void OnRefresh() {}
    /// Before the pieces that the tour has newly won are uncovered.
    virtual void OnProgressChanged() {}
    /// The same progress shown again.
    virtual void OnProgressReapplied(float progress) {}

    float _clearDelay = 5, _clearDuration = 1;
    float _lastValue = 0, _currentValue = 0;
    double _lastUpdateTime = -1000;
    float _debugRatio = 0.5f;
};

/// Uncovers the tour's jigsaw of twelve pieces.
class DailyEventJigsawAdapter final : public DailyEventRevealAdapter {
public:
    static constexpr float MIN_REFRESH_DELAY = 0.2f;
    static void Describe(TypeBuilder<DailyEventJigsawAdapter>& type);
    void PlayRevealSfx();

private:
    void SetAtOnce(float progress) override;
    void ResetPicture() override;
    [[nodiscard]] float ShownRatio() const override;
    [[nodiscard]] int TotalPieces() const override;
    [[nodiscard]] int ShownPieces() const override;
    void RevealOnePiece() override;
    void FinishPicture() override;
    void PlayRevealSound() override { PlayRevealSfx(); }
    [[nodiscard]] float MinRefreshDelay() const override { return MIN_REFRESH_DELAY; }
    void ShowWhenEnabled(float progress) override;

    std::string _revealSfx = "CollectReward";
    Ref<JigsawDailyEventView> _jigsawView;
};

}  // namespace QFN
