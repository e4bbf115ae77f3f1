/*
 * Checks the table classes and their schemas against the FlatBuffers library and against buffers
 * written with older schemas. Make turns JSON into a typed table, Filled produces a value for each
 * field of a schema, and WrittenBy lets the library write a buffer from schema text given at run
 * time. The tests rest on two rules: a field keeps its number even after others retire, and
 * whatever is absent reads as an empty value, so accessors can be chained without checks.
 */
#include <flatbuffers/idl.h>

#include "base/Data.h"
#include "config_tables/AllTables.h"
#include "config_tables/FlatBufferHelper.h"
#include "config_tables/POIEntityType.h"
#include "util/Geometry.h"
#include "util/SchedulableConfigUtils.h"

namespace FBConfig {
namespace {

using namespace QFN;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::ThrowsMessage;

template <class T>
T Make(std::string_view json) {
    // The buffer is a temporary, so the returned table has to keep the bytes alive itself.
    // Malformed JSON throws from value().
    return GetRootAs<T>(T::Schema().Write(Data::FromJson(json).value()));
}

/// Every field set, each to a value of its own.
Data Filled(const TableSchema& schema, int& next) {
    const auto value = [&](const FieldSchema& field) -> Data {
        // The counter advances before the kind is looked at, so with next at 0 an Int becomes -1
        // and a String in its place would be \"text 000001\".
        switch (++next; field.kind) {
            case FieldKind::Bool: return true;
            case FieldKind::Int: return -next;
            // Lies beyond 32 bits, so a Long that is cut to an int anywhere doesn't survive the
            // comparison.
            case FieldKind::Long: return (int64_t{1} << 40) + next;
            case FieldKind::String: return fmt::format("text {:06}", next);
            case FieldKind::Table: return Filled(field.table(), next);
            // A half is exact in binary, so at these small counts narrowing to float changes
            // nothing.
            default: return next + 0.5;
        }
    };
    Data fields;
    // A list calls value twice, so its two elements differ and a swap or a repeated element is
    // caught.
    for (const FieldSchema& field : schema.fields)
        fields.Set(field.name, field.isList ? Data(Data::List{value(field), value(field)}) : value(field));
    return fields;
}

TEST(Table, EveryTableRoundTripsThroughTheFlatBuffersLibrary) {
    std::string source;
    ASSERT_TRUE(flatbuffers::LoadFile(SCHEMAS "/AllTables.fbs", false, &source));
    // The library expects the list of include folders to end with a null pointer.
    const char* folders[] = {SCHEMAS, nullptr};
    flatbuffers::Parser parser;
    ASSERT_TRUE(parser.Parse(source.c_str(), folders)) << parser.error_;

    // Pins the number of tables, because the loop can't notice one that is missing from All().
    ASSERT_EQ(TableSchema::All().size(), 98);
    for (const TableSchema* schema : TableSchema::All()) {
        SCOPED_TRACE(schema->name);
        int next = 0;
        const Data fields = Filled(*schema, next);
        const Bytes ours = schema->Write(fields);

        std::string json;
        // The root type must be set before the next two calls, as both the bytes and the JSON are
        // read as that type.
        ASSERT_TRUE(parser.SetRootType(fmt::format("FBConfig.{}", schema->name).c_str()));
        ASSERT_TRUE(flatbuffers::GenerateText(parser, ours.data(), &json));
        // Rebuilds the buffer with the library's own writer, so the path covers both directions:
        // our writer with their reader, then their writer with our reader.
        ASSERT_TRUE(parser.ParseJson(json.c_str())) << parser.error_;
        const auto theirs = parser.builder_.GetBufferSpan();
        // The span points into the parser's builder, which the next round reuses, so the bytes are
        // copied for Open. Comparing trees made by our schemas also avoids the difference in names
        // between uid and Uid.
        EXPECT_EQ(schema->ToData(schema->Open({theirs.begin(), theirs.end()})).ToJson(), fields.ToJson());
    }
}

TEST(Table, TheObjectFormHoldsEveryFieldAndWhichTextsWereSet) {
    int next = 0;
    const Data fields = Filled(LevelConfigDict::Schema(), next);
    const Bytes bytes = LevelConfigDict::Schema().Write(fields);
    // Compares bytes and not just values, so the object form must also reproduce the layout of the
    // writer.
    EXPECT_EQ(LevelConfigDictT::DeserializeFromBinary(bytes).SerializeToBinary(), bytes);

    const LevelConfig level = Pack(LevelConfigT{.Uid = "paris1", .Position = PointT{0, 2}, .GoodReward = ""});
    EXPECT_EQ(level.Uid(), "paris1");
    EXPECT_EQ(ToVector2(level.Position()), Vec2(0, 2));
    // A text set to \"\" stays apart from one never set, in the table as well as in the object
    // form.
    EXPECT_TRUE(level.HasGoodReward() && level.UnPack().GoodReward.HasValue());
    EXPECT_FALSE(level.HasBestReward() || level.UnPack().BestReward.HasValue() || level.UnPack().Size);
    // A default LevelConfigT lacks a required field, which is refused while packing and so never
    // reaches a reader.
    EXPECT_THAT([] { std::ignore = Pack(LevelConfigT{}); },
                ThrowsMessage<DataError>(HasSubstr("FlatBuffers: field 4 must be set")));
}

TEST(Table, WhatIsAbsentOrOutOfRangeReadsAsEmpty) {
    const LevelConfig none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Uid(), "");
    // Each step on an empty table gives another empty one, down to the number 0, even with an
    // index such as 3.
    EXPECT_EQ(none.Links(3).Points(0).X(), 0);

    const auto level = Make<LevelConfig>(R"({"Uid": "a", "FileNames": ["x", "y"], "ScoreCoefs": [0.5]})");
    EXPECT_NE(level, none);
    EXPECT_FALSE(level.Position());
    EXPECT_THAT(level.FileNames().ToList(), ElementsAre("x", "y"));
    // With two names, 2 is one past the end and -1 lies before the start; both read as empty text.
    EXPECT_EQ(level.FileNames(2) + level.FileNames(-1), "");
    EXPECT_EQ(level.ScoreCoefs(0) + level.ScoreCoefs(1), 0.5f);
    EXPECT_EQ(level.LinksLength(), 0);
}

TEST(Table, RecordsAreFoundByKeyAndOutliveTheirRoot) {
    // Rows may be given as arrays in field order, here Uid and Text. The keys stand in byte order,
    // capitals first, and the missing \"b\" would fall between two that are present.
    auto texts = Make<TextConfigDict>(R"({"Values": [["A", "1"], ["B", "2"], ["a", "3"], ["c", "4"]]})");
    for (const TextConfig& text : texts.Values()) EXPECT_EQ(texts.ValuesByKey(text.Uid()), text);
    EXPECT_FALSE(texts.ValuesByKey("b") || texts.ValuesByKey("") || TextConfigDict().ValuesByKey("a"));
    const TextConfig kept = texts.ValuesByKey("a");
    // Drops the root while a record from it is kept, so the record must share ownership of the
    // buffer.
    texts = {};
    EXPECT_EQ(kept.Text(), "3");
}

TEST(Table, RetiredFieldsKeepTheirNumbers) {
    // Reads by field number: 3 and 4 are retired but still counted, so this field stays at 5. If
    // retired fields were removed from the schema, later ones would move down and old buffers
    // would be misread.
    EXPECT_EQ(Make<AdsConfig>(R"({"Uid": "a", "BuildingSavedPercent": 25})").Read<int>(5), 25);
    EXPECT_EQ(Make<UnifiedPromotionConfig>(R"({"Uid": "a", "HudPrefab": "b"})").Read<std::string>(17), "b");
}

/// The bytes of `json` as a build with another version of the schema would write them.
Bytes WrittenBy(const std::string& schema, std::string_view root, std::string_view json) {
    flatbuffers::Parser parser;
    EXPECT_TRUE(parser.Parse(schema.c_str())) << parser.error_;
    EXPECT_TRUE(parser.SetRootType(fmt::format("FBConfig.{}", root).c_str()));
    EXPECT_TRUE(parser.ParseJson(std::string(json).c_str())) << parser.error_;
    const auto bytes = parser.builder_.GetBufferSpan();
    // The span belongs to the local parser, so the bytes have to be copied out before it goes.
    return {bytes.begin(), bytes.end()};
}

/// Our schemas with the retired fields still in use, as an older build wrote them.
std::string WithRetiredFieldsInUse(std::initializer_list<const char*> files) {
    std::string schema;
    for (const char* file : files) {
        std::string source;
        EXPECT_TRUE(flatbuffers::LoadFile(fmt::format("{}/{}", SCHEMAS, file).c_str(), false, &source));
        schema += source;
    }
    // For a retired field only the attribute goes, so the field keeps its slot and can be given a
    // value. Include lines are cut up to the line break, since the files are already joined into
    // one text.
    for (const std::string_view dropped : {std::string_view(" (deprecated)"), std::string_view("include \"")}) {
        for (size_t at; (at = schema.find(dropped)) != std::string::npos;)
            schema.erase(at, dropped == " (deprecated)" ? dropped.size() : schema.find('\n', at) - at);
    }
    return schema;
}

TEST(Table, ValuesInRetiredSlotsAreNeitherReadNorWrittenBack) {
    const std::string older = WithRetiredFieldsInUse({"CommonTables.fbs", "StoreTables.fbs", "PromotionTables.fbs"});
    struct Case {
        const TableSchema& schema;
        std::string_view written, expected;
        std::vector<int> retired;
    };
    // The names retired_3 and so on carry the slot numbers listed in the last member. The written
    // JSON uses the names of the schema files, the expected JSON those of our tables.
    const Case cases[] = {
        {AdsConfig::Schema(),
         R"({"uid": "a", "num_ads_to_watch": 3, "retired_3": 7, "retired_4": 9, "building_saved_percent": 25})",
         R"({"Uid": "a", "NumAdsToWatch": 3, "BuildingSavedPercent": 25})",
         {3, 4}},
        {UnifiedPromotionConfig::Schema(),
         R"({"uid": "p", "retired_2": 1, "retired_3": 2, "retired_8": 3, "retired_9": 4, "retired_10": 5,
             "retired_11": 6, "retired_12": 7, "modal_prefab": "m", "category_params": {"priority": 4}})",
         R"({"Uid": "p", "ModalPrefab": "m", "CategoryParams": {"Priority": 4}})",
         {2, 3, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema.name);
        const Table read = c.schema.Open(WrittenBy(older, c.schema.name, c.written));
        const Table ours = c.schema.Open(c.schema.Write(Data::FromJson(c.expected).value()));
        EXPECT_EQ(c.schema.ToData(read).ToJson(), c.schema.ToData(ours).ToJson());
        // Proves that the older buffer really has values in these slots, so the equality above
        // comes from ignoring them and not from their absence.
        for (const int id : c.retired) EXPECT_TRUE(read.Holds(id) && !ours.Holds(id)) << id;
    }
    const auto ads = GetRootAs<AdsConfig>(WrittenBy(older, "AdsConfig", R"({"uid": "a", "retired_3": 7})"));
    // The object form has no place for a retired value, so unpacking and packing again drops it.
    EXPECT_FALSE(Pack(ads.UnPack()).Holds(3));
}

TEST(Table, ATableWrittenWithFewerFieldsReadsTheRestAsAbsent) {
    // Declares just the first fields of each table, so buffers written with it have no slots for
    // the rest, which must read as absent and not as stray bytes.
    const std::string older = R"(namespace FBConfig;
        table Point { x: float; }
        table NewsConfig { uid: string (key, required); title: string; })";
    const auto news = GetRootAs<NewsConfig>(WrittenBy(older, "NewsConfig", R"({"uid": "n", "title": "Hello"})"));
    EXPECT_EQ(news.Title(), "Hello");
    EXPECT_FALSE(news.Date() || news.HasImageLink() || news.ShouldOpenViaSettings());
    EXPECT_EQ(news.TakeMeParamsFbLength(), 0);
    EXPECT_EQ(news.UnPack(), (NewsConfigT{.Uid = "n", .Title = "Hello"}));
    // Unpacking turns an absent list into an empty one, which packing writes.
    const NewsConfig repacked = Pack(news.UnPack());
    EXPECT_TRUE(repacked.Holds(11) && !news.Holds(11));
    EXPECT_EQ(repacked.TakeMeParamsFbLength(), 0);
    EXPECT_EQ(GetRootAs<Point>(WrittenBy(older, "Point", R"({"x": 2})")).UnPack(), (PointT{.X = 2}));
}

TEST(Table, APriceFindsItsCurrenciesByKeyAndAnAbsentOneCostsNothing) {
    const auto wheel = Make<GachaConfig>(
        R"({"Uid": "out_of_moves", "SpinPriceFb": {"Currencies": [["premium", 10], ["regular", 900]]}})");
    EXPECT_EQ(wheel.SpinPriceFb().CurrenciesByKey("regular").Value(), 900);
    EXPECT_FALSE(wheel.SpinPriceFb().CurrenciesByKey("vip"));
    const auto free = Make<GachaConfig>(R"({"Uid": "free_spin", "FreeRollTimer": 3600})");
    EXPECT_FALSE(free.SpinPriceFb());
    // With no price at all, length and lookup still work on the empty table, so callers need no
    // check first.
    EXPECT_EQ(free.SpinPriceFb().CurrenciesLength(), 0);
    EXPECT_FALSE(free.SpinPriceFb().CurrenciesByKey("premium"));
}

TEST(Table, TruncatedBuffersAndMissingKeysAreRefused) {
    const Bytes bytes = TextConfigDictT{{{"abc", "def"}}}.SerializeToBinary();
    // Tries each proper prefix, from the empty buffer to one byte short; the full size is left out
    // because it is valid.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(std::ignore = GetRootAs<TextConfigDict>({bytes.begin(), bytes.begin() + size}), BufferError);
    // This buffer is complete, but its root has a value and no key, which a TextConfig needs.
    EXPECT_THROW(std::ignore = GetRootAs<TextConfig>(DictStringStringT{.Value = "x"}.SerializeToBinary()), BufferError);
}

TEST(Table, ListsBecomeCollections) {
    const auto quest = Make<QuestConfig>(R"({"Uid": "q", "RewardFb": [["a", 1], ["b", 2], ["a", 3]],
        "ObjectivesFb": [{"Uid": "x", "Duration": 1}, {"Uid": "x", "Duration": 2, "TakeMeParams": {"k": "v"}}]})");
    // \"a\" occurs twice and the later amount, 3, wins.
    EXPECT_THAT(FlatBufferHelper::ToDict(quest.RewardFb()), ElementsAre(Pair("a", 3), Pair("b", 2)));
    EXPECT_THAT(FlatBufferHelper::ToDict(quest.ObjectivesFb(1).TakeMeParams()), ElementsAre(Pair("k", "v")));
    const auto isX = [](const QuestObjectiveConfig& objective) { return objective.Uid() == "x"; };
    // Both objectives are called \"x\", so the Duration of 1 shows that the first match is
    // returned.
    EXPECT_EQ(FlatBufferHelper::Find(quest.ObjectivesFb(), isX).Duration(), 1);
    EXPECT_FALSE(FlatBufferHelper::Contains(quest.ObjectivesFb(), std::not_fn(isX)));

    OrderedMap<std::string, int> given{{"old", 9}};
    // This overload fills the caller's map and returns that same map. Old contents are cleared
    // first, so \"old\" is gone, and an absent list leaves the map empty.
    EXPECT_EQ(&FlatBufferHelper::ToDict(quest.RewardFb(), given), &given);
    EXPECT_THAT(given, ElementsAre(Pair("a", 3), Pair("b", 2)));
    EXPECT_TRUE(FlatBufferHelper::ToDict(Make<QuestConfig>(R"({"Uid": "q"})").RewardFb(), given).empty());

    const auto keyless = Make<QuestConfig>(R"({"Uid": "q", "RewardFb": [{"Key": "a", "Value": 1}, {"Value": 2}]})");
    EXPECT_THAT([&] { std::ignore = FlatBufferHelper::ToDict(keyless.RewardFb(), given); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("no key")));
    // The throw comes at the second record, after the map was cleared and \"a\" stored, so a
    // caller that catches it has a partly filled map.
    EXPECT_THAT(given, ElementsAre(Pair("a", 1)));
}

TEST(Table, APointOfInterestIsOfTheKindThatItsCategoryNames) {
    // Case doesn't matter, but the name must match in full: a trailing space isn't trimmed and a
    // number isn't taken as an enum value. Whatever doesn't match becomes None.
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
        // The doubled braces are how fmt writes literal ones.
        EXPECT_EQ(
            EntityTypeOf(Make<POIEntityConfig>(fmt::format(R"({{"Uid": "e", "Category": "{}"}})", category)).UnPack()),
            type)
            << category;
    }
    EXPECT_EQ(ToUnderlying(POIEntityType::WeeklyStory), 12);
}

TEST(Table, AThemeIsASchedule) {
    // The date is a table given as an array in the order day, month, year.
    const auto theme = Make<ThemeConfig>(R"({"Uid": "t", "AbsoluteStartTime": [24, 12, 2030]})");
    EXPECT_EQ(SchedulableConfigUtils::GetSchedulableConfigFrom(theme).AbsoluteStartTime,
              std::chrono::year{2030} / 12 / 24);
}

}  // namespace
}  // namespace FBConfig
