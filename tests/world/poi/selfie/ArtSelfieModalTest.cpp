#include "engine/assets/AssetLibrary.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "engine/system/FileSystem.h"
#include "engine/text/Text.h"
#include "platform/camera/DeviceCamera.h"
#include "platform/permissions/DevicePermissions.h"
#include "platform/share/NativeShare.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"
#include "world/poi/selfie/ArtSelfieCameraController.h"
#include "world/poi/selfie/ArtSelfieCards.h"
#include "world/poi/selfie/ArtSelfieModal.h"
#include "world/poi/selfie/ArtSelfieRequestsHandler.h"
#include "world/poi/selfie/ArtSelfieShare.h"

namespace QFN {
namespace {

using Tab = ArtSelfiePopupTabType;

class ArtSelfieModalTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        DevicePermissions::Reset(DevicePermissions::CameraPermission);
        analytics = RecordedAnalytics::Add();
    }
    void TearDown() override {
        DevicePermissions::choice = PermissionChoice::Allow;
        PopupFixture::TearDown();
    }

    void Open() {
        auto& selfie = Popup<ArtSelfieModalController>(ModalsType::ArtSelfie);
        selfie.ShowSource = "menu";
        selfie.ShowModal();
        Settle();
    }
    [[nodiscard]] ArtSelfieViewPresenter& View() {
        return *driver->FindVisible("ArtSelfieModal").front()->Get<ArtSelfieViewPresenter>();
    }
    /// Lets the camera's start and the answers of the face service come in.
    void AwaitTab(Tab tab, std::string_view what) {
        Await(what, [&] { return View().CurrentTab() == tab; });
    }

    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(ArtSelfieModalTest, APhotoIsMatchedCategoryByCategoryAndACardSharesThePairOfFaces) {
    Open();
    EXPECT_EQ(View().CurrentTab(), Tab::Start);
    Tap("ArtSelfieModal/start/shoot");
    EXPECT_EQ(View().CurrentTab(), Tab::Camera);
    // The camera waits for the player's answer to the permission, and then films the face of its own.
    Await("the camera", [&] { return Sees("ArtSelfieModal/output"); });
    EXPECT_TRUE(DevicePermissions::Has(DevicePermissions::CameraPermission));
    Frames(2);

    Tap("ArtSelfieModal/snap");
    ASSERT_TRUE(View().CurrentImage());
    EXPECT_EQ(View().CurrentTab(), Tab::Results);
    Await("the cards", [&] { return Sees("ArtSelfieModal/ready"); });

    // Three of Paris, three of the world and two funny ones, each category best first, the first card of each noted.
    const auto& cards = View().Results();
    ASSERT_EQ(cards.size(), 8u);
    EXPECT_EQ(View().CategoriesStartIndexes(), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(TextOf("ArtSelfieModal/category2/count/label"), "3");
    for (size_t i = 0; i + 1 < cards.size(); ++i) {
        const auto& a = *cards[i]->PersonMetaData();
        const auto& b = *cards[i + 1]->PersonMetaData();
        if (a.category == b.category) EXPECT_GE(a.confidence, b.confidence) << i;
        EXPECT_LE(a.confidence, ArtSelfieRequestsHandler::MaxConfidence);
    }
    EXPECT_TRUE(cards[0]->PersonMetaData()->uniqueId.starts_with("SELFIE_"));
    Await("the portraits", [&] {
        return std::ranges::all_of(cards, [](const auto& card) { return card->CurrentCompareTexture() != nullptr; });
    });
    // Both faces fill their frame's height in their own proportions, the photo at the frame's right edge.
    Pass(2);
    for (const char* picture : {"own/picture", "portrait/picture"}) {
        const Node* shown = cards[0]->GetNode().Find(picture);
        ASSERT_TRUE(shown) << picture;
        const Vec2 frame = shown->Parent()->Size();
        EXPECT_FLOAT_EQ(shown->Size().y, frame.y) << picture;
        EXPECT_GE(shown->Size().x, frame.x * 0.9f) << picture;
    }
    EXPECT_GT(cards[0]->CurrentCompareTexture()->Width(), 2);
    const Node& photo = *cards[0]->GetNode().Find("own/picture");
    EXPECT_FLOAT_EQ(photo.WorldRect().Max().x, photo.Parent()->WorldRect().Max().x);

    // A category's button glides the list to its first card, and the buttons follow the list.
    Tap("ArtSelfieModal/category3");
    Pass(2);
    auto& scroll = *driver->FindVisible("ArtSelfieModal/cards").front()->Get<SimplifiedHorizontalSnappedScroll>();
    EXPECT_EQ(scroll.CurrentIndex, 6);

    cards[6]->OnShareButton();
    Await("the share", [&] { return NativeShare::LastSharedFile().ends_with(".png"); });
    const Bitmap shared = *Bitmap::Decode(System<FileSystem>().Read(NativeShare::LastSharedFile()));
    EXPECT_EQ(shared.width, 601);
    EXPECT_GT(shared.height, 300);
    // The divider between the two faces is white.
    EXPECT_EQ(shared.At(300, shared.height - 10)[0], 255);

    Resolve<IModalsManager>().HideAllModals();
    Settle();
    int closes = 0;
    for (const std::string& event : analytics->events) closes += event.find("selfie_close") != std::string::npos;
    EXPECT_EQ(closes, 1);
}

// Starting the camera and closing the selfie let go of the pictures that nothing holds any more, as a photo and the
// portraits take much of a phone's memory.
TEST_F(ArtSelfieModalTest, StartingTheCameraAndClosingLetGoOfThePicturesThatNothingHolds) {
    constexpr std::string_view unheld = "ControlsPlayIcon";
    Open();
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "starting the camera");
        ASSERT_TRUE(FindAsset<Sprite>(unheld));
        if (closing) {
            Resolve<IModalsManager>().HideAllModals();
        } else {
            View().SwitchToCameraPanel();
        }
        Settle();
        EXPECT_FALSE(System<AssetLibrary>().UnloadIfUnused<Sprite>(unheld)) << "it was let go of already";
    }
}

// A category may give its cards' share text a look of its own; a card set up for another category shows the
// template's look again.
TEST_F(ArtSelfieModalTest, ACardsShareTextTakesTheLookOfItsCategoryWhereItHasOne) {
    auto& card = FindAsset<Template>("ArtSelfieCard")->Instantiate<ArtSelfiePersonListItem>();
    const Text& share = card.GetNode().Find("share/label")->Require<Text>();
    const TextMaterial plain = TextMaterial::Of(share);
    ArtSelfieCategoryBase world, funny;
    funny.shareTextMaterial = TextMaterial{.outline = plain.outline + 4, .outlineColor = Color(1, 0, 0, 1)};
    const auto person = std::make_shared<ImageMetaData>();
    person->name = "SELFIE_PERSON";
    for (const auto* category : {&funny, &world, &funny}) {
        card.Init(person, nullptr, *category, nullptr, 1, 1, 0, {});
        const TextMaterial expected = category->shareTextMaterial.value_or(plain);
        EXPECT_FLOAT_EQ(share.outline, expected.outline);
        EXPECT_EQ(share.outlineColor, expected.outlineColor);
    }
}

TEST_F(ArtSelfieModalTest, TheShutterWaitsForTheCameraToRun) {
    Open();
    // The shutter pressed in the very frame that opens the camera, before it has started.
    View().SwitchToCameraPanel();
    View().TakePicture();
    EXPECT_FALSE(View().CurrentImage());
    EXPECT_EQ(View().CurrentTab(), Tab::Camera) << "the shutter does nothing yet, and the camera stays open";
}

TEST_F(ArtSelfieModalTest, ARefusedCameraClosesTheSelfieAndSaysWhy) {
    DevicePermissions::choice = PermissionChoice::Deny;
    Open();
    Tap("ArtSelfieModal/start/shoot");
    Await("the refusal", [&] { return IsOpen(ModalsType::GenericModal); });
    EXPECT_EQ(TextOf("GenericModal/heading"), "Camera needed");
    Await("the selfie to close", [&] { return !IsOpen(ModalsType::ArtSelfie); });
}

}  // namespace
}  // namespace QFN
