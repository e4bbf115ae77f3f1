/*
 * Checks how texts are formatted, looked up and chosen by language, and how labels show them. Most
 * tests use a small config of five records, one of them without a text, and one goes through the
 * shipped config in every language. The manager finds a text by its id and fills in arguments, and
 * the label components put the result on a node. A missing text is not fatal but falls back to
 * something that can be shown, so the tests also read the captured log.
 */
#include "app/GameTypes.h"
#include "base/Log.h"
#include "config_tables/TextTables.h"
#include "engine/Engine.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"
#include "engine/text/Text.h"
#include "engine/text/TextLayout.h"
#include "support/TestConfig.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizedComponents.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {
namespace {

class LocalizationTest : public testing::Test {
protected:
    LocalizationTest() {
        RegisterGameTypes(TypeRegistry::Shared());
        System<Device>().language = "en";
        texts.SetConfig(*config);
    }

    // Members are built in this order and destroyed in reverse, so the engine stands before the
    // constructor's body uses its systems and outlives the texts and the config.
    Engine engine{{.contentDir = Engine::BuiltContentDir()}};
    // The raw string and the single quotes keep the \n of MOVES as two characters, a backslash and
    // an n. UNWRITTEN is a record that exists but has no text.
    std::shared_ptr<TestConfig> config = TestConfig::Of(R"(TextConfig:
  MOVES: {Text: '{0} moves\nleft'}
  SECOND: {Text: '{1}'}
  OK_BUTTON: {Text: Fine}
  COUNTRY_DE: {Text: Deutschland}
  UNWRITTEN: {})");
    LocalizationManager texts;
    Log::Capture log;
};

// Follows the .NET style of placeholders. "{{{0}}}" is an escaped brace, the value and another
// escaped brace, hence "{7}". A width of 3 pads on the left and -5 on the right, and a number
// format on a string such as "Rome" is ignored.
TEST(TextFormat, FillsPlaceholdersAndRefusesMalformedOnes) {
    const TextArgs args{7, "Rome", 1234567, 2.5};
    const std::pair<const char*, const char*> cases[] = {
        {"{1} {0} {1}", "Rome 7 Rome"}, {"{{{0}}}", "{7}"},      {"{0,3}|{1,-5}|", "  7|Rome |"},
        {"{0:D2} {0:000}", "07 007"},   {"{2:N0}", "1,234,567"}, {"{3} {3:F2} {1:D2}", "2.5 2.50 Rome"},
    };
    for (const auto& [format, text] : cases) EXPECT_EQ(FormatText(format, args), text);
    // With four arguments the highest index is 3, so "{4}" is refused just like broken braces or
    // an index that is no number.
    for (const char* format : {"{", "}", "{}", "{4}", "{-1}", "{a}", "{0,x}", "{0"})
        EXPECT_THROW(std::ignore = FormatText(format, args), std::invalid_argument) << format;
}

// A missing text shows its id, and a text whose placeholders do not fit its arguments shows its
// bare format. SECOND asks for {1} but gets a single argument, so "{1}" is left as it is.
TEST_F(LocalizationTest, AMissingOrUnfittingTextIsLoggedAndStillShowsSomething) {
    EXPECT_EQ(texts.getLocalizedText("GONE", true), "GONE");
    EXPECT_EQ(texts.getLocalizedText(""), "");
    // Neither the lookup with its second argument true nor the empty id may leave an error.
    EXPECT_THAT(log.errors, testing::IsEmpty());
    EXPECT_EQ(texts.getLocalizedTextWithArgs("GONE", 1), "GONE");
    EXPECT_EQ(texts.getLocalizedTextWithArgs("SECOND", 1), "{1}");
    EXPECT_EQ(log.Count("\"GONE\" not found"), 1);
    EXPECT_EQ(log.Count("Format exception for 'SECOND'"), 1);
}

TEST_F(LocalizationTest, TheChosenLanguageOrElseTheDevicesNamesTheTexts) {
    // The stored choice comes before the device: 15 gives DE on a French device. The code for
    // servers can be empty where the one for texts is not, as with 27, and the one for texts ends
    // at EN when nothing else fits.
    const struct {
        int stored;
        const char *device, *forServers, *forTexts;
    } cases[] = {{15, "fr", "DE", "DE"}, {27, "en", "", "PL"}, {41, "en", "ZHS", "ZHS"}, {42, "uk", "UA", "UA"},
                 {42, "pl", "", "EN"},   {0, "pl", "", "PL"},  {9, "nl", "", "EN"}};
    for (const auto& [stored, device, forServers, forTexts] : cases) {
        System<Settings>().SetInt("CurrentLanguage", stored);
        System<Device>().language = device;
        EXPECT_EQ(LanguageHelper::GetISOCodeFromSystemLanguage(), forServers) << stored << device;
        EXPECT_EQ(LanguageHelper::GetISOCodeFromSystemLanguageEx(), forTexts) << stored << device;
    }
}

TEST_F(LocalizationTest, EveryShippedLanguageHasEveryText) {
    config = TestConfig::Shipped();
    texts.SetConfig(*config);
    const std::vector<std::string> english = config->Get<FBConfig::TextConfig>("FBTextConfigEN").Keys();
    // With an empty list the comparisons below would pass without having checked anything.
    ASSERT_GT(english.size(), 100u);
    for (const auto& [language, code] : LanguageHelper::GetGameLanguages()) {
        // The ids are compared as whole lists, so a text too many in a language fails as well as
        // one too few.
        EXPECT_EQ(config->Get<FBConfig::TextConfig>("FBTextConfig" + code).Keys(), english) << code;
        texts.setCurrentLanguage(language);
        for (const std::string& id : english) ASSERT_TRUE(texts.containsLocalizableText(id)) << code << " " << id;
        // Every language also needs a text under its own name with this ending.
        EXPECT_TRUE(texts.containsLocalizableText(ToString(language) + "_TRANSLATED")) << code;
    }
    // A language shows its own texts, and English where it has none.
    texts.setCurrentLanguage(SystemLanguage::French);
    EXPECT_EQ(texts.getLocalizedText("SETTINGS_TITLE"), "Réglages");
    // French has the id but shows the English text here, and that fallback is not logged.
    EXPECT_EQ(texts.getLocalizedText("OK_BUTTON"), "OK");
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(LocalizationTest, ALanguageNotYetLoadedLeavesTheTextsInTheOneShownUntilItIs) {
    // Picked in the settings: its texts come with the restart, and a countdown ticks in between.
    // They are laid out as that language's are too, in its line breaks and its script's typeface.
    const std::string shownIn = TextLayout::Language();
    for (const SystemLanguage picked : {SystemLanguage::French, SystemLanguage::Japanese}) {
        SCOPED_TRACE(ToString(picked));
        texts.setCurrentLanguage(picked);
        // The manager hands out the \n as it is written, still two characters. Turning it into a
        // line break is left to the label.
        EXPECT_EQ(texts.getLocalizedTextWithArgs("MOVES", 3), "3 moves\\nleft");
        EXPECT_EQ(texts.getLocalizedText("OK_BUTTON"), "Fine");
        EXPECT_EQ(TextLayout::Language(), shownIn);
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// A country's own text comes first, whatever the case of its code. DE has one and FR does not, so
// FR is named by its code in the current language.
TEST_F(LocalizationTest, NamesCountriesAndFiles) {
    EXPECT_EQ(LocalizationManager::GetLocalizedCountryName("de"), "Deutschland");
    EXPECT_EQ(LocalizationManager::GetLocalizedCountryName("fr"), "France");
    // A country without a text of its own is named in the player's language.
    texts.setCurrentLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(LocalizationManager::GetLocalizedCountryName("FR"), "フランス");
    // The three-letter code does not find the text of DE and comes out in English even with
    // Japanese chosen. A code that nobody knows is returned unchanged.
    EXPECT_EQ(LocalizationManager::GetLocalizedCountryName("DEU"), "Germany");
    EXPECT_EQ(LocalizationManager::GetLocalizedCountryName("zz"), "zz");
    texts.setCurrentLanguage(SystemLanguage::Ukrainian);
    EXPECT_EQ(LocalizationManager::GetLocalizedCountryName("it"), "Італія");
    texts.setCurrentLanguage(SystemLanguage::English);
    EXPECT_EQ(texts.GetLocalizedFilename("Images/Banner.png"), "Images/Banner.png");
    // The file name follows the device's language here, although English was chosen last. Its
    // folder is dropped and the code goes before the extension.
    System<Device>().language = "fr";
    EXPECT_EQ(texts.GetLocalizedFilename("Images/Banner.png"), "Banner_FR.png");
}

TEST_F(LocalizationTest, ALabelShowsItsTemplatesTextUntilCodeGivesAnother) {
    auto& label = *Asset<Template>("GenericPopup_SingleButton_P")->Instantiate().GetInChildren<LocalizedTextPro>();
    const auto shown = [&] { return label.GetText().GetText(); };
    EXPECT_EQ(shown(), "Fine");
    label.SetTextId("MOVES", {5});
    // New arguments are filled into the text set last, so 7 takes the place of 5. Here the \n has
    // become a real line break.
    label.FormatSetArgs({7});
    EXPECT_EQ(shown(), "7 moves\nleft");

    // A raw text has no id behind it. Switching the label off and on must not bring MOVES back,
    // and new arguments are refused with an error.
    label.SetRawText("raw");
    label.SetActive(false);
    label.SetActive(true);
    label.FormatSetArgs({1});
    EXPECT_EQ(shown(), "raw");
    EXPECT_EQ(log.Count("Can't FormatSetArgs"), 1);
}

TEST_F(LocalizationTest, ARecordWithoutTextKeepsWhatIsShownAndOnlyTheOldTextLooksUpBlankIds) {
    Node& node = Node::Create("label");
    node.Add<Text>().SetText("before");
    auto& label = node.Add<LocalizedTextPro>();
    Node& oldNode = Node::Create("old");
    oldNode.Add<Text>().SetText("before");
    auto& old = oldNode.Add<LocalizedText>();
    // LocalizedText derives from LocalizedTextPro, so one loop covers both. A record without a
    // text leaves the old words standing and logs the node's name with the id.
    for (LocalizedTextPro* text : {&label, static_cast<LocalizedTextPro*>(&old)}) {
        text->SetTextId("UNWRITTEN");
        EXPECT_EQ(text->GetText().GetText(), "before");
    }
    EXPECT_EQ(log.Count("LocalizedText (label) Missing textId (UNWRITTEN) for localization"), 1);
    EXPECT_EQ(log.Count("LocalizedText (old) Missing textId (UNWRITTEN) for localization"), 1);

    // A blank id is where the two differ: the newer label leaves its text alone, while the old one
    // looks the id up and shows the blanks themselves.
    label.SetTextId("  ");
    old.SetTextId("  ");
    EXPECT_EQ(label.GetText().GetText(), "before");
    EXPECT_EQ(old.GetText().GetText(), "  ");
}

TEST_F(LocalizationTest, AnOldTextOfTheOffsetFontMovesBackByItsSize) {
    // At size 64 the Mouse Deco label goes from (100, 200) to (88, 212). A font without the offset
    // stays where it is.
    for (const auto& [font, moved] : {std::pair("Mouse Deco", Vec2(-12, 12)), std::pair("Heavy", Vec2(0, 0))}) {
        Node& node = Node::Create("old");
        node.SetPosition({100, 200});
        Text& text = node.Add<Text>();
        text.font = Asset<Font>(font);
        text.fontSize = 64;
        node.Add<LocalizedText>().AdjustPosition();
        EXPECT_EQ(node.Position(), Vec2(100, 200) + moved) << font;
    }
}

}  // namespace
}  // namespace QFN
