/*
 * Fits fonts, sprites, the language list and timed subtitles to the player's language. A
 * LocalizedText picks its font when it wakes, and a LocalizedImage picks its sprite whenever it is
 * enabled. The subtitle controller runs on two timers, one that brings the next phrase and one
 * that hides the current one, and both are killed on a stop.
 */
#include "ui/localization/LocalizedComponents.h"

#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN {

void LocalizedFontDefault::Describe(TypeBuilder<LocalizedFontDefault>& type) { QFN_MEMBERS(localizedFont); }

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
    type.Extends<LocalizedTextPro>();
    QFN_MEMBERS(localizedFont);
    type.Optional({"localizedFont"});
}

void LocalizedText::InitializeFontByLanguage() {
    const auto defaults = FindAsset<LocalizedFontDefault>(DEFAULT_LANGUAGE_FONT_PREFAB);
    const Text& text = GetText();
    // Recorded before any font is replaced, because AdjustPosition decides by the font the text
    // woke with.
    originalFontName = text.font.IsSet() ? text.font.Name() : std::string(Text::DefaultFont);
    const ILocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return;
    const SystemLanguage language = localization->getCurrentLanguage();
    // The text's own table comes first, then the shared asset. If neither has the language, the
    // font stays as it is.
    if (!localizedFont.empty()) {
        if (const Asset<Font>* own = localizedFont.Find(language)) return SetFont(*own);
    }
    if (const Asset<Font>* shared = defaults ? defaults->localizedFont.Find(language) : nullptr) SetFont(*shared);
}

void LocalizedText::SetFont(const Asset<Font>& font) {
    Text& text = GetText();
    // An unchanged font must not reach AdjustPosition, which would move the text for nothing.
    if (text.font.IsSet() && text.font.Name() == font.Name()) return;
    text.font = font;
    AdjustPosition();
}

void LocalizedText::AdjustPosition() {
    if (originalFontName != "Mouse Deco") return;
    // With automatic sizing the font size is the largest that it may take.
    const float a = GetText().fontSize * 0.03125f;
    Node& node = GetNode();
    const Vec3 scale = node.Scale(), at = node.LocalPosition();
    // The move is relative, so each call adds another. At font size 32, a is 1 and a node of scale
    // 1 moves by -6 in x and +6 in y; at size 64 and scale 0.5 the move is the same.
    node.SetLocalPosition(Vec3(at.x - 6 * a * scale.x, at.y + 6 * a * scale.y, at.z));
}

void LocalizedText::LoadLocalizedText(const TextArgs& args) {
    if (GetTextId().empty()) return;
    // When the lookup finds nothing, the text already on screen stays.
    if (const auto text = LookUp(args)) GetText().SetText(*text);
}

void LocalizedImage::Describe(TypeBuilder<LocalizedImage>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(localizedImage);
}

void LocalizedImage::SetLocalizedImage(std::string name) {
    localizedImage = std::move(name);
    LoadLocalizedImage();
}

void LocalizedImage::LoadLocalizedImage() {
    if (localizedImage.empty()) return;
    const std::string name = LocalizationManager::LocalizedFilename(localizedImage);
    // The variant is set only if such a sprite exists; otherwise the Image keeps what it has and
    // is not even required on the node.
    if (FindAsset<Sprite>(name)) GetNode().Require<Image>().sprite = name;
}

void LanguageItem::Describe(TypeBuilder<LanguageItem>& type) {
    QFN_MEMBERS(FlagSprite, Language);
    type.Optional({"FlagSprite"});
}

void LanguageItemView::Describe(TypeBuilder<LanguageItemView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_flagImage, _selectButton, _languageText);
}

void LanguageItemView::Init(Asset<Sprite> flag, SystemLanguage language, std::function<void(SystemLanguage)> onSelect) {
    _language = language;
    _onSelect = std::move(onSelect);
    _flagImage->sprite = std::move(flag);
    // Replaced, not added, so a row that is initialised again reports only its latest language.
    ReplaceOnClick(_selectButton, this, &LanguageItemView::OnSelectClicked);
    _languageText->SetTextId(ToString(language) + "_TRANSLATED");
}

void LanguageItemView::OnSelectClicked() {
    if (_onSelect) _onSelect(_language);
}

void PhraseInfo::Describe(TypeBuilder<PhraseInfo>& type) {
    QFN_MEMBERS(PhraseLocalizedUid, TimeSinceBeginning, Duration);
    type.TextIds({"PhraseLocalizedUid"});
}

void SubtitleController::Describe(TypeBuilder<SubtitleController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_subtitles, _localizedText, _subtitleAnimator, StartSubtitles, StopSubtitles, Reset);
    type.NeedsTriggers("_subtitleAnimator", {"Show", "Hide"});
    type.NeedsStates("_subtitleAnimator", {"New State"});
}

// The first phrase waits for its own start time as well. An empty list only cancels the pending
// timer.
void SubtitleController::StartSubtitles() {
    _currentIndex = 0;
    _nextSubtitleDelay.Kill();
    if (_subtitles.empty()) return;
    _nextSubtitleDelay = Rx::Invoke(this, _subtitles[0].TimeSinceBeginning, &SubtitleController::ShowNextSubtitle);
}

void SubtitleController::ShowNextSubtitle() {
    ShowSubtitle(_currentIndex);
    if (_currentIndex + 1 >= std::ssize(_subtitles)) return;
    // Start times count from the beginning, so each wait is the difference of two neighbours:
    // phrases at 1, 4 and 9 seconds wait 1, 3 and 5. The increment comes after the read, so the
    // next line already uses the following phrase. The list has to be in ascending order of time.
    const float now = _subtitles[_currentIndex++].TimeSinceBeginning;
    _nextSubtitleDelay =
        Rx::Invoke(this, _subtitles[_currentIndex].TimeSinceBeginning - now, &SubtitleController::ShowNextSubtitle);
}

void SubtitleController::ShowSubtitle(int index) {
    if (index < 0 || index >= std::ssize(_subtitles)) return;
    _localizedText->SetTextId(_subtitles[index].PhraseLocalizedUid);
    SwitchTriggers("Hide", "Show");
    // Cancels the hiding of the previous phrase. If one starts at 1 and lasts 5 seconds while the
    // next starts at 4, the hide due at 6 would otherwise cut the second one short.
    _displayedSubtitleTweener.Kill();
    _displayedSubtitleTweener =
        Rx::Invoke(this, _subtitles[index].Duration, [this] { SwitchTriggers("Show", "Hide"); });
}

// Also disables the text. Reset enables it again, while StartSubtitles does not do so itself, so
// call Reset before subtitles are started again.
void SubtitleController::StopSubtitles() {
    _displayedSubtitleTweener.Kill();
    _nextSubtitleDelay.Kill();
    _localizedText->GetText().SetEnabled(false);
}

void SubtitleController::Reset() {
    _localizedText->GetText().SetEnabled(true);
    _localizedText->ClearText();
    // Parameters are cleared before the state is played, so that a leftover trigger does not pull
    // the animator out of it.
    _subtitleAnimator->ResetParameters();
    _subtitleAnimator->Play("New State");
}

void SubtitleController::SwitchTriggers(std::string_view from, std::string_view to) {
    if (!_subtitleAnimator) return;
    // A trigger stays set until a transition uses it, so the opposite one is cleared first;
    // otherwise a stale "Hide" could follow the new "Show".
    _subtitleAnimator->ResetTrigger(from);
    _subtitleAnimator->SetTrigger(to);
}

void RegisterLocalizationTypes(TypeRegistry& registry) {
    registry.Add<LocalizedTextPro, LocalizedText, LocalizedFontDefault, LocalizedImage>();
    registry.Add<LanguageItemView, SubtitleController>();
}

}  // namespace QFN
