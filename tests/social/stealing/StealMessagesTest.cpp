#include <gmock/gmock.h>

#include "base/Strings.h"
#include "codec/Codec.h"
#include "rpc/SocialMessages.h"

namespace QFN {
namespace {

using namespace testing;

/// A reply of FetchStealData, which travels as the command base's subtype 122.
Bytes StealDataOf(std::string_view fields) {
    const std::string message = std::string("\xd2\x07") + static_cast<char>(fields.size()) + std::string(fields);
    const ByteSpan bytes = AsBytes(message);
    return {bytes.begin(), bytes.end()};
}

TEST(StealMessages, WriteOnlyWhatIsThereAndARandomTargetAsASubtype) {
    RPC::Stealing::Steal steal;
    steal.TargetUid = "v";
    // Subtype 120 of the command base holds the uid and no amount; the base's empty reply status follows.
    EXPECT_EQ(ToHex(Codec::Encode(steal)), "c207030a01761a00");
    EXPECT_EQ(Codec::Decode<RPC::Stealing::Steal>(Codec::Encode(steal)).FactualStolenAmount, 0);
    EXPECT_EQ(ToHex(Codec::Encode(RPC::Stealing::StealDto{.ThiefUid = "t", .StealTimeUtc = 0, .AmountStolen = 3})),
              "0a01743003");

    RPC::Stealing::FetchStealData data;
    auto target = std::make_shared<RPC::Social::SocialUserInfo>();
    target->Uid = "u";
    target->Trophies = 7;
    data.RandomTargets.push_back(target);
    // Field 104 holds the public record, whose subtype part (field 100, trophies 7) comes before its uid.
    EXPECT_THAT(ToHex(Codec::Encode(data)), StartsWith("d2070bc20608a2060208070a0175"));
    const auto read = Codec::Decode<RPC::Stealing::FetchStealData>(Codec::Encode(data)).RandomTargets.at(0);
    EXPECT_EQ(dynamic_cast<const RPC::Social::SocialUserInfo&>(*read).Trophies, 7);
}

TEST(StealMessages, ReadTrophiesPackedOrNotAndLeaveAbsentListsEmpty) {
    // Field 101 twice unpacked (3, 4), then once packed (5, 6).
    const auto data =
        Codec::Decode<RPC::Stealing::FetchStealData>(StealDataOf("\xa8\x06\x03\xa8\x06\x04\xaa\x06\x02\x05\x06"));
    EXPECT_THAT(data.RevengeCandidateTrophies, ElementsAre(3, 4, 5, 6));
    EXPECT_THAT(data.RevengeCandidates, IsEmpty());
    EXPECT_THAT(data.RandomTargets, IsEmpty());
    EXPECT_FALSE(data.LastAttackedUid.HasValue());

    const auto plain = Codec::Decode<RPC::Stealing::FetchStealData>(StealDataOf("\xc2\x06\x03\x0a\x01u"));
    EXPECT_EQ(plain.RandomTargets.at(0)->Uid, "u");
    EXPECT_FALSE(dynamic_cast<const RPC::Social::SocialUserInfo*>(plain.RandomTargets.at(0).get()));
}

}  // namespace
}  // namespace QFN
