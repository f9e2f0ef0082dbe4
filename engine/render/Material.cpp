/*
 * Setters for a material's look. Each stores its value and then calls Touch, even when the value
 * is unchanged, so a cache keyed on version() sees every call as an edit.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"

namespace engine {

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

void Material::SetShader(ShaderKind shader) {
    shader_ = shader;
    Touch();
}

void Material::SetColor(const Color& color) {
    color_ = color;
    Touch();
}

void Material::SetMainTexture(std::string textureName) {
    mainTexture_ = std::move(textureName);
    Touch();
}

void Material::SetMainTextureOffset(const Vector2& offset) {
    mainTextureOffset_ = offset;
    Touch();
}

void Material::SetMainTextureScale(const Vector2& scale) {
    mainTextureScale_ = scale;
    Touch();
}

void Material::SetEmission(float strength) {
    // Written as a negated >= so that NaN, which fails every comparison, is also caught and stored
    // as 0; a plain `strength < 0` would let it through.
    if (!(strength >= 0.0f)) {
        Log::Warning("Material '{}': emission {} is below 0; using 0.", name_, strength);
        strength = 0.0f;
    }
    emission_ = strength;
    Touch();
}

void Material::SetRim(float strength) {
    if (!(strength >= 0.0f)) {
        Log::Warning("Material '{}': rim {} is below 0; using 0.", name_, strength);
        strength = 0.0f;
    }
    rim_ = strength;
    Touch();
}

void Material::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Touch();
}

void Material::SetFogged(bool fogged) {
    fogged_ = fogged;
    Touch();
}

}  // namespace engine
