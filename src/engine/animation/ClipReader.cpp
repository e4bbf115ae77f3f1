// Reads the notation of docs/motion.md: motions by name, lists of parts, and maps of tracks, events and options.
#include "engine/animation/Clip.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Pose.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {
namespace {

// Used when neither `time` nor a used motion gives a length.
constexpr float DefaultLength = 0.3f;
constexpr int DeepestMotion = 16;

// Setting keys are handed on unread in Clip::settings. A key in neither list is taken for a
// track's name, so a new option has to be entered here.
constexpr std::string_view SettingKeys[] = {"next", "to", "when", "speed", "blend", "keep", "behaviours"};
constexpr std::string_view OptionKeys[] = {"use",    "on",   "time",   "delay", "ease", "amount", "spread",
                                           "repeat", "loop", "events", "start", "end",  "sound"};

Clip ReadPart(const Data& written, int depth);

bool IsOneOf(std::string_view key, std::span<const std::string_view> keys) {
    return std::ranges::find(keys, key) != keys.end();
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words = Split(text, ' ');
    std::erase(words, "");
    return words;
}

std::string JoinPaths(const std::string& outer, const std::string& inner) {
    return outer.empty() || inner.empty() ? outer + inner : outer + "/" + inner;
}

// Moments are scaled and then shifted, while durations are only scaled. With factor 2 and delay
// 0.5, a key at 0.3 goes to 1.1 and a loopLength of 0.4 becomes 0.8. The clip's length includes
// the delay.
void Retime(Clip& clip, float factor, float delay) {
    for (ClipTrack& track : clip.tracks) {
        for (ClipTrack::Key& key : track.keys) key.time = key.time * factor + delay;
        track.loopStart = track.loopStart * factor + delay;
        track.loopLength *= factor;
        track.spread *= factor;
    }
    for (ClipEvent& event : clip.events) event.time = event.time * factor + delay;
    clip.length = clip.length * factor + delay;
}

void Overlay(Clip& clip, const Clip& part) {
    clip.tracks.insert(clip.tracks.end(), part.tracks.begin(), part.tracks.end());
    clip.events.insert(clip.events.end(), part.events.begin(), part.events.end());
    clip.length = std::max(clip.length, part.length);
    for (const auto& [key, value] : part.settings.AsMap()) clip.settings.Set(key, value);
}

void SetLoop(Clip& clip, bool loop) {
    clip.loop = loop;
    for (ClipTrack& track : clip.tracks) {
        // A track with a loop of its own keeps it; the others repeat with the clip's length as it
        // is now. Turning the loop off ends both kinds.
        if (loop && track.loopLength > 0) continue;
        track.loopStart = 0;
        track.loopLength = loop ? clip.length : 0;
    }
}

void Repeat(Clip& clip, int64_t count) {
    // A length of 0.5 repeated 3 times adds copies at 0.5 and 1 and ends at 1.5; a count of 1 or
    // less adds none. Loops go first, so that no copy carries one.
    SetLoop(clip, false);
    const Clip once = clip;
    for (int lap = 1; lap < count; ++lap) {
        Clip again = once;
        Retime(again, 1, once.length * static_cast<float>(lap));
        Overlay(clip, again);
    }
}

void Amplify(Clip& clip, float amount) {
    for (ClipTrack& track : clip.tracks) {
        const auto neutral = Pose::NeutralOf(track);
        if (!neutral || track.field == "alpha") continue;
        // Scales the distance from the neutral value: with a neutral of 1 and an amount of 0.5,
        // 1.2 becomes 1.1.
        for (ClipTrack::Key& key : track.keys) key.value = Lerp(Vec4(*neutral), key.value, amount);
    }
}

/// Seconds, a percentage of the length, or "end".
float ReadTime(std::string_view text, float length, const Data& place) {
    if (text == "end") return length;
    const bool isShare = text.ends_with('%');
    const auto number = ParseNumber<float>(text.substr(0, text.size() - isShare));
    if (!number || !(*number >= 0)) place.Fail(fmt::format("'{}' is no time; write seconds, 40% or end", text));
    return isShare ? *number / 100 * length : *number;
}

/// A number, truth value, vector, colour or text; a number or colour may be followed by an ease.
ClipTrack::Key ReadKey(const Data& value, float time, Ease ease) {
    if (value.IsBool()) return {time, Vec4(value.AsBool()), Ease::Step};
    if (!value.IsString()) return {time, Detail::ReadChannels(value, 4, Vec4(1)), ease};
    const auto words = Words(value.AsString());
    const auto number = words.empty() ? std::nullopt : ParseNumber<float>(words[0]);
    const auto color = words.empty() ? std::nullopt : Color::Parse(words[0]);
    if (!number && !color) return {time, {}, Ease::Step, value.AsString()};
    return {time, number ? Vec4(*number) : Detail::GetChannels(*color), words.size() > 1 ? ReadEase(words[1]) : ease};
}

/// `name` is "field", "node.field", "Component.field" or "node.Component.field".
ClipTrack ReadTrack(std::string_view name, const Data& values, float length, Ease ease) {
    std::vector<std::string_view> parts = Split(name, '.');
    ClipTrack track{.field = std::string(parts.back())};
    parts.pop_back();
    // One part before the field is a component if a type of that name is registered, else a node.
    // So a node named like a type needs its component written out as well.
    if (parts.size() == 2 || (parts.size() == 1 && TypeRegistry::Shared().Find(parts.back()))) {
        track.component = parts.back();
        parts.pop_back();
    }
    if (parts.size() > 1) values.Fail(fmt::format("'{}' has too many dots; write node.Component.field", name));
    if (!parts.empty()) track.target = parts.front();

    if (values.IsMap()) {
        for (const auto& [time, value] : values.AsMap()) {
            track.keys.push_back(ReadKey(value, ReadTime(time, length, value), ease));
        }
        // Keys of equal time, as "end" and "100%", keep the map's order, and KeyAt gives the last
        // of them.
        std::ranges::stable_sort(track.keys, {}, &ClipTrack::Key::time);
    } else if (values.IsList()) {
        for (const Data& value : values.AsList()) track.keys.push_back(ReadKey(value, 0, ease));
        // Numbers reach their last value at the end, while each frame of a flip book gets its share of the time.
        const bool isFlipBook = !track.keys.empty() && !track.keys.front().text.empty();
        // Over 0.3 seconds, three numbers have 2 steps and stand at 0, 0.15 and 0.3; three sprite
        // names have 3 and stand at 0, 0.1 and 0.2. The lower bound of 1 keeps a single number
        // from dividing by zero.
        const float steps = std::max(static_cast<float>(track.keys.size()) - !isFlipBook, 1.0f);
        for (float index = 0; ClipTrack::Key & key : track.keys) key.time = length * (index++ / steps);
    } else {
        track.keys.push_back(ReadKey(values, 0, ease));
    }
    if (track.keys.empty()) values.Fail(fmt::format("the track '{}' has no keys", name));
    return track;
}

/// "Method", "node.Method" and arguments, or a list of such calls.
void ReadEvents(Clip& clip, float time, const Data& calls) {
    if (!calls.IsString()) {
        for (const Data& call : calls.AsList()) ReadEvents(clip, time, call);
        return;
    }
    const auto words = Words(calls.AsString());
    if (words.empty()) calls.Fail("an event needs a name");
    const size_t dot = words[0].find('.');
    // Without a dot, npos + 1 wraps to 0 and the whole word is the name.
    ClipEvent event{.time = time, .name = std::string(words[0].substr(dot + 1))};
    if (dot != std::string_view::npos) event.target = words[0].substr(0, dot);
    for (const std::string_view word : std::span(words).subspan(1)) {
        // A word that is no JSON stays a text: `5` arrives as a number, `door` as a text.
        // Arguments cannot contain spaces.
        event.arguments.push_back(Data::FromJson(word).value_or(word));
    }
    clip.events.push_back(std::move(event));
    clip.length = std::max(clip.length, time);
}

/// The tracks that a map spells out, over what it uses, in `time` seconds.
Clip ReadBody(const Data& map, int depth) {
    Clip clip = ReadPart(map["use"], depth + 1);
    const Data* time = map.Find("time");
    if (time && !(time->AsFloat() >= 0)) time->Fail("a clip's time cannot be negative");
    // Stretches the used motion to the given time: 0.5 seconds with a `time` of 1 get the factor
    // 2. One without length cannot be stretched.
    if (time && clip.length > 0) Retime(clip, time->AsFloat() / clip.length, 0);
    if (time) clip.length = time->AsFloat();

    const float length = time || clip.length > 0 ? clip.length : DefaultLength;
    const Ease ease = map.Find("ease") ? ReadEase(map["ease"]) : Ease::InOutSine;
    for (const auto& [key, value] : map.AsMap()) {
        if (IsOneOf(key, SettingKeys)) {
            clip.settings.Set(key, value);
        } else if (!IsOneOf(key, OptionKeys)) {
            const ClipTrack& track = clip.tracks.emplace_back(ReadTrack(key, value, length, ease));
            // A list fills the whole length, but a map or a single value reaches only to its last
            // key. Without `time`, keys at 0 and 0.2 make a clip of 0.2 seconds, not 0.3.
            clip.length = std::max(clip.length, value.IsList() ? length : track.keys.back().time);
        }
    }
    return clip;
}

// The order matters. `repeat` comes before the events, so those written here are not copied with
// the laps. The delay follows the loop and shifts its start, so the tracks do not repeat the wait.
// Calls at the end come last, when spread and delay have set the final length.
void ApplyOptions(Clip& clip, const Data& map) {
    const std::string target = map["on"].ToText();
    for (ClipTrack& track : clip.tracks) track.target = JoinPaths(target, track.target);
    for (ClipEvent& event : clip.events) {
        if (!event.target.empty()) event.target = JoinPaths(target, event.target);
    }
    if (const Data* amount = map.Find("amount")) Amplify(clip, amount->AsFloat());
    if (const Data* repeat = map.Find("repeat")) Repeat(clip, repeat->AsInt());

    ReadEvents(clip, 0, map["start"]);
    if (const Data* sound = map.Find("sound")) clip.events.push_back({0, "", std::string(ClipEvent::Sound), {*sound}});
    for (const auto& [time, calls] : map["events"].AsMap()) {
        if (time != "end") ReadEvents(clip, ReadTime(time, clip.length, calls), calls);
    }
    if (const Data* loop = map.Find("loop")) SetLoop(clip, loop->AsBool());
    if (const Data* spread = map.Find("spread")) {
        for (ClipTrack& track : clip.tracks) track.spread = spread->AsFloat();
        if (!clip.loop) clip.length += spread->AsFloat();
    }
    if (const Data* delay = map.Find("delay")) Retime(clip, 1, std::max(delay->AsFloat(), 0.0f));
    ReadEvents(clip, clip.length, map["events"]["end"]);
    ReadEvents(clip, clip.length, map["end"]);
}

/// "motion target seconds +delay xAmount ~spread", in which all but the motion may be left out.
Clip ReadUse(const Data& line, int depth) {
    const auto words = Words(line.AsString());
    if (words.size() <= 1) {
        const auto motion = FindAsset<Data>(fmt::format("motion/{}", Trim(line.AsString())));
        if (!motion) line.Fail(fmt::format("there is no motion '{}' in data/motions/", line.AsString()));
        return ReadPart(*motion, depth + 1);
    }
    // Several words are read as a map: "pop lamp 0.5 +0.2 x2" gives use pop, on lamp, time 0.5,
    // delay 0.2 and amount 2. A word that holds no number is a target, whatever its first letter.
    Data map = Data::Map{{"use", words[0]}};
    for (const std::string_view word : std::span(words).subspan(1)) {
        const char* option = word[0] == '+' ? "delay" : word[0] == 'x' ? "amount" : word[0] == '~' ? "spread" : nullptr;
        const auto number = ParseNumber<float>(word.substr(option != nullptr));
        map.Set(!number ? "on" : option ? option : "time", number ? Data(*number) : Data(word));
    }
    return ReadPart(map, depth + 1);
}

/// Parts play together. One without tracks only adds options and events to what stands before it.
Clip ReadTogether(const Data::List& parts, int depth) {
    Clip clip;
    for (const Data& written : parts) {
        const Clip part = ReadPart(written, depth + 1);
        // Such a part, say `loop` alone, acts on all that stands before it. With a `delay` it is
        // laid over as a part of its own, so only its own events are delayed.
        if (written.IsMap() && part.tracks.empty() && !written.Find("time") && !written.Find("delay")) {
            for (const auto& [key, value] : part.settings.AsMap()) clip.settings.Set(key, value);
            ApplyOptions(clip, written);
        } else {
            // One part that does not loop ends the loop of the whole. A length of 0 stands for
            // nothing laid over yet, so this has to precede Overlay, which raises the length.
            clip.loop = part.loop && (clip.loop || clip.length == 0);
            Overlay(clip, part);
        }
    }
    return clip;
}

Clip ReadPart(const Data& written, int depth) {
    // A motion that names another through `use` takes two levels, one for its map and one for the
    // name.
    if (depth > 2 * DeepestMotion) written.Fail("a motion uses itself");
    if (written.IsNull()) return {};
    // A bare number is a pause: nothing but a length.
    if (written.IsNumber()) return {.length = written.AsFloat()};
    if (written.IsString()) return ReadUse(written, depth);
    if (written.IsList()) return ReadTogether(written.AsList(), depth);
    Clip clip = ReadBody(written, depth);
    ApplyOptions(clip, written);
    return clip;
}

}  // namespace

Clip Clip::Read(const Data& written) {
    Clip clip = ReadPart(written, 0);
    // Playhead searches the events by time and stops at them in turn, so they must be in order.
    // Equal times keep the order in which they were read.
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
    std::ranges::stable_sort(clip.tracks, {}, [](const ClipTrack& track) { return track.keys.front().time; });
    return clip;
}

}  // namespace QFN
