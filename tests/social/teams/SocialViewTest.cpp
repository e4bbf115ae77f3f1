#include <array>
#include <fstream>

#include <gmock/gmock.h>
#include <httplib.h>

#include "account/player/GrantsLedger.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/localization/ILocalizationManager.h"
#include "currency/Currencies.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Groups.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "log/BDebug.h"
#include "net/RpcComm.h"
#include "net/TimeManager.h"
#include "platform/chat/ChatClient.h"
#include "platform/gallery/MediaGallery.h"
#include "server/StandInServer.h"
#include "social/teams/ISocialManager.h"
#include "social/teams/IceBreakerManager.h"
#include "social/teams/SocialManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/TeamChatSupport.h"
#include "social/teams/ui/SocialOverlays.h"
#include "social/teams/ui/SocialViewPresenter.h"
#include "social/teams/ui/TeamForms.h"
#include "social/teams/ui/TeamLogos.h"
#include "social/teams/views/AskForLivesView.h"
#include "social/teams/views/AsyncGif.h"
#include "social/teams/views/AttachmentScreen.h"
#include "social/teams/views/BaseMessageView.h"
#include "social/teams/views/IAPSharedMessageView.h"
#include "social/teams/views/IMessageView.h"
#include "social/teams/views/MessageViewFactory.h"
#include "social/teams/views/Reactions.h"
#include "social/teams/views/TeamChatView.h"
#include "support/EveryLanguage.h"
#include "support/FormChannel.h"
#include "support/PopupFixture.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "util/DateTime.h"

namespace QFN {
namespace {

using testing::ElementsAre;

/// A GIF of one pixel, with a frame for each delay, in hundredths of a second.
Bytes OnePixelGif(std::initializer_list<uint8_t> delays) {
    Bytes gif{'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00,
              0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};
    for (const uint8_t delay : delays)
        gif.insert(gif.end(), {0x21, 0xF9, 0x04, 0x00, delay, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00,
                               0x00, 0x01, 0x00, 0x01, 0x00,  0x00, 0x02, 0x02, 0x44, 0x01, 0x00});
    gif.push_back(0x3B);
    return gif;
}

/// The social pop-up of the running game, against the built-in server and its chat.
class SocialViewTest : public PopupFixture {
protected:
    // The shipped calendar of questions would make the chat's look depend on the day that the test runs.
    void SetUp() override {
        PopupFixture::SetUp();
        SetQuestions("{}");
    }

    /// Replaces the questions of the day, as a config refresh would.
    void SetQuestions(const std::string& yaml) { ServeConfig("IceBreakerConfig", yaml, true); }
    /// Joins the team, then opens its chat.
    void JoinAndOpen(const std::string& team) {
        std::optional<std::string> error;
        Social().JoinTeam(team, [&](bool, const std::string& text) { error = text; });
        Await("the join", [&] { return error.has_value(); });
        Open();
        Await("the channel", [&] { return Chat().TeamChannel() && !Messages().Views().empty(); });
    }
    [[nodiscard]] std::string Today() {
        const DateTime now = Resolve<TimeManager>().GetCurrentLocalDateTime();
        return FormatDateTime(std::chrono::floor<std::chrono::days>(now), "%Y-%m-%d");
    }

    [[nodiscard]] ISocialManager& Social() { return Resolve<ISocialManager>(); }
    [[nodiscard]] StreamChatClientManager& Chat() { return Social().StreamChatClientManager(); }

    void Open() {
        Social().ShowSocialModal({});
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::Social));
    }

    /// A player of the server in a team, who may speak in its chat.
    void AddMate(const std::string& uid, const std::string& team, bool owner, int trophies = 12) {
        Backend().Query("INSERT OR IGNORE INTO players (uid, first_seen, profile) VALUES (?1, 0, ?2)",
                        {uid, fmt::format(R"({{"display_name": "{}", "new_trophies": "{}"}})", uid, trophies)});
        Backend().Query("INSERT OR IGNORE INTO teams VALUES (?1, ?1, 'We play daily', 'logo_2', 0, 0, 0)", {team});
        Backend().Query("INSERT INTO team_members VALUES (?1, ?2, ?3, ?3, 0)", {uid, team, owner ? 1 : 0});
        Backend().Query("INSERT OR IGNORE INTO chat_channels VALUES (?1, 'team_chat', 0)", {team});
        Backend().Query("INSERT INTO chat_members VALUES (?1, ?2, 0)", {team, uid});
        Backend().Query("INSERT OR REPLACE INTO chat_tokens VALUES (?1, ?2)", {uid, uid + "-token"});
        BindKeyOf(Backend(), uid);
    }

    /// What another player does in the chat.
    Data ChatAs(const std::string& uid, const std::string& operation, Data::Map arguments) {
        return QFN::ChatAs(Backend(), uid, operation, std::move(arguments));
    }

    /// Answers the message's id.
    std::string SayAs(const std::string& uid, const std::string& team, const std::string& text,
                      const std::string& kind = "Regular") {
        const Data sent = ChatAs(
            uid, "messages/send",
            {{"type", "team_chat"}, {"id", team}, {"text", text}, {"custom", Data::Map{{"message_type", kind}}}});
        return sent["message"]["id"].IsString() ? sent["message"]["id"].AsString()
                                                : std::to_string(sent["message"]["id"].AsInt());
    }

    /// As a player does, who waits for coins in flight to land before they tap the field.
    void Type(std::string_view field, std::string_view text) {
        // The wallet's scrim takes taps from its first frame, while it is still too faint to count as seen.
        Await("the coins' flight",
              [&] { return driver->FindVisible("WalletPrefab/scrim").empty() && driver->TapPoint(field).has_value(); });
        driver->Type(field, text);
    }

    /// Also while a pop-up over the social one, such as a reward, keeps it out of sight.
    [[nodiscard]] MessageViewFactory& Messages() {
        Node* list = System<Scene>().Top().Find("SocialModal/chatList");
        if (!list || !list->IsActiveInTree()) throw std::runtime_error("No chat list is open");
        return list->Require<MessageViewFactory>();
    }
    /// Posts the gallery's file of this attachment type, and answers the message once the channel holds it.
    const Chat::Message& PostFromGallery(const std::string& type) {
        const auto posted = [&]() -> const Chat::Message* {
            for (const Chat::Message& message : Chat().TeamChannel()->Messages)
                if (!message.Attachments.empty() && message.Attachments[0].Type == type) return &message;
            return nullptr;
        };
        Tap("SocialModal/gallery");
        Await("the posted " + type, [&] { return posted() != nullptr; });
        return *posted();
    }
    /// Waits for the newest row, scrolls it into view and taps its attachment, which opens the viewer.
    void OpenNewestAttachment() {
        Await("the row", [&] { return dynamic_cast<BaseMessageView*>(Messages().Views().back()) != nullptr; });
        Settle();
        auto& row = dynamic_cast<BaseMessageView&>(*Messages().Views().back());
        const std::string attachment = "SocialModal/chatList/" + row.GetNode().name + "/attachment";
        Await("the attachment's row in view", [&] { return driver->TapPoint(attachment).has_value(); });
        driver->Tap(*driver->TapPoint(attachment));
    }
    /// The texts of the chat's rows, oldest first; an announcement or request by its author's name.
    [[nodiscard]] std::vector<std::string> Rows() {
        std::vector<std::string> texts;
        for (IMessageView* view : Messages().Views()) texts.push_back(view->Message().Text);
        return texts;
    }

    void GiveCoins(int amount) {
        Resolve<IWalletManager>().TransactionController().MakeTransaction(
            Transaction().Earn(WalletCurrencies::REGULAR_CURRENCY, amount).AddTag(TransactionTag::IAP));
    }
    [[nodiscard]] int64_t Coins() {
        return Resolve<IWalletManager>().Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    }
};

TEST_F(SocialViewTest, APlayerWithoutATeamFindsOneOnTheJoinTabAndLandsInItsChat) {
    AddMate("mate", "owls", true);
    Open();
    Await("the top teams", [&] { return Sees("SocialModal/joinList/teamName"); });
    EXPECT_EQ(TextOf("SocialModal/joinList/teamName"), "owls");
    EXPECT_FALSE(Sees("SocialModal/chat"));

    Tap("SocialModal/joinList/face");
    EXPECT_TRUE(Sees("SocialModal/teamCard"));
    EXPECT_FALSE(Sees("SocialModal/leave"));
    Tap("SocialModal/join");
    Await("the chat", [&] { return Sees("SocialModal/chat") && Chat().TeamChannel(); });
    Settle();

    EXPECT_TRUE(Social().IsInTeam());
    EXPECT_FALSE(Sees("SocialModal/teamCard"));
    EXPECT_FALSE(Sees("SocialModal/noTeam"));
    EXPECT_EQ(TextOf("SocialModal/chatTeamName"), "owls");
    // The line to write in stands clear of the buttons under it.
    const Rect input = driver->FindVisible("SocialModal/inputRow").front()->WorldRect();
    for (const char* button : {"SocialModal/ranks", "SocialModal/askLives", "SocialModal/gallery", "SocialModal/write"})
        EXPECT_FALSE(input.Overlaps(driver->FindVisible(button).front()->WorldRect())) << button;
    // The messages fill the room between the team's header and that line.
    const Rect list = driver->FindVisible("SocialModal/chatList").front()->WorldRect();
    const Rect header = driver->FindVisible("SocialModal/teamHeader").front()->WorldRect();
    EXPECT_FALSE(list.Overlaps(input));
    EXPECT_LT(header.Min().y - list.Max().y, 30) << "a gap under the header";
    EXPECT_LT(list.Min().y - input.Max().y, 60) << "a gap over the line to write in";
    // The joining is announced in the chat, with the player's name.
    ASSERT_FALSE(Messages().Views().empty());
    EXPECT_EQ(MessageViewFactory::GetMessageType(Messages().Views().back()->Message()), MessageType::JoinedTeam);

    // A plain member manages no one: the owner's row opens no bubble.
    Tap("SocialModal/teamHeader");
    Await("the card", [&] { return Sees("SocialModal/memberName"); });
    EXPECT_FALSE(Sees("SocialModal/edit"));
    Tap("SocialModal/memberList/face");
    EXPECT_FALSE(Sees("SocialModal/bubbleHolder"));
}

// Twenty teams whose names and descriptions of 2 MB each were stored whole: the Join tab lists them within the bounds,
// and the server and the game together take little memory for them.
TEST_F(SocialViewTest, TeamsOfNamesStoredWholeAreListedWithinTheirBoundsInLittleMemory) {
    const std::string flood(2 << 20, 'x');
    for (int team = 0; team < 20; ++team) {
        const std::string uid = fmt::format("t{}", team);
        Backend().Query("INSERT INTO teams VALUES (?1, ?2, ?2, 'logo_1', 0, 0, ?3)", {uid, flood, team});
        Backend().Query("INSERT INTO team_members VALUES (?1, ?1, 1, 1, 0)", {uid});
    }
    const auto resident = [](std::string_view field) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(field)) return std::stoul(line.substr(field.size())) << 10;
        return 0ul;
    };
    std::ofstream("/proc/self/clear_refs") << "5";
    const size_t before = resident("VmRSS:");
    Open();
    Await("the top teams", [&] { return Sees("SocialModal/joinList/teamName"); });
    Settle();
    const size_t peak = resident("VmHWM:");
    fmt::print("Opening the teams of 2 MB names took {:.1f} MB\n", static_cast<double>(peak - before) / (1 << 20));
    EXPECT_LT(peak, before + (64 << 20));
    for (const Node* name : driver->FindVisible("SocialModal/joinList/teamName"))
        EXPECT_EQ(name->Require<Text>().GetText(), std::string(30, 'x'));
}

// No team on the server yet: the Join tab's own list says so, with nothing over it, and the Create tab is one tap away.
TEST_F(SocialViewTest, AServerWithoutTeamsInvitesThePlayerToCreateOneInTheJoinList) {
    Open();
    Await("the top teams", [&] { return Sees("SocialModal/TeamNoTeamsYetRow"); });
    EXPECT_FALSE(Sees("SocialModal/errorPanel"));
    EXPECT_FALSE(Sees("SocialModal/joinList/teamName"));
    EXPECT_EQ(TextOf("SocialModal/joinList/TeamNoTeamsYetRow/title"), "No teams yet");
    const Rect list = driver->FindVisible("SocialModal/joinList").front()->WorldRect();
    EXPECT_TRUE(Intersection(list, driver->FindVisible("SocialModal/TeamNoTeamsYetRow").front()->WorldRect()).height >
                0)
        << "in the list";
    Tap("SocialModal/createTab");
    EXPECT_TRUE(Sees("SocialModal/createGo")) << "the Create tab at the first tap";
    Tap("SocialModal/joinTab");
    Await("the top teams again", [&] { return Sees("SocialModal/TeamNoTeamsYetRow"); });
    EXPECT_EQ(driver->FindVisible("SocialModal/TeamNoTeamsYetRow").size(), 1u) << "said once";

    // The error panel's notice look, which a report wears, gives way to the error's look.
    auto& errors = driver->FindVisible("SocialModal").front()->GetInChildren<ErrorScreen>(true)->GetNode();
    errors.Require<ErrorScreen>().SetupInfoMessage(ErrorScreen::TEAM_INFO_TITLE, "TEAM_INFO_SCREEN_REPORT_TEXT");
    EXPECT_TRUE(Sees("SocialModal/infoIcon"));
    errors.Require<ErrorScreen>().SetupError("JOIN_TEAM_ERROR_FULL_TEAM");
    EXPECT_EQ(TextOf("SocialModal/errorTitle"), "Oops!");
    EXPECT_TRUE(Sees("SocialModal/errorIcon"));
    EXPECT_FALSE(Sees("SocialModal/infoIcon"));
    EXPECT_FALSE(Sees("SocialModal/infoBack"));
}

TEST_F(SocialViewTest, APlayerShortOfThePriceIsSentToTheStoreAndComesBackToTheCreateTab) {
    AddMate("mate", "owls", true);
    auto& wallet = Resolve<IWalletManager>();
    wallet.TransactionController().MakeTransaction(
        Transaction().Spend(WalletCurrencies::REGULAR_CURRENCY, Coins()).AddTag(TransactionTag::IAP));
    Open();
    Tap("SocialModal/createTab");
    Type("SocialModal/teamNameInput", "Night Owls");
    Tap("SocialModal/createGo");
    EXPECT_TRUE(IsOpen(ModalsType::Store));
    EXPECT_FALSE(IsOpen(ModalsType::Social));
    EXPECT_EQ(Backend().Query("SELECT count(*) AS n FROM teams WHERE uid != 'owls'")[0]["n"].AsInt(), 0);

    Tap("StoreModal/close");
    EXPECT_TRUE(IsOpen(ModalsType::Social));
    EXPECT_TRUE(Sees("SocialModal/createPage"));
    EXPECT_EQ(driver->FindVisible("SocialModal/teamNameInput").front()->Require<InputField>().GetText(), "");
}

TEST_F(SocialViewTest, CreatingChecksTheNameAndChargesOnlyAfterTheServerAgreed) {
    AddMate("mate", "owls", true);
    GiveCoins(2000);
    Open();
    Tap("SocialModal/createTab");
    const int64_t before = Coins();

    Type("SocialModal/teamNameInput", "  Owl  ");
    Tap("SocialModal/createGo");
    EXPECT_TRUE(Sees("SocialModal/nameLimit"));
    EXPECT_EQ(Backend().Query("SELECT count(*) AS n FROM teams WHERE uid != 'owls'")[0]["n"].AsInt(), 0);

    // Outer spaces go only where the server's bound, which counts them, would refuse the name.
    std::string foxes;
    for (int fox = 0; fox < 14; ++fox) foxes += "🦊";
    Type("SocialModal/teamNameInput", foxes + std::string(16, ' '));
    EXPECT_EQ(driver->FindVisible("SocialModal/createForm").front()->Require<TeamDataView>().TeamName(), foxes);

    // A control character that a pasted name brings goes, and the name keeps its spaces.
    Type("SocialModal/teamNameInput", "  Night\x7f Owls  ");
    Tap("SocialModal/createGo");
    Await("the new team's chat", [&] { return Social().IsInTeam() && Sees("SocialModal/chat"); });
    Settle();
    EXPECT_EQ(Social().CurrentTeam()->Name, "  Night Owls  ");
    EXPECT_EQ(Coins(), before - SocialManager::CreateTeamPriceCoins);
    EXPECT_FALSE(Sees("SocialModal/loader"));
}

TEST_F(SocialViewTest, TheChatGroupsAnAuthorsMessagesAndRegroupsWhenOneIsDeleted) {
    AddMate("mate", "owls", true);
    std::optional<std::string> error;
    Social().JoinTeam("owls", [&](bool, const std::string& text) { error = text; });
    Await("the join", [&] { return error.has_value(); });
    Open();
    Await("the channel", [&] { return Chat().TeamChannel() && !Messages().Views().empty(); });

    const std::string first = SayAs("mate", "owls", "first");
    SayAs("mate", "owls", "second");
    SayAs("mate", "owls", "lives please", "AskForLives");
    SayAs("mate", "owls", "third");
    Await("the mate's messages", [&] { return Rows().size() >= 5; });
    std::vector<BaseMessageView*> ordinary;
    for (IMessageView* view : Messages().Views())
        if (auto* message = dynamic_cast<BaseMessageView*>(view)) ordinary.push_back(message);
    ASSERT_EQ(ordinary.size(), 3u);
    // The rows fit in the chat's window, so each of them is drawn, the first as much as the last.
    Settle();
    const Rect window = driver->FindVisible("SocialModal/chatList/viewport").front()->WorldRect();
    for (IMessageView* view : Messages().Views()) {
        const Rect row = view->LayoutRect().WorldRect();
        ASSERT_TRUE(row.y >= window.y && row.y + row.height <= window.y + window.height) << view->Message().Text;
        EXPECT_EQ(view->LayoutRect().Require<AlphaGroup>().alpha, 1) << view->Message().Text;
    }
    EXPECT_FALSE(ordinary[0]->IsHeadless());
    EXPECT_TRUE(ordinary[1]->IsHeadless());
    // A request between two messages starts a new group.
    EXPECT_FALSE(ordinary[2]->IsHeadless());

    ChatAs("mate", "messages/delete", {{"message_id", first}});
    Await("the deletion", [&] { return Rows().size() == 4; });
    EXPECT_FALSE(dynamic_cast<BaseMessageView*>(Messages().Views()[1])->IsHeadless());

    // The player's own text goes out with its spaces, and spaces alone send nothing.
    Type("SocialModal/messageInput", "   ");
    Tap("SocialModal/send");
    Type("SocialModal/messageInput", " hello team ");
    Tap("SocialModal/send");
    Await("the own message", [&] { return Rows().back() == " hello team "; });
    EXPECT_TRUE(dynamic_cast<BaseMessageView*>(Messages().Views().back())->IsOwn());
    EXPECT_EQ(std::ranges::count(Rows(), "   "), 0);

    // The field counts characters and the chat 16-bit units: a line of 300 foxes goes out as the 150 that fit.
    std::string foxes;
    for (int fox = 0; fox < 300; ++fox) foxes += "🦊";
    Type("SocialModal/messageInput", foxes);
    Tap("SocialModal/send");
    Await("the foxes", [&] { return Rows().back() == foxes.substr(0, foxes.size() / 2); });
}

// A line in a script that the game's own fonts lack is drawn in the fallback of scripts, each right-to-left run in the
// order in which it reads.
TEST_F(SocialViewTest, TheChatDrawsHebrewAndArabicLines) {
    AddMate("mate", "owls", true);
    JoinAndOpen("owls");
    const std::vector<std::string> lines{"שלום לכולם, מי משחק היום?", "مرحبا يا فريق! من يلعب الليلة؟",
                                         "Level 12 שלב קשה מאוד"};
    for (const std::string& line : lines) SayAs("mate", "owls", line);
    Await("the lines", [&] { return std::ranges::count(Rows(), lines.back()) == 1; });
    Settle();
    for (IMessageView* view : Messages().Views()) {
        if (std::ranges::find(lines, view->Message().Text) == lines.end()) continue;
        SCOPED_TRACE(view->Message().Text);
        std::vector<Text*> texts = view->LayoutRect().GetAllInChildren<Text>();
        std::erase_if(texts, [&](Text* text) { return text->GetText() != view->Message().Text; });
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts.front()->CheckFit().missing, U"");
        // Each line opens with a Hebrew or Latin letter, which reads from the right or from the left.
        const auto characters = texts.front()->Characters();
        const bool fromTheRight = characters.front().code >= 0x590;
        EXPECT_EQ(characters.front().pen.x > characters[1].pen.x, fromTheRight);
    }
    if (const char* folder = std::getenv("CHAT_SHOTS")) driver->Shot(Path(folder) / "scripts.png");
}

TEST_F(SocialViewTest, APictureFromTheGalleryIsPostedWithItsSizeAndAReactionTogglesOnIt) {
    AddMate("mate", "owls", true);
    std::optional<std::string> error;
    Social().JoinTeam("owls", [&](bool, const std::string& text) { error = text; });
    Await("the join", [&] { return error.has_value(); });
    const Path gallery = Path(FolderMediaGallery::Folder());
    System<FileSystem>().Write(gallery / "a-notes.txt", ToBytes("no picture"));
    System<FileSystem>().Write(gallery / "b-beach.png", Bitmap(40, 30, 4, 200).EncodePng());
    Open();
    Await("the channel", [&] { return Chat().TeamChannel() && !Messages().Views().empty(); });

    const auto posted = [&]() -> const Chat::Message* {
        for (const Chat::Message& message : Chat().TeamChannel()->Messages)
            if (MessageViewFactory::GetMessageType(message) == MessageType::Attachment) return &message;
        return nullptr;
    };
    // A file that is no picture or video is not offered; the picture is.
    Tap("SocialModal/gallery");
    Await("the posted picture", [&] { return posted() != nullptr; });
    const Chat::Attachment& picture = posted()->Attachments.at(0);
    EXPECT_EQ(picture.Type, "image");
    EXPECT_EQ(picture.OriginalWidth, 40);
    EXPECT_EQ(picture.OriginalHeight, 30);
    Await("the row", [&] { return dynamic_cast<BaseMessageView*>(Messages().Views().back()) != nullptr; });
    Settle();
    EXPECT_TRUE(Sees("SocialModal/gallery"));
    EXPECT_FALSE(Sees("SocialModal/galleryBusy"));

    // The mate's message opens the dialog, whose reaction goes out at once and comes back as a chip.
    SayAs("mate", "owls", "nice beach");
    Await("the mate's message", [&] { return Rows().back() == "nice beach"; });
    Settle();
    auto& row = dynamic_cast<BaseMessageView&>(*Messages().Views().back());
    driver->Tap(*driver->TapPoint("SocialModal/chatList/" + row.GetNode().name + "/bubble"));
    Settle();
    ASSERT_TRUE(Sees("SocialModal/messageDialog/reactionRow"));
    EXPECT_FALSE(Sees("SocialModal/messageDialog/deleteMessage"));
    Tap("SocialModal/reactionRow/reactionFace");
    Await("the reaction", [&] { return Chat().TeamChannel()->Messages.back().ReactionScores.GetOr("like") == 1; });
    Settle();
    EXPECT_TRUE(Chat().HasOwnReactionOnMessage(Chat().TeamChannel()->Messages.back(), "like"));
    EXPECT_TRUE(Sees("SocialModal/chatList/" + row.GetNode().name + "/reactions"));
}

TEST_F(SocialViewTest, AVideoFromTheGalleryPlaysInTheViewerWithItsControlsAndTheMusicMuted) {
    AddMate("mate", "owls", true);
    std::optional<std::string> error;
    Social().JoinTeam("owls", [&](bool, const std::string& text) { error = text; });
    Await("the join", [&] { return error.has_value(); });
    const Path gallery = Path(FolderMediaGallery::Folder());
    std::filesystem::create_directories(gallery);
    std::filesystem::copy_file(Engine::BuiltFilmsDir() / "team_clip.mp4", gallery / "clip.mp4");
    Open();
    Await("the channel", [&] { return Chat().TeamChannel() && !Messages().Views().empty(); });

    const Chat::Attachment& clip = PostFromGallery("video").Attachments.at(0);
    EXPECT_EQ(clip.OriginalWidth, 360);
    EXPECT_EQ(clip.OriginalHeight, 360);
    EXPECT_FALSE(clip.ThumbUrl.empty());
    OpenNewestAttachment();
    auto& screen = driver->FindVisible("SocialModal/viewer").at(0)->Require<AttachmentScreen>();
    auto& player = driver->FindVisible("SocialModal/viewerFilm").at(0)->Require<VideoPlayer>();
    EXPECT_TRUE(screen.IsMusicMuted());
    EXPECT_TRUE(Sees("SocialModal/viewerFilmLoading"));
    Await("the film", [&] { return player.IsPlaying(); });
    EXPECT_FALSE(Sees("SocialModal/viewerFilmLoading"));
    EXPECT_TRUE(Sees("SocialModal/viewerVideoBar/pause"));
    EXPECT_FALSE(Sees("SocialModal/viewerVideoBar/play"));
    EXPECT_NEAR(screen.AspectRatio(), 1, 0.01);
    driver->Frames(30);
    EXPECT_EQ(driver->FindVisible("SocialModal/viewerVideoBar/duration").at(0)->Require<Text>().GetText(), "00:05");
    EXPECT_GT(player.Time(), 0);

    Tap("SocialModal/viewerVideoBar/pause");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(Sees("SocialModal/viewerVideoBar/play"));
    // Dragging the slider seeks there and leaves the film paused.
    driver->FindVisible("SocialModal/viewerVideoBar/position").at(0)->Require<Slider>().SetValue(0.5f);
    driver->Frames(3);
    EXPECT_NEAR(player.Time(), player.Duration() / 2, 0.01);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(Sees("SocialModal/viewerVideoBar/play"));
    EXPECT_EQ(driver->FindVisible("SocialModal/viewerVideoBar/elapsed").at(0)->Require<Text>().GetText(), "00:02");

    // Played to its end, the play button starts it again from the beginning.
    Tap("SocialModal/viewerVideoBar/play");
    Await("the end", [&] { return player.IsFinished(); });
    EXPECT_TRUE(Sees("SocialModal/viewerVideoBar/play"));
    Tap("SocialModal/viewerVideoBar/play");
    driver->Frames(3);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_LT(player.Time(), 1);

    Tap("SocialModal/viewerClose");
    EXPECT_FALSE(screen.IsMusicMuted());
    EXPECT_FALSE(player.HasMedia());
    EXPECT_EQ(AttachmentScreen::FormatTime(65.9), "01:05");
}

TEST_F(SocialViewTest, AGifFromTheGalleryPlaysInTheViewer) {
    AddMate("mate", "owls", true);
    JoinAndOpen("owls");
    System<FileSystem>().Write(Path(FolderMediaGallery::Folder()) / "wave.gif", OnePixelGif({10, 10}));
    EXPECT_FALSE(PostFromGallery("gif").Attachments.at(0).ThumbUrl.empty());
    OpenNewestAttachment();
    auto& gif = driver->FindVisible("SocialModal/viewerGifPlayer").at(0)->Require<AsyncGif>();
    Await("the GIF", [&] { return gif.CurrentState() == AsyncGif::State::Playing; });
    driver->Frames(3);
    EXPECT_EQ(gif.FrameCount(), 2u);
    EXPECT_TRUE(Sees("SocialModal/viewerGifFrame"));
    EXPECT_FALSE(Sees("SocialModal/viewerGifLoading"));
}

// A line that the chat service does not take is not lost: the player is told, finds it back in the input, and sends it
// again once the service is back.
TEST_F(SocialViewTest, ALineThatTheChatDidNotTakeWaitsInTheInputToBeSentAgain) {
    AddMate("mate", "owls", true);
    JoinAndOpen("owls");
    Chat::Client& client = *Chat().Client();
    const auto send = client.Send;
    client.Send = [send](HttpRequest request) {
        const bool away = request.url.ends_with("messages/send");
        HttpTransfer transfer = send(std::move(request));
        if (away) transfer.Abort();
        return transfer;
    };
    const size_t rows = Rows().size();
    Type("SocialModal/messageInput", "see you at the tower");
    Tap("SocialModal/send");
    Await("the failure", [&] { return Sees("SocialModal/errorPanel"); });
    EXPECT_EQ(TextOf("SocialModal/errorText"), "Your message could not be sent. Please try again.");
    const auto input = [&] {
        return driver->FindVisible("SocialModal/messageInput").front()->Require<InputField>().GetText();
    };
    EXPECT_EQ(input(), "see you at the tower");
    EXPECT_EQ(Rows().size(), rows);
    // Nor may a line that went nowhere earn the chat's coins.
    EXPECT_TRUE(Resolve<IPlayerManager>().Player().PlayerDO().LastRewardedMessageTimestamps.empty());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Couldn't send message")));
    Tap("SocialModal/errorClose");

    client.Send = send;
    Tap("SocialModal/send");
    Await("the line sent", [&] { return Rows().back() == "see you at the tower"; });
    EXPECT_EQ(input(), "");
    EXPECT_FALSE(Sees("SocialModal/errorPanel"));
}

TEST_F(SocialViewTest, AFileThatCannotBeSentSaysWhy) {
    AddMate("mate", "owls", true);
    JoinAndOpen("owls");
    auto& social = driver->FindVisible("SocialModal").front()->Require<SocialViewPresenter>();
    const Path gallery = Path(FolderMediaGallery::Folder());
    System<FileSystem>().Write(gallery / "over.png", Bytes());
    std::filesystem::resize_file(gallery / "over.png", SocialViewPresenter::AttachmentSizeLimit + 1);
    const std::string gone = (gallery / "gone.png").string();
    for (const auto& [path, shown] : std::vector<std::pair<std::string, std::string>>{
             {(gallery / "over.png").string(), "This file is too large to send."},
             {gone, "This file cannot be read: " + gone}}) {
        SCOPED_TRACE(path);
        social.GetMediaFromGalleryHandler(path);
        Settle();
        EXPECT_EQ(TextOf("SocialModal/errorText"), shown) << path;
        Tap("SocialModal/errorClose");
    }
    EXPECT_FALSE(Sees("SocialModal/galleryBusy"));
}

TEST_F(SocialViewTest, ATeamMatesRequestTakesOneLifeFromThePlayerAndLeavesOnceFull) {
    for (const std::string uid : {"mate", "a", "b", "c", "d"}) AddMate(uid, "owls", uid == "mate");
    std::optional<std::string> error;
    Social().JoinTeam("owls", [&](bool, const std::string& text) { error = text; });
    Await("the join", [&] { return error.has_value(); });
    Open();
    Await("the channel", [&] { return Chat().TeamChannel() && !Messages().Views().empty(); });

    // Two team mates typing are counted.
    ChatAs("a", "typing", {{"type", "team_chat"}, {"id", "owls"}, {"typing", true}});
    ChatAs("b", "typing", {{"type", "team_chat"}, {"id", "owls"}, {"typing", true}});
    Await("the typing line", [&] { return Sees("SocialModal/typing"); });
    Await("both", [&] { return TextOf("SocialModal/typingText") == "2 team mates are typing…"; });

    const std::string asked = SayAs("mate", "owls", "mate", "AskForLives");
    const auto request = [&]() -> AskForLivesView* {
        for (IMessageView* view : Messages().Views())
            if (auto* found = dynamic_cast<AskForLivesView*>(view)) return found;
        return nullptr;
    };
    Await("the request", [&] { return request() != nullptr; });
    Settle();
    Tap("SocialModal/helpButton");
    Await("the life", [&] {
        return Backend()
                   .Query(
                       "SELECT count(*) AS n FROM mail WHERE to_uid = 'mate' AND event_type = 'LifeReceived'")[0]["n"]
                   .AsInt() == 1;
    });
    EXPECT_EQ(request()->ShownProgress(), 1);
    Settle();
    EXPECT_FALSE(driver->FindVisible("SocialModal/helpButton").front()->Require<Button>().IsInteractable());

    // Once five lives came, the request leaves the list.
    for (const std::string uid : {"a", "b", "c", "d"})
        ChatAs(uid, "reactions/send", {{"message_id", asked}, {"reaction", "give_life"}, {"enforce_unique", true}});
    Await("the full request to leave", [&] { return request() == nullptr; });
}

// The server pays the claim, by the configs that it serves: the pack of 1000 coins names no shared reward, and shares
// 25 coins.
TEST_F(SocialViewTest, ATeamMatesPurchaseIsClaimedOnceForItsSharedRewardAndThenLeaves) {
    AddMate("mate", "owls", true);
    std::optional<std::string> error;
    Social().JoinTeam("owls", [&](bool, const std::string& text) { error = text; });
    Await("the join", [&] { return error.has_value(); });
    const std::string self =
        Backend().Query("SELECT uid FROM team_members WHERE team = 'owls' AND uid != 'mate'").at(0)["uid"].AsString();
    // The player's own doings in the chat go with the token that the server gave their game.
    const auto as = [&](const std::string& uid, const std::string& operation, Data::Map arguments) {
        if (uid != self) return ChatAs(uid, operation, std::move(arguments));
        arguments["api_key"] = StreamChatClientManager::DevelopmentApiKey;
        arguments["user_id"] = uid;
        arguments["token"] = Backend().Query("SELECT token FROM chat_tokens WHERE uid = ?1", {uid}).at(0)["token"];
        const Server::Reply reply = Backend().Handle("POST", "/chat/" + operation,
                                                     ToBytes(Data(std::move(arguments)).ToJson()), KeyHeaders(uid));
        EXPECT_EQ(reply.status, 200) << AsText(reply.body);
        return Data::FromJson(AsText(reply.body)).value_or(Data());
    };
    // Each message tells of a purchase that the server charged the buyer.
    const auto share = [&](const std::string& buyer) {
        Backend().Query(
            "INSERT INTO purchases (order_id, uid, product, price_cents, time) "
            "VALUES ('order-' || (SELECT count(*) FROM purchases), ?1, 'tamsprig.coins.1', 199, 0)",
            {buyer});
        const Data sent =
            as(buyer, "messages/send",
               {{"type", "team_chat"},
                {"id", "owls"},
                {"text", buyer},
                {"custom", Data::Map{{"message_type", "IAPShared"}, {"user_id", buyer}, {"product_id", "coins_1"}}}});
        return sent["message"]["id"].IsString() ? sent["message"]["id"].AsString()
                                                : std::to_string(sent["message"]["id"].AsInt());
    };
    const auto claims = [&](const std::string& message) {
        return Backend()
            .Query("SELECT count(*) AS n FROM chat_reactions WHERE message = ?1 AND uid = ?2 AND type = 'claim'",
                   {std::atoll(message.c_str()), self})
            .at(0)["n"]
            .AsInt();
    };
    const auto shared = [&]() -> IAPSharedMessageView* {
        for (IMessageView* view : Messages().Views())
            if (auto* found = dynamic_cast<IAPSharedMessageView*>(view)) return found;
        return nullptr;
    };
    // Neither the player's own purchase nor one that they claimed already is offered.
    share(self);
    const std::string claimed = share("mate");
    as(self, "reactions/send", {{"message_id", claimed}, {"reaction", "claim"}, {"enforce_unique", false}});
    // That claim, made on another device, is the game's too, with the ledger's next fetch.
    const int64_t unclaimed = Coins();
    Resolve<GrantsLedger>().Fetch();
    Await("the claim made elsewhere", [&] { return Coins() == unclaimed + 25; });
    Pass(3);
    Open();
    Await("the channel", [&] { return Chat().TeamChannel() && !Messages().Views().empty(); });
    Settle();
    EXPECT_EQ(shared(), nullptr);

    const std::string bought = share("mate");
    Await("the mate's purchase", [&] { return shared() != nullptr; });
    EXPECT_EQ(shared()->Message().Text, "mate");
    Await("its claim button", [&] { return Sees("SocialModal/claim"); });
    const int64_t before = Coins();
    Tap("SocialModal/claim");
    if (Sees("SocialModal/claim")) Tap("SocialModal/claim");
    Await("the claim", [&] { return claims(bought) == 1; });
    Await("the product's shared reward", [&] { return Coins() == before + 25; });
    Await("the claimed purchase to leave", [&] { return shared() == nullptr; });
    Settle();
    EXPECT_EQ(Coins(), before + 25);
    EXPECT_EQ(claims(bought), 1);
}

TEST_F(SocialViewTest, AdminRightsToggleOnOneConfirmationAndAKickTakesTwo) {
    AddMate("boss", "owls", true);
    AddMate("mate", "owls", false, 50);
    GiveCoins(2000);
    Open();
    Tap("SocialModal/createTab");
    Type("SocialModal/teamNameInput", "Night Owls");
    Tap("SocialModal/createGo");
    Await("the team", [&] { return Social().IsInTeam() && Sees("SocialModal/chat"); });
    const std::string team = Social().CurrentTeam()->TeamUid;
    Backend().Query("UPDATE team_members SET team = ?1 WHERE uid = 'mate'", {team});
    Social().FetchTeamData();
    Await("the mate", [&] { return Social().TeamMates().size() == 1; });

    Tap("SocialModal/teamHeader");
    Await("the card", [&] { return Sees("SocialModal/memberName"); });
    // The mate has more trophies, so leads the list.
    Tap("SocialModal/memberList/face");
    Tap("SocialModal/kick");
    EXPECT_TRUE(Sees("SocialModal/dialogPanel"));
    Tap("SocialModal/dialogNo");
    EXPECT_FALSE(Sees("SocialModal/dialogPanel"));

    // Admin rights go to the mate and back by the one toggle, each asked for in its own words.
    const auto isAdmin = [&] {
        return Backend().Query("SELECT is_admin FROM team_members WHERE uid = 'mate'")[0]["is_admin"].AsInt() != 0;
    };
    for (const auto& [button, title, admin] : {std::tuple{"SocialModal/promote", "New admin", true},
                                               std::tuple{"SocialModal/depromote", "Remove admin", false}}) {
        Tap("SocialModal/memberList/face");
        Tap(button);
        EXPECT_EQ(TextOf("SocialModal/dialogTitle"), title);
        EXPECT_NE(TextOf("SocialModal/dialogText").find("mate"), std::string::npos);
        Tap("SocialModal/dialogYes");
        Await("the admin rights", [&] { return isAdmin() == admin; });
        // As after a kick, the chat's refresh closes the card; it shows the change at the next fetch.
        Await("the card to close", [&] { return !Sees("SocialModal/teamCard"); });
        Social().FetchTeamData();
        Tap("SocialModal/teamHeader");
        Await("the card with them", [&] { return Sees("SocialModal/memberName"); });
        Await("the badge", [&] { return Sees("SocialModal/memberList/admin") == admin; });
    }

    Tap("SocialModal/memberList/face");
    Tap("SocialModal/kick");
    Tap("SocialModal/dialogYes");
    EXPECT_TRUE(Sees("SocialModal/dialogPanel"));
    EXPECT_EQ(Backend().Query("SELECT count(*) AS n FROM team_members WHERE team = ?1", {team})[0]["n"].AsInt(), 2);
    Tap("SocialModal/dialogYes");
    Await("the kick", [&] { return Social().TeamMates().empty(); });
    EXPECT_EQ(Backend().Query("SELECT count(*) AS n FROM team_members WHERE team = ?1", {team})[0]["n"].AsInt(), 1);
}

TEST_F(SocialViewTest, TheQuestionOfTheDayIsAnsweredInTheChatAndPaysOnceItsRewardIsCollected) {
    AddMate("mate", "owls", true);
    SetQuestions(fmt::format(
        "{{today: {{Date: '{}', Title: ICE_BREAKER_TITLE, Question: ICE_Q_TRAVEL, CharacterIcon: emoji/koala, "
        "Answers: [ICE_A_PLANE, ICE_A_TRAIN, ICE_A_FOOT, ICE_A_ROME], FixedReward: 'regular=25'}}}}",
        Today()));
    JoinAndOpen("owls");
    const size_t before = Rows().size();
    const int64_t coins = Coins();

    EXPECT_EQ(TextOf("SocialModal/iceQuestion"), "How do you like to travel?");
    // The banner leaves the chat's first row in sight.
    Settle();
    const Rect banner = driver->FindVisible("SocialModal/iceBanner").front()->WorldRect();
    EXPECT_FALSE(banner.Overlaps(Messages().Views().front()->LayoutRect().WorldRect()));
    EXPECT_TRUE(Sees("SocialModal/iceGlow"));
    Tap("SocialModal/iceFace");
    ASSERT_TRUE(Sees("SocialModal/iceAnswer"));
    EXPECT_FALSE(Sees("SocialModal/iceGlow"));
    // Only the first three answers are offered, lettered in turn.
    std::vector<std::string> offered, letters;
    for (Node* row : driver->FindVisible("SocialModal/answers/answerText"))
        offered.push_back(row->Require<Text>().GetText());
    for (Node* row : driver->FindVisible("SocialModal/answers/answerLetter"))
        letters.push_back(row->Require<Text>().GetText());
    EXPECT_THAT(offered, ElementsAre("By plane", "By train", "On foot"));
    EXPECT_THAT(letters, ElementsAre("A", "B", "C"));

    // Nothing chosen, or only spaces of the player's own: nothing is sent.
    Tap("SocialModal/answerSend");
    Type("SocialModal/ownAnswer", "   ");
    Tap("SocialModal/ownAnswer");
    Tap("SocialModal/answerSend");
    Frames(30);
    EXPECT_TRUE(Sees("SocialModal/iceAnswer"));
    EXPECT_EQ(Rows().size(), before);

    const Node& second = *driver->FindVisible("SocialModal/answers/answerText").at(1)->Parent();
    const Vec2 point =
        System<Renderer>().ViewOf(second).ScreenBounds(second.LocalRect(), second.WorldMatrix()).Center();
    driver->Tap(point);
    Settle();
    Tap("SocialModal/answerSend");
    Await("the answer in the chat", [&] { return Rows().size() == before + 1; });
    EXPECT_EQ(Rows().back(), "By train");
    EXPECT_EQ(MessageViewFactory::GetMessageType(Messages().Views().back()->Message()), MessageType::IceBreakerAnswer);
    // The question counts as answered, and pays, only once its reward is collected.
    Await("the reward", [&] { return Sees("CurrenciesRewardModal/collect"); });
    EXPECT_FALSE(Resolve<IceBreakerManager>().IsTodayQuestionAnswered());
    Tap("CurrenciesRewardModal/collect");
    Await("the payment", [&] { return Coins() == coins + 25; });
    EXPECT_TRUE(Resolve<IceBreakerManager>().IsTodayQuestionAnswered());
    EXPECT_EQ(Resolve<IPlayerManager>().Player().PlayerDO().LastClaimedIceBreaker, "today");

    Await("the answer's panel and the coins' flight to end",
          [&] { return !Sees("SocialModal/iceAnswer") && !Sees("WalletPrefab/scrim"); });
    Tap("SocialModal/iceFace");
    EXPECT_TRUE(Sees("SocialModal/iceNote"));
    EXPECT_FALSE(Sees("SocialModal/iceAnswer"));
    Pass(3.2);
    EXPECT_FALSE(Sees("SocialModal/iceNote"));
}

TEST_F(SocialViewTest, AQuestionWithoutARewardPromisesNoneAndCountsAsAnsweredAtOnce) {
    AddMate("mate", "owls", true);
    SetQuestions(
        fmt::format("{{today: {{Date: '{}', Title: ICE_BREAKER_TITLE, Question: ICE_Q_TRAVEL, "
                    "CharacterIcon: emoji/koala, Answers: [ICE_A_PLANE, ICE_A_TRAIN]}}}}",
                    Today()));
    JoinAndOpen("owls");
    Tap("SocialModal/iceFace");
    EXPECT_EQ(driver->FindVisible("SocialModal/answers/answerText").size(), 2u);
    EXPECT_FALSE(Sees("SocialModal/answerReward"));

    // The player's own answer goes out without its spaces.
    Type("SocialModal/ownAnswer", "  Sailing  ");
    Tap("SocialModal/ownAnswer");
    Tap("SocialModal/answerSend");
    Await("the answer in the chat", [&] { return Rows().back() == "Sailing"; });
    EXPECT_TRUE(Resolve<IceBreakerManager>().IsTodayQuestionAnswered());
    EXPECT_FALSE(IsOpen(ModalsType::CurrenciesRewardModal));
}

// The question of the day lies over the chat only: the pages opened over the chat take their own taps.
TEST_F(SocialViewTest, PagesOverTheChatTakeTheirTapsWhileTheQuestionOfTheDayShows) {
    AddMate("mate", "owls", true);
    SetQuestions(fmt::format(
        "{{today: {{Date: '{}', Title: ICE_BREAKER_TITLE, Question: ICE_Q_TRAVEL, CharacterIcon: emoji/koala, "
        "Answers: [ICE_A_PLANE]}}}}",
        Today()));
    JoinAndOpen("owls");
    ASSERT_TRUE(Sees("SocialModal/iceFace"));

    Tap("SocialModal/friendsButton");
    Await("the friends", [&] { return Sees("SocialModal/friendsPanel") && !Sees("SocialModal/friendsLoading"); });
    Type("SocialModal/friendIdInput", "nobody-here");
    Tap("SocialModal/askFriend");
    Await("the answer", [&] { return Sees("SocialModal/friendsNotice"); });
    EXPECT_EQ(TextOf("SocialModal/friendsNotice"), "No player has that id.");
    Tap("SocialModal/friendsClose");

    // The team's card and its confirmation, and the player is out of the team.
    Tap("SocialModal/teamHeader");
    Await("the card", [&] { return Sees("SocialModal/memberName"); });
    Tap("SocialModal/leave");
    Tap("SocialModal/dialogYes");
    Await("the leave", [&] { return !Social().IsInTeam(); });
}

// A player who left may come back and leave again, each time on the card's confirmation.
TEST_F(SocialViewTest, APlayerWhoRejoinedLeavesAgainOnTheConfirmation) {
    AddMate("mate", "owls", true);
    Open();
    for (int round = 0; round < 2; ++round) {
        Await("the top teams", [&] { return Sees("SocialModal/joinList/face"); });
        Tap("SocialModal/joinList/face");
        Tap("SocialModal/join");
        Await("the chat", [&] { return Sees("SocialModal/chat") && Chat().TeamChannel(); });
        Tap("SocialModal/teamHeader");
        Await("the card", [&] { return Sees("SocialModal/memberName"); });
        Tap("SocialModal/leave");
        ASSERT_TRUE(Sees("SocialModal/dialogYes")) << "round " << round;
        Tap("SocialModal/dialogYes");
        Await("the leave", [&] { return !Social().IsInTeam() && Sees("SocialModal/noTeam"); });
    }

    // Put out by an admin, the player may not come back, and is told so over the team's card, which offers no leave.
    std::optional<std::string> error;
    Social().JoinTeam("owls", [&](bool, const std::string& text) { error = text; });
    Await("the join", [&] { return error.has_value(); });
    const std::string me = Backend().Query("SELECT uid FROM team_members WHERE uid != 'mate'")[0]["uid"].AsString();
    Backend().Query("DELETE FROM team_members WHERE uid = ?1", {me});
    Backend().Query("DELETE FROM chat_members WHERE uid = ?1", {me});
    Backend().Query("INSERT INTO team_kicks VALUES ('owls', ?1)", {me});
    Social().FetchTeamData();
    Await("the kick", [&] { return !Social().IsInTeam() && Sees("SocialModal/joinList/face"); });
    Tap("SocialModal/joinList/face");
    Tap("SocialModal/join");
    Await("the refusal", [&] { return Sees("SocialModal/errorPanel"); });
    EXPECT_EQ(TextOf("SocialModal/errorText"), "You were kicked out of this team and cannot join again yet.");
    EXPECT_FALSE(Social().IsInTeam());
    EXPECT_FALSE(Sees("SocialModal/leave"));
}

// Own lines offer delete, a team mate's offer report, each as the only action of its dialog, in sight under the line
// at the foot of a chat longer than its window.
TEST_F(SocialViewTest, AnOwnLineIsDeletedAndATeamMatesReportedFromItsDialog) {
    AddMate("mate", "owls", true);
    JoinAndOpen("owls");
    for (int line = 0; line < 12; ++line) SayAs("mate", "owls", fmt::format("line {}", line));
    SayAs("mate", "owls", "rude words");
    Type("SocialModal/messageInput", "oops");
    Tap("SocialModal/send");
    // Every line in, so that none comes later and moves the one to be tapped.
    Await("every line", [&] { return Rows().size() >= 14 && Rows().back() == "oops"; });
    Settle();
    // Rows share their template's name, so a line is found by its text.
    const auto bubble = [&](const std::string& text) -> Node& {
        for (IMessageView* view : Messages().Views())
            if (view->Message().Text == text) return *dynamic_cast<BaseMessageView&>(*view).GetNode().Find("bubble");
        throw std::runtime_error("no line " + text);
    };
    const auto tapOn = [&](const std::string& text) {
        Settle();
        const Node& node = bubble(text);
        driver->Tap(System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix()).Center());
        Settle();
    };
    const auto below = [&](const std::string& text, const char* button) {
        return driver->FindVisible(button).front()->WorldRect().Max().y <= bubble(text).WorldRect().Min().y;
    };
    tapOn("oops");
    Await("the line's dialog", [&] { return Sees("SocialModal/messageDialog/deleteMessage"); });
    EXPECT_TRUE(below("oops", "SocialModal/messageDialog/reactionRow"));
    EXPECT_FALSE(Sees("SocialModal/messageDialog/reportMessage"));
    Tap("SocialModal/messageDialog/deleteMessage");
    Await("the deletion", [&] { return !std::ranges::count(Rows(), "oops"); });
    Await("the dialog to close", [&] { return !Sees("SocialModal/messageDialog/dialogRoot"); });

    tapOn("rude words");
    Await("the line's dialog", [&] { return Sees("SocialModal/messageDialog/reportMessage"); });
    EXPECT_TRUE(below("rude words", "SocialModal/messageDialog/reactionRow"));
    EXPECT_FALSE(Sees("SocialModal/messageDialog/deleteMessage"));
    Tap("SocialModal/messageDialog/reportMessage");
    Await("the notice", [&] { return Sees("SocialModal/errorPanel"); });
    Await("the report", [&] {
        return Backend().Query("SELECT flagged FROM chat_messages WHERE text = 'rude words'")[0]["flagged"].AsInt() ==
               1;
    });
}

// Under a line, one chip for each kind of reaction that the chat knows: its count from two up, and gone with its last
// reaction. A kind that the chat does not know gets no chip.
TEST_F(SocialViewTest, AReactionsChipCountsFromTwoAndGoesWithItsLastReaction) {
    AddMate("mate", "owls", true);
    AddMate("pal", "owls", false);
    JoinAndOpen("owls");
    const std::string id = SayAs("mate", "owls", "look at this");
    Await("the line", [&] { return Rows().back() == "look at this"; });
    const auto react = [&](const std::string& who, const std::string& operation, const std::string& type) {
        ChatAs(who, "reactions/" + operation, {{"message_id", id}, {"reaction", type}});
    };
    using Chips = std::vector<std::pair<bool, std::string>>;
    // Whether each chip of the newest line shows its count, and the count.
    const auto chips = [&] {
        Chips shown;
        auto& row = dynamic_cast<BaseMessageView&>(*Messages().Views().back());
        for (MessageReactionView* chip : row.GetNode().GetAllInChildren<MessageReactionView>()) {
            const Node& count = *chip->GetNode().Find("chipCount");
            shown.emplace_back(count.IsActive(), count.Require<Text>().GetText());
        }
        return shown;
    };

    const Log::Capture log;
    BDebug::SetupLogMask(LogCat::Social);  // the game's own mask leaves warnings out
    react("mate", "send", "like");
    react("pal", "send", "wave");
    Await("the chip", [&] { return chips().size() == 1; });
    EXPECT_EQ(chips(), (Chips{{false, "1"}}));
    EXPECT_GE(log.Count("Unsupported reaction type: wave"), 1);
    BDebug::SetupLogMask(LogCat{});

    react("pal", "send", "like");
    Await("the second like", [&] { return chips() == Chips{{true, "2"}}; });
    // The line's dialog hangs under its reactions, which stay in sight.
    Settle();
    auto& row = dynamic_cast<BaseMessageView&>(*Messages().Views().back());
    driver->Tap(*driver->TapPoint("SocialModal/chatList/" + row.GetNode().name + "/bubble"));
    Settle();
    ASSERT_TRUE(Sees("SocialModal/messageDialog/reactionRow"));
    EXPECT_LE(driver->FindVisible("SocialModal/messageDialog/reactionRow").front()->WorldRect().Max().y,
              row.EmojisAnchor().WorldRect().Min().y + 0.5f);
    Back();
    Settle();
    react("mate", "delete", "like");
    react("pal", "delete", "like");
    react("pal", "delete", "wave");
    Await("the chip to go", [&] { return chips().empty(); });
}

TEST_F(SocialViewTest, AMessagesAgeReadsInTheLargestUnits) {
    const auto& texts = Resolve<ILocalizationManager>();
    const double now = 1'000'000;
    const struct {
        double age;
        std::string shown;
    } cases[] = {{20, "just now"},
                 {-60, "just now"},
                 {59 * 60, "59m ago"},
                 {3 * 3600 + 300, "3h 5m ago"},
                 {86400, "1 day ago"},
                 {2 * 86400 + 100, "2 days ago"},
                 {86400 + 3 * 3600, "1d 3h ago"}};
    for (const auto& [age, shown] : cases) EXPECT_EQ(BaseMessageView::AgeText(texts, now, now - age), shown) << age;
}

TEST(Gifs, FramesKeepTheirOwnDelaysAndAZeroDelayIsATenth) {
    // Three frames of one pixel, 10, 0 and 50 hundredths of a second each.
    const GifUtils::Decoded decoded = GifUtils::DecodeGif(OnePixelGif({10, 0, 50}));
    ASSERT_EQ(decoded.frames.size(), 3u);
    EXPECT_THAT(decoded.delays, ElementsAre(0.1f, 0.1f, 0.5f));
    EXPECT_THROW((void)GifUtils::DecodeGif(ToBytes("not a picture")), std::runtime_error);
}

TEST(Gifs, AFilesCommentsGoToTheLog) {
    // A comment in two pieces ahead of the frames, one after them, and a colour table that the walk must pass over.
    Bytes gif = OnePixelGif({10, 20});
    gif.pop_back();
    gif.insert(gif.begin() + 19, {0x21, 0xFE, 0x04, 'm', 'a', 'd', 'e', 0x05, ' ', 'h', 'e', 'r', 'e', 0x00});
    gif.insert(gif.end(), {0x21, 0xFE, 0x07, 't', 'h', 'e', ' ', 'e', 'n', 'd', 0x00, 0x3B});
    const Log::Capture log;
    BDebug::SetupLogMask(LogCat::Social);
    const GifUtils::Decoded decoded = GifUtils::DecodeGif(gif);
    BDebug::SetupLogMask(LogCat{});
    EXPECT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(log.Count("made here"), 1);
    EXPECT_EQ(log.Count("the end"), 1);
}

TEST(TeamLogos, AnUnknownOrMissingUidShowsTheFallback) {
    TeamsLogoConfig config;
    config.FallbackTeamLogoConfig.Uid = "fallback";
    config.TeamLogoConfigs = {{.Uid = "logo_1"}, {.Uid = "logo_2"}};
    EXPECT_EQ(config.GetTeamLogoConfig("logo_2").Uid, "logo_2");
    for (const std::string_view uid : {"", "Logo_2", "logo_9"})
        EXPECT_EQ(config.GetTeamLogoConfig(uid).Uid, "fallback");
    EXPECT_EQ(config.GetTeamLogConfigByIndex(1).Uid, "logo_2");
    EXPECT_EQ(config.GetTeamLogConfigByIndex(2).Uid, "fallback");
    EXPECT_EQ(config.GetTeamLogConfigByIndex(-1).Uid, "fallback");
}

TEST(ChatText, LinksAreMarkedAndOpenWithAScheme) {
    EXPECT_EQ(BaseMessageView::MarkLinks("see example.org/a?b=1 now"),
              "see <color=#00CEFF><link=example.org/a?b=1>example.org/a?b=1</link></color> now");
    EXPECT_EQ(BaseMessageView::MarkLinks("no link here"), "no link here");
    EXPECT_EQ(BaseMessageView::AbsoluteUrl("example.org"), "http://example.org");
    EXPECT_EQ(BaseMessageView::AbsoluteUrl("https://example.org"), "https://example.org");
}

// What lies over the chat has its own close button beside the pop-up's: the back key closes it alone, then the pop-up.
TEST_F(SocialViewTest, TheBackKeyClosesWhatLiesOverTheChatBeforeTheTeamsPopUp) {
    AddMate("mate", "owls", true);
    SetQuestions(fmt::format(
        "{{today: {{Date: '{}', Title: ICE_BREAKER_TITLE, Question: ICE_Q_TRAVEL, CharacterIcon: emoji/koala, "
        "Answers: [ICE_A_PLANE, ICE_A_TRAIN]}}}}",
        Today()));
    JoinAndOpen("owls");
    SayAs("mate", "owls", "see you on the map");
    Await("the line", [&] { return Rows().back() == "see you on the map"; });
    const auto closesAlone = [&](std::string_view shown) {
        ASSERT_TRUE(Sees(shown));
        Back();
        Settle();
        EXPECT_FALSE(Sees(shown));
        EXPECT_TRUE(IsOpen(ModalsType::Social)) << "the back key over " << shown << " closed the teams too";
    };
    Settle();
    auto& line = dynamic_cast<BaseMessageView&>(*Messages().Views().back());
    driver->Tap(*driver->TapPoint("SocialModal/chatList/" + line.GetNode().name + "/bubble"));
    Settle();
    closesAlone("SocialModal/messageDialog/reactionRow");
    Tap("SocialModal/iceFace");
    closesAlone("SocialModal/iceAnswer");
    Tap("SocialModal/teamHeader");
    Await("the card", [&] { return Sees("SocialModal/memberName"); });
    Tap("SocialModal/leave");
    closesAlone("SocialModal/dialogYes");
    EXPECT_TRUE(Social().IsInTeam());
    closesAlone("SocialModal/memberName");
    Back();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Social));
}

class SocialInAWindowTest : public SocialViewTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        SocialViewTest::SetUp();
    }
};

// The pop-up, its ribbon and its close button stand whole on the screen, and its foot above the bottom bar; a wide
// window draws it shorter, where it raised the tall pop-up's ribbon off the window's top.
TEST_P(SocialInAWindowTest, TheTeamsRibbonAndCloseButtonStandWholeOnTheScreenAboveTheBottomBar) {
    OpenMap();
    Open();
    Pass(1);
    const std::vector<Node*> bars = driver->FindVisible("bottomBar/dock");
    ASSERT_EQ(bars.size(), 1u);
    const Rect bar = Screen::BoundsOf(*bars.front());
    const Rect window = Screen::BoundsOf(*driver->FindVisible("SocialModal/window").front());
    EXPECT_FALSE(window.Overlaps(bar)) << "the bottom bar covers the window's foot";
    for (const std::string_view name : {"SocialModal/window", "SocialModal/ribbon", "SocialModal/close"}) {
        const std::vector<Node*> shown = driver->FindVisible(name);
        ASSERT_FALSE(shown.empty()) << name;
        // The close button stands out of the window's corner, and may meet the screen's edge by a pixel.
        const Rect rect = Screen::BoundsOf(*shown.front());
        const Rect seen = Intersection(rect, Screen::SafeRect());
        EXPECT_NEAR(seen.width, rect.width, 1.5f) << name << " runs off the screen's side";
        EXPECT_NEAR(seen.height, rect.height, 1.5f) << name << " runs off the screen's top or foot";
    }
}

// The Create tab's price stands with its button, clear of the form's rows: a wide window's shorter page once laid it
// on the required level's row, between the label and its field.
TEST_P(SocialInAWindowTest, TheCreatePriceMeetsNoRowOfTheForm) {
    OpenMap();
    Open();
    Tap("SocialModal/createTab");
    Pass(1);
    const std::vector<Node*> prices = driver->FindVisible("SocialModal/createPrice");
    ASSERT_EQ(prices.size(), 1u);
    const Rect price = Screen::BoundsOf(*prices.front());
    for (const std::string_view row :
         {"SocialModal/createForm/formLogo", "SocialModal/createForm/chooseLogo",
          "SocialModal/createForm/teamNameInput", "SocialModal/createForm/descriptionInput",
          "SocialModal/createForm/levelLabel", "SocialModal/createForm/levelInput", "SocialModal/createGo"}) {
        const std::vector<Node*> shown = driver->FindVisible(row);
        ASSERT_EQ(shown.size(), 1u) << row;
        EXPECT_FALSE(price.Overlaps(Screen::BoundsOf(*shown.front()))) << "the price stands on " << row;
    }
    const Rect page = Screen::BoundsOf(*driver->FindVisible("SocialModal/createPage").front());
    EXPECT_EQ(Intersection(price, page).width, price.width) << "the price runs off the page's side";
}

// The Create tab's logo button names itself as large as the form's captions, where a wide window drew it some 11
// pixels high and the longest names, the Spanish and the Polish, 10.7 on one line, and a tall one drew those two 12.8
// to 13 on one line against 14 on two for the rest; it stays beside the description.
TEST_P(SocialInAWindowTest, TheChooseALogoButtonReadsInEveryLanguage) {
    OpenMap();
    Open();
    Tap("SocialModal/createTab");
    Pass(1);
    constexpr std::string_view Name = "SocialModal/createForm/chooseLogo/face/content/label";
    Node& label = *driver->FindVisible(Name).at(0);
    const Rect button = Screen::BoundsOf(*driver->FindVisible("SocialModal/createForm/chooseLogo").at(0));
    const Rect description = Screen::BoundsOf(*driver->FindVisible("SocialModal/createForm/descriptionInput").at(0));
    EXPECT_FALSE(button.Overlaps(description));
    const bool wide = Screen::Size().x > Screen::Size().y;
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        label.Require<Text>().SetText(texts.getLocalizedText("TEAMS_CHOOSE_LOGO"));
        Layout::Flush();
        EXPECT_GE(FontPixels(Name), wide ? 11.5f : 13.8f) << code;
        EXPECT_FALSE(label.Require<Text>().CheckFit().overflows) << code;
    });
}

/// A host that is not the game's server, which counts what it is asked.
class OtherHost {
public:
    OtherHost() {
        _http.Get(".*", [this](const httplib::Request&, httplib::Response& out) {
            ++requests;
            out.set_content(std::string(AsText(Bitmap(6, 4).EncodePng())), "image/png");
        });
        address = fmt::format("http://127.0.0.1:{}/", _http.bind_to_any_port("127.0.0.1"));
        _thread = std::jthread([this] { _http.listen_after_bind(); });
        while (!_http.is_running()) std::this_thread::yield();
    }
    ~OtherHost() { _http.stop(); }
    OtherHost(const OtherHost&) = delete;

    std::string address;
    std::atomic<int> requests = 0;

private:
    httplib::Server _http;
    std::jthread _thread;
};

// A chat service that is not the game's own may send lines of any length and name pictures anywhere: a line is shown
// within its bound in a frame of the usual length, and a picture or avatar at another host is never fetched.
TEST_F(SocialViewTest, ALineOrPictureThatAnotherServiceSendsIsShownWithinItsBoundsAndOnlyFromOurServer) {
    OtherHost other;
    AddMate("mate", "owls", true);
    JoinAndOpen("owls");
    std::string lines;
    for (int line = 0; line < 2000; ++line) lines += "line\\n";
    const std::string ours = RpcComm::ServerUrl();
    const std::vector<std::pair<std::string, std::string>> rewrites{
        {"FLOODED", std::string(1'000'000, 'f')},
        {"LINED", lines},
        {ours + "images/mate.png", other.address + "images/mate.png"},
        {ours + "chat/files/1/k/photo.png", other.address + "chat/files/1/k/photo.png"},
    };
    Chat::Client& client = *Chat().Client();
    client.Send = [send = client.Send, rewrites](HttpRequest request) {
        HttpTransfer rewritten;
        send(std::move(request))
            .response.Then(Owner::Forever(), [done = rewritten.response, rewrites](HttpResponse response) {
                std::string body(AsText(response.body));
                for (const auto& [from, to] : rewrites) body = ReplaceAll(body, from, to);
                response.body = ToBytes(body);
                done.Resolve(std::move(response));
            });
        return rewritten;
    };
    ChatAs("mate", "users/upsert", {{"id", "mate"}, {"custom", Data::Map{{"image", ours + "images/mate.png"}}}});
    SayAs("mate", "owls", "FLOODED");
    SayAs("mate", "owls", "LINED");
    ChatAs(
        "mate", "messages/send",
        {{"type", "team_chat"},
         {"id", "owls"},
         {"text", "photo"},
         {"custom", Data::Map{{"message_type", "Attachment"}}},
         {"attachments", Data::List{Data::Map{{"type", "image"}, {"asset_url", ours + "chat/files/1/k/photo.png"}}}}});
    double longest = 0;
    for (int frame = 0; frame < 600 && !std::ranges::count(Rows(), "photo"); ++frame) {
        const auto start = std::chrono::steady_clock::now();
        Frames();
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    ASSERT_THAT(Rows(), testing::Contains("photo"));
    Settle();
    fmt::print("The longest frame while the lines came: {:.0f} ms\n", longest * 1000);
    const std::vector<std::string> rows = Rows();
    EXPECT_THAT(rows, testing::Contains(std::string(300, 'f')));
    const auto lined = std::ranges::find_if(rows, [](const std::string& row) { return row.starts_with("line\n"); });
    ASSERT_NE(lined, rows.end());
    EXPECT_EQ(std::ranges::count(*lined, '\n'), 11) << "twelve lines";
    EXPECT_LT(longest, 0.25);

    const Chat::Message& photo = Messages().Views().back()->Message();
    EXPECT_EQ(photo.Text, "photo");
    EXPECT_THAT(photo.Attachments, testing::IsEmpty()) << "a picture elsewhere is not shown";
    EXPECT_EQ(photo.User.Image, other.address + "images/mate.png");
    Frames(30);
    EXPECT_EQ(other.requests, 0) << "nor is the avatar fetched from there";
}

INSTANTIATE_TEST_SUITE_P(Windows, SocialInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
