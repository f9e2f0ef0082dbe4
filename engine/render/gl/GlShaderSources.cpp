/*
 * Holds the GLSL text of the mesh, shadow, sky, particle, text and interface passes. None of it
 * has a #version line, so that, the ES float precision and the switches tested by #ifdef and #if
 * must be put in front when a program is built. Both stages of a mesh program need the same
 * switches, because their outputs and inputs are matched by name. Attribute locations are fixed
 * here, and vertex layouts must use the same numbers. Interface colours leave premultiplied, the
 * other blended passes' with straight alpha, so they need different blend functions.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine::glsl {

// Positions go to world space first, since fog, rim and point lights are worked out there. A UV
// scale of 2 with offset 0.5 turns 0.25 into 1.0. With VERTEX_LIGHT and SHADOWS both set, light 0
// stays out of vLight and its loop starts at 1; adding it there too would count it twice. The
// shadow lookup moves the point along its normal, and a zero normal skips the normalize, which
// would be undefined. vShadowPos drops w, so uShadowMatrix must be affine, as for a directional
// light.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uUVTransform;  // xy: scale, zw: offset

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;

#ifdef VERTEX_LIGHT
uniform vec3 uAmbient;
uniform vec3 uDirToLight[4];
uniform vec3 uDirColor[4];
out vec3 vLight;
#ifdef SHADOWS
out vec3 vSun;  // the first light's share, which the shadow darkens per pixel
#endif
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;  // world to the shadow map's [0, 1] cube
uniform float uShadowOffset; // world units along the normal, against acne on slopes
out vec3 vShadowPos;
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
#ifdef VERTEX_LIGHT
    // Each face of a flat-shaded mesh has one normal, and directional light
    // does not vary across a face: lit here, every pixel of it gets the same
    // light it would have got from the fragment shader, for far less work.
    vec3 n = normalize(vNormal);
    vLight = uAmbient;
#ifdef SHADOWS
    vSun = uDirColor[0] * max(dot(n, uDirToLight[0]), 0.0);
    for (int i = 1; i < DIR_LIGHTS; ++i) {
#else
    for (int i = 0; i < DIR_LIGHTS; ++i) {
#endif
        vLight += uDirColor[i] * max(dot(n, uDirToLight[i]), 0.0);
    }
#endif
#ifdef SHADOWS
    vec3 offsetNormal = dot(aNormal, aNormal) > 0.0 ? normalize(uNormalMatrix * aNormal) : vec3(0.0);
    vShadowPos = (uShadowMatrix * vec4(world.xyz + offsetNormal * uShadowOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

// Base colour is uColor times the optional vertex colour and texture; light, emission, rim and fog
// then change only rgb, never alpha. Point lights count only without VERTEX_LIGHT: at distance 5
// of range 10 the falloff is 0.5, squared to 0.25. Shadow strength 0.6 leaves 0.4 of the first
// light in full shadow, while ambient and the rim are not darkened. FOG_MODE 1 is linear, so start
// 10 and end 50 keep half the colour at distance 30; 2 is exponential, and other nonzero values
// are exponential squared.
const char* const kSurfaceFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
#ifdef VERTEX_LIGHT
in vec3 vLight;
#ifdef SHADOWS
in vec3 vSun;
#endif
#endif
#ifdef SHADOWS
#ifdef GL_ES
precision highp sampler2DShadow;
#endif
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowParams;  // strength, texel size, 0
#endif

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uFogColor;

#ifdef LIT
uniform float uEmission;
uniform vec2 uRim;  // strength, tightness: a light edge that lifts characters off the road
uniform vec3 uAmbient;
uniform vec3 uDirToLight[4];
uniform vec3 uDirColor[4];  // colour x intensity
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
#endif

layout(location = 0) out vec4 fragColor;

#ifdef SHADOWS
// 1 lit, 0 in shadow. One filtered fetch blends four comparisons, softening the
// edge over a texel; past the map's edges nothing is shadowed.
float SunVisibility() {
    vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return mix(1.0, texture(uShadowMap, p), uShadowParams.x);
}
#endif

void main() {
    vec4 base = uColor;
#ifdef VERTEX_COLORS
    base *= vColor;
#endif
#ifdef TEXTURED
    base *= texture(uTexture, vUV);
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
#ifdef VERTEX_LIGHT
#ifdef SHADOWS
    vec3 light = vLight + vSun * SunVisibility();
#else
    vec3 light = vLight;
#endif
    vec3 n = normalize(vNormal);
#else
#ifdef FACE_NORMALS
    // The mesh has no normals: the face's own, turned towards the camera.
    vec3 n = cross(dFdx(vWorldPos), dFdy(vWorldPos));
    n = normalize(dot(n, uCameraPos - vWorldPos) < 0.0 ? -n : n);
#else
    vec3 n = normalize(vNormal);
#endif
    vec3 light = uAmbient;
#ifdef SHADOWS
    light += uDirColor[0] * (max(dot(n, uDirToLight[0]), 0.0) * SunVisibility());
    for (int i = 1; i < DIR_LIGHTS; ++i) {
#else
    for (int i = 0; i < DIR_LIGHTS; ++i) {
#endif
        light += uDirColor[i] * max(dot(n, uDirToLight[i]), 0.0);
    }
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPosRange[i].xyz - vWorldPos;
        float dist = length(toLight);
        float falloff = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * (falloff * falloff) * max(dot(n, toLight / max(dist, 1e-4)), 0.0);
    }
#endif
    rgb = rgb * light + base.rgb * uEmission;
    if (uRim.x > 0.0) {
        float facing = clamp(dot(n, normalize(uCameraPos - vWorldPos)), 0.0, 1.0);
        rgb += (uAmbient + uDirColor[0]) * (uRim.x * pow(1.0 - facing, uRim.y));
    }
#endif
#if FOG_MODE != 0
    float dist = length(vWorldPos - uCameraPos);
#if FOG_MODE == 1
    float keep = (uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4);
#elif FOG_MODE == 2
    float keep = exp(-uFogParams.z * dist);
#else
    float k = uFogParams.z * dist;
    float keep = exp(-k * k);
#endif
    rgb = mix(uFogColor, rgb, clamp(keep, 0.0, 1.0));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// Writes depth as seen through uViewProj, which must describe the same volume that uShadowMatrix
// maps to the [0, 1] cube, or lookups in the surface shader land on the wrong texels. Only
// positions are read, so a mesh's other attributes do not matter here.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// Depth is written without any help from the shader, so there is no colour output. The empty stage
// is still needed because ES programs must have a fragment shader.
const char* const kShadowFragment = R"(
void main() {}
)";

// Subtracting the near point from the far one cancels the camera's position and leaves a pure
// direction. With z equal to w the sky lands at depth 1, behind all geometry; against a buffer
// cleared to 1, a GL_LESS test would reject it, so the pass needs GL_LEQUAL or no depth test.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDirection;
void main() {
    // One triangle covering the screen: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // Under a perspective projection the view ray is affine in screen position,
    // so it can be interpolated and only normalized per pixel.
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the zenith colour come in quickly above the horizon: at up = 0.25 the mix
// is already half. Below it the ground colour is complete from up = -0.25 down.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
layout(location = 0) out vec4 fragColor;
void main() {
    float up = normalize(vDirection).y;
    vec3 sky = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uGround, min(-up * 4.0, 1.0));
    fragColor = vec4(sky, 1.0);
}
)";

// aCorner does not move the vertex, so aPosition must already hold each corner spread out in world
// space. It is only passed on for the round falloff.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Draws a soft disc without a texture: full alpha up to 0.3 from the centre, half at 0.65 and none
// from 1.0 outwards, which hides the quad's corners.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float sprite = 1.0 - smoothstep(0.3, 1.0, length(vCorner));
    vec4 c = vColor * uColor;
    fragColor = vec4(c.rgb, c.a * sprite);
}
)";

// Labels are flat in their own z = 0 plane, and one combined matrix places them in the scene.
const char* const kTextVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
uniform mat4 uModelViewProj;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = uModelViewProj * vec4(aPosition, 0.0, 1.0);
}
)";

// The atlas's red channel is used directly as coverage and scales alpha alone, so the colour stays
// unmultiplied. No light or fog is applied.
const char* const kTextFragment = R"(
in vec2 vUV;
uniform sampler2D uAtlas;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vUV).r);
}
)";

// With a scale of 2/720 and an offset of -1, x = 360 lands at clip 0, the middle. aShape depends
// on the mode: for 0 it holds half size, corner radius and edge width, with aLocal measured from
// the centre; for glyphs it holds outline width and edge softness, with aLocal as the atlas UV.
// Flat outputs come from a single vertex of each triangle, so all corners of a quad must carry the
// same shape and mode. aMode is an integer input and needs glVertexAttribIPointer.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in uint aMode;
uniform vec4 uScreenToClip;  // xy: scale, zw: offset
out vec2 vLocal;
out vec4 vColor;
out vec4 vOutline;
flat out vec4 vShape;
flat out uint vMode;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vOutline = aOutline;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPosition * uScreenToClip.xy + uScreenToClip.zw, 0.0, 1.0);
}
)";

// The mode is flat, so both branches are uniform over each quad's pixels and
// the derivatives taken inside them are defined. llvmpipe still runs both
// sides for every pixel (measured): shapes pay for the glyph's texture read.
const char* const kUiFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vOutline;
flat in vec4 vShape;
flat in uint vMode;
uniform sampler2D uAtlas;
uniform int uHasAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 fill = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vMode == 0u) {
        vec2 halfSize = max(vShape.xy, vec2(0.0));
        float radius = clamp(vShape.z, 0.0, min(halfSize.x, halfSize.y));
        vec2 q = abs(vLocal) - (halfSize - radius);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        vec2 pixel = fwidth(vLocal);
        float width = max(vShape.w, max(max(pixel.x, pixel.y), 1e-3));
        fragColor = fill * clamp(0.5 - dist / width, 0.0, 1.0);
        return;
    }
    if (uHasAtlas == 0) {
        fragColor = vec4(0.0);
        return;
    }
    vec4 texel = texture(uAtlas, vLocal);
    if (vMode == 2u) {
        // A picture: premultiplied already.
        fragColor = texel * fill;
        return;
    }
    float d = texel.r;
    // Half a pixel of distance on each side of an edge: crisp at any scale.
    float edge = max(0.5 * max(fwidth(d), vShape.y), 1e-4);
    float inside = smoothstep(0.5 - edge, 0.5 + edge, d);
    float line = clamp(vShape.x, 0.0, 0.5);
    if (line > 0.0) {
        // Mixed premultiplied, so a faint or clear outline leaves no dark rim.
        float outer = smoothstep(0.5 - line - edge, 0.5 - line + edge, d);
        vec4 outline = vec4(vOutline.rgb * vOutline.a, vOutline.a);
        fragColor = mix(outline, fill, inside) * outer;
    } else {
        fragColor = fill * inside;
    }
}
)";

}  // namespace engine::glsl
