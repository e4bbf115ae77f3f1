#include "engine/text/Text.h"

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

using testing::ElementsAre;

class TextTest : public testing::Test {
protected:
    TextTest() {
        text.autoSize = false;
        node.SetSize({1000, 400});
    }

    /// The lines in a box just as wide as `widest`.
    std::vector<std::u32string> Wrapped(std::string_view source, std::string_view widest) {
        text.SetText(widest);
        node.SetWidth(text.PreferredSize(0).x);
        text.SetText(source);
        std::vector<std::u32string> lines(text.Lines().size());
        for (const TextCharacter& character : text.Characters()) lines[character.line] += character.code;
        return lines;
    }

    int VisibleCount() { return std::ranges::count(text.Characters(), true, &TextCharacter::visible); }

    Engine engine{{.contentDir = Engine::BuiltContentDir()}};
    Node& node = Node::Create("text");
    Text& text = node.Add<Text>();
};

TEST(MarkupTest, ReadsTagsAndLeavesTheRestAsText) {
    Markup markup;
    markup.Parse("<color=red>a<color=#00f>б</color>c</color><3 <color=no><link=\"x.y\">go</link><sprite=1>\xE2\x82");
    std::u32string codes;
    for (const auto& character : markup.characters) codes += character.code;
    EXPECT_EQ(codes, U"aбc<3 <color=no>go\uFFFC\uFFFD");
    EXPECT_EQ(markup.characters[1].color, Color::FromRgb(0x0000FF));
    EXPECT_EQ(markup.characters[2].color, Color::FromRgb(0xFF0000));
    EXPECT_FALSE(markup.characters[3].color);
    EXPECT_EQ(markup.links.at(0).id, "x.y");
    EXPECT_EQ(markup.links.at(0).text, "go");
    EXPECT_THAT(markup.sprites, ElementsAre("1"));
}

TEST_F(TextTest, BreaksLinesWhereEachScriptAllows) {
    EXPECT_THAT(Wrapped("one two three", "one two"), ElementsAre(U"one two ", U"three"));
    EXPECT_THAT(Wrapped("a\n\nb", "wide"), ElementsAre(U"a\n", U"\n", U"b"));
    EXPECT_THAT(Wrapped("well-known", "well-kno"), ElementsAre(U"well-", U"known"));
    EXPECT_THAT(Wrapped("0000000", "000"), ElementsAre(U"000", U"000", U"0"));
    EXPECT_THAT(Wrapped("太棒了。好", "太棒了"), ElementsAre(U"太棒", U"了。好"));
}

TEST_F(TextTest, EachLanguageBreaksByItsOwnRules) {
    const struct {
        const char* locale;
        const char* source;
        const char* widest;
        std::vector<std::u32string> lines;
    } cases[] = {
        // Korean keeps a word whole, where other languages may break between its syllables.
        {"ko", "레벨을 완료했어요", "레벨을 완료", {U"레벨을 ", U"완료했어요"}},
        {"en", "레벨을 완료했어요", "레벨을 완료", {U"레벨을 완료", U"했어요"}},
        // No line starts with a small kana or the prolonged sound mark.
        // Nor does one split a short word of katakana, with its Latin letters, or a number from its counter.
        {"ja", "タワーへ行こう", "タワー", {U"タワー", U"へ行", U"こう"}},
        {"ja", "あのVIPコーナー", "あのVIPコー", {U"あの", U"VIPコーナー"}},
        {"ja", "まず1回", "まず1", {U"まず", U"1回"}},
        {"zh", "你好，世界", "你好", {U"你", U"好，", U"世界"}},
        // A paragraph's last character, with its stop or without, takes the one before it along.
        {"zh", "慢慢装满金币。", "慢慢装满金币", {U"慢慢装满", U"金币。"}},
        {"zh", "装满金币\n好", "装满金", {U"装满", U"金币\n", U"好"}},
        {"ja", "ためてね。", "ためてね", {U"ため", U"てね。"}},
        // A line keeps a Japanese phrase whole where it has room, and never starts with a single kana torn from
        // its word, a small kana, the prolonged sound mark, a closing bracket or a stop.
        {"ja", "ミラーボールを集めよう。いちばん", "ミラーボールを集めよ", {U"ミラーボールを", U"集めよう。いちばん"}},
        {"ja", "下まで落として、このカード", "下まで落とし", {U"下まで", U"落として、", U"このカード"}},
        {"ja", "このカードをゲットしよう！", "このカードをゲットしよ", {U"このカードを", U"ゲットしよう！"}},
        {"ja", "ゲットしよう！", "ゲットし", {U"ゲット", U"しよう！"}},
        {"ja", "集めた人が賞品を", "集めた人が賞", {U"集めた人が", U"賞品を"}},
        // Nor between a verb's stem and the suffix that ends its word.
        {"ja", "VIPコインの集め方は？", "VIPコインの集め", {U"VIPコインの", U"集め方は？"}},
        {"ja", "いまは休み中です", "いまは休み", {U"いまは", U"休み中です"}},
        {"ja", "天地人天っか", "天地人天", {U"天地人", U"天っか"}},
        {"ja", "天地人天ーか", "天地人天", {U"天地人", U"天ーか"}},
        {"ja", "天地人天」か", "天地人天", {U"天地人", U"天」か"}},
        {"ja", "天地人天、か", "天地人天", {U"天地人", U"天、か"}},
        {"ja", "天地人天！か", "天地人天", {U"天地人", U"天！か"}},
        // Polish, Russian and Ukrainian end no line with a word of one letter, which goes down with the next word.
        {"pl", "w Paryżu i dalej", "w Paryżu i", {U"w Paryżu ", U"i dalej"}},
        {"ru", "ждут в Париже и не только", "ждут в Париже и", {U"ждут в Париже ", U"и не только"}},
        {"uk", "Спілкуйся з мандрівниками", "з мандрівниками", {U"Спілкуйся ", U"з мандрівниками"}},
        {"en", "wait in Paris a while", "wait in Paris a", {U"wait in Paris a ", U"while"}},
    };
    for (const auto& [locale, source, widest, lines] : cases) {
        TextLayout::SetLanguage(locale);
        EXPECT_EQ(Wrapped(source, widest), lines) << locale;
    }
    TextLayout::SetLanguage("en");
}

TEST_F(TextTest, ShrinksToFitAndGrowsBack) {
    text.autoSize = true;
    text.SetText("Congratulations");
    node.SetSize(text.PreferredSize(0));
    EXPECT_EQ(text.ShownFontSize(), 48);

    node.SetSize({node.Size().x / 2, 400});
    EXPECT_NEAR(text.ShownFontSize(), 24, 0.3f);
    EXPECT_EQ(text.Lines().size(), 1) << "a word is shrunk rather than split";

    text.autoSize = false;
    text.FitOnce();
    text.SetText("OK");
    EXPECT_NEAR(text.ShownFontSize(), 24, 0.3f);
    text.FitOnce();
    EXPECT_EQ(text.ShownFontSize(), 48);
}

// A one-line label that would shrink takes two lines where they read clearly larger, and only then.
TEST_F(TextTest, AOneLineTextThatWouldShrinkBreaksWhereLinesReadLarger) {
    text.autoSize = true;
    text.wrap = false;
    text.wrapToFit = true;
    text.SetText("Delete");
    const float word = text.PreferredSize(0).x;
    struct Case {
        std::string_view what, source;
        float width, height;
        size_t lines;
    };
    const std::vector<Case> cases{
        {"it fits on its line", "Delete account", 10 * word, 60, 1},
        {"two lines have room", "Delete account", 1.2f * word, 130, 2},
        {"the box holds one line", "Delete account", 1.2f * word, 60, 1},
        {"one word has nowhere to break", "Deleteaccount", 1.2f * word, 130, 1},
    };
    for (const auto& [what, source, width, height, lines] : cases) {
        node.SetSize({width, height});
        text.SetText(source);
        EXPECT_EQ(text.Lines().size(), lines) << what;
        EXPECT_FALSE(text.CheckFit().overflows) << what;
    }
    // Broken, it reads larger than the one line shrunk into the same box, and a layout still measures it as one line.
    node.SetSize({1.2f * word, 130});
    text.SetText("Delete account");
    const float broken = text.ShownFontSize();
    ASSERT_EQ(text.Lines().size(), 2);
    EXPECT_LT(text.PreferredSize(0).y, 1.5f * TextLayout::LineHeight * text.fontSize);
    text.wrapToFit = false;
    text.ForceLayout();
    EXPECT_EQ(text.Lines().size(), 1);
    EXPECT_GT(broken, 1.5f * text.ShownFontSize());
}

TEST_F(TextTest, AnEllipsisKeepsTheTextInItsBox) {
    text.ellipsis = true;
    node.SetSize({200, 60});
    for (const bool wrap : {true, false}) {
        text.wrap = wrap;
        text.SetText("Bartholomew the Third");
        EXPECT_EQ(text.Lines().size(), 1);
        EXPECT_LE(text.Bounds().width, 201);
        EXPECT_THAT(VisibleCount(), testing::AllOf(testing::Gt(3), testing::Lt(10)));
        text.SetText("");
        EXPECT_EQ(VisibleCount(), 0);
    }
}

TEST_F(TextTest, FindsTheLinkUnderAPoint) {
    text.SetText("see <link=rules>this</link>");
    const auto middleOf = [&](int index) { return text.Characters()[index].pen + Vec2(5, 15); };
    EXPECT_FALSE(text.LinkAt(middleOf(0)));
    EXPECT_EQ(text.LinkAt(middleOf(5)).value().id, "rules");
    EXPECT_FALSE(text.LinkAt(middleOf(5) + Vec2(0, 80)));
}

TEST_F(TextTest, DrawsEditedQuadsOfTheRevealedCharacters) {
    text.SetText("A B C");
    text.visibleCharacters = 3;
    for (Vertex& vertex : text.Characters()[0].quad) vertex.position.y += 500;
    Mesh mesh;
    text.Fill(mesh);
    EXPECT_EQ(mesh.vertices.size(), 8);
    EXPECT_GT(mesh.Bounds().Max().y, 500);

    text.ForceLayout();
    EXPECT_LT(text.Characters()[0].quad[1].position.y, 100);
}

/// Where each of a text's characters is drawn from the left, by character.
std::map<char32_t, float> PensOf(Text& text) {
    std::map<char32_t, float> pens;
    for (const TextCharacter& character : text.Characters()) pens[character.code] = character.pen.x;
    return pens;
}

// Hebrew and Arabic, which the game's own fonts lack, come from the fallback of scripts: each right-to-left run reads
// from the right within the line, and Arabic letters take their joined forms.
TEST_F(TextTest, DrawsRightToLeftScriptsInTheOrderTheyRead) {
    text.richText = false;
    for (const char* sample : {"hi שלום", "مرحبا 42", "hi שלום and مرحبا"}) {
        text.SetText(sample);
        EXPECT_EQ(text.CheckFit().missing, U"") << sample;
    }
    text.SetText("ab שלו cd");
    auto pens = PensOf(text);
    EXPECT_LT(pens[U'a'], pens[U'b']);
    EXPECT_LT(pens[U'b'], pens[U'ו']) << "a left-to-right paragraph starts on the left";
    EXPECT_GT(pens[U'ש'], pens[U'ל']);
    EXPECT_GT(pens[U'ל'], pens[U'ו']);
    EXPECT_LT(pens[U'ש'], pens[U'c']);

    text.SetText("שלו 12");
    pens = PensOf(text);
    EXPECT_GT(pens[U'ש'], pens[U'ו']) << "a right-to-left paragraph starts on the right";
    EXPECT_GT(pens[U'ו'], pens[U'2']);
    EXPECT_LT(pens[U'1'], pens[U'2']) << "and its numbers still read from the left";

    // A letter between two that it joins has another shape than alone.
    const auto glyphOf = [&](std::string_view sample, std::size_t index) {
        text.SetText(sample);
        return text.Characters()[index].quad;
    };
    const auto alone = glyphOf("س", 0), joined = glyphOf("سسس", 1);
    EXPECT_NE(alone[2].uv, joined[2].uv);
}

TEST_F(TextTest, EveryScriptIsPaintedWithItsOutline) {
    text.fontSize = 200;
    text.color = Color::FromRgb(0xFF0000);
    text.outline = 20;
    text.outlineColor = Color::FromRgb(0x00FF00);
    for (const char* sample : {"W", "Ж", "棒", "고"}) {
        text.SetText(sample);
        const Bitmap picture = System<Renderer>().Capture(node, View::OfRect({-200, -200, 400, 400}, {100, 100}));
        int face = 0;
        int outline = 0;
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            face += picture.pixels[i] > 240;
            outline += picture.pixels[i + 1] > 240;
        }
        EXPECT_THAT(face, testing::AllOf(testing::Gt(200), testing::Lt(1500))) << sample;
        EXPECT_THAT(outline, testing::AllOf(testing::Gt(500), testing::Lt(2500))) << sample;
    }
}

}  // namespace
}  // namespace QFN
