/*
 * Keeps the progress of a word puzzle whose letters are won on levels, and works out its state
 * from the states of those levels. A DailyEventRecord wraps the shared saved record: its level
 * objects point into that record, so a change of state is written straight to the save data.
 * UpdateProgressState is the path of change: it sets one level, then may move the whole record on
 * and raise the signals. DailyEvent adds the time window and, on construction, restores a missing
 * word from the bound config, so Bind has to come before it. The text helpers decode UTF-8 to
 * 16-bit letters, since levels store one such unit each.
 */
#include "liveops/daily/DailyEvent.h"

#include <algorithm>

#include "account/level/ILocationProgress.h"
#include "account/level/LevelsOrderingManager.h"
#include "base/Random.h"
#include "log/BDebug.h"

namespace QFN {

namespace {

/// A puzzle without a config: it still shows, with nothing in it.
std::shared_ptr<const PBConfig::DailyEventConfig> Placeholder() {
    auto config = std::make_shared<PBConfig::DailyEventConfig>();
    config->Uid = "Error";
    return config;
}

/// One code point of UTF-8 at `at`, which moves past it. Malformed bytes read as themselves.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at++]);
    // The lead byte tells how many bytes follow, and the mask drops its length bits. For 0xC3
    // 0xA9, one byte follows: 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t point = extra == 0 ? byte : byte & (0x3F >> extra);
    // The bound on `at` ends a sequence that the text cuts short, with the bits read so far.
    for (int i = 0; i < extra && at < text.size(); ++i) point = (point << 6) | (text[at++] & 0x3F);
    return point;
}

// Nothing from 0x10000 up counts as a letter, which lets DistinctLetters narrow the point to
// char16_t without loss.
bool IsLetter(char32_t point) {
    if (point < 0x80) return (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z');
    // Latin letters with marks and every script beyond; the few symbols of Latin-1 are not letters.
    return point >= 0xC0 && point != 0xD7 && point != 0xF7 && point < 0x10000;
}

// The reverse of NextCodePoint for one 16-bit unit, so three bytes are the longest form: 0xE9
// becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char16_t unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

}  // namespace

Interval Interval::Make(DateTime start, int durationInDays, DateTime nextStart) {
    Interval interval;
    interval.StartDateTime = start;
    interval.EndDateTime = start + std::chrono::days{durationInDays};
    interval.StartDateTimeForNextEvent = nextStart;
    // The floor drops the time of day, so two windows that start on the same UTC date get the same
    // id. A start at any hour of 2 January 1970 gives 1.
    const auto days = std::chrono::floor<std::chrono::days>(start) - EventOrigin;
    interval.EventRecordId = static_cast<std::uint16_t>(days.count());
    return interval;
}

const LevelLocationInfo& DailyEventLevelProgress::Location() const {
    // An empty result is kept as well, so a level that was not found is not looked up again by
    // this object.
    if (!_location)
        _location = _locations ? _locations->GetLevelLocationByHashCode(LevelHashCode()) : LevelLocationInfo{};
    return *_location;
}

// The placeholder keeps _eventConfig non-null before Bind, as the accessors dereference it
// unchecked. The body reads _record because the parameter has been moved from. Holding the shared
// record also keeps alive the entries that the level objects point to.
DailyEventRecord::DailyEventRecord(std::shared_ptr<PBGame::PBDailyEventRecord> record,
                                   const ILocationProgress* locations)
    : _record(std::move(record)), _eventConfig(Placeholder()) {
    LevelProgress.reserve(_record->LevelProgress.size());
    for (auto& level : _record->LevelProgress) LevelProgress.emplace_back(&level, locations);
}

void DailyEventRecord::Bind(Config config, std::string localizedName) {
    _eventConfig = config ? std::move(config) : Placeholder();
    _localizedName = std::move(localizedName);
}

void DailyEventRecord::SetState(DailyEventRecordState state) {
    if (State() == state) return;
    // Written before the signal, so a listener that asks for State() sees the new one.
    _record->State = static_cast<int>(state);
    OnStateChangedEvent(state);
}

// Stricter than Progress: a level in CurrentUnlocked counts as won there but not here, so Progress
// can be 1 while this is still false.
bool DailyEventRecord::IsCompleted() const {
    return std::ranges::all_of(LevelProgress,
                               [](const auto& level) { return level.State() == DailyEventLevelState::Collected; });
}

float DailyEventRecord::Progress() const {
    const int won = LevelCount() - UnfinishedLevelsCount();
    // The divisor of at least 1 makes a record without levels give 0 instead of dividing by zero.
    return static_cast<float>(won) / static_cast<float>(std::max(LevelCount(), 1));
}

int DailyEventRecord::UnfinishedLevelsCount() const {
    return static_cast<int>(std::ranges::count_if(LevelProgress, [](const auto& level) { return !level.IsWon(); }));
}

int DailyEventRecord::CollectedNumberOfLevels() const {
    return static_cast<int>(std::ranges::count_if(
        LevelProgress, [](const auto& level) { return level.State() == DailyEventLevelState::Collected; }));
}

float DailyEventRecord::NextStepProgress() const {
    if (LevelCount() == 0) return 1;
    // With 1 of 4 collected this gives 0.5. With all 4 collected, 5/4 is clamped to 1.
    return std::clamp(static_cast<float>(CollectedNumberOfLevels() + 1) / static_cast<float>(LevelCount()), 0.f, 1.f);
}

bool DailyEventRecord::IsBrandNewWithoutCurrentLevel() const {
    return std::ranges::all_of(LevelProgress,
                               [](const auto& level) { return level.State() == DailyEventLevelState::Locked; });
}

bool DailyEventRecord::HasLevelOfType(DailyEventLevelState state, int& index) const {
    const auto found =
        std::ranges::find_if(LevelProgress, [state](const auto& level) { return level.State() == state; });
    // Written on failure too, so a caller's earlier index does not survive a miss.
    index = found == LevelProgress.end() ? -1 : static_cast<int>(found - LevelProgress.begin());
    return index >= 0;
}

bool DailyEventRecord::HasCurrentLevel(int& index) const {
    // A locked level wins even when a current one stands before it; the second search runs only
    // after the first fails, and overwrites its -1.
    return HasLevelOfType(DailyEventLevelState::Locked, index) || HasLevelOfType(DailyEventLevelState::Current, index);
}

bool DailyEventRecord::IsCharacterCompleted(char16_t character) const {
    const char16_t lower = ToLower(character);
    const auto found =
        std::ranges::find_if(LevelProgress, [lower](const auto& level) { return level.Char() == lower; });
    return found != LevelProgress.end() && found->IsWon();
}

std::string DailyEventRecord::GetLocationUidForAnyUnlockedLevel() const {
    const auto found = std::ranges::find_if(LevelProgress, [](const auto& level) { return !level.IsWon(); });
    return found == LevelProgress.end() ? std::string() : found->LevelUid();
}

// Finds the level by address, not by content, so a copy of a level changes nothing.
// OnLevelStateChangedEvent comes last, after any change of the record's own state; the overload by
// index does not raise it.
void DailyEventRecord::UpdateProgressState(const DailyEventLevelProgress& levelProgress, DailyEventLevelState state) {
    const auto found =
        std::ranges::find_if(LevelProgress, [&levelProgress](const auto& level) { return &level == &levelProgress; });
    if (found == LevelProgress.end()) return;
    UpdateProgressState(static_cast<int>(found - LevelProgress.begin()), state);
    OnLevelStateChangedEvent();
}

void DailyEventRecord::UpdateProgressState(int index, DailyEventLevelState state) {
    // Throws std::out_of_range for an index outside the list, before anything changes.
    LevelProgress.at(index).SetState(state);
    // The record moves at most one step a call. With a single level, setting it to Current takes
    // BrandNew to InProgress, and setting it to Collected then takes InProgress to Completed.
    // Later states, such as POIVisited, are left as they are.
    if (IsCompleted() && State() == DailyEventRecordState::InProgress) {
        SetState(DailyEventRecordState::Completed);
    } else if (state != DailyEventLevelState::Locked && State() == DailyEventRecordState::BrandNew) {
        SetState(DailyEventRecordState::InProgress);
    }
}

// Going byte by byte is sound for UTF-8, as no byte of a multi-byte character equals an ASCII
// separator. Empty pieces are dropped, so "a;;b," gives "a" and "b"; spaces stay part of a word.
std::vector<std::string> DailyEventRecord::SplitWordsArray(std::string_view words) {
    std::vector<std::string> list;
    std::string word;
    for (const char character : words) {
        if (character == ';' || character == ':' || character == ',' || character == '\n') {
            if (!word.empty()) list.push_back(std::exchange(word, {}));
        } else {
            word += character;
        }
    }
    if (!word.empty()) list.push_back(std::move(word));
    return list;
}

std::string DailyEventRecord::SelectFirstWord(std::string_view words) {
    auto list = SplitWordsArray(words);
    // A text without any word, such as ";", comes back unchanged.
    return list.empty() ? std::string(words) : std::move(list.front());
}

std::string DailyEventRecord::SelectRandomWord(std::string_view words) {
    auto list = SplitWordsArray(words);
    if (list.empty()) return std::string(words);
    // A single word is returned without taking a draw from the shared generator.
    if (list.size() == 1) return std::move(list.front());
    return std::move(list[Random::Range(0, static_cast<int>(list.size()))]);
}

char16_t DailyEventRecord::ToLower(char16_t character) {
    if (character >= 'A' && character <= 'Z') return character + ('a' - 'A');
    // In Latin-1 the capitals lie 0x20 below their small letters: 0xC9 becomes 0xE9. 0xD7 is the
    // multiplication sign, which the shift would turn into the division sign. Letters of other
    // scripts pass through unchanged.
    if (character >= 0xC0 && character <= 0xDE && character != 0xD7) return character + 0x20;
    return character;
}

std::vector<char16_t> DailyEventRecord::DistinctLetters(std::string_view word) {
    std::vector<char16_t> letters;
    for (size_t at = 0; at < word.size();) {
        const char32_t point = NextCodePoint(word, at);
        if (!IsLetter(point)) continue;
        // Lowered before the search, so both cases of a letter count once: "Hello" gives h, e, l,
        // o.
        const char16_t letter = ToLower(static_cast<char16_t>(point));
        if (std::ranges::find(letters, letter) == letters.end()) letters.push_back(letter);
    }
    return letters;
}

std::string DailyEventRecord::ToLowerWord(std::string_view word) {
    std::string lower;
    for (size_t at = 0; at < word.size();) {
        const size_t from = at;
        const char32_t point = NextCodePoint(word, at);
        if (point < 0x10000) {
            AppendUtf8(lower, ToLower(static_cast<char16_t>(point)));
        } else {
            // AppendUtf8 takes 16 bits only, so a longer character is copied as its original
            // bytes.
            lower += word.substr(from, at - from);
        }
    }
    return lower;
}

std::u16string DailyEventRecord::ToUtf16(std::string_view word) {
    std::u16string units;
    for (size_t at = 0; at < word.size();) {
        const char32_t point = NextCodePoint(word, at);
        if (point < 0x10000) units.push_back(static_cast<char16_t>(point));
    }
    return units;
}

std::string DailyEventRecord::ToUtf8(char16_t character) {
    std::string text;
    // Zero stands for no character and gives an empty text, not a text holding a null byte.
    if (character != 0) AppendUtf8(text, character);
    return text;
}

DailyEvent::DailyEvent(QFN::Interval interval, std::shared_ptr<DailyEventRecord> record, DailyEventClock clock,
                       const LevelsOrderingManager* levelsOrdering)
    : _interval(interval), _record(std::move(record)), _clock(std::move(clock)), _levelsOrdering(levelsOrdering) {
    if (_record->Word().empty()) RepairWord();
}

void DailyEvent::RepairWord() {
    BDebug::LogError(LogCat::General,
                     "Daily tour couldn't find saved puzzle word in player data, trying to select puzzle word from "
                     "current daily tour config.");
    // Without levels, all_of below would hold for any word and the first would pass as a match.
    if (_record->LevelCount() > 0) {
        for (const auto& word : DailyEventRecord::SplitWordsArray(_record->WordsConfigArray())) {
            const auto letters = DailyEventRecord::DistinctLetters(word);
            // Tests one direction only: each level's letter must occur in the word, while further
            // letters in the word don't rule it out. Levels with "a" and "t" accept "cat", and the
            // first word that fits is taken.
            const bool holdsAll = std::ranges::all_of(_record->LevelProgress, [&letters](const auto& level) {
                return std::ranges::find(letters, DailyEventRecord::ToLower(level.Char())) != letters.end();
            });
            if (holdsAll) {
                _record->SetWord(DailyEventRecord::ToLowerWord(word));
                break;
            }
        }
    }
    // Reached with no levels or no fitting word. If the config's list is empty too, the word stays
    // empty.
    if (_record->Word().empty()) {
        BDebug::LogError(
            LogCat::General,
            "Daily tour couldn't restore puzzle word. selecting first puzzle word from daily tour config.");
        _record->SetWord(DailyEventRecord::SelectFirstWord(_record->WordsConfigArray()));
    }
}

bool DailyEvent::IsContainsProgressCharacter(char16_t character) const {
    // Compares the letter exactly as given, without the lower-casing that IsCharacterCompleted
    // applies to its argument.
    return std::ranges::any_of(_record->LevelProgress,
                               [character](const auto& level) { return level.Char() == character; });
}

std::string DailyEvent::GetTargetLocationUid() const {
    if (_record->LevelProgress.empty() || !_levelsOrdering) return {};
    // The first level alone decides the target. Asking for its uid may trigger the lookup that
    // Location() then keeps.
    return _levelsOrdering->GetLevelLocation(_record->LevelProgress.front().LevelUid());
}

}  // namespace QFN
