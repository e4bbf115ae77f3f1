#include "engine/render/Material.h"

#include <algorithm>

namespace QFN {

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

Color Material::GetColor(std::string_view name, Color fallback) const {
    const Property* property = Find(name);
    return property ? Color{property->value.x, property->value.y, property->value.z, property->value.w} : fallback;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Property* property = Find(name);
    return property ? property->texture : nullptr;
}

void Material::SetFloat(std::string_view name, float value) { Slot(name).value = {value, 0, 0, 0}; }

void Material::SetVector(std::string_view name, Vec4 value) { Slot(name).value = value; }

void Material::SetColor(std::string_view name, Color value) { Slot(name).value = {value.r, value.g, value.b, value.a}; }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name).texture = std::move(texture);
}

const Material::Property* Material::Find(std::string_view name) const {
    const auto found = std::ranges::find(_properties, name, &Property::name);
    return found == _properties.end() ? nullptr : &*found;
}

Material::Property& Material::Slot(std::string_view name) {
    const auto found = std::ranges::find(_properties, name, &Property::name);
    return found != _properties.end() ? *found : _properties.emplace_back(std::string(name));
}

}  // namespace QFN
