/*
 * Tests a binary codec for records, and the reflection that turns the same records into Data and
 * text. The table tests pair a message in hexadecimal with JSON, or with part of an error text,
 * and hand each row to ExpectBytes, ExpectReads or ExpectRefused. The tests of long runs build
 * records in code and compare the bytes of a second encoding, so the records need no equality
 * operator. In the hexadecimal a tag is the field's number times 8 plus its wire type: 12 is field
 * 2 with type 2, which a length and that many bytes follow.
 */
#include <set>

#include "codec/support/Samples.h"
#include "codec/support/Wire.h"

namespace QFN::Testing {
namespace {

using namespace Samples;
using Case = std::pair<std::string_view, std::string_view>;

// ExpectBytes runs a row both ways, so the bytes must be the one form that the encoder writes. A
// number at its default is left out, while a Text, Blob or Nested that is present but empty is
// written with length 0. Int -1 is widened to 64 bits and takes ten bytes. Without StrictMap an
// entry drops a default key or value, so an empty key with 0 shrinks to 62 00; with it both are
// written, as 6a 04 0a00 1000. A Circle puts its own Radius inside field 100, and the Id of its
// base comes after that.
TEST(Codec, WritesEachKindAsTheWireFormatHasIt) {
    constexpr Case Cases[] = {
        {"{}", ""},
        {R"({"Int": -1})", "08 ffffffffffffffffff01"},
        {R"({"Text": ""})", "12 00"},
        {R"({"Int": 3, "Text": "ab", "Flag": true})", "08 03 12 02 6162 18 01"},
        {R"({"Float": 0.25, "Double": -2.5})", "25 0000803e 29 00000000000004c0"},
        {R"({"Big": 1099511627776, "Small": 65535})", "30 808080808020 38 ffff03"},
        {R"({"Mood": "Sad"})", "40 feffffffffffffffff01"},
        {R"({"Mood": "7"})", "40 07"},
        {R"({"Blob": "", "Nested": {}})", "4a 00 52 00"},
        {R"({"Nested": {"A": 1, "B": [0, 7]}})", "52 06 0801 1000 1007"},
        {R"({"Lenient": {"b": 0, "": 0, "a": 1}})", "62 03 0a0162 62 00 62 05 0a0161 1001"},
        {R"({"Strict": {"": 0}})", "6a 04 0a00 1000"},
        {R"({"Lists": {"0": [{}, {"A": 1}], "1": []}})", "72 08 0800 1200 12020801 72 02 0801"},
        {R"({"AnyShape": {}})", "7a 00"},
        {R"({"AnyShape": {"$type": "Circle", "Id": 4, "Radius": 1}})", "7a 07 a206 02 0801 0804"},
        {R"({"Circles": [{}]})", "8201 03 a206 00"},
    };
    for (const auto& [json, hex] : Cases) ExpectBytes<Everything>(json, hex);
    // A list at the root is written as field 1, once per item, and an empty text keeps its place
    // as 0a 00.
    ExpectBytes<std::vector<std::string>>(R"(["a", ""])", "0a 01 61 0a 00");
}

TEST(Codec, ReadsFormsThatItNeverWrites) {
    // The hexadecimal comes first here. When a field repeats, the last number or Text wins, while
    // Blob and the lists grow and a record merges: 4a 01 01 4a 01 02 gives the bytes 01 02, which
    // are AQI= in Base64. An entry of Lenient that repeats a key replaces the old value, so a
    // second entry with the key alone sets it back to 0. A Shape that has already read Id 4 keeps
    // it when a later piece turns it into a Square.
    constexpr Case Cases[] = {
        {"0801 120161 0802 120162", R"({"Int": 2, "Text": "b"})"},
        {"0d ffffffff", R"({"Int": -1})"},
        {"09 0500000000000000", R"({"Int": 5})"},
        {"4a 01 01 4a 01 02", R"({"Blob": "AQI="})"},
        {"52 04 0801 1001 52 04 12020203", R"({"Nested": {"A": 1, "B": [1, 2, 3]}})"},
        {"5d 0000803f 5a 08 0000003f 00000000", R"({"Floats": [1.0, 0.5, 0.0]})"},
        {"62 05 0a0161 1001 62 03 0a0161", R"({"Lenient": {"a": 0}})"},
        {"62 07 1001 1809 0a0161", R"({"Lenient": {"a": 1}})"},
        {"7a 07 0804 a206 02 0801", R"({"AnyShape": {"$type": "Circle", "Id": 4, "Radius": 1}})"},
        {"7a 02 0804 7a 03 aa0600 7a 00", R"({"AnyShape": {"$type": "Square", "Id": 4}})"},
        {"8201 05 0804 a206 00", R"({"Circles": [{"Id": 4}]})"},
        // Unknown fields of every wire type, one of them numbered 19000, and a group in a group.
        {"c0a309 01 f901 0000000000000000 fa01 01 00 fd01 00000000 fb01 0b 0809 0c fc01 0801", R"({"Int": 1})"},
        // Empty packed lists, in a record and in one nested in it.
        {"5a 00 52 02 1200", R"({"Nested": {}})"},
        // A map entry with its key alone, its value alone, two keys, two values, and an unknown field in it.
        {"62 03 0a0161 62 02 1005", R"({"Lenient": {"a": 0, "": 5}})"},
        {"62 08 0a0161 1005 0a0162", R"({"Lenient": {"b": 5}})"},
        {"62 07 0a0161 1005 1006 62 07 0a0162 1801 1002", R"({"Lenient": {"a": 6, "b": 2}})"},
        {"6a 05 0a0161 1801", R"({"Strict": {"a": 0}})"},
    };
    for (const auto& [hex, json] : Cases) ExpectReads<Everything>(hex, json);

    // Unknown numbers below, between and above those of a record, and a known one in the widest form of a tag.
    ExpectReads<Gaps>("1001 2a0178 08ff01 4a0161 e812 01 e5120000003f c804 05",
                      R"({"Low": 255, "Middle": "a", "High": 0.5})");
    // The tag is 300 * 8 + 5 = 2405, which needs two bytes and is padded to five here.
    ExpectReads<Gaps>("e5928080 00 0000c03f", R"({"High": 1.5})");
}

TEST(Codec, ReadsLongRunsOfRecords) {
    for (const int count : {0, 1, 2, 128, 129, 10'000}) {
        Everything record;
        // Index 0 gives a record whose A is left out of the bytes, and index % 3 spreads the
        // records of Lists over three keys, so several lists grow side by side.
        for (int index = 0; index < count; ++index) {
            record.Dense.push_back(std::make_shared<Pair>(Pair{.A = index, .B = {index, 1}}));
            record.Circles.push_back({});
            record.Circles.back().Id = index;
            record.Lists[index % 3].push_back({.A = index});
        }
        const Bytes bytes = Codec::Encode(record);
        const auto read = Codec::Decode<Everything>(bytes);
        ASSERT_EQ(std::ssize(read.Dense), count);
        // Comparing bytes checks the order of the items and of the map's keys as well as their
        // values.
        EXPECT_EQ(Codec::Encode(read), bytes) << count;
        std::set<const Pair*> distinct;
        for (const auto& pair : read.Dense) distinct.insert(pair.get());
        EXPECT_EQ(std::ssize(distinct), count) << "every record its own";

        using Dict = OrderedMap<std::string, std::shared_ptr<const Pair>>;
        Dict dict;
        for (int index = 0; index < count; ++index) dict["k" + std::to_string(index)] = record.Dense[index];
        const Bytes dictBytes = Codec::Encode(dict);
        EXPECT_EQ(Codec::Encode(Codec::Decode<Dict>(dictBytes)), dictBytes) << count;
    }
}

// A list goes on where it stopped: 1801 f80105 1802 f00102 1803 reads as 1, 2, 3, with the unknown
// fields 31 and 30 skipped between them. The tag 9800 is 24 padded to two bytes, and c0bb01 is
// 24000, which is field 3000 with type 0.
TEST(Codec, ReadsRunsOfOneFieldAsTheGeneralReadingDoes) {
    constexpr Case Cases[] = {
        // Runs broken by other fields, by an unknown one, and resumed.
        {"0a0161 0a0162 15 0000803f 0a0163", R"({"Texts": ["a", "b", "c"], "Floats": [1.0]})"},
        {"1801 f80105 1802 f00102 1803", R"({"Ints": [1, 2, 3]})"},
        // Packed and unpacked forms together, an empty packed list, and a tag in a longer form than it needs.
        {"1a 02 0102 18 03 1a 00 9800 04", R"({"Ints": [1, 2, 3, 4]})"},
        {"12 00 15 0000003f 12 04 0000803f", R"({"Floats": [0.5, 1.0]})"},
        // Tags of two bytes and of three.
        {"a201 0161 a201 00 ad01 0000803f ad01 0000003f b001 07 b001 ffffffffffffffffff01",
         R"({"FarTexts": ["a", ""], "FarFloats": [1.0, 0.5], "FarInts": [7, -1]})"},
        {"ba01 00 ba01 02 0801 c201 05 0a0161 1001 c0bb01 05 c0bb01 06",
         R"({"FarPairs": [{}, {"A": 1}], "FarCounts": {"a": 1}, "FarthestInts": [5, 6]})"},
        // Records in a list and alone, empty and nested; one read twice merges.
        {"22 00 22 04 0801 1002 22 00", R"({"Pairs": [{}, {"A": 1, "B": [2]}, {}]})"},
        {"32 02 0801 32 02 1002 32 00", R"({"Single": {"A": 1, "B": [2]}})"},
        // Map entries that repeat a key, lack one, carry an unknown field or give the value first.
        {"2a 05 0a0161 1001 2a 05 0a0161 1002 2a 02 1003 2a 07 0a0162 1804 1005 2a 05 1006 0a0163",
         R"({"Counts": {"a": 2, "": 3, "b": 5, "c": 6}})"},
        // Other wire types than the encoder writes, which the general reading takes.
        {"1d 05000000 19 0600000000000000", R"({"Ints": [5, 6]})"},
    };
    for (const auto& [hex, json] : Cases) ExpectReads<Runs>(hex, json);

    // In the first three rows and the last, a good item comes before the broken one, so the fault
    // has to be found in the middle of a run. In the last row the second record claims three bytes
    // and only two are left.
    constexpr Case Refused[] = {
        {"0a 01 61 0a 05 62", "past the end"},
        {"15 0000803f 15 0000", "past the end"},
        {"18 01 18", "Malformed varint"},
        {"08 01", "cannot take wire type"},
        {"11 0000000000000000", "cannot take wire type"},
        {"22 02 0801 22 03 0801", "past the end"},
    };
    for (const auto& [hex, reason] : Refused) ExpectRefused<Runs>(hex, reason);
}

TEST(Codec, ReadsLongRunsOfEveryList) {
    // Fills every member of Runs except Single with count items, numbered on from the given start.
    // Taking 3 off the index makes the first three numbers negative and the fourth 0, and that 0
    // must keep its place in the list. Quarters have an exact float form, so no rounding gets into
    // the comparison.
    const auto make = [](int count, int from) {
        Runs runs;
        for (int index = from; index < from + count; ++index) {
            const std::string text = "t" + std::to_string(index);
            for (auto* texts : {&runs.Texts, &runs.FarTexts}) texts->push_back(text);
            for (auto* floats : {&runs.Floats, &runs.FarFloats}) floats->push_back(static_cast<float>(index) / 4);
            for (auto* ints : {&runs.Ints, &runs.FarInts, &runs.FarthestInts}) ints->push_back(index - 3);
            for (auto* pairs : {&runs.Pairs, &runs.FarPairs}) pairs->push_back({.A = index, .B = {index}});
            for (auto* counts : {&runs.Counts, &runs.FarCounts}) (*counts)[text] = index;
        }
        return runs;
    };
    for (const int count : {0, 1, 63, 64, 65, 10'000}) {
        const Bytes bytes = Codec::Encode(make(count, 0));
        const auto read = Codec::Decode<Runs>(bytes);
        EXPECT_EQ(std::ssize(read.FarPairs), count);
        EXPECT_EQ(Codec::Encode(read), bytes) << count;

        // A second message of the same fields appends to every list and map.
        Bytes twice = bytes;
        // The second message starts its numbers at count, so no map key repeats. For 64, the first
        // holds t0 to t63 and the second t64 to t127, and the two joined must read like one
        // message of 128.
        const Bytes more = Codec::Encode(make(count, count));
        twice.insert(twice.end(), more.begin(), more.end());
        EXPECT_EQ(Codec::Encode(Codec::Decode<Runs>(twice)), Codec::Encode(make(2 * count, 0))) << count;
    }
}

TEST(Codec, ReadsARunOfSharedRecordsOfMixedTypes) {
    // A base, a subtype, an empty base, an absent entry and another base, as a list and as a map.
    ExpectReads<std::vector<std::shared_ptr<Shape>>>("0a 02 0804 0a 05 a206 02 0803 0a 00 0a 02 0805",
                                                     R"([{"Id": 4}, {"$type": "Circle", "Radius": 3}, {}, {"Id": 5}])");
    // In a map, an entry with a key alone reads as null, while one with a value of length 0 (1200)
    // reads as an empty base record.
    ExpectReads<OrderedMap<std::string, std::shared_ptr<Shape>>>(
        "0a 05 0a0161 1200 0a 08 0a0162 1203a20600 0a 03 0a0163 0a 05 0a0164 1200",
        R"({"a": {}, "b": {"$type": "Circle"}, "c": null, "d": {}})");
    // A root run broken by an unknown field, and a subtype whose number lies above every field's.
    ExpectReads<OrderedMap<std::string, std::shared_ptr<Shape>>>(
        "0a 05 0a0161 1200 10 01 0a 08 0a0162 1203aa0600 0a 0a 0a0163 1205 0807 f80300",
        R"({"a": {}, "b": {"$type": "Square"}, "c": {"Id": 7}})");

    // Records read before the map is made, then one that needs the general reading, and those after it.
    using Shapes = OrderedMap<std::string, std::shared_ptr<Shape>>;
    // In entry c the Id stands before the subtype's field, the reverse of the written order. The
    // record must still end up as a Circle and keep the 7.
    ExpectReads<Shapes>(
        "0a 0a 0a0161 1205 a20602 0803  0a 08 0a0162 1203 a20600  0a 0a 0a0163 1205 0807a20600"
        "0a 0a 0a0164 1205 a20602 0801  0a 03 0a0165",
        R"({"a": {"$type": "Circle", "Radius": 3}, "b": {"$type": "Circle"}, "c": {"$type": "Circle", "Id": 7},
            "d": {"$type": "Circle", "Radius": 1}, "e": null})");
    // Unlike Lenient, where the later entry wins, a map of records at the root refuses a key that
    // comes twice.
    ExpectRefused<Shapes>("0a 08 0a0161 1203 a20600  0a 08 0a0161 1203 a20600", "key twice: a");
    // The repeated key stands on the far side of an entry in the unusual order, so the keys read
    // before and after such an entry must be checked against each other.
    ExpectRefused<Shapes>("0a 08 0a0161 1203 a20600  0a 0a 0a0162 1205 0807a20600  0a 08 0a0161 1203 a20600",
                          "key twice: a");

    // A record outlives the list that it was read with, and the records beside it.
    std::shared_ptr<Pair> kept;
    {
        auto list = Codec::Decode<std::vector<std::shared_ptr<Pair>>>(Hex("0a 02 0801 0a 02 0802 0a 02 0803"));
        kept = list[1];
    }
    EXPECT_EQ(kept->A, 2);
}

// Each round decodes filled records and drops them at once, then decodes empty ones, which may
// land in the memory just freed. A value left over from an earlier record would show up as an A
// other than 0 or a B with items.
TEST(Codec, RecordsReadWhereOthersWereFreedStartAfresh) {
    using Dict = OrderedMap<std::string, std::shared_ptr<const Pair>>;
    const auto make = [](int count, bool filled) {
        Dict dict;
        for (int index = 0; index < count; ++index) {
            dict["k" + std::to_string(index)] =
                std::make_shared<Pair>(filled ? Pair{.A = index + 1, .B = {index, 2}} : Pair{});
        }
        return Codec::Encode(dict);
    };
    // The pointer is copied out before the temporary map dies. From index 7 the record has A = 8
    // and B = {7, 2}, and it must still hold them after all the rounds below have freed and reused
    // memory around it.
    const std::shared_ptr<const Pair> kept = *Codec::Decode<Dict>(make(100, true)).Find("k7");
    // The sizes go up and down, so a round follows larger, smaller and equal ones.
    for (const int count : {100, 10'000, 60, 100, 200, 1, 100}) {
        (void)Codec::Decode<Dict>(make(count, true));
        const auto empty = Codec::Decode<Dict>(make(count, false));
        ASSERT_EQ(std::ssize(empty), count);
        for (const auto& [key, pair] : empty) EXPECT_TRUE(pair->A == 0 && pair->B.empty()) << count << " " << key;
    }
    EXPECT_EQ(kept->A, 8);
    EXPECT_EQ(kept->B, (std::vector<int>{7, 2}));
}

TEST(Codec, ReadsEntriesWithTextKeysInEveryForm) {
    using Map = OrderedMap<std::string, Pair>;
    // In one run: a key and its value, a key alone, a key longer than a short text holds, the value before the key,
    // two values that merge, and an unknown field between key and value.
    ExpectReads<Map>(
        "0a 07 0a0161 1202 0801  0a 03 0a0162  0a 19 0a13 6162636465666768696a6b6c6d6e6f707172 73 1202 0803"
        "0a 07 1202 0801 0a0164  0a 0b 0a0165 1202 0801 1202 1002  0a 09 0a0166 1801 1202 0801",
        R"({"a": {"A": 1}, "b": {}, "abcdefghijklmnopqrs": {"A": 3}, "d": {"A": 1},
                         "e": {"A": 1, "B": [2]}, "f": {"A": 1}})");
    // These maps are strict about keys: 0a 00 is refused for lack of one, while the same empty
    // entry in Lenient stands for an empty key with 0. In the fourth row the value claims three
    // bytes where its entry has none left.
    constexpr Case Refused[] = {
        {"0a 05 0a0161 1200 0a 05 0a0161 1200", "key twice: a"},
        {"0a 04 0801 1200", "cannot take wire type"},
        {"0a 03 0a0561", "past the end"},
        {"0a 05 0a0161 1203", "past the end"},
        {"0a 00", "no key"},
    };
    for (const auto& [hex, reason] : Refused) ExpectRefused<Map>(hex, reason);
}

TEST(Codec, RefusesWhatIsNoValidMessage) {
    // A varint has at most ten bytes, and the second row has eleven. In the fourth row the length
    // is the largest 64-bit number, so adding it to the position would wrap round. 5a 03 holds
    // three bytes of floats that take four each. fb01 0c opens group 31 and closes group 1. The
    // value after 09 is 2 to the power of 32, one bit too wide for Int. An empty item in Circles
    // describes a plain Shape, which is no Circle.
    constexpr Case Cases[] = {
        {"08", "Malformed varint"},
        {"08 ffffffffffffffffffff01", "Malformed varint"},
        {"12 05 61", "past the end"},
        {"12 ffffffffffffffffff01", "past the end"},
        {"5a 03 000000", "past the end"},
        {"00 00", "Invalid field number"},
        {"0a 00", "cannot take wire type"},
        {"10 01", "cannot take wire type"},
        {"20 01", "cannot take wire type"},
        {"fb01 0c", "cannot take wire type"},
        {"18 02", "neither 0 nor 1"},
        {"09 0000000001000000", "does not fit"},
        {"6a 02 1001", "no key"},
        {"6a 03 0a0161 6a 03 0a0161", "key twice: a"},
        {"7a 06 a20600 aa0600", "Unable to cast"},
        {"8201 00", "Unable to cast Samples.Shape to Samples.Circle"},
        {"8201 03 aa0600", "Unable to cast"},
    };
    for (const auto& [hex, reason] : Cases) ExpectRefused<Everything>(hex, reason);
    // The byte 1b opens a group for field 3, which Pair does not have, so this message nests
    // 100,000 groups. It must end in a CodecError and not in an exhausted stack.
    EXPECT_THROW((void)Codec::Decode<Pair>(Bytes(100'000, 0x1b)), Codec::CodecError) << "groups without end";
}

TEST(Codec, RefusesToWriteWhatItCouldNotReadBack) {
    Everything record;
    // Sparse carries SkipAbsent, so the null entry is dropped and only the empty record is
    // written. A read therefore gives back one item, not two.
    record.Sparse = {nullptr, std::make_shared<Pair>()};
    EXPECT_EQ(Codec::Encode(record), Hex("9a01 00"));
    // Dense lacks SkipAbsent, so its null entry makes the whole encoding fail.
    record.Dense = {nullptr};
    EXPECT_THROW((void)Codec::Encode(record), Codec::CodecError);

    // Stray derives from Shape but is not among the subtypes in Shape's field list, so there is no
    // number to write it under.
    EXPECT_THAT([] { (void)Codec::Encode<Shape>(Stray{}); },
                testing::ThrowsMessage<Codec::CodecError>("Unexpected sub-type: Samples.Stray"));

    const auto cycle = std::make_shared<Everything>();
    cycle->Inner = cycle;
    EXPECT_THROW((void)Codec::Encode(cycle), Codec::CodecError);
    // The record owns itself through Inner, so without this reset it would never be freed.
    cycle->Inner.reset();
}

TEST(Codec, LeavesOutNegativeZeroButNotNaN) {
    // Negative zero compares equal to 0 and is left out like any default, so its sign does not
    // survive. NaN equals nothing, not even itself, and is therefore written.
    EXPECT_EQ(Codec::Encode(Everything{.Float = -0.0f, .Double = -0.0}), Bytes{});
    EXPECT_TRUE(std::isnan(Codec::Decode<Everything>(Codec::Encode(Everything{.Float = NAN})).Float));
}

TEST(Codec, RoundTripsLongMessagesAndEveryField) {
    auto record = Codec::Filled<Everything>();
    // Lengths above 16383 take three bytes, so this text gives both itself and the record around
    // it a long length.
    record.Inner->Text = std::string(20'000, 'x');
    // ToData leaves out members at their default, so equal counts show that Filled gave every
    // field a value that the comparison below can see.
    EXPECT_EQ(Codec::ToData(record).AsMap().size(), Codec::TypeOf<Everything>().fields.size());
    EXPECT_EQ(Codec::ToData(Codec::Decode<Everything>(Codec::Encode(record))), Codec::ToData(record));
}

TEST(Reflection, PointsAtTheValueThatDoesNotFit) {
    constexpr Case Cases[] = {
        {R"({"Nope": 1})", "Everything has no field Nope"},
        {R"({"Int": "1"})", "whole number"},
        {R"({"Text": 1})", "a text"},
        {R"({"Small": -1})", "does not fit"},
        {R"({"Mood": "Cross"})", "Mood has no member Cross"},
        {R"({"Nested": []})", "a map"},
    };
    for (const auto& [json, reason] : Cases) {
        Data data = Json(json);
        // Each row has a single entry, so begin() is the value at fault. The error has to carry
        // the origin set here.
        data.AsMap().begin()->second.origin = Data::Origin::At("a.yaml", 7);
        EXPECT_THAT([&] { (void)Codec::FromData<Everything>(data); },
                    testing::ThrowsMessage<DataError>(
                        AllOf(testing::StartsWith("a.yaml:7"), testing::HasSubstr(std::string(reason)))));
    }
}

TEST(Reflection, EveryFieldSurvivesAsText) {
    const auto original = Codec::Filled<Everything>();
    const Codec::RecordType& type = Codec::TypeOf<Everything>();
    Everything copy = original;
    // Int starts out different, so the comparison at the end holds only if FromText has really
    // written to the copy.
    copy.Int = 0;
    for (const Codec::Field& field : type.fields) {
        EXPECT_TRUE(FromText(*field.type, field.In(&copy), ToText(*field.type, field.In(&original)))) << field.name;
    }
    EXPECT_EQ(Codec::Encode(copy), Codec::Encode(original));

    // This runs after the comparison above, since nothing here checks what a refused text leaves
    // in the field.
    for (const auto& [name, text] : {Case{"Flag", ""}, {"Flag", "true"}, {"Int", "1.5"}, {"Nested", "{"}}) {
        const Codec::Field& field = *type.FindField(name);
        EXPECT_FALSE(FromText(*field.type, field.In(&copy), text)) << name << text;
    }
}

// Int is tagged leave, Flag is tagged other and Text has no tag. Only Int goes back to its
// default, and so it vanishes from the data.
TEST(Reflection, CleansOnlyTheFieldsWithTheTag) {
    Everything record{.Int = 1, .Text = "kept", .Flag = true};
    Codec::CleanFields(record, "leave");
    EXPECT_EQ(Codec::ToData(record), Json(R"({"Text": "kept", "Flag": true})"));
}

TEST(PBString, StandsInForAString) {
    // An absent text and an empty one are different states: the first has no value and formats as
    // nothing, the second has a value of length 0.
    const PBString absent;
    const PBString name = "a";
    EXPECT_FALSE(absent.HasValue());
    EXPECT_TRUE(PBString("").HasValue());
    EXPECT_EQ(fmt::format("{}{}", absent, name.empty() ? std::string("b") : name + "c"), "ac");
    EXPECT_TRUE(name == "a" && name != absent && Data(name).IsString());
}

}  // namespace
}  // namespace QFN::Testing
