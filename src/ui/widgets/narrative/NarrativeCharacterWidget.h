#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config_records/LevelRecords.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Promise.h"

namespace QFN {

class Image;
class LocalizedTextPro;
class Rig;

QFN_ENUM(SpeechBubbleType, int, LeftHandGeneric, RightHandGeneric);
QFN_ENUM(SpeechBubbleColorPalette, int, Blue, Red);
QFN_ENUM(NarrativeCharacterAnimationType, int, Tween, Animator);

/// A character that a dialog has loaded.
struct CharacterData {
    std::string Name;
    Ref<Node> Go;
};

/// One speaker of a dialog, who slides or animates in and out.
class NarrativeCharacterWidget : public Component {
public:
    static void Describe(TypeBuilder<NarrativeCharacterWidget>& type);

    /// Of the special parameters it reads "League": a league's name, which is also that of its skin.
    void Setup(CharacterData characterData, const PBConfig::Phrase& phrase, const Data& specialParams = {});
    Promise<> Show();
    Promise<> Hide();
    void InstantShow();
    void InstantHide();
    /// Hidden, with its promises left pending.
    void Reset();
    void OnShowAnimationFinished();
    void OnHideAnimationFinished();

    [[nodiscard]] const std::string& Name() const { return _characterData.Name; }
    /// Where its message goes, in the message's parent.
    [[nodiscard]] Vec3 MessagePosition() const;

    QFN::SpeechBubbleType SpeechBubbleType{};
    QFN::SpeechBubbleColorPalette SpeechBubbleColorPalette{};

private:
    [[nodiscard]] bool IsTweened() const { return _animationType == NarrativeCharacterAnimationType::Tween; }
    void JumpTo(std::string_view state);

    Ref<Node> _messagePositionTarget;
    NarrativeCharacterAnimationType _animationType = NarrativeCharacterAnimationType::Tween;
    Vec3 _hiddenPosition{0}, _shownPosition{0};
    float _showDuration = 1, _hideDuration = 1;
    Curve _showAnimCurve = Ease::OutBack, _hideAnimCurve = Ease::InBack;
    Ref<Animator> _animator;
    Ref<Rig> _skeletonGraphic;

    CharacterData _characterData;
    Tween _tween;
    /// Each is there while that move is under way.
    std::optional<Promise<>> _showingPromise, _hidingPromise;
};

struct SpeechBubbleColorSettings {
    static void Describe(TypeBuilder<SpeechBubbleColorSettings>& type);

    SpeechBubbleColorPalette ColorPalette{};
    Color MessageTextColor, TagBackgroundColor, TagShadowColor, TagOutlineColor;
};

/// The colours of the speakers' bubbles: the data asset of this name.
class GlobalNarrativeSettings {
public:
    static void Describe(TypeBuilder<GlobalNarrativeSettings>& type);

    /// Throws std::invalid_argument for a palette that is not listed.
    [[nodiscard]] const SpeechBubbleColorSettings& GetSettings(SpeechBubbleColorPalette colorPalette) const;

private:
    std::vector<SpeechBubbleColorSettings> _colorSettingsList;
};

/// A speaker's bubble, with a name tag in the speaker's colours.
class GenericNarrativeMessage : public Component {
public:
    static void Describe(TypeBuilder<GenericNarrativeMessage>& type);

    void Setup(const NarrativeCharacterWidget& characterWidget, const PBConfig::Phrase& phrase);
    void SetFlip(float flipScale);
    Promise<> Show();
    Promise<> Hide();
    /// Ends the entrance now.
    void FastForward();
    /// Hidden, with its promises left pending.
    void Reset();
    void OnShownAnimationFinished();
    void OnHiddenAnimationFinished();

private:
    Ref<Node> _tipHolderTransform, _tagHolderTransform, _tagTextTransform;
    Asset<GlobalNarrativeSettings> _narrativeSettings = "GlobalNarrativeSettings";
    Ref<LocalizedTextPro> _tagText, _messageText;
    Ref<Image> _tagBackground, _tagShadow, _tagOutline;
    Ref<Animator> _animator;

    std::optional<Promise<>> _showingPromise, _hidingPromise;
};

}  // namespace QFN
