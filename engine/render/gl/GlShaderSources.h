#pragma once
// Internal to the GL backend: the GLSL of every pass, without the version line
// (GlProgram::Header adds it). Written in the subset GL 3.3 core and GL ES 3.0
// share: explicit attribute and output locations, no texture2D, no gl_FragColor.

namespace engine::glsl {

// Meshes, in variants chosen by defines: LIT (DIR_LIGHTS and POINT_LIGHTS
// lights, ambient, emission; FACE_NORMALS for meshes without normals) or not
// (colour x vertex colour x texture), TEXTURED, VERTEX_COLORS, and FOG_MODE 0
// (off) to 3; SHADOWS samples the sun's shadow map (one filtered comparison).
// Lit surfaces with a rim strength above 0 get a light edge where they turn
// away from the camera. Counts and modes are compiled in rather
// than read from uniforms because a software rasterizer pays for every loop
// and branch, and for sampling even a white texture.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// The shadow casters' depth as the sun sees it: position only, no colour.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A full-screen triangle at the far plane with the sky gradient.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particle quads with a soft round sprite.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Glyph quads sampling the single-channel font atlas.
extern const char* const kTextVertex;
extern const char* const kTextFragment;
// The interface: screen-pixel quads that are either rounded rectangles worked
// out per pixel, signed-distance glyphs from the atlas, with an outline, or
// pictures from the pictures' sheet (bound in the atlas's place).
// The fragment shader writes premultiplied colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

inline constexpr int kMaxDirectionalLights = 4;
inline constexpr int kMaxPointLights = 4;

}  // namespace engine::glsl
