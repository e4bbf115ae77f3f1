/*
 * Pins the wire format of the config records and the behaviour of ConfigSerializer. Hand-written
 * hex is paired with JSON: ExpectBytes cases fix the encoding, ExpectReads cases cover other
 * encodings that must still be read, and ExpectRefused cases fix which messages are rejected and
 * with what text. The later tests send filled records from tree to bytes and back, so a field that
 * is lost on either path shows up as a difference.
 */
#include "codec/support/Wire.h"
#include "config_records/AllRecords.h"
#include "config_records/ConfigSerializer.h"
#include "config_records/Schedule.h"

namespace PBConfig {
namespace {

using namespace QFN;
using namespace QFN::Testing;
using AnyConfig = std::shared_ptr<PBConfig>;

TEST(ConfigRecords, ContainersHaveTheirKnownBytes) {
    ExpectBytes<AbTestingConfigDict>("{}", "");
    // Lengths count inwards: 0a17 opens a 23-byte entry, made of the 9-byte key, the two bytes
    // 120c and a 12-byte value. In the value, ba0d is the tag of field 215, which names the kind
    // AbTestingConfig, and its 9 bytes hold the Uid.
    ExpectBytes<AbTestingConfigDict>(R"({"default": {"Uid": "default"}})",
                                     "0a17 0a0764656661756c74 120c ba0d09 0a0764656661756c74");
    // An empty key is still written (0a00), while a null value leaves no field 2 at all.
    ExpectBytes<AbTestingConfigDict>(R"({"": null})", "0a02 0a00");
    ExpectBytes<DialogsConfigDict>(R"({"default": {"Uid": "default"}})",
                                   "0a14 0a0764656661756c74 1209 0a0764656661756c74");
    ExpectBytes<ResourceExchangeConfigDict>(R"({"x": {"Uid": "x", "ByPremium": 5}})",
                                            "0a0d 0a0178 1208 b20905 0a0178 1005");
    ExpectBytes<GameEventConfigDict>(R"({"e1": {"Uid": "e1", "EventScoreGoal": 100}})",
                                     "0a0f 0a026531 1209 920c06 0a026531 1064");
    // Kinds nest: field 172 holds the building level and field 101 inside it the decoration level,
    // empty here. The nested kind comes before the level's own fields, so Uid (field 1) follows
    // field 101.
    ExpectBytes<DecorationConfigList>(R"({"d1": {"Uid": "d1"}})", "0a10 0a026431 120a e20a07 aa0600 0a026431");
    ExpectBytes<AnimatedDecorationConfigDict>(R"({"a1": {"Uid": "a1"}})", "0a10 0a026131 120a 8a0807 aa0600 0a026131");
    ExpectBytes<FeaturedConfigList>(R"({"f": {}})", "0a05 0a0166 1200");
    // The integer key 0 is written out as 0800 here, but the map inside WalkerPathData below
    // leaves a key of 0 out.
    ExpectBytes<PointDict>(R"({"0": {"X": 1.0}})", "0a09 0800 1205 0d0000803f");
    // Fields 2 and 3 around the entry are unknown to the container and have to be skipped.
    ExpectReads<LivesConfigDict>("1005 0a08 0a0161 1203 c20900 1a00", R"({"a": {}})");
}

TEST(ConfigRecords, RecordsHaveTheirKnownBytes) {
    ExpectBytes<AbTestingConfig>("{}", "ba0d00");
    ExpectBytes<HouseConfig>("{}", "e20a03 c20600");
    ExpectBytes<AnyConfig>(R"({"$type": "BuildingConfig"})", "e20a00");
    ExpectBytes<SpawnDecorationConfig>(R"({"Uid": "s1", "Min": 2, "Max": 5})", "8a080b ba0604 4802 5005 0a027331");
    ExpectBytes<DialogsConfig>(R"({"Uid": "default", "Priority": 0.5})", "0a0764656661756c74 250000003f");
    ExpectBytes<MysteryBoxReward>(
        R"({"Type": 1, "Name": "x", "Quantity": {"Range": {"Min": 2, "Max": 4}, "Weight": 0.5}})",
        "aa060d 1a0b 0a04 0802 1004 150000003f 0801 120178");
    // An empty string that is set still takes a field of length 0 (3200), which keeps it apart
    // from one that is absent.
    ExpectBytes<GachaConfig>(R"({"PrizesConfig": [{"Predicate": ""}]})", "9a0807 1205 ea0602 3200");
    // Numbers in a list each carry their own tag and aren't packed, and a 0 in a list is written
    // too (2000).
    ExpectBytes<GachaSlotPrizesConfig>(R"({"Booster": {"a": [1, 2]}, "Life": [0, 5]})",
                                       "1a07 0a0161 1001 1002 2000 2005");
    ExpectBytes<ModalsConfig>(R"({"ChanceToObserveModal": 0.25})", "0d0000803e");
    ExpectBytes<FinalLuckyMoveSetting>(R"({"MovesLeft": 2, "ChanceForAutomatch": 0.5, "AutoMatchLimit": 1})",
                                       "0802 150000003f 1801");
    ExpectBytes<Phrase>(R"({"HideCharacterAtPosition": 5, "SpecialFX": ""})", "880105 9a0100");
    // 2023 as a varint: e7 gives the low seven bits, 103, and 0f gives 15 * 128 = 1920.
    ExpectBytes<DayMonthYear>(R"({"Day": 1, "Month": 1, "Year": 2023})", "0801 1001 18e70f");
    ExpectBytes<WalkerPathData>(R"({"Points": {"0": {"X": 1.0}, "7": {"X": 1.0}}})",
                                "0a07 1205 0d0000803f 0a09 0807 1205 0d0000803f");
    ExpectBytes<MaskData>(R"({"Offset": [-0.07856, 0.1271]})", "4d11e4a0bd 4d8126023e");
}

TEST(ConfigRecords, TheManifestKeepsEntriesWithoutANameOrMetadataAndTellsNoMapFromAnEmptyOne) {
    ExpectBytes<ConfigsManifest>(R"({"Metadata": {"": {"Hash": "h"}}})", "1205 1203 0a0168");
    ExpectBytes<ConfigsManifest>(R"({"Metadata": {"a": null}})", "1203 0a0161");
    ExpectBytes<ConfigsManifest>(R"({"Metadata": {"a": {}}})", "1205 0a0161 1200");
    ExpectBytes<ConfigsManifest>(R"({"Version": "1", "Metadata": {"a": {"ConfigType": 1}}, "VersionCode": 7})",
                                 "0a0131 1207 0a0161 12021001 1807");
    // A repeated name replaces the earlier entry as a whole. In the next case the second entry has
    // no metadata, so the result is null and not the first entry's value.
    ExpectReads<ConfigsManifest>("1207 0a0161 12021001 1207 0a0161 12021002",
                                 R"({"Metadata": {"a": {"ConfigType": 2}}})");
    ExpectReads<ConfigsManifest>("1207 0a0161 12021001 1203 0a0161", R"({"Metadata": {"a": null}})");

    // An empty map writes nothing, so after a round trip it comes back as no map.
    EXPECT_FALSE(Codec::Decode<ConfigsManifest>({}).Metadata) << "no entries: no map";
    EXPECT_EQ(
        ToHex(Codec::Encode(ConfigsManifest{.Metadata = OrderedMap<std::string, std::optional<ConfigMetadata>>{}})),
        "");
}

TEST(ConfigRecords, TheBaseMessageMustNameOneKnownType) {
    constexpr std::string_view NoBase = "No parameterless constructor found for PBConfig.PBConfig";
    constexpr std::string_view NoDecoration = "No parameterless constructor found for PBConfig.DecorationConfigBase";
    ExpectRefused<AnyConfig>("", NoBase);
    // The kind must come before other fields: the unknown field 104 ahead of it already forces a
    // plain PBConfig to be made, which is refused. After the kind, the same field is skipped, as a
    // later case shows.
    ExpectRefused<AnyConfig>("c20600 ba0d00", NoBase);
    ExpectRefused<AnyConfig>("8a0800", NoDecoration);
    // DecorationConfigBase can't be created by itself, so its Uid may not precede the nested kind,
    // unlike the Uid of a building in the LandmarkConfig case below.
    ExpectRefused<AnyConfig>("8a0807 0a026131 aa0600", NoDecoration);
    ExpectRefused<AnyConfig>("ba0d00 8a0800", NoDecoration);
    ExpectRefused<AnyConfig>("ba0d00 b20900", "Unable to cast");
    // A plain building is a valid record, but not one that a list of wonders can hold.
    ExpectRefused<WonderConfigList>("0a08 0a0177 1203 e20a00", "Unable to cast");
    ExpectRefused<QuestConfig>("f20605 4203 fa0600", "Unable to cast");
    // Unlike the manifest, a config dictionary refuses a repeated key.
    ExpectRefused<TextConfigDict>("0a03 0a0161 0a03 0a0161", "key twice");
    // A box's rewards are of one kind: a plain reward or a card's is refused, and fields read before the kind stay.
    ExpectRefused<AnyConfig>("920704 1202 0801", "Unable to cast");
    ExpectRefused<AnyConfig>("920705 1203 a20600", "Unable to cast");
    ExpectReads<AnyConfig>("92070a 1208 0801 120178 aa0600",
                           R"({"$type": "MysteryBoxConfig", "Rewards": [{"Type": 1, "Name": "x"}]})");

    // The same kind given twice is merged into one record: Uid comes from the first part, the
    // expression from the second.
    ExpectReads<AnyConfig>("ba0d03 0a0161 c20600 ba0d03 1a0162",
                           R"({"$type": "AbTestingConfig", "Uid": "a", "EnterConditionExpression": "b"})");
    // A building can exist by itself, so it may be read first as one and turn into a
    // LandmarkConfig when field 103 arrives, keeping its Uid.
    ExpectReads<AnyConfig>("e20a07 0a026431 ba0600", R"({"$type": "LandmarkConfig", "Uid": "d1"})");

    // Both calls compile, yet the codec knows neither type as a kind of the one it is asked to
    // write, so it throws instead of dropping fields.
    EXPECT_THAT([] { (void)Codec::Encode<PBConfig>(DialogsConfig{}); },
                testing::ThrowsMessage<Codec::CodecError>("Unexpected sub-type: PBConfig.DialogsConfig"));
    EXPECT_THAT([] { (void)Codec::Encode<BuildingConfig>(FeaturedConfig{}); },
                testing::ThrowsMessage<Codec::CodecError>("Unexpected sub-type: PBConfig.FeaturedConfig"));
}

TEST(ConfigRecords, EveryConfigRoundTripsWithEveryFieldSet) {
    // The loop would pass over a type that dropped out of the list without notice, so the count is
    // pinned and has to change along with the list.
    ASSERT_EQ(ConfigSerializer::KnownTypes().size(), 131u);
    for (const Codec::RecordType* type : ConfigSerializer::KnownTypes()) {
        SCOPED_TRACE(type->name);
        const std::shared_ptr<void> record = type->Create();
        Codec::FillEveryField({.kind = Codec::Kind::Record, .record = type->self}, record.get());
        // A cast from void doesn't adjust the address, so this relies on the pointer from Create
        // being that of the PBConfig part.
        const auto filled = std::static_pointer_cast<const PBConfig>(record);
        const ConfigSerializer serializer = ConfigSerializer::Find(type->name).value();
        // The key has to be the record's own Uid, because FromData refuses a record whose Uid
        // differs from its key.
        const ConfigSerializer::Records records{{filled->Uid, filled}};

        const Data tree = serializer.ToData(records);
        // Without this count, a field missing from the tree on both sides would still compare as
        // equal.
        EXPECT_EQ(tree[filled->Uid].AsMap().size(), type->AllFields().size());
        const Bytes bytes = serializer.Serialize(records);
        EXPECT_EQ(serializer.ToData(serializer.Deserialize(bytes)), tree);
        EXPECT_EQ(serializer.Serialize(serializer.FromData(tree)), bytes);
    }
}

template <class... Records>
void ExpectRoundTrips() {
    // Compares the trees of both records, so the record types need no equality operator.
    const auto check = [](const auto& record) {
        using T = std::remove_cvref_t<decltype(record)>;
        EXPECT_EQ(Codec::ToData(Codec::Decode<T>(Codec::Encode(record))), Codec::ToData(record));
    };
    (check(Codec::Filled<Records>()), ...);
}

TEST(ConfigRecords, SoDoTheRecordsThatNoConfigHolds) {
    ExpectRoundTrips<ConfigsManifest, CurrencyPair, FloatRange, PBColor, Reward, TradingCardReward, UnlockResources>();
}

TEST(ConfigSerializer, TakesRecordsByKeyOrAsAList) {
    const ConfigSerializer lives = ConfigSerializer::Find("LivesConfig").value();
    const Bytes bytes = lives.Serialize(lives.FromData(Json(R"({"a": {"MaxLives": 5}, "b": null})")));
    // The list form takes each key from Uid, and a null under a key means a record with nothing
    // but its Uid; both forms must give identical bytes.
    EXPECT_EQ(lives.Serialize(lives.FromData(Json(R"([{"Uid": "a", "MaxLives": 5}, {"Uid": "b"}])"))), bytes);
    EXPECT_EQ(Codec::Decode<LivesConfigDict>(bytes).at("a")->MaxLives, 5);

    // In turn: a Uid used twice, a record without a Uid, a key that contradicts the Uid, and a
    // value that isn't a record.
    for (const char* bad : {R"([{"Uid": "a"}, {"Uid": "a"}])", "[{}]", R"({"a": {"Uid": "b"}})", R"({"a": 1})"}) {
        EXPECT_THROW((void)lives.FromData(Json(bad)), DataError) << bad;
    }
    EXPECT_THROW((void)ConfigSerializer::Find("AdsConfig")->Deserialize(bytes), Codec::CodecError);
    EXPECT_FALSE(ConfigSerializer::Find("Point"));
}

TEST(Schedule, TheViewsCopyARecordsSchedule) {
    const auto tour = Codec::Filled<WeekendTourScheduleConfig>();
    // The array compiles only while all four record types convert to the view without an explicit
    // cast.
    const ISchedulableConfig views[] = {tour, GameEventConfig{}, RaceGameEventConfig{}, ThemeConfig{}};
    EXPECT_EQ(views[0].AbsoluteStartTime, tour.AbsoluteStartTime);
    EXPECT_EQ(ISchedulableMetaConfig(tour).UtcMinuteToStart, tour.UtcMinuteToStart);
}

}  // namespace
}  // namespace PBConfig
