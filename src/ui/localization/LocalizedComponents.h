#pragma once

// The smaller components that show something in the player's language.

#include "core/localization/LanguageHelper.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

class Animator;
class Button;
class Font;
class Image;
struct Sprite;
class TypeRegistry;

using LocalizedFonts = OrderedMap<SystemLanguage, Asset<Font>>;

/// The fonts that replace a LocalizedText's own in some languages: the data asset "LocalizedFontDefault_P".
struct LocalizedFontDefault {
    static void Describe(TypeBuilder<LocalizedFontDefault>& type);
    LocalizedFonts localizedFont;
};

/// A text by id whose font also follows the language.
class LocalizedText : public LocalizedTextPro {
public:
    static constexpr std::string_view DEFAULT_LANGUAGE_FONT_PREFAB = "LocalizedFontDefault_P";
    static void Describe(TypeBuilder<LocalizedText>& type);

    void InitializeFontByLanguage();
    /// Looks up even an id of blanks, and sets the text whatever it shows.
    void LoadLocalizedText(const TextArgs& args) override;
    /// Moves a text of the one font whose letters sit off their line back to where its own font would stand.
    void AdjustPosition();

private:
    void OnWake() override { InitializeFontByLanguage(); }
    void SetFont(const Asset<Font>& font);

    LocalizedFonts localizedFont;
    /// The font that the text had when it woke.
    std::string originalFontName;
};

/// Gives its node's Image the variant of a sprite for the device's language, where there is one.
class LocalizedImage : public Component {
public:
    static void Describe(TypeBuilder<LocalizedImage>& type);

    void SetLocalizedImage(std::string name);
    void LoadLocalizedImage();

private:
    void OnEnable() override { LoadLocalizedImage(); }

    std::string localizedImage;
};

struct LanguageItem {
    static void Describe(TypeBuilder<LanguageItem>& type);
    Asset<Sprite> FlagSprite;
    SystemLanguage Language = SystemLanguage::English;
};

/// One choice in the settings' list of languages.
class LanguageItemView : public Component {
public:
    static void Describe(TypeBuilder<LanguageItemView>& type);

    /// Give it a callback made with Bind.
    void Init(Asset<Sprite> flag, SystemLanguage language, std::function<void(SystemLanguage)> onSelect);
    void OnSelectClicked();

private:
    Ref<Image> _flagImage;
    Ref<Button> _selectButton;
    Ref<LocalizedTextPro> _languageText;
    std::function<void(SystemLanguage)> _onSelect;
    SystemLanguage _language = SystemLanguage::English;
};

struct PhraseInfo {
    static void Describe(TypeBuilder<PhraseInfo>& type);
    std::string PhraseLocalizedUid;
    float TimeSinceBeginning = 0;
    float Duration = 0;
};

/// Shows timed phrases over a film or an animation.
class SubtitleController : public Component {
public:
    static void Describe(TypeBuilder<SubtitleController>& type);

    void StartSubtitles();
    void StopSubtitles();
    void Reset();
    void ShowNextSubtitle();
    void ShowSubtitle(int index);

private:
    void SwitchTriggers(std::string_view from, std::string_view to);

    std::vector<PhraseInfo> _subtitles;
    Ref<LocalizedTextPro> _localizedText;
    Ref<Animator> _subtitleAnimator;
    int _currentIndex = 0;
    Tween _displayedSubtitleTweener;
    Tween _nextSubtitleDelay;
};

void RegisterLocalizationTypes(TypeRegistry& registry);

}  // namespace QFN
