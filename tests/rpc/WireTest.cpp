/*
 * Pins the exact bytes of the RPC messages: hex literals, spaced for reading, are compared with
 * what the codec writes. Whole batches go through RpcSerializer, single messages through Codec by
 * their shared base pointer, with JSON as the short way to build them. Beyond fixed bytes, the
 * tests check round trips through Data and bytes, and input that must throw.
 */
#include "codec/support/Wire.h"
#include "rpc/CoreMessages.h"
#include "rpc/LedgerMessages.h"
#include "rpc/RpcSerializer.h"
#include "rpc/SocialMessages.h"

namespace QFN {
namespace {

using namespace Testing;
using Message = std::shared_ptr<RPC::Command::CommandBase>;

// A subtype's own fields come first, nested under its number, and the base's follow: a206 opens
// field 100 with 0x21 = 33 bytes of batch, then 0802 is its Id and 1a04 its status. The command
// inside repeats that shape, its Id of -1 taking ten varint bytes.
TEST(RpcWire, NestsABatchAsTheServerExpects) {
    RPC::Batch::CommandBatch batch;
    batch.Id = 2;
    batch.Payload.emplace().Uid = "u";
    const Message leaving = batch.Commands["L"] = std::make_shared<RPC::Core::LeavingApp>();
    leaving->Id = -1;
    leaving->ResponseStatus = batch.ResponseStatus = {RPC::Command::ResultType::RpcException, ""};
    EXPECT_EQ(ToHex(RpcSerializer::Serialize(batch)),
              ToHex(Hex("a206 21  0a19 0a014c 1214 9a0900 08ffffffffffffffffff01 1a04 08011200  1204 a2010175"
                        "0802 1a04 08011200")));
}

// The same name has different numbers in different messages: OwnScore is field 103 (b806) in
// JoinRace but 102 (b006) in FetchRaceState. Fields go out by number, not in JSON order, so
// FetchGrants writes Mark before Through. The closing 1a00 is the status, written even when unset.
TEST(RpcWire, NumbersFieldsByEachMessagesOwnTable) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"$type":"JoinRace","Joined":true,"OwnScore":5})", "8a0806 a80601 b80605 1a00"},
        {R"({"$type":"FetchRaceState","OwnScore":5,"Joined":true})", "9a0806 b00605 b80601 1a00"},
        {R"({"$type":"GameEventSubmitScore","CurrentLeague":"F","FireLeagueTotalCount":3})",
         "fa0606 320146 d00603 1a00"},
        {R"({"$type":"ClaimVIPCoinsForWonder","WondersUid":["a","b"]})", "f20708 a2060161 a2060162 1a00"},
        {R"({"$type":"GetLeaderboards","Users":[{"Uid":"a"}]})", "ea0609 a20606 a20600 0a0161 1a00"},
        {R"({"$type":"GetLastLeaderboard","League":""})", "a20902 1200 1a00"},
        {R"({"$type":"FetchGrants","Through":5,"Mark":{"Above":[7]}})", "c20908 a20602 1007 b00605 1a00"},
    };
    for (const auto& [json, hex] : cases)
        EXPECT_EQ(ToHex(Codec::Encode(Codec::FromData<Message>(Json(json)))), ToHex(Hex(hex))) << json;
}

TEST(RpcWire, KeepsEmptyKeysStrangeValuesAndPackedLists) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"$type":"FetchAdminGifts","AdminGifts":{"":0}})", "820803 a20600 1a00"},
        {R"({"$type":"Resume","Error":7,"NotificationId":""})", "c20605 0a00 a80607 1a00"},
        {R"({"$type":"GetLeaderboards","LeaderboardWorldData":{"Indexes":[1,2,3]}})",
         "ea0609 aa0606 080108020803 1a00"},
    };
    for (const auto& [json, hex] : cases) {
        const Data data = Codec::ToData(Codec::FromData<Message>(Json(json)));
        EXPECT_EQ(ToHex(Codec::Encode(Codec::FromData<Message>(data))), ToHex(Hex(hex))) << json;
        EXPECT_EQ(Codec::ToData(Codec::Decode<Message>(Hex(hex))), data) << json;
    }
    // The packed form, one length and then 01 02 03, must read as the same list as the third case,
    // where each element has its own 08 tag.
    const Message packed = Codec::Decode<Message>(Hex("ea0608 aa0605 0a03010203 1a00"));
    EXPECT_EQ(Codec::ToData(packed), Codec::ToData(Codec::Decode<Message>(Hex(cases[2].second))));

    // Where the batch refuses a repeated name, a map of a record keeps the later entry.
    const Message login = Codec::Decode<Message>(Hex("aa0617 fa0614 1a080a03686174120131 1a080a03686174120132"));
    EXPECT_THAT(dynamic_cast<RPC::Core::Login&>(*login).VIPCoinsValidation.value().PhysicalInventoryItems,
                testing::ElementsAre(testing::Pair("hat", "2")));
}

TEST(RpcWire, EveryMessageSurvivesWithAllItsFields) {
    const auto& subtypes = Codec::TypeOf<RPC::Command::CommandBase>().subtypes;
    // A message added to or removed from the table fails here until the count is changed.
    ASSERT_EQ(subtypes.size(), 53u);
    for (const Codec::SubtypeField& subtype : subtypes | std::views::drop(1)) {
        const std::shared_ptr<void> record = subtype.type().Create();
        Codec::FillEveryField({.kind = Codec::Kind::Record, .record = subtype.type}, record.get());
        // A cast from void adjusts no address, so it relies on each record's CommandBase part
        // starting where the record does.
        const auto message = std::static_pointer_cast<RPC::Command::CommandBase>(record);
        EXPECT_EQ(Codec::ToData(Codec::Decode<Message>(Codec::Encode(message))), Codec::ToData(message))
            << subtype.number;
    }
}

TEST(RpcWire, RefusesWhatIsNoBatch) {
    // In order: nothing, a bare Id, a lone LeavingApp, the name "A" twice, an entry with no name,
    // and a length of 5 with one byte left.
    for (const char* hex : {"", "0801", "9a0900", "a2060a 0a030a0141 0a030a0141", "a20602 0a00", "a20605 0a"}) {
        EXPECT_THROW((void)RpcSerializer::Deserialize(Hex(hex)), Codec::CodecError) << hex;
    }
}

}  // namespace
}  // namespace QFN
