/*
 * Checks the helpers that make, clean and read text: number and time formats, country names,
 * player input, addresses, rewards, patterns, image headers and serialized records. Most tests run
 * a table of inputs with their expected results through one function, and print the input where a
 * row fails. Input from outside is tried in broken forms as well, to fix whether a function skips
 * a part, returns nothing or throws.
 */
#include "base/Log.h"
#include "util/Countries.h"
#include "util/GenericSerialization.h"
#include "util/ImageUtilities.h"
#include "util/NumberFormatExtension.h"
#include "util/PictureAddress.h"
#include "util/PlayerText.h"
#include "util/RewardsUtility.h"
#include "util/StringExtensions.h"
#include "util/StringTimeFormat.h"
#include "util/TextPattern.h"
#include "util/UriBuilderExtensions.h"
#include "util/Validation.h"

namespace QFN {
namespace {

using namespace std::literals;

// Stands in for the game's translations: it returns the text's id followed by its arguments, so a
// case shows which text was chosen and with which numbers, as in "GENERIC_TIME_HM 1 2" for 3720
// seconds.
struct Texts {
    std::string getLocalizedTextWithArgs(std::string id, auto... args) { return (id + ... + fmt::format(" {}", args)); }
};

TEST(Formats, GiveTheTextsThatThePlayerReads) {
    using enum TimeStringFormatType;
    Texts texts;
    // The suffix is chosen before rounding, so 999'999 becomes 1000K and not 1M. Truncate counts
    // UTF-16 units: the emoji would take units 3 and 4, so a limit of 3 stops before it and never
    // splits it. GetLastName gives the second word, not the final one. Letters are counted outside
    // tags and as characters, not bytes, so "Hé!" is 3. An unknown country falls back to its first
    // two letters, "at" for Atlantis.
    const std::pair<std::string, std::string> cases[] = {
        {ToCurrency(-123456), "-123 456"},
        {ToSignedValue(1500), "+1 500"},
        {ToOrdinal(0) + ToOrdinal(112) + ToOrdinal(101), "0112th101st"},
        {ToOrdinalEnding(111) + ToOrdinalEnding(22) + ToOrdinalEnding(1000), "thnd th"},
        {ToOrdinal(2, "EN") + " " + ToOrdinal(2, "DE") + " " + ToOrdinal(1, "FR") + " " + ToOrdinal(3, "RU"),
         "2nd 2. 1er 3."},
        {ToOrdinalEnding(2, "DE") + "|" + ToOrdinalEnding(1, "FR") + "|" + ToOrdinalEnding(22, "EN"), ".|er|nd"},
        {ToOrdinal(0, "DE"), "0"},
        {ToCurrencyPrefix(1550) + ToCurrencyPrefix(999'999) + ToCurrencyPrefix(2'000'000), "1.6K1000K2M"},
        {SecondsToHMS(90125), "25:02:05"},
        {SecondsToStringFormat(3725, ALL, 2), "01h 02m "},
        {SecondsToStringFormat(86400, HMS, 3), "00h "},
        {SecondsToStringFormat(59, HM, 2), ""},
        {ToLocalizedTimeFormat(3599, texts), "59:59"},
        {ToLocalizedTimeFormat(3720, texts), "GENERIC_TIME_HM 1 2"},
        {ToLocalizedTimeFormat(24h, texts), "LOC_ONE_DAY_NUMBER 1"},
        {ToLocalizedTimeFormat(51h, texts), "GENERIC_TIME_DH 2 3"},
        {FirstCharToUpper("école"), "École"},
        {FirstCharToLower("Украдено: 5") + "|" + FirstCharToLower("Évité") + "|" + FirstCharToLower("5 coins") + "|" +
             FirstCharToLower("偷走了") + "|" + FirstCharToLower(""),
         "украдено: 5|évité|5 coins|偷走了|"},
        {Truncate("aé😀b", 3), "aé"},
        {GetLastName("Anna Maria Smith"), "Maria"},
        {std::to_string(GetLettersCount("<color=red>Hé!</color>")), "3"},
        {Util::ConvertCountryNameToCountryCode("Germany") + Util::ConvertCountryNameToCountryCode("DEU"), "dede"},
        {Util::ConvertCountryNameToCountryCode("Spain (north)") + Util::ConvertCountryNameToCountryCode("Atlantis"),
         "esat"},
        {Util::ConvertShortCountryNameToFullName("fr"), "France"},
        {Util::CountryNameIn("de", "FR") + ", " + Util::CountryNameIn("de", "ZHS"), "Allemagne, 德国"},
        {Util::CountryNameIn("at", "PL") + ", " + Util::CountryNameIn("at", "KO"), "Austria, 오스트리아"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(PlayerText, IsValidWithoutControlCharactersAndCutAtItsBound) {
    struct Case {
        std::string_view text;
        PlayerText::Bound bound;
        std::string_view cleaned;
        bool isCut;
    };
    // Bytes that are not UTF-8 become U+FFFD, a broken sequence just one. Control characters
    // vanish, but a tab becomes a space. With one line allowed, a line break turns into a space
    // and "\r\n" counts once; with three, a fourth line is cut off. The bound counts UTF-16 units:
    // the joined emoji need 2 + 1 + 2 = 5 and just fit. The literal with "\x9f" is split because
    // the b after it would be read as part of the hex escape.
    const Case cases[] = {
        {"Owls", {5}, "Owls", false},
        {"caf\xe9 \xf0\x9f", {10}, "caf\uFFFD \uFFFD", false},
        {"a\x01\x1b\x7f\xc2\x9f"
         "b\tc",
         {10},
         "ab c",
         false},
        {"one\r\ntwo\nthree\rfour", {30}, "one two three four", false},
        {"one\r\ntwo\xe2\x80\xa8three", {30, 3}, "one\ntwo\nthree", false},
        {"1\n2\n3\n4", {30, 3}, "1\n2\n3", true},
        {"a\u00e9\U0001F600b", {3}, "a\u00e9", true},
        {"\U0001F600\u200d\U0001F525", {5}, "\U0001F600\u200d\U0001F525", false},
        {"", {1}, "", false},
    };
    for (const Case& test : cases) {
        const PlayerText::Cleaned cleaned = PlayerText::Clean(test.text, test.bound);
        EXPECT_EQ(cleaned.text, test.cleaned) << test.text;
        EXPECT_EQ(cleaned.isCut, test.isCut) << test.text;
    }
    // A text of any size is read only as far as its bound.
    const std::string flood(16 << 20, 'x');
    // Started after the 16 MiB text is built, so that the 50 ms cover the cleaning alone.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PlayerText::Bounded(flood, PlayerText::ChatLine), std::string(300, 'x'));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
}

TEST(PictureAddress, NamesOnlyTheServersImagesAndChatFiles) {
    // A path must begin with a known folder and go on to a file. Parent steps, empty parts,
    // queries and percent signs are refused, the last so that an escaped ".." cannot pass as a
    // name. Under chat/files the first part must be a number.
    const std::pair<std::string_view, bool> paths[] = {
        {"images/default_avatar.png", true},
        {"chat/files/12/9f3a/photo.jpg", true},
        {"images/", false},
        {"images/../Configs/x.bin", false},
        {"images/a.png?x=1", false},
        {"chat/files/x/9f3a/photo.jpg", false},
        {"chat/files/1/2", false},
        {"bundles/v1/a.bundle", false},
        {"images//a.png", false},
        {"images/%2e%2e/a.png", false},
    };
    for (const auto& [path, isServed] : paths) EXPECT_EQ(PictureAddress::IsServedPath(path), isServed) << path;
    EXPECT_EQ(PictureAddress::PathOf("https://host:81/images/a.png"), "images/a.png");
    EXPECT_EQ(PictureAddress::PathOf("ftp://host/images/a.png"), std::nullopt);
    EXPECT_EQ(PictureAddress::PathOf("http:///images/a.png"), std::nullopt);
    // A scheme with its colon is enough to be an address, whether or not the game would load from
    // it; a bare picture name is none.
    EXPECT_FALSE(PictureAddress::IsAddress("avatar_fennec"));
    EXPECT_TRUE(PictureAddress::IsAddress("file:secret"));
}

TEST(Rewards, ABadAmountIsSkippedAndABadItemSpoilsAll) {
    using RewardsUtility::RewardStringToDict;
    const Log::Capture log;
    // Braces, quotes and spaces are dropped, and both ':' and '=' part a name from its amount. The
    // bad amount of gem costs one error and that entry alone.
    EXPECT_EQ(RewardStringToDict(R"({"regular": 25, life=-3,gem=x})"), (RewardMap{{"regular", 25}, {"life", -3}}));
    EXPECT_EQ(RewardStringToDict(""), RewardMap{});
    for (const auto* text : {"a=1,", "a=1=2", "a=1,a=2"}) EXPECT_FALSE(RewardStringToDict(text)) << text;
    // One error for gem=x and one for each of the three texts that gave no map; the empty text is
    // a valid empty map and logs nothing.
    EXPECT_EQ(log.errors.size(), 4);
}

TEST(Addresses, AQuerySurvivesTheRoundTripWhateverItsValuesHold) {
    const QueryParameters query{{"name", "Zoë & co=1#"}, {"link", "a/b?c"}};
    const std::string url = SetQueryStringFromDictionary("tamsprig://gift?old=1#top", query);
    // The old query is replaced and the fragment stays at the end. Characters that would end a
    // value are escaped, while '/' and '?' may stand in a query as they are.
    EXPECT_EQ(url, "tamsprig://gift?name=Zo%C3%AB%20%26%20co%3D1%23&link=a/b?c#top");
    EXPECT_EQ(GetDictionaryFromQueryString(url), query);
    // A name without '=' gets an empty value, an empty pair is passed over, a broken escape stays
    // as written, and of two values for a the first is kept.
    EXPECT_EQ(GetDictionaryFromQueryString("x?flag&&a=%4&a=2"), (QueryParameters{{"flag", ""}, {"a", "%4"}}));
}

// What the game tells its own server by: the device's key goes only where this answers yes.
TEST(Addresses, LieBelowABaseOnlyAtItsSchemeHostPortAndAWholePathPart) {
    // Scheme and host compare without regard to case, and 443 equals no port for https. The host
    // must match as a whole, so "hostile" and a name before '@' do not pass, and the path must
    // match by whole parts: "/apix" is not below "/api". A trailing slash on the base makes no
    // difference, and an empty base has nothing below it.
    const struct {
        std::string_view url, base;
        bool below;
    } cases[] = {
        {"https://host/faces", "https://host", true},
        {"https://host/faces", "https://host/", true},
        {"HTTPS://Host:443/faces/recognize?x=1", "https://host/", true},
        {"https://host", "https://host/", true},
        {"http://127.0.0.1:8080/faces", "http://127.0.0.1:8080/", true},
        {"https://host/api/faces", "https://host/api", true},
        {"https://host/api", "https://host/api/", true},
        {"https://host.other.example/faces", "https://host", false},
        {"https://host.other.example/", "https://host", false},
        {"https://hostile/", "https://host", false},
        {"https://host@other.example/faces", "https://host", false},
        {"https://other.example/?https://host/", "https://host/", false},
        {"http://host/faces", "https://host/", false},
        {"https://host:8443/faces", "https://host/", false},
        {"http://127.0.0.1:80801/", "http://127.0.0.1:8080/", false},
        {"https://host/apix", "https://host/api", false},
        {"https://host/", "https://host/api/", false},
        {"host/faces", "https://host/", false},
        {"https://host/faces", "", false},
    };
    for (const auto& [url, base, below] : cases) EXPECT_EQ(IsAtOrBelow(url, base), below) << url << " below " << base;
}

TEST(Validation, TellsGoodAddressesFromBad) {
    for (const auto* good : {"a@b.co", "First.Last+x@bücher.example", R"("a b"@c.org)", "a@[10.0.0.1]"})
        EXPECT_TRUE(IsValidEmail(good)) << good;
    for (const auto* bad : {"", "a@b", "a@b@c.org", "a..b@c.org", "a.@c.org", "a b@c.org", "a@c..org"})
        EXPECT_FALSE(IsValidEmail(bad)) << bad;
    // The root must be an array or an object; a bare number is refused although JSON itself allows
    // it.
    EXPECT_TRUE(IsValidJson(" [1] ") && !IsValidJson("1") && !IsValidJson("{1}"));
}

TEST(TextPattern, MatchesFindsAndReplacesAsItsCallersRelyOn) {
    const TextPattern id(R"(id=(\d+))");
    EXPECT_TRUE(id.Matches("id=12") && !id.Matches("id=12 ") && id.Finds("x id=3 y") && !id.Finds("id="));
    EXPECT_EQ(id.First("a id=7 id=8"), "id=7");
    // With a group in the pattern, All gives the group's text, while First above gives the whole
    // match.
    EXPECT_THAT(id.All("id=1, id=22,id=333"), testing::ElementsAre("1", "22", "333"));
    // In "axxb" the pattern matches nothing before a, then "xx", then nothing before b and at the
    // end. After an empty match the search has to step on by one character, or it would not end.
    EXPECT_THAT(TextPattern("x*").All("axxb"), testing::ElementsAre("", "xx", "", "")) << "empty matches once each";
    EXPECT_THAT(*TextPattern("(a)(b)?c").MatchGroups("ac"), testing::ElementsAre("ac", "a", ""));
    EXPECT_EQ(TextPattern("(a)(b)?c").MatchGroups("acd"), std::nullopt);
    // "$$" stands for a plain dollar, so "$$1" comes out as "$1" and is not taken for a group; a
    // backslash has no special meaning.
    EXPECT_EQ(TextPattern("(b+)").ReplaceAll("abbcb", "<$1|$0|$$1|\\>"), "a<bb|bb|$1|\\>c<b|b|$1|\\>");
    EXPECT_TRUE(TextPattern("paris", true).Matches("PaRis") && !TextPattern("paris").Matches("PaRis"));
    EXPECT_THROW(TextPattern("(unclosed"), std::invalid_argument);
}

TEST(ImageUtilities, ReadsTheSizeFromTheFirstBytes) {
    using namespace ImageUtilities;
    // The sv suffix keeps the zero bytes, at which a plain literal would be cut. PNG stores its
    // size with the high byte first and GIF with the low byte first, and both headers here say 256
    // by 2.
    EXPECT_EQ(GetDimensions(AsBytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\1\0\0\0\0\2"sv)), Vec2(256, 2));
    EXPECT_EQ(GetDimensions(AsBytes("GIF89a\0\1\2\0"sv)), Vec2(256, 2));
    EXPECT_THROW((void)GetDimensions(AsBytes("plain text")), std::invalid_argument);

    // The first segment's length, 0x0802 = 2050, counts its own two bytes, so 2048 bytes of
    // filling follow. That puts the frame header 2 + 2 + 2 + 2048 = 2054 bytes in, and the reader
    // has to skip the segment to find it. JPEG names the height before the width.
    const std::string jpeg = "\xFF\xD8\xFF\xE0\x08\x02"s + std::string(2048, 'x') + "\xFF\xC0\0\x11\x08\0\2\1\0"s;
    // The range asked for includes both its ends, hence the + 1 in the length.
    EXPECT_EQ(GetWebDimensions([&](int from, int to) { return ToBytes(jpeg.substr(from, to - from + 1)); }),
              Vec2(256, 2));
}

TEST(GenericSerialization, ReadsOneFlatRecordAndNothingElse) {
    using namespace GenericSerialization;
    const Data record = Data::Map{{"Uid", "p1"}, {"Same", "p1"}, {"Outcome", 3}, {"Won", true}};
    EXPECT_EQ(Base64ToObject(ObjectToBase64(record), "Last"), record);

    const auto legacy =
        "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0\x0C\2\0\0\0\1G"
        "\5\1\0\0\0\x08QFN.Last\4\0\0\0\x14<Uid>k__BackingField\4Same\7Outcome\3Won\1\1\4\0\1O\2\0\0\0\1\2\0\0\0"
        "\6\3\0\0\0\2p1\x09\3\0\0\0\5\xFC\xFF\xFF\xFF\1O\1\0\0\0\7value__\0\x08\2\0\0\0\3\0\0\0\1"sv;
    EXPECT_EQ(ByteArrayToObject(AsBytes(legacy), "Last"), record);
    // A record of another class gives null and does not throw.
    EXPECT_TRUE(ByteArrayToObject(AsBytes(legacy), "Other").IsNull());
    // Cut off at any length, the empty text included, the record must give null and not a
    // half-filled map.
    for (size_t size = 0; size < legacy.size(); ++size)
        EXPECT_TRUE(ByteArrayToObject(AsBytes(legacy.substr(0, size)), "Last").IsNull()) << size;
}

}  // namespace
}  // namespace QFN
