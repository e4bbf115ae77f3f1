/*
 * Checks the FlatBuffers tables and their schemas: writing, reading, lookup by key, refusal of bad
 * buffers, and the helpers built on top. Most tests start from JSON, which Make turns into bytes
 * through the table's own schema and opens again. The broadest test instead fills every schema
 * with generated values and sends them through the flatbuffers library and back, so the format is
 * held against an independent reader and writer.
 */
#include <flatbuffers/idl.h>

#include "base/Data.h"
#include "config/fb/AllTables.h"
#include "config/fb/FlatBufferHelper.h"
#include "config/fb/POIEntityType.h"
#include "core/util/Geometry.h"
#include "core/util/SchedulableConfigUtils.h"

namespace FBConfig {
namespace {

using namespace QFN;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::ThrowsMessage;

// The buffer is a temporary here, so the returned table has to keep its bytes alive itself.
template <class T>
T Make(std::string_view json) {
    return GetRootAs<T>(T::Schema().Write(Data::FromJson(json).value()));
}

/// Every field set, each to a value of its own.
Data Filled(const TableSchema& schema, int& next) {
    const auto value = [&](const FieldSchema& field) -> Data {
        // The counter goes up before each value, nested ones included, so swapped fields show up
        // as a difference. Long values lie above 32 bits and Int values are negative, which
        // exposes a wrong width or sign.
        switch (++next; field.kind) {
            case FieldKind::Bool: return true;
            case FieldKind::Int: return -next;
            case FieldKind::Long: return (int64_t{1} << 40) + next;
            // The zeros make text order agree with number order: "text 000009" sorts before "text
            // 000010", while "text 9" would sort after "text 10". Generated records thus stay in
            // place when a list is ordered by key.
            case FieldKind::String: return fmt::format("text {:06}", next);
            // Fills nested tables by recursion, so a schema whose tables led back to itself would
            // not end.
            case FieldKind::Table: return Filled(field.table(), next);
            default: return next + 0.5;
        }
    };
    Data fields;
    // The items of a braced list are evaluated left to right, so the first of the two values gets
    // the lower number.
    for (const FieldSchema& field : schema.fields)
        fields.Set(field.name, field.isList ? Data(Data::List{value(field), value(field)}) : value(field));
    return fields;
}

TEST(Table, EveryTableRoundTripsThroughTheFlatBuffersLibrary) {
    std::string source;
    ASSERT_TRUE(flatbuffers::LoadFile(SCHEMAS "/AllTables.fbs", false, &source));
    // The library expects the include folders as an array that ends with a null pointer.
    const char* folders[] = {SCHEMAS, nullptr};
    flatbuffers::Parser parser;
    ASSERT_TRUE(parser.Parse(source.c_str(), folders)) << parser.error_;

    ASSERT_EQ(TableSchema::All().size(), 98);
    for (const TableSchema* schema : TableSchema::All()) {
        SCOPED_TRACE(schema->name);
        int next = 0;
        const Data fields = Filled(*schema, next);
        const Bytes ours = schema->Write(fields);

        std::string json;
        // The root type tells the library how to read the bytes, so it must be set before the text
        // is made and parsed.
        ASSERT_TRUE(parser.SetRootType(fmt::format("FBConfig.{}", schema->name).c_str()));
        ASSERT_TRUE(flatbuffers::GenerateText(parser, ours.data(), &json));
        ASSERT_TRUE(parser.ParseJson(json.c_str())) << parser.error_;
        // A view into the parser's own builder, which the next round overwrites; Open is therefore
        // given a copy.
        const auto theirs = parser.builder_.GetBufferSpan();
        EXPECT_EQ(schema->ToData(schema->Open({theirs.begin(), theirs.end()})).ToJson(), fields.ToJson());
    }
}

TEST(Table, TheObjectFormHoldsEveryFieldAndWhichTextsWereSet) {
    int next = 0;
    const Data fields = Filled(LevelConfigDict::Schema(), next);
    const Bytes bytes = LevelConfigDict::Schema().Write(fields);
    // Equal bytes, not just equal fields: the object form loses nothing and writes in the same
    // layout.
    EXPECT_EQ(LevelConfigDictT::DeserializeFromBinary(bytes).SerializeToBinary(), bytes);

    // GoodReward is set to an empty text and BestReward is not set at all. The two must stay
    // distinct through packing and unpacking, though both read as empty text.
    const LevelConfig level = Pack(LevelConfigT{.Uid = "paris1", .Position = PointT{0, 2}, .GoodReward = ""});
    EXPECT_EQ(level.Uid(), "paris1");
    EXPECT_EQ(ToVector2(level.Position()), Vec2(0, 2));
    EXPECT_TRUE(level.HasGoodReward() && level.UnPack().GoodReward.HasValue());
    EXPECT_FALSE(level.HasBestReward() || level.UnPack().BestReward.HasValue() || level.UnPack().Size);
    // The Uid is required. The 4 in the message is the vtable offset of a table's first field, as
    // two 16-bit sizes come before it.
    EXPECT_THAT([] { std::ignore = Pack(LevelConfigT{}); },
                ThrowsMessage<DataError>(HasSubstr("FlatBuffers: field 4 must be set")));
}

TEST(Table, WhatIsAbsentOrOutOfRangeReadsAsEmpty) {
    const LevelConfig none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Uid(), "");
    // Each step of the chain on an absent table gives another absent table, and the last one a
    // zero, so callers need no check on the way.
    EXPECT_EQ(none.Links(3).Points(0).X(), 0);

    const auto level = Make<LevelConfig>(R"({"Uid": "a", "FileNames": ["x", "y"], "ScoreCoefs": [0.5]})");
    EXPECT_NE(level, none);
    EXPECT_FALSE(level.Position());
    EXPECT_THAT(level.FileNames().ToList(), ElementsAre("x", "y"));
    // One index past the end and one below zero: both give an empty text. The float list likewise
    // adds 0 for its missing second item.
    EXPECT_EQ(level.FileNames(2) + level.FileNames(-1), "");
    EXPECT_EQ(level.ScoreCoefs(0) + level.ScoreCoefs(1), 0.5f);
    EXPECT_EQ(level.LinksLength(), 0);
}

TEST(Table, RecordsAreFoundByKeyAndOutliveTheirRoot) {
    // A row may be a plain array whose items fill the fields in order: "A" is the Uid and "1" the
    // Text. The rows are in byte order, capitals first, as the search by key needs.
    auto texts = Make<TextConfigDict>(R"({"Values": [["A", "1"], ["B", "2"], ["a", "3"], ["c", "4"]]})");
    for (const TextConfig& text : texts.Values()) EXPECT_EQ(texts.ValuesByKey(text.Uid()), text);
    // The misses fall between two keys, before the first one, and in a table that is absent.
    EXPECT_FALSE(texts.ValuesByKey("b") || texts.ValuesByKey("") || TextConfigDict().ValuesByKey("a"));
    const TextConfig kept = texts.ValuesByKey("a");
    // Drops the root while a record is still held; the record must keep the shared buffer alive.
    texts = {};
    EXPECT_EQ(kept.Text(), "3");
}

TEST(Table, RetiredFieldsKeepTheirNumbers) {
    // Reads by number because the number is what stored files depend on. Removing a field instead
    // of retiring it would shift the later ones.
    EXPECT_EQ(Make<AdsConfig>(R"({"Uid": "a", "BuildingSavedPercent": 25})").Read<int>(5), 25);
    EXPECT_EQ(Make<UnifiedPromotionConfig>(R"({"Uid": "a", "HudPrefab": "b"})").Read<std::string>(17), "b");
}

TEST(Table, TruncatedBuffersAndMissingKeysAreRefused) {
    const Bytes bytes = TextConfigDictT{{{"abc", "def"}}}.SerializeToBinary();
    // Tries every proper prefix, from no bytes up to one short of the whole.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(std::ignore = GetRootAs<TextConfigDict>({bytes.begin(), bytes.begin() + size}), BufferError);
    // The buffer is well formed, but its key was left unset, and TextConfig requires one.
    EXPECT_THROW(std::ignore = GetRootAs<TextConfig>(DictStringStringT{.Value = "x"}.SerializeToBinary()), BufferError);
}

TEST(Table, ListsBecomeCollections) {
    const auto quest = Make<QuestConfig>(R"({"Uid": "q", "RewardFb": [["a", 1], ["b", 2], ["a", 3]],
        "ObjectivesFb": [{"Uid": "x", "Duration": 1}, {"Uid": "x", "Duration": 2, "TakeMeParams": {"k": "v"}}]})");
    // "a" occurs twice and the later value wins: 3, not 1.
    EXPECT_THAT(FlatBufferHelper::ToDict(quest.RewardFb()), ElementsAre(Pair("a", 3), Pair("b", 2)));
    EXPECT_THAT(FlatBufferHelper::ToDict(quest.ObjectivesFb(1).TakeMeParams()), ElementsAre(Pair("k", "v")));
    const auto isX = [](const QuestObjectiveConfig& objective) { return objective.Uid() == "x"; };
    // Both objectives match, and the first is returned, hence a duration of 1 and not 2.
    EXPECT_EQ(FlatBufferHelper::Find(quest.ObjectivesFb(), isX).Duration(), 1);
    EXPECT_FALSE(FlatBufferHelper::Contains(quest.ObjectivesFb(), std::not_fn(isX)));
}

TEST(Table, APointOfInterestIsOfTheKindThatItsCategoryNames) {
    // Names match without regard to case, but nothing else is forgiven: a number, a trailing space
    // or an empty text gives None.
    const std::pair<const char*, POIEntityType> cases[] = {
        {"Wonder", POIEntityType::Wonder},
        {"wonder", POIEntityType::Wonder},
        {"WEEKLYSTORY", POIEntityType::WeeklyStory},
        {"LandScape", POIEntityType::LandScape},
        {"None", POIEntityType::None},
        {"4", POIEntityType::None},
        {"Wonder ", POIEntityType::None},
        {"", POIEntityType::None},
    };
    for (const auto& [category, type] : cases) {
        EXPECT_EQ(
            EntityTypeOf(Make<POIEntityConfig>(fmt::format(R"({{"Uid": "e", "Category": "{}"}})", category)).UnPack()),
            type)
            << category;
    }
    EXPECT_EQ(ToUnderlying(POIEntityType::WeeklyStory), 12);
}

TEST(Table, AThemeIsASchedule) {
    // The list is day, month, year: [24, 12, 2030] becomes 24 December 2030.
    const auto theme = Make<ThemeConfig>(R"({"Uid": "t", "AbsoluteStartTime": [24, 12, 2030]})");
    EXPECT_EQ(SchedulableConfigUtils::GetSchedulableConfigFrom(theme).AbsoluteStartTime,
              std::chrono::year{2030} / 12 / 24);
}

}  // namespace
}  // namespace FBConfig
