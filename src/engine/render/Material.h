#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "engine/runtime/Asset.h"

namespace QFN {

class Data;
class Texture;

/// Named properties that change how a drawable looks. A value: each drawable has its own, and one with nothing set
/// draws plainly and shares a draw call with its neighbours. Any name can be stored; these are understood:
///
///   _Alpha, _Color   multiply the colour
///   _Additive        1 adds light instead of covering
///   _Glow            brightness; 1 is plain
///   _Flash           0 to 1, towards white
///   _Grey            0 to 1, towards grey
///   _HSVAAdjust      a shift of hue (in turns), and what is added to saturation, value and alpha
///   _Dissolve        0 to 1, crumbles the picture away from the top
///   _OutlineColor    the outline of a text
///   _WipeTex         a painted one-channel mask over the whole picture, which is gone where the mask is 0
///   _BrushMaskTex    the same, but it wipes only the covers
///
/// Up to three covers of cloth lie over parts of the picture. With n from 0 to 2: _MaskTexn, whose alpha is the
/// cover's shape; _UVRangen, the shape's rectangle in that texture; _UVInfon, where it lies (x, y, width, height in
/// fractions of the picture from its bottom left); _FabricTexn (one for all), _FabricUVInfon (offset, scale),
/// _BlendValuen (the cloth's opacity) and _BlendValueDarknessn (1 is not darkened).
class Material {
public:
    /// Reads a map of numbers, lists of four, colours and texture names: `{_Grey: 1, _FabricTex0: tarpaulin}`.
    [[nodiscard]] static Material FromData(const Data& data);

    [[nodiscard]] bool Empty() const { return _properties.empty(); }
    [[nodiscard]] bool Has(std::string_view name) const { return Find(name) != nullptr; }
    void Remove(std::string_view name);

    /// A property that was never set reads as the value that changes nothing: 1 for _Alpha and _Glow, else 0.
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] Vec4 GetVector(std::string_view name, Vec4 fallback = {0, 0, 0, 0}) const;
    [[nodiscard]] Color GetColor(std::string_view name, Color fallback = {1, 1, 1, 1}) const;
    [[nodiscard]] const Texture* GetTexture(std::string_view name) const;
    /// A texture that was set to be painted on.
    [[nodiscard]] std::shared_ptr<Texture> GetPaintable(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, Asset<Texture> texture);
    void SetPaintable(std::string_view name, std::shared_ptr<Texture> texture);

private:
    struct Property {
        std::string name;
        Vec4 value{0, 0, 0, 0};
        Asset<Texture> texture;
        std::shared_ptr<Texture> paintable;
    };

    [[nodiscard]] const Property* Find(std::string_view name) const;
    Property& Slot(std::string_view name);

    std::vector<Property> _properties;
};

}  // namespace QFN
