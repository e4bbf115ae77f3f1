/*
 * Checks a serializer that writes records as a line of types, a line of names and one line per
 * record, and reads them back by column name. An ordered list of type handlers decides how each
 * member is written. Most cases use the usual handlers, and one puts the object handler first to
 * show that order matters.
 */
#include "csv/CSVSerializer.h"

#include "base/Log.h"
#include "codec/Table.h"

namespace CSVSample {

struct Item {
    QFN::PBString EditorItemName;
    QFN::PBString Uid;
    int Count = 0;
    bool Enabled = false;
};
QFN_RECORD(Item);
QFN_FIELDS(Item, (1, EditorItemName), (4, Uid), (2, Count), (3, Enabled));

}  // namespace CSVSample

namespace QFN::CSVSerialization {
namespace {

template <class... Types>
CSVSerializer Make() {
    return CSVSerializer({std::make_shared<Types>()...});
}

const CSVSerializer usual = Make<BoolCSVType, NumberCSVType, StringCSVType, ObjectCSVType>();
const std::vector<CSVSample::Item> items = {{"x", "a", 3, true}, {{}, "b", -1, false}};

TEST(CSVSerializer, WritesHeadersThenRecordsAndReadsThemBack) {
    // The columns follow neither the declaration nor the field numbers. An unset name gives an
    // empty cell.
    const std::string text = "String;Number;Bool;String;\nUid;Count;Enabled;EditorItemName;\na;3;1;x;\nb;-1;0;;\n";
    EXPECT_EQ(usual.Serialize(items), text);
    // Item has no comparison, so the records read back are compared by writing them again.
    EXPECT_EQ(usual.Serialize(usual.Deserialize<CSVSample::Item>(text)), text);
    EXPECT_EQ(usual.Serialize(items, ',', '|'), ReplaceAll(ReplaceAll(text, ";", ","), "\n", "|"));
    EXPECT_THROW(std::ignore = usual.Serialize(std::vector<CSVSample::Item>()), std::invalid_argument);
    // A string handler alone leaves Count and Enabled without a handler.
    EXPECT_THROW(std::ignore = Make<StringCSVType>().Serialize(items), std::invalid_argument);
}

TEST(CSVSerializer, TheFirstHandlerThatMatchesTakesAMember) {
    const CSVSerializer json = Make<ObjectCSVType, StringCSVType, BoolCSVType, NumberCSVType>();
    const std::string text = json.Serialize(items);
    // Placed first, the object handler takes the strings too and writes them in quotes.
    EXPECT_THAT(text, testing::EndsWith("\"a\";3;1;\"x\";\n\"b\";-1;0;;\n"));
    EXPECT_EQ(json.Deserialize<CSVSample::Item>(text).at(0).Uid, "a");
    EXPECT_FALSE(json.Deserialize<CSVSample::Item>(text).at(1).EditorItemName.HasValue());
}

TEST(CSVSerializer, ReadingSkipsWhatItDoesNotKnowAndStopsAtAnError) {
    // The number is how many errors are logged; records read before an error are kept. Unknown
    // columns and blank lines are skipped, the last of two equal columns wins, and a short row
    // leaves defaults. An empty cell is 0 for a number but an error for a bool.
    const std::tuple<const char*, const char*, size_t> cases[] = {
        {"\nUid;Other;Count;Count;\r\n\"\"a\"\";?;1;2;\r\n\nb\n", "a2 b0 ", 0},
        {"\nUid;Count\na;\n", "a0 ", 0},
        {"\nUid;Enabled\na;1\nb;\nc;1", "a0 ", 1},
        {"\nUid;Count\na;1\nb;1.5", "a1 ", 1},
        {"\nUid\na\nb;c", "a0 ", 1},
        {"Uid", "", 1},
    };
    for (const auto& [text, expected, errors] : cases) {
        Log::Capture log;
        std::string read;
        for (const CSVSample::Item& item : usual.Deserialize<CSVSample::Item>(text))
            read += fmt::format("{}{} ", item.Uid.c_str(), item.Count);
        EXPECT_EQ(read, expected);
        EXPECT_EQ(log.errors.size(), errors) << text;
    }
}

}  // namespace
}  // namespace QFN::CSVSerialization
