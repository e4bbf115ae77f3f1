/*
 * Checks the base helpers for enums, ordered maps, Base64, colours, structured data and image
 * recognition, without a game fixture. Damaged input has to be refused with an empty optional or,
 * for binary data, with a DataError. The map tests compare lookups with values computed from the
 * key, after the table has grown and lost entries.
 */
#include <gmock/gmock.h>

#include "base/Data.h"
#include "base/Enum.h"
#include "base/ImageFormat.h"
#include "base/Math.h"

namespace QFN {
namespace {

// Covers a negative value, implied successors (Apple is 0, Plum is 0x11) and a second name for a
// value already taken.
QFN_ENUM(Fruit, int, Unknown = -1, Apple, Pear = 0x10, Plum, Default = Apple);
// Far is the top bit of 64, so code that narrows the value loses it.
QFN_FLAGS(Side, uint64_t, None = 0, Left = 1, Right = 1 << 1, Both = Left | Right, Far = 1ull << 63);

TEST(Enum, KnowsTheValuesThatTheCompilerGave) {
    EXPECT_THAT(EnumValues<Fruit>(),
                testing::ElementsAre(Fruit::Unknown, Fruit::Apple, Fruit::Pear, Fruit::Plum, Fruit::Default));
    // Default equals Apple and prints under the name declared first; 7 has no name and prints as a
    // number.
    EXPECT_EQ(fmt::format("{} {} {}", Fruit::Plum, Fruit::Default, Fruit(7)), "Plum Apple 7");
    EXPECT_EQ(ParseEnum<Fruit>("pear"), std::nullopt);
    EXPECT_EQ(ParseEnum<Fruit>("pear", true), Fruit::Pear);
}

TEST(Enum, FlagsCombine) {
    // A name for the whole combination goes before a list of its parts: 1 | 2 is 3, which is Both.
    EXPECT_EQ(ToString(Side::Left | Side::Right), "Both");
    EXPECT_EQ(ToString(Side::Left | Side::Far), "Left, Far");
    EXPECT_EQ(ParseEnum<Side>("Right | Far"), Side::Right | Side::Far);
    // One unknown name refuses the whole text instead of yielding Right alone.
    EXPECT_EQ(ParseEnum<Side>("Right, Up"), std::nullopt);
}

TEST(OrderedMap, KeepsOrderAndFindsKeysAcrossGrowthAndErasure) {
    OrderedMap<std::string, int> map;
    for (int i = 99; i >= 0; --i) map[std::to_string(i)] = i;
    map.EraseIf([](const auto& entry) { return entry.second % 2 == 1; });
    map.erase("98");
    map.insert_or_assign("96", -1);

    // Keys went in from 99 down to 0. Without the odd ones and 98, the first is 96, and assigning
    // to it has not moved it.
    EXPECT_EQ(map.front(), std::pair(std::string("96"), -1));
    for (int i = 0; i < 96; ++i) EXPECT_EQ(map.GetOr(std::to_string(i), -5), i % 2 == 1 ? -5 : i);
}

TEST(OrderedMap, FindsEveryKeyWhenRoomWasMadeAhead) {
    // Room made empty, over a few linear entries, below and past what was reserved, then lost to an erasure.
    for (const auto& [before, reserved, after] : {std::tuple{0, 1000, 1000}, {5, 40, 100}, {20, 12, 60}, {3, 9, 9}}) {
        OrderedMap<std::string, int> map;
        for (int i = 0; i < before; ++i) map.try_emplace(std::to_string(i), i);
        map.reserve(reserved);
        for (int i = before; i < after; ++i) {
            const auto [entry, added] = map.try_emplace(std::to_string(i), i);
            ASSERT_TRUE(added) << i;
            EXPECT_EQ(entry->second, i);
            // Key i / 2 is already in the map at each step, so this insertion must fail even just
            // after the table has grown.
            EXPECT_FALSE(map.try_emplace(std::to_string(i / 2), -1).second) << i;
        }
        map.erase("1");
        map[std::to_string(after)] = after;
        // One key went and one came: in the third case 60 - 1 + 1 = 60.
        ASSERT_EQ(map.size(), after);
        EXPECT_EQ(map.back().second, after);
        for (int i = 0; i <= after; ++i) EXPECT_EQ(map.GetOr(std::to_string(i), -5), i == 1 ? -5 : i) << i;
        EXPECT_FALSE(map.contains("missing"));
    }
}

TEST(Strings, Base64RoundTripsAndRefusesDamage) {
    for (const auto& [plain, coded] : {std::pair{"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}}) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), coded);
        EXPECT_EQ(FromBase64(coded), ToBytes(plain));
    }
    // In turn: padding missing, too much padding, data after the padding, and a character outside
    // the alphabet.
    for (const char* bad : {"YQ", "Y===", "YQ==YQ==", "Y!=="}) EXPECT_EQ(FromBase64(bad), std::nullopt) << bad;
}

TEST(Color, ParsesShortAndLongForms) {
    // A short digit is doubled, f to ff, and without an alpha the colour is opaque.
    EXPECT_EQ(Color::Parse("#f00"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Color::Parse("#00ff0000"), (Color{0, 1, 0, 0}));
    EXPECT_EQ(Color::Parse("#00gg00"), std::nullopt);
}

TEST(Data, SurvivesJsonAndBinaryAndRefusesDamage) {
    // The large number is -(2^53 + 1), which a double cannot hold, so integers must not pass
    // through one. Having z before a shows that the order of keys is kept.
    const std::string json = R"({"z":[1,-2.5,"é",null,true],"a":{"big":-9007199254740993}})";
    const Data data = Data::FromJson(json).value();
    const Bytes bytes = data.ToBinary();

    EXPECT_EQ(Data::FromBinary(bytes).ToJson(), json);
    // Cuts the bytes at each length short of the full one, starting with nothing at all.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW((void)Data::FromBinary(ByteSpan(bytes).first(size)), DataError);
    }
    // The brackets balance; it is the depth of nesting that is refused.
    EXPECT_EQ(Data::FromJson(std::string(5000, '[') + std::string(5000, ']')), std::nullopt);
}

TEST(ImageFormat, TellsPicturesByTheirFirstBytes) {
    using enum ImageFormat;
    // A string_view made from a literal ends at its first zero byte, so the PNG head is seen as 8
    // bytes and the BM one as 3.
    const std::pair<std::string_view, ImageFormat> cases[] = {
        {"\x89PNG\r\n\x1A\n\0\0", Png},
        {"\x89PNG\r\n", Unknown},
        {"\xFF\xD8\xFF\xE0", Jpeg},
        {"\xFF\xD8", Unknown},
        {"GIF89a\x01", Gif},
        {"GIF87a", Gif},
        {"GIF8", Unknown},
        {"BM\x36\0", Bmp},
        {"", Unknown},
        {"<svg ", Unknown},
    };
    for (const auto& [head, format] : cases) EXPECT_EQ(SniffImageFormat(AsBytes(head)), format) << head;
}

}  // namespace
}  // namespace QFN
