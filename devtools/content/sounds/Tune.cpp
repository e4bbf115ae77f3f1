/*
 * Turns a line of text notation into timed notes. Bracketed groups are written out first, so that
 * the parser sees a flat run of words. It walks them once with a running step count: a note or
 * chord starts at that count, a rest only adds time, and a hold lengthens the chord before it. A
 * word that cannot be read ends in an exception that quotes it.
 */
#include "content/sounds/Tune.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace QFN::Content {
namespace {

constexpr double AccentLoudness = 1.4;
constexpr double GhostLoudness = 0.5;

[[noreturn]] void Refuse(std::string_view word) {
    throw std::invalid_argument("cannot read '" + std::string(word) +
                                "' in the notes; write C5, F#4:2, Bb3+D4, x, '.', '-' or ( ... )*2");
}

// The whole text has to be a number above zero: trailing characters fail, and the negated
// comparison also refuses NaN.
double ReadPositive(std::string_view text, std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value > 0)) Refuse(word);
    return value;
}

double ReadFrequency(std::string_view name, std::string_view word) {
    if (name == "x") return 440;
    // A letter's place in this string is its semitone above C, so the spaces must stay.
    constexpr std::string_view Letters = "C D EF G A B";
    const auto letter = name.empty() ? std::string_view::npos : Letters.find(name.front());
    if (letter == std::string_view::npos || name.size() < 2) Refuse(word);
    int semitone = static_cast<int>(letter);
    name.remove_prefix(1);
    if (name.front() == '#' || name.front() == 'b') {
        semitone += name.front() == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    // After a bare "C#" nothing is left of the name, so its size is tested before its digit.
    if (name.size() != 1 || name.front() < '0' || name.front() > '8') Refuse(word);
    // C5 gives 0 - 9 + 12 = 3, about 523.25 Hz; Bb3 gives 10 - 9 - 12 = -11, about 233.08 Hz.
    const int fromConcertA = semitone - 9 + 12 * (name.front() - '4');
    return 440 * std::exp2(fromConcertA / 12.0);
}

/// The words of a tune with bar lines dropped and bracketed groups written out.
std::vector<std::string> ExpandWords(std::string_view text) {
    std::string spaced;
    for (const char c : text) {
        // A space before ')' and one after '(' part the brackets from the notes inside, while
        // ")*2" stays one word.
        if (c == ')') spaced += ' ';
        spaced += c == '|' ? ' ' : c;
        if (c == '(') spaced += ' ';
    }
    std::vector<std::string> words;
    std::vector<std::size_t> groupStarts;
    std::istringstream stream(spaced);
    for (std::string word; stream >> word;) {
        if (word == "(") {
            groupStarts.push_back(words.size());
        } else if (word.starts_with(")*") && !groupStarts.empty()) {
            // Copied, because inserting into `words` may move its elements. The last start belongs
            // to the innermost group, which is thus written out before the one around it.
            const std::vector group(words.begin() + static_cast<std::ptrdiff_t>(groupStarts.back()), words.end());
            groupStarts.pop_back();
            // The group already stands there once, so "*3" appends it twice.
            for (double times = ReadPositive(word.substr(2), word); times > 1; --times)
                words.insert(words.end(), group.begin(), group.end());
        } else {
            words.push_back(word);
        }
    }
    if (!groupStarts.empty()) Refuse("(");
    return words;
}

}  // namespace

Tune Tune::Parse(std::string_view text) {
    Tune tune;
    std::size_t firstHeld = 0;
    for (const std::string& word : ExpandWords(text)) {
        std::string_view rest = word;
        double loudness = 1;
        if (rest.ends_with('!') || rest.ends_with('?')) {
            loudness = rest.back() == '!' ? AccentLoudness : GhostLoudness;
            rest.remove_suffix(1);
        }
        double length = 1;
        if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
            length = ReadPositive(rest.substr(colon + 1), word);
            rest = rest.substr(0, colon);
        }
        if (rest == "-") {
            // After a rest `firstHeld` equals the number of notes, so a hold there only lengthens
            // the silence.
            for (std::size_t i = firstHeld; i < tune.notes.size(); ++i) tune.notes[i].length += length;
        } else {
            firstHeld = tune.notes.size();
            // Running up to and including the end makes "C5+" read an empty last name, which is
            // refused.
            for (std::size_t from = 0; rest != "." && from <= rest.size();) {
                const std::size_t to = std::min(rest.find('+', from), rest.size());
                tune.notes.push_back({tune.steps, length, ReadFrequency(rest.substr(from, to - from), word), loudness});
                from = to + 1;
            }
        }
        tune.steps += length;
    }
    return tune;
}

}  // namespace QFN::Content
