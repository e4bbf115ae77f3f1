// The picture that an art selfie shares: the player's photo beside the person's portrait, under a header.
#pragma once

#include <memory>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/render/Bitmap.h"
#include "engine/runtime/Asset.h"
#include "world/poi/selfie/ArtSelfieSettings.h"

namespace QFN {

class Image;
class ImageMetaData;
class ILocalizationManager;
class Template;
class Text;
class Texture;

/// The header of the share picture: the person's name and trade and the likeness as a bar and a number.
class ArtSelfieShareHeader : public Component {
public:
    static void Describe(TypeBuilder<ArtSelfieShareHeader>& type);

    void CustomzieHeader(const std::string& title, const std::string& subTitle, float fillRatio,
                         const std::string& matchText);
    [[nodiscard]] int CalcRectPixelSizeX() const;

private:
    Ref<Text> _titleText, _subtitleText, _fillRatioText;
    Ref<Image> _fillImage;
};

QFN_ENUM(TextureFilterMode, int, Point, Bilinear, Trilinear);

/// Stretches a texture to another size.
namespace TextureScaler {
[[nodiscard]] std::shared_ptr<Texture> Scaled(const Texture& source, int width, int height, TextureFilterMode mode);
}

/// Makes the share picture and hands it to the share sheet. The header is drawn away from the visible interface and
/// read back into a texture. On the art selfie's view.
class ArtSelfieShareHeaderTextureRenderer : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<ArtSelfieShareHeaderTextureRenderer>& type);

    void ShareClick(std::shared_ptr<const Texture> texA, std::shared_ptr<const Texture> texB,
                    std::shared_ptr<ImageMetaData> metaData, int currentResultsCount,
                    const ArtSelfieSettings& settings);
    void CustomzieHeader(const std::string& title, const std::string& subTitle, float fillRatio,
                         const std::string& matchText);
    [[nodiscard]] std::shared_ptr<Texture> GetRenderedHeaderImage(int texPixelsWidthToReach);

    /// The photo on the left, a white line, the portrait on the right, and the header on top; `photo` and `portrait`
    /// are both `height` high.
    [[nodiscard]] static Bitmap Compose(const Bitmap& photo, const Bitmap& portrait, const Bitmap& header, int height,
                                        float aspectRatio);

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    Routine ShareRoutine(std::shared_ptr<const Texture> texA, std::shared_ptr<const Texture> texB,
                         std::shared_ptr<ImageMetaData> metaData, ArtSelfieSettings settings);

    Asset<Template> _headerTemplate;
    Vec3 _renderPosition{-1000, -1000, 1000};
    std::string _nameShareTextLocKey = "SELFIE_MODAL_PERSON_NAME";
    std::string _profShareTextLocKey = "SELFIE_MODAL_PERSON_PROF";
    Ref<ArtSelfieShareHeader> _headerInstance;
    Service<ILocalizationManager> _localization;
    Bitmap _lastPicture;
};

}  // namespace QFN
