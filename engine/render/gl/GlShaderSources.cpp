#include "engine/render/gl/GlShaderSources.h"

namespace engine::glsl {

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

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uFogColor;

#ifdef LIT
uniform float uEmission;
uniform vec3 uAmbient;
uniform vec3 uDirToLight[4];
uniform vec3 uDirColor[4];  // colour x intensity
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
#endif

layout(location = 0) out vec4 fragColor;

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
#ifdef FACE_NORMALS
    // The mesh has no normals: the face's own, turned towards the camera.
    vec3 n = cross(dFdx(vWorldPos), dFdy(vWorldPos));
    n = normalize(dot(n, uCameraPos - vWorldPos) < 0.0 ? -n : n);
#else
    vec3 n = normalize(vNormal);
#endif
    vec3 light = uAmbient;
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        light += uDirColor[i] * max(dot(n, uDirToLight[i]), 0.0);
    }
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPosRange[i].xyz - vWorldPos;
        float dist = length(toLight);
        float falloff = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * (falloff * falloff) * max(dot(n, toLight / max(dist, 1e-4)), 0.0);
    }
    rgb = rgb * light + base.rgb * uEmission;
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

const char* const kTextFragment = R"(
in vec2 vUV;
uniform sampler2D uAtlas;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vUV).r);
}
)";

}  // namespace engine::glsl
