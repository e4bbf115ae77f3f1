/*
 * Keeps named properties in an unsorted list that is searched from the front by name. The getters
 * go through `Find`, which adds nothing, while the setters go through `Slot`, which makes the
 * property when the name is new. A property holds numbers and textures side by side, so setting
 * one kind leaves the other as it was.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"
#include "engine/runtime/ValueTraits.h"

namespace QFN {

Material Material::FromData(const Data& data) {
    Material material;
    for (const auto& [name, value] : data.AsMap()) {
        // The name alone picks how a value is read, and the ending `Color` is tested before `Tex`:
        // `_OutlineColor` is a colour, `_BrushMaskTex` a texture, `_UVInfo0` four numbers.
        if (name.ends_with("Color")) {
            material.SetColor(name, Detail::ReadColor(value));
        } else if (name.find("Tex") != name.npos) {
            material.SetTexture(name, value.ToText());
        } else {
            material.SetVector(name, Detail::ReadChannels(value, 4, Vec4(0)));
        }
    }
    return material;
}

void Material::Remove(std::string_view name) {
    std::erase_if(_properties, [&](const Property& property) { return property.name == name; });
}

float Material::GetFloat(std::string_view name) const {
    if (const Property* property = Find(name)) return property->value.x;
    return name == "_Alpha" || name == "_Glow" ? 1 : 0;
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    const Property* property = Find(name);
    return property ? property->value : fallback;
}

// The fallback serves only a missing name: a property made by `SetTexture` alone has four zeros,
// which are returned.
Color Material::GetColor(std::string_view name, Color fallback) const {
    const Property* property = Find(name);
    return property ? Color{property->value.x, property->value.y, property->value.z, property->value.w} : fallback;
}

const Texture* Material::GetTexture(std::string_view name) const {
    const Property* property = Find(name);
    return property ? property->texture.Get() : nullptr;
}

std::shared_ptr<Texture> Material::GetPaintable(std::string_view name) const {
    const Property* property = Find(name);
    return property ? property->paintable : nullptr;
}

void Material::SetFloat(std::string_view name, float value) { Slot(name).value = {value, 0, 0, 0}; }

void Material::SetVector(std::string_view name, Vec4 value) { Slot(name).value = value; }

void Material::SetColor(std::string_view name, Color value) { Slot(name).value = {value.r, value.g, value.b, value.a}; }

void Material::SetTexture(std::string_view name, Asset<Texture> texture) {
    Slot(name).texture = std::move(texture);
    // Otherwise `GetPaintable` would still return the texture painted on before.
    Slot(name).paintable = nullptr;
}

void Material::SetPaintable(std::string_view name, std::shared_ptr<Texture> texture) {
    // Copied before the move below, which leaves `texture` null.
    Slot(name).texture = texture;
    Slot(name).paintable = std::move(texture);
}

const Material::Property* Material::Find(std::string_view name) const {
    const auto found = std::ranges::find(_properties, name, &Property::name);
    return found == _properties.end() ? nullptr : &*found;
}

// The reference holds only until another property is added or removed, as either can move the
// list's elements.
Material::Property& Material::Slot(std::string_view name) {
    const auto found = std::ranges::find(_properties, name, &Property::name);
    return found != _properties.end() ? *found : _properties.emplace_back(std::string(name));
}

}  // namespace QFN
