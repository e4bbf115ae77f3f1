/*
 * Checks the codec against the protoc tool, using one set of records written both as JSON and as
 * protobuf text. One test encodes the JSON and lets protoc decode the bytes; the other lets protoc
 * encode the text and decodes that with the codec. RunProtoc exchanges data with the tool through
 * temporary files.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "codec/support/Wire.h"
#include "config_records/AllRecords.h"

namespace PBConfig {
namespace {

using namespace QFN;

std::string RunProtoc(std::string_view mode, std::string_view input) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // files.
    const std::string path = fmt::format("{}protoc-{}", testing::TempDir(), getpid());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // protoc opens the file.
    std::ofstream(path + ".in", std::ios::binary) << input;
    const std::string command = fmt::format("'{}' -I '{}' --{}=Outside.Container Outside.proto < '{}.in' > '{}.out'",
                                            PROTOC, PROTO_FOLDER, mode, path, path);
    // An ASSERT can't be used in a function that returns a value, so after a failure the code runs
    // on and still removes its files.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(path + ".out", std::ios::binary);
    std::string output(std::istreambuf_iterator<char>(file), {});
    for (const char* suffix : {".in", ".out"}) std::filesystem::remove(path + suffix);
    return output;
}

// Makes line breaks and indentation irrelevant: each run of whitespace becomes one space, and none
// is left at the ends.
std::string OneLine(const std::string& text) {
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) line += (line.empty() ? "" : " ") + word;
    return line;
}

constexpr std::string_view AsJson = R"({
    "l": {"$type": "LevelConfig", "Uid": "l", "Name": "", "FileNames": ["a", "b"], "Position": {},
          "Links": [{"Points": [{"X": 1.5}]}], "GoodTurns": -3, "GoodTileKindGoals": {"Red": 7},
          "SuperBoostEnabled": true, "ScoreCoefs": [0.0, 0.5], "AssistLossStreakRange": [-1, 300]},
    "t": {"$type": "LocalPushNotificationsTimingConfig", "NightShiftOffset": -2.5},
    "w": {"$type": "WonderConfig", "Uid": "w", "FlagImage": "f"}})";

// Must describe the same records as AsJson. Names may differ, as super_boost and SuperBoostEnabled
// do, since the bytes carry only field numbers. The wonder sits inside its building, as kinds nest
// on the wire.
const std::string AsProtoText = R"(
    entries { key: "l" value { level { uid: "l" name: "" file_names: "a" file_names: "b" position { }
        links { points { x: 1.5 } } good_turns: -3 good_goals { key: "Red" value: 7 } super_boost: true
        score_coefs: 0 score_coefs: 0.5 loss_streak_range: -1 loss_streak_range: 300 } } }
    entries { key: "t" value { timing { night_shift_offset: -2.5 } } }
    entries { key: "w" value { building { uid: "w" wonder { flag_image: "f" } } } })";

TEST(Protoc, ReadsWhatTheCodecWrites) {
    const Bytes bytes = Codec::Encode(Codec::FromData<ConfigDict<PBConfig>>(Testing::Json(AsJson)));
    EXPECT_EQ(OneLine(RunProtoc("decode", AsText(bytes))), OneLine(AsProtoText));
}

TEST(Protoc, WritesWhatTheCodecReads) {
    const auto records = Codec::Decode<ConfigDict<PBConfig>>(AsBytes(RunProtoc("encode", AsProtoText)));
    // AsJson is parsed and printed again so that its own layout doesn't matter.
    EXPECT_EQ(Codec::ToData(records).ToJson(), Testing::Json(AsJson).ToJson());
}

}  // namespace
}  // namespace PBConfig
