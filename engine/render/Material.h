#pragma once
// How a surface is shaded: the shader kind, a tint colour, the main texture (by
// asset name) with its tiling and scrolling offset, emission and transparency.
// Shared between renderers through std::shared_ptr<Material>: editing a shared
// material changes every renderer that uses it (that is how road blocks are
// re-skinned); MeshRenderer::material() gives one renderer a copy of its own.
// Every edit bumps version() so a backend can cache what it derives from it.

#include <cstdint>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, Sky, Particle, Text };

class Material {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);
    // A copy with the same look, free to diverge from the original.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader);

    // The tint; for a Sky material the colour of the sky, which ambient light follows.
    const Color& color() const { return color_; }
    void SetColor(const Color& color);

    // Asset name of the main texture; empty for none (the colour alone).
    const std::string& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string textureName);
    // Texture coordinates are uv * scale + offset; scroll the offset to move water.
    const Vector2& mainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(const Vector2& offset);
    const Vector2& mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(const Vector2& scale);

    // Light the surface gives off by itself, as a multiple of its colour (0 = none).
    float emission() const { return emission_; }
    void SetEmission(float strength);
    // Lit only: strength of a light edge where the surface turns away from the
    // camera, in units of the scene's light (0 = none, about 0.5 reads well), so
    // a character stands out from a road of its own colour.
    float rim() const { return rim_; }
    void SetRim(float strength);
    // Blended over what is behind it using the colour's alpha.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // Fades into the scene's fog with distance (the default). Off for what belongs to the sky
    // itself, such as clouds far past the fog's end, which would otherwise melt into flat sky.
    bool fogged() const { return fogged_; }
    void SetFogged(bool fogged);

    uint64_t version() const { return version_; }

private:
    void Touch() { ++version_; }

    std::string name_;
    ShaderKind shader_;
    Color color_ = Color::white;
    std::string mainTexture_;
    Vector2 mainTextureOffset_{0.0f};
    Vector2 mainTextureScale_{1.0f};
    float emission_ = 0.0f;
    float rim_ = 0.0f;
    bool transparent_ = false;
    bool fogged_ = true;
    uint64_t version_ = 1;
};

}  // namespace engine
