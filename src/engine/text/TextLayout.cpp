#include "engine/text/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <ranges>

namespace QFN {
namespace {

constexpr float Unlimited = std::numeric_limits<float>::infinity();
/// In ems. A box that was sized to a text must hold it despite rounding.
constexpr float Slack = 0.01f;
constexpr float SpriteMargin = 0.1f;

bool IsSpace(char32_t code) { return code == ' ' || code == '\t' || code == '\n' || code == 0x200B || code == 0x3000; }

std::string& LanguageLocale() {
    static std::string locale = "en";
    return locale;
}

bool IsKatakana(char32_t code) {
    return (code >= 0x30A1 && code <= 0x30FA) || code == 0x30FC || (code >= 0x31F0 && code <= 0x31FF) ||
           (code >= 0xFF66 && code <= 0xFF9F);
}

bool IsHiragana(char32_t code) { return (code >= 0x3041 && code <= 0x3096) || code == 0x309D || code == 0x309E; }

bool IsDigit(char32_t code) { return (code >= '0' && code <= '9') || (code >= 0xFF10 && code <= 0xFF19); }

bool IsLatinLetter(char32_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

/// What a Japanese reader keeps on one line though the rules would break it: a word of katakana, with the Latin
/// letters that it is written with ("VIPコーナー"), short enough to fit any bubble, and a number with the counter
/// after it ("1回").
bool KeepsTogether(std::u32string_view codes, std::size_t index) {
    constexpr std::size_t LongestWholeWord = 10;
    const char32_t before = codes[index - 1], after = codes[index];
    if (IsDigit(before) && !IsDigit(after) && after >= 0x3000) return true;
    const auto inWord = [](char32_t code) { return IsKatakana(code) || IsLatinLetter(code); };
    if (!inWord(before) || !inWord(after) || (!IsKatakana(before) && !IsKatakana(after))) return false;
    std::size_t first = index - 1, end = index + 1;
    while (first > 0 && inWord(codes[first - 1])) --first;
    while (end < codes.size() && inWord(codes[end])) ++end;
    return end - first <= LongestWholeWord;
}

/// Whether a Japanese line starting at `codes[index]` would begin with the last kana of a word, torn from it, as
/// "う。", "よう！" or "して、" do.
bool TearsTail(std::u32string_view codes, std::size_t index) {
    constexpr std::size_t LongestTail = 2;
    std::size_t end = index;
    while (end < codes.size() && IsHiragana(codes[end])) ++end;
    return end > index && end - index <= LongestTail && IsHiragana(codes[index - 1]) &&
           (end == codes.size() || IsSpace(codes[end]) || u_ispunct(static_cast<UChar32>(codes[end])));
}

/// Whether `before` and `code` are a verb's stem and the kanji that ends its word, as in "集め方" or "休み中": the
/// stem ends on a kana of the i or e row, and not on a particle written as one (に, へ, で).
bool EndsVerbsWord(char32_t before, char32_t code) {
    constexpr std::u32string_view Suffixes = U"方中的";
    constexpr std::u32string_view StemEnds = U"いきぎしじちぢひびぴみりえけげせぜてねべぺめれ";
    return Suffixes.find(code) != Suffixes.npos && StemEnds.find(before) != StemEnds.npos;
}

/// Whether the line that would start at `codes[index]` leaves a word of one letter at the end of the one before, as
/// Polish, Russian and Ukrainian never do with "i", "w", "в" or "з": such a word goes down with the one after it.
bool LeavesLetterBehind(std::u32string_view codes, std::size_t index) {
    if (index < 2 || !IsSpace(codes[index - 1]) || codes[index - 1] == '\n') return false;
    const auto letter = static_cast<UChar32>(codes[index - 2]);
    return u_isalpha(letter) &&
           (index == 2 || IsSpace(codes[index - 3]) || u_ispunct(static_cast<UChar32>(codes[index - 3])));
}

/// Whether a Japanese line starting at `codes[index]` starts a phrase: a reader breaks after a particle or a stop,
/// before a word of kanji or katakana, and not inside one ("賞|品"), nor between a word and the kana that end it
/// ("集め|よう"), nor between a verb's stem and the kanji that end it ("集め|方").
bool StartsPhrase(std::u32string_view codes, std::size_t index) {
    const char32_t before = codes[index - 1], code = codes[index];
    if (IsSpace(before) || u_ispunct(static_cast<UChar32>(before))) return true;
    if (EndsVerbsWord(before, code)) return false;
    const auto isKanji = [](char32_t letter) {
        return u_hasBinaryProperty(static_cast<UChar32>(letter), UCHAR_IDEOGRAPHIC) != 0;
    };
    if ((isKanji(before) && isKanji(code)) || (IsKatakana(before) && IsKatakana(code))) return false;
    return !IsHiragana(code);
}

/// Where a line may start, by the rules of the language: Chinese and Japanese between most characters, Korean and
/// the others between words. `starts[i]` is how well one starts at `codes[i]`.
std::vector<TextLayout::Start> LineStarts(std::u32string_view codes) {
    using Start = TextLayout::Start;
    std::vector<Start> breaks(codes.size(), Start::None);
    icu::UnicodeString text;
    std::vector<int32_t> offsets;
    offsets.reserve(codes.size());
    for (const char32_t code : codes) {
        offsets.push_back(text.length());
        text.append(static_cast<UChar32>(code));
    }
    // Made once a thread and language, since making one reads its rules.
    thread_local std::string madeFor;
    thread_local std::unique_ptr<icu::BreakIterator> lines;
    const std::string& locale = LanguageLocale();
    if (!lines || madeFor != locale) {
        UErrorCode status = U_ZERO_ERROR;
        // Strict: no line starts with a small kana or a prolonged sound mark.
        lines.reset(icu::BreakIterator::createLineInstance(icu::Locale((locale + "@lb=strict").c_str()), status));
        if (U_FAILURE(status)) lines.reset();
        madeFor = locale;
    }
    if (!lines) return breaks;
    lines->setText(text);
    // Korean breaks only between words, which ICU leaves to a keyword that this version lacks.
    const bool keepsWords = locale.starts_with("ko");
    const bool japanese = locale.starts_with("ja");
    const bool bindsLetters = locale.starts_with("pl") || locale.starts_with("ru") || locale.starts_with("uk");
    for (int32_t at = lines->following(0); at != icu::BreakIterator::DONE && at < text.length(); at = lines->next()) {
        const auto found = std::ranges::lower_bound(offsets, at);
        if (found == offsets.end() || *found != at) continue;
        const auto index = static_cast<std::size_t>(found - offsets.begin());
        if (keepsWords && u_isalnum(static_cast<UChar32>(codes[index - 1])) &&
            u_isalnum(static_cast<UChar32>(codes[index]))) {
            continue;
        }
        if (bindsLetters && LeavesLetterBehind(codes, index)) continue;
        if (!japanese) {
            breaks[index] = Start::Phrase;
        } else if (!KeepsTogether(codes, index)) {
            breaks[index] = StartsPhrase(codes, index) ? Start::Phrase
                            : TearsTail(codes, index)  ? Start::Tail
                                                       : Start::Inside;
        }
    }
    return breaks;
}

float InEms(float length, float fontSize) { return length > 0 ? length / fontSize + Slack : Unlimited; }

bool IsRightToLeft(char32_t code) {
    const auto direction = u_charDirection(static_cast<UChar32>(code));
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

/// Each character's level in the text's one paragraph, whose direction its first strong letter sets: all 0 for a text
/// without a right-to-left letter, as nearly all are.
std::vector<std::uint8_t> EmbeddingLevels(std::u32string_view codes) {
    std::vector<std::uint8_t> levels(codes.size());
    if (std::ranges::none_of(codes, IsRightToLeft)) return levels;
    // ICU counts in UTF-16 units; each character's level is that of its first unit.
    std::u16string units;
    std::vector<int32_t> starts;
    for (const char32_t code : codes) {
        starts.push_back(static_cast<int32_t>(units.size()));
        if (code > 0xFFFF) {
            units += static_cast<char16_t>(0xD7C0 + (code >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
    ubidi_setPara(bidi.get(), units.data(), static_cast<int32_t>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* unitLevels = U_SUCCESS(status) ? ubidi_getLevels(bidi.get(), &status) : nullptr;
    if (!unitLevels || U_FAILURE(status)) return levels;
    for (std::size_t i = 0; i < codes.size(); ++i) levels[i] = unitLevels[starts[i]];
    return levels;
}

}  // namespace

void TextLayout::Shape(const Markup& markup, const Font& font, const std::function<const Font*(char32_t)>& fallback,
                       std::span<const Asset<Sprite>> sprites) {
    std::u32string codes;
    std::vector<const Font*> fonts;
    for (const Markup::Character& character : markup.characters) {
        const char32_t code = character.code == '\t' ? U' ' : character.code;
        codes += code;
        const Font* chosen = nullptr;
        if (code >= ' ' && character.sprite == Markup::None) chosen = font.Has(code) ? &font : fallback(code);
        fonts.push_back(chosen && chosen->Has(code) ? chosen : nullptr);
    }
    const std::vector<std::uint8_t> levels = EmbeddingLevels(codes);
    _hasRightToLeft = std::ranges::any_of(levels, [](std::uint8_t level) { return level % 2 != 0; });
    std::vector<Font::Shaped> shaped(codes.size());
    for (std::size_t first = 0, end = 0; first < codes.size(); first = end) {
        while (end < codes.size() && fonts[end] == fonts[first] && levels[end] % 2 == levels[first] % 2) ++end;
        if (!fonts[first]) continue;
        fonts[first]->Shape(std::span(codes).subspan(first, end - first), std::span(shaped).subspan(first, end - first),
                            levels[first] % 2 != 0);
    }

    _letters.clear();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        Letter& letter = _letters.emplace_back(Letter{codes[i], shaped[i], nullptr, fonts[i] != &font});
        letter.level = levels[i];
        letter.isMissing = !fonts[i] && codes[i] >= ' ' && markup.characters[i].sprite == Markup::None;
        if (const int index = markup.characters[i].sprite; index != Markup::None && sprites[index]) {
            letter.sprite = sprites[index].Get();
            letter.shaped.advance = SpriteHeight * letter.sprite->size.x / letter.sprite->size.y + SpriteMargin;
        }
    }
    _lineStarts = LineStarts(codes);
    _breaksByPhrases =
        std::ranges::any_of(_lineStarts, [](Start start) { return start == Start::Tail || start == Start::Inside; });
    _capHeight = font.CapHeight();
    font.Shape(std::u32string_view(U"…"), {&_ellipsis, 1});
}

Vec2 TextLayout::Measure(float fontSize, float widthLimit) {
    if (_letters.empty()) return {0, 0};
    Break(InEms(widthLimit, fontSize), _trial);
    return SizeOf(_trial) * fontSize;
}

float TextLayout::Fit(float smallest, float largest, Vec2 box) {
    const auto fits = [&](float fontSize) {
        const bool splitsWord = Break(InEms(box.x, fontSize), _trial);
        const Vec2 size = SizeOf(_trial);
        // The leading above and below the block is empty and may stick out.
        return !splitsWord && size.x <= InEms(box.x, fontSize) && size.y - (LineHeight - 1) <= InEms(box.y, fontSize);
    };
    if (smallest >= largest || fits(largest)) return largest;
    for (int step = 0; step < 8; ++step) {
        const float middle = (smallest + largest) / 2;
        (fits(middle) ? smallest : largest) = middle;
    }
    return smallest;
}

Rect TextLayout::Place(float fontSize, const Rect& box) {
    const Vec2 room{InEms(box.width, fontSize), InEms(box.height, fontSize)};
    _splitsWord = Break(room.x, _lines);
    for (Letter& letter : _letters) {
        letter.glyph = letter.shaped.glyph;
        letter.isCut = false;
    }
    if (options.ellipsis) CutOff(room);

    const Vec2 size = SizeOf(_lines) * fontSize;
    const float fromLeft = static_cast<float>(options.align) / 2;
    const float top = box.Max().y - (box.height - size.y) * static_cast<float>(options.verticalAlign) / 2;
    // Capitals are centred in their line, so that a label sits in the optical middle of its button.
    float baseline = top - (LineHeight + _capHeight) / 2 * fontSize;
    for (int number = 0; Line & line : _lines) {
        line.baseline = baseline;
        float x = box.x + (box.width - line.width * fontSize) * fromLeft;
        VisualOrder(line, _visual);
        for (const int i : _visual) {
            _letters[i].pen = {x, baseline};
            _letters[i].line = number;
            x += _letters[i].width = Advance(i) * fontSize;
        }
        baseline -= LineHeight * options.lineSpacing * fontSize;
        ++number;
    }
    return {box.x + (box.width - size.x) * fromLeft, top - size.y, size.x, size.y};
}

bool TextLayout::Break(float ems, std::vector<Line>& lines) const {
    const bool splitsWord = Break(ems, lines, true);
    // A break kept for the phrase's sake never costs the text a line: a box that holds it in fewer lines breaks it
    // wherever the language allows.
    if (!_breaksByPhrases || lines.size() < 2 || Break(ems, _plain, false) || _plain.size() >= lines.size())
        return splitsWord;
    lines.swap(_plain);
    return false;
}

bool TextLayout::Break(float ems, std::vector<Line>& lines, bool byPhrases) const {
    lines.clear();
    const int count = static_cast<int>(_letters.size());
    bool splitsWord = false;
    int first = 0;
    // The last place on the line where one may break, and where one breaks well: between phrases, and inside a word
    // but not before its last kana.
    int lastChance = 0;
    int lastPhrase = 0;
    int lastInside = 0;
    float width = 0;
    const auto endLine = [&](int end) {
        lines.push_back({first, end, WidthOf(first, end)});
        first = lastChance = lastPhrase = lastInside = end;
        width = 0;
    };
    for (int i = 0; i < count; ++i) {
        if (i > first && CanBreakBefore(i)) lastChance = i;
        if (i > first && _lineStarts[i] >= Start::Inside) lastInside = i;
        if (i > first && _lineStarts[i] == Start::Phrase) lastPhrase = i;
        const bool overflows = width + _letters[i].shaped.advance > ems;
        width += Advance(i);
        if (_letters[i].code == '\n') {
            endLine(i + 1);
        } else if (options.wrap && overflows && i > first && !IsSpace(_letters[i].code)) {
            splitsWord |= lastChance == first;
            // A phrase is kept whole where the line keeps a third of its room, and a word's last kana with it where
            // that leaves more than one character behind.
            if (byPhrases && lastPhrase > first && WidthOf(first, lastPhrase) >= ems / 3) {
                lastChance = lastPhrase;
            } else if (byPhrases && lastInside > first + 1) {
                lastChance = lastInside;
            }
            endLine(lastChance > first ? lastChance : i);
            i = first - 1;
        }
    }
    endLine(count);
    if (options.wrap) KeepCompany(ems, lines);
    return splitsWord;
}

void TextLayout::KeepCompany(float ems, std::vector<Line>& lines) const {
    const auto isLetter = [this](int i) {
        const char32_t code = _letters[i].code;
        return !IsSpace(code) && !u_ispunct(static_cast<UChar32>(code));
    };
    for (std::size_t k = 1; k < lines.size(); ++k) {
        Line& before = lines[k - 1];
        Line& line = lines[k];
        const bool endsParagraph = k + 1 == lines.size() || _letters[line.end - 1].code == '\n';
        // Only a line broken between two characters, as Chinese and Japanese are, and never a forced split.
        if (!endsParagraph || line.first >= line.end || IsSpace(_letters[line.first - 1].code) ||
            !CanBreakBefore(line.first) ||
            std::ranges::count_if(std::views::iota(line.first, line.end), isLetter) > 1) {
            continue;
        }
        int start = line.first - 1;
        while (start > before.first && !CanBreakBefore(start)) --start;
        if (start <= before.first || WidthOf(start, line.end) > ems) continue;
        before = {before.first, start, WidthOf(before.first, start)};
        line = {start, line.end, WidthOf(start, line.end)};
    }
}

float TextLayout::Advance(int index) const {
    const float advance = _letters[index].shaped.advance;
    return advance > 0 ? advance + options.letterSpacing : 0;
}

float TextLayout::WidthOf(int first, int end) const {
    while (end > first && IsSpace(_letters[end - 1].code)) --end;
    float width = 0;
    for (int i = first; i < end; ++i) width += Advance(i);
    return width > 0 ? width - options.letterSpacing : 0;
}

Vec2 TextLayout::SizeOf(std::span<const Line> lines) const {
    return {std::ranges::max(lines, {}, &Line::width).width,
            LineHeight * (1 + (lines.size() - 1) * options.lineSpacing)};
}

bool TextLayout::CanBreakBefore(int index) const { return _lineStarts[index] != Start::None; }

void TextLayout::VisualOrder(const Line& line, std::vector<int>& order) const {
    order.clear();
    for (int i = line.first; i < line.end; ++i) order.push_back(i);
    if (!_hasRightToLeft) return;
    // The spaces and the break that end a line stay at its end, beyond its width.
    int end = line.end;
    while (end > line.first && IsSpace(_letters[end - 1].code)) --end;
    std::vector<UBiDiLevel> levels;
    for (int i = line.first; i < end; ++i) levels.push_back(_letters[i].level);
    std::vector<int32_t> logical(levels.size());
    ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), logical.data());
    for (std::size_t k = 0; k < logical.size(); ++k) order[k] = line.first + logical[k];
}

void TextLayout::SetLanguage(std::string_view locale) { LanguageLocale() = locale; }

const std::string& TextLayout::Language() { return LanguageLocale(); }

void TextLayout::CutOff(Vec2 ems) {
    const std::size_t lineCount = _lines.size();
    while (_lines.size() > 1 && SizeOf(_lines).y - (LineHeight - 1) > ems.y) _lines.pop_back();
    Line& last = _lines.back();
    if ((_lines.size() == lineCount && last.width <= ems.x) || last.first == _letters.size()) return;

    int cut = last.first;
    float width = 0;
    const int furthest = std::min<int>(last.end, _letters.size() - 1);
    while (cut < furthest && _letters[cut].code != '\n' && width + Advance(cut) + _ellipsis.advance <= ems.x) {
        width += Advance(cut++);
    }
    while (cut > last.first && IsSpace(_letters[cut - 1].code)) width -= Advance(--cut);
    last.end = static_cast<int>(_letters.size());
    last.width = width + _ellipsis.advance;
    for (int i = cut; i < last.end; ++i) {
        _letters[i].glyph = i == cut ? _ellipsis.glyph : nullptr;
        _letters[i].isCut = true;
    }
}

}  // namespace QFN
