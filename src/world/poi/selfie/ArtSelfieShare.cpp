/*
 * Builds the picture that an art selfie shares and opens the share sheet with it. ShareClick
 * starts ShareRoutine, which brings photo and portrait to one height, fills in the header,
 * captures it as a texture, stretches it to the picture's width and lets Compose join the three.
 * The header is one instance, made on first use and kept inactive except while it is captured. Its
 * texts must therefore be set before GetRenderedHeaderImage is called.
 */
#include "world/poi/selfie/ArtSelfieShare.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/analytics/Engagement.h"
#include "core/localization/ILocalizationManager.h"
#include "core/localization/TextFormat.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "platform/share/NativeShare.h"
#include "world/poi/selfie/ArtSelfieRequestsHandler.h"

namespace QFN {

void ArtSelfieShareHeader::Describe(TypeBuilder<ArtSelfieShareHeader>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_titleText, _subtitleText, _fillRatioText, _fillImage);
}

void ArtSelfieShareHeader::CustomzieHeader(const std::string& title, const std::string& subTitle, float fillRatio,
                                           const std::string& matchText) {
    _titleText->SetText(title);
    _subtitleText->SetText(subTitle);
    // The bar takes a fraction and the text beside it comes ready made, so the caller has to keep
    // the two in agreement.
    _fillImage->fillAmount = fillRatio;
    _fillRatioText->SetText(matchText);
}

int ArtSelfieShareHeader::CalcRectPixelSizeX() const { return static_cast<int>(GetNode().Size().x); }

std::shared_ptr<Texture> TextureScaler::Scaled(const Texture& source, int width, int height, TextureFilterMode) {
    // A size that was rounded down to 0 is raised to 1, so the result has at least one pixel each
    // way.
    return std::make_shared<Texture>(source.Pixels().Resized(std::max(width, 1), std::max(height, 1)));
}

void ArtSelfieShareHeaderTextureRenderer::Describe(TypeBuilder<ArtSelfieShareHeaderTextureRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_headerTemplate, _renderPosition, _nameShareTextLocKey, _profShareTextLocKey);
}

void ArtSelfieShareHeaderTextureRenderer::InitWithContextInternal(IContext& context) { context.Inject(_localization); }

void ArtSelfieShareHeaderTextureRenderer::ShareClick(std::shared_ptr<const Texture> texA,
                                                     std::shared_ptr<const Texture> texB,
                                                     std::shared_ptr<ImageMetaData> metaData, int,
                                                     const ArtSelfieSettings& settings) {
    StartRoutine(ShareRoutine(std::move(texA), std::move(texB), std::move(metaData), settings));
}

void ArtSelfieShareHeaderTextureRenderer::CustomzieHeader(const std::string& title, const std::string& subTitle,
                                                          float fillRatio, const std::string& matchText) {
    // Instantiated once and reused by later shares. It starts inactive so that it is not drawn
    // between captures.
    if (!_headerInstance) {
        Node& header = _headerTemplate->Instantiate(&GetNode());
        header.SetActive(false);
        _headerInstance = &header.Require<ArtSelfieShareHeader>();
    }
    _headerInstance->CustomzieHeader(title, subTitle, fillRatio, matchText);
}

std::shared_ptr<Texture> ArtSelfieShareHeaderTextureRenderer::GetRenderedHeaderImage(int texPixelsWidthToReach) {
    // A capture asked for before any text was set gets a blank header instead of a null instance.
    if (!_headerInstance) CustomzieHeader("", "", 0, "");
    Node& header = _headerInstance->GetNode();
    // The header has to be active and in its place before its rectangle is measured and captured;
    // it is switched off again below.
    header.SetActive(true);
    header.SetWorldPosition(_renderPosition);
    const Rect world = header.WorldRect();
    // A width below 1 asks for the header's own width.
    const int width = texPixelsWidthToReach >= 1 ? texPixelsWidthToReach : _headerInstance->CalcRectPixelSizeX();
    // The height follows the header's proportions: a 400 by 100 rectangle captured 800 wide comes
    // out 200 high.
    const int height = world.width > 0 ? static_cast<int>(world.height / world.width * width) : 0;
    // An empty size is not captured; a single pixel stands in for it, which also keeps the width
    // that ShareRoutine divides by above 0.
    Bitmap pixels = width > 0 && height > 0 ? System<Renderer>().Capture(header, View::OfRect(world, {width, height}))
                                            : Bitmap(1, 1, 4, 255);
    header.SetActive(false);
    return std::make_shared<Texture>(std::move(pixels), TextureOptions{.mipmaps = false});
}

// Works in four-byte pixels, which all three bitmaps must have. With a height of 300 and a ratio
// of 2, l is 600 and the picture 601 wide: photo in columns 0 to 299, white line at 300, portrait
// from 301 to 600.
Bitmap ArtSelfieShareHeaderTextureRenderer::Compose(const Bitmap& photo, const Bitmap& portrait, const Bitmap& header,
                                                    int height, float aspectRatio) {
    const int l = static_cast<int>(aspectRatio * height);
    const int width = l + 1;
    const int half = l / 2;
    Bitmap picture(width, height + header.height, 4, 0);
    const auto white = [](std::uint8_t* pixel) { std::fill_n(pixel, 4, 255); };
    const auto copyColumn = [&](const Bitmap& from, int fromColumn, int toColumn) {
        for (int row = 0; row < height; ++row) {
            std::uint8_t* target = picture.At(toColumn, header.height + row);
            // Columns outside the source, negative ones included, and rows below its end turn
            // white, so the callers below may pass a start that lies outside.
            if (fromColumn < 0 || fromColumn >= from.width || row >= from.height) {
                white(target);
            } else {
                std::copy_n(from.At(fromColumn, row), 4, target);
            }
        }
    };
    if (l > 1) {
        // A photo wider than its half is cropped evenly: 500 columns for a half of 300 start at
        // 100. A narrower one gets a negative start, 200 for 300 giving -100, which leaves 100
        // white columns on the left and sets the photo against the line.
        const int start = photo.width > half ? (photo.width - half) / 2 : photo.width - half;
        for (int column = 0; column < half; ++column) copyColumn(photo, start + column, column);
    }
    // The line takes the one column that width has beyond l.
    for (int row = 0; row < height; ++row) white(picture.At(half, header.height + row));
    if (l > 1) {
        // A narrow portrait starts at 0, so it too touches the line and its white columns fall on
        // the right.
        const int start = portrait.width > half ? (portrait.width - half) / 2 : 0;
        for (int column = 0; column < half; ++column) copyColumn(portrait, start + column, half + 1 + column);
    }
    // Rows here are counted from the top, so the header's rows go first.
    for (int row = 0; row < header.height; ++row)
        for (int column = 0; column < width && column < header.width; ++column)
            std::copy_n(header.At(column, row), 4, picture.At(column, row));
    return picture;
}

// The settings are taken by value because the routine goes on after ShareClick has returned, when
// a reference might no longer hold. The shared pointers keep the textures and the person alive in
// the same way.
Routine ArtSelfieShareHeaderTextureRenderer::ShareRoutine(std::shared_ptr<const Texture> texA,
                                                          std::shared_ptr<const Texture> texB,
                                                          std::shared_ptr<ImageMetaData> metaData,
                                                          ArtSelfieSettings settings) {
    if (!texA || !texB || !metaData) co_return;
    co_await EndOfFrame();
    // The smaller height wins, so the larger image shrinks, but not below the configured minimum:
    // 480 and 640 with a minimum of 300 give 480, while 200 and 640 give 300.
    const int height = std::max({std::min(texA->Height(), texB->Height()), settings.minShareImageHeight, 1});
    const auto atHeight = [height](const Texture& texture) {
        // Keeps the proportions: 800 by 600 at a height of 300 becomes 400 wide. The cast to float
        // prevents an integer division, which would give 0 here.
        const int width = static_cast<int>(static_cast<float>(height) / texture.Height() * texture.Width());
        return texture.Height() == height
                   ? texture.Pixels()
                   : TextureScaler::Scaled(texture, width, height, TextureFilterMode::Trilinear)->Pixels();
    };
    const Bitmap photo = atHeight(*texA);
    const Bitmap portrait = atHeight(*texB);

    // Rounded to the nearest whole number, so 0.857 reads 86%, while the bar gets the unrounded
    // value.
    const std::string percent = fmt::format("{}%", static_cast<int>(std::nearbyint(metaData->confidence * 100)));
    // The argument is itself looked up as a text id before it goes into the outer text. Without a
    // localization service it is shown as it stands.
    const auto localized = [this](const std::string& textId, const std::string& argument) {
        if (!_localization) return argument;
        return _localization->getLocalizedTextWithArgs(textId,
                                                       TextArgs{Data(_localization->getLocalizedText(argument, true))});
    };
    const std::string match =
        _localization ? _localization->getLocalizedTextWithArgs(settings.matchTextLockKey, TextArgs{Data(percent)})
                      : percent;
    CustomzieHeader(localized(_nameShareTextLocKey, metaData->name), localized(_profShareTextLocKey, metaData->prof),
                    metaData->confidence, match);
    std::shared_ptr<Texture> header = GetRenderedHeaderImage(0);
    const int l = static_cast<int>(settings.shareImageAspectRatio * height);
    // The header must span the whole picture, l + 1 columns. For l = 600 a 300 by 60 header
    // becomes 601 by 120; multiplying before dividing keeps the integer result close to the true
    // ratio.
    if (header->Width() != l + 1 && header->Width() > 0)
        header = TextureScaler::Scaled(*header, l + 1, (l + 1) * header->Height() / header->Width(),
                                       TextureFilterMode::Trilinear);

    _lastPicture = Compose(photo, portrait, header->Pixels(), height, settings.shareImageAspectRatio);
    const std::string text =
        _localization ? _localization->getLocalizedText(settings.shareTextLocKey) : settings.shareTextLocKey;
    NativeShare::ShareFile(this, _lastPicture.EncodePng(), "ShareImage.png", text, [](ShareSheetResult result) {
        // Both events are logged whatever the share sheet reports; the outcome is only told apart
        // by the text of the result.
        Analytics::LogEvent(SocialEngagementEvent(Engagement::Social::Selfie, Engagement::Social::Share));
        Analytics::LogEvent(DauInteractionsEvent(DauInteractions::Selfie::Name, DauInteractions::Selfie::SelfieShare,
                                                 ToString(result)));
    });
}

}  // namespace QFN
