/*
 * Holds the GLSL text as string constants that pair up, a vertex stage with a fragment stage, into
 * the programs for lit shapes, shadow depth, sky, particles and interface. Within a pair the out
 * and in variables must agree in name and type, or linking fails; attribute locations and uniform
 * names are the contract with the code that feeds them. The lit and particle stages hand on
 * view-space z as vDepth, which ApplyFog clamps at zero, so uView has to put things ahead of the
 * camera at positive z.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace engine::render::shaders {

// Shapes lit by the sun and the ambient light, with the shadow map and fog.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per shape (instanced): model matrix, colour, emission (w: receives
// shadows), normal matrix.
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec4 vShadow;
out float vDepth;
out vec4 vColor;
out vec4 vEmission;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor;
  vEmission = iEmission;
  vShadow = uShadowMatrix * world;
  vDepth = (uView * world).z;
  gl_Position = uViewProjection * world;
}
)";

// Fog shared by the lit shapes and the particles: mode -1 none, 0 linear,
// 1 exponential, 2 exponential squared; params = (start, end, density).
#define GARRISON_FOG_GLSL                                                   \
  "uniform int uFogMode;\n"                                                 \
  "uniform vec3 uFogColor;\n"                                               \
  "uniform vec3 uFogParams;\n"                                              \
  "vec3 ApplyFog(vec3 c, float depth) {\n"                                  \
  "  if (uFogMode < 0) return c;\n"                                         \
  "  float d = max(depth, 0.0);\n"                                          \
  "  float f;\n"                                                            \
  "  if (uFogMode == 0) {\n"                                                \
  "    float span = uFogParams.y - uFogParams.x;\n"                         \
  "    f = span <= 0.0 ? (d < uFogParams.y ? 1.0 : 0.0) : (uFogParams.y - d) / span;\n" \
  "  } else if (uFogMode == 1) {\n"                                         \
  "    f = exp(-uFogParams.z * d);\n"                                       \
  "  } else {\n"                                                            \
  "    float x = uFogParams.z * d;\n"                                       \
  "    f = exp(-x * x);\n"                                                  \
  "  }\n"                                                                   \
  "  return mix(uFogColor, c, clamp(f, 0.0, 1.0));\n"                      \
  "}\n"

// The fog text is spliced in after the version line, which must come first in a shader. Normals
// flip on back faces, so both sides take light. Faces turned from the sun skip the shadow lookup:
// their direct light is already zero, and their ambient stays untinted. Points outside the shadow
// map count as lit. The depth bias grows from one texel facing the sun to three at grazing angles,
// against self-shadowing. With soft shadows the centre tap weighs half: lit there but dark in both
// others gives 0.5. Ambient runs from 0.6 facing down to 1.0 facing up.
inline constexpr const char* kLitFragment = "#version 330 core\n" GARRISON_FOG_GLSL R"(
in vec3 vNormal;
in vec4 vShadow;
in float vDepth;
in vec4 vColor;
in vec4 vEmission;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uShadowTint;
uniform float uShadowStrength;
uniform int uShadowTaps;       // 0 no shadows, 1 hard, 3 soft
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float Lit(float ndl) {
  if (uShadowTaps == 0 || vEmission.w < 0.5) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - ndl));
  float z = p.z - bias;
  // Hard: the map's own 2 x 2 filtered compare; soft: two more taps
  // half a texel to either side along a diagonal.
  float lit = texture(uShadowMap, vec3(p.xy, z));
  if (uShadowTaps == 1) return lit;
  float t = uShadowTexel * 0.75;
  return (2.0 * lit + texture(uShadowMap, vec3(p.xy + vec2(-t, t), z)) + texture(uShadowMap, vec3(p.xy + vec2(t, -t), z))) * 0.25;
}
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float ndl = max(dot(n, -uLightDirection), 0.0);
  float lit = ndl > 0.0 ? Lit(ndl) : 1.0;
  float shade = (1.0 - lit) * uShadowStrength;
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y) * mix(vec3(1.0), uShadowTint, shade);
  vec3 direct = uLightColor * ndl * (1.0 - shade);
  vec3 c = vColor.rgb * (ambient + direct) + vEmission.rgb;
  fragColor = vec4(ApplyFog(c, vDepth), vColor.a);
}
)";

// Fills the shadow map from the sun's view. Position and model matrix sit at the same locations as
// in kLitVertex, and uShadowMatrix is applied the same way; if the two drifted apart, the depths
// compared in Lit would no longer match those stored here.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uShadowMatrix;
void main() { gl_Position = uShadowMatrix * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); }
)";

// Empty because the pass needs depth alone, which the pipeline takes from gl_Position without any
// output here.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A full-screen triangle; the colour follows the height of the view ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  vRay = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray is normalised per pixel, since interpolation does not keep its length. Both branches
// give uHorizon at y = 0, so no seam shows. The 0.6 power moves the colour away from the horizon
// quickly: at y = 0.1 it is already about a quarter of the way to uTop. Below the horizon y is
// negated because pow is undefined for a negative base.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  float y = normalize(vRay).y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.6));
  fragColor = vec4(c, 1.0);
}
)";

// Spreads each particle's centre into a quad along uRight and uUp, so the quad faces whatever way
// those axes span. With corners at plus and minus 0.5, aSize is the full width. vCorner goes on
// unscaled, which keeps the fade in kParticleFragment the same at every size.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vDepth;
void main() {
  vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aSize;
  vCorner = aCorner;
  vColor = aColor;
  vDepth = (uView * vec4(world, 1.0)).z;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Rounds the quad into a soft disc: r is 0 at the centre and 1 at a distance of 0.5 in corner
// units. Alpha holds up to r = 0.6, is halved at 0.8 and reaches zero at 1, where the pixel is
// discarded. Fog changes the colour only, never the alpha.
inline constexpr const char* kParticleFragment = "#version 330 core\n" GARRISON_FOG_GLSL R"(
in vec2 vCorner;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
void main() {
  float r = length(vCorner) * 2.0;
  float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
  if (a <= 0.0) discard;
  fragColor = vec4(ApplyFog(vColor.rgb, vDepth), a);
}
)";

// Interface triangles and sprites: fill 0 solid, 1 font coverage, 2 disc,
// 3 ring, 4 to 6 one to three chevrons, 7 a five-pointed star (each shape
// over the triangle's uv square, edges smoothed over one pixel).
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFill;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
flat out int vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = int(aFill + 0.5);
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Each shape yields a coverage that multiplies the colour's alpha. Edge widths come from fwidth,
// floored at 1e-4 because smoothstep is undefined for equal edges. In Chevrons, d runs down from
// the top band's upper edge and k picks the band; thickness t shrinks so that the stack fits: one
// band gets 0.26, three get 0.16 with gaps of 0.08, 0.64 in all. In Star, the angle folds into 0
// to 36 degrees, so one edge, from the tip at radius 0.5 to the inner corner at 0.191, serves all
// ten; d is negative on the centre's side.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;
// n stacked bands pointing up; s runs constant along each arm.
float Chevrons(vec2 uv, float n) {
  float u = abs(uv.x - 0.5) * 2.0;
  float s = uv.y + 0.3 * u;
  float t = min(0.26, 0.64 / (n + (n - 1.0) * 0.5));
  float pitch = t * 1.5;
  float total = n * t + (n - 1.0) * t * 0.5;
  float d = 0.65 + total * 0.5 - s;
  float w = max(fwidth(s), 1e-4);
  float k = clamp(floor(d / pitch), 0.0, n - 1.0);
  float x = d - k * pitch;
  float wu = max(fwidth(u), 1e-4);
  return smoothstep(-w, 0.0, x) * (1.0 - smoothstep(t, t + w, x)) * (1.0 - smoothstep(0.96 - wu, 0.96, u));
}
// Folded into the half point nearest to p, the star is the side of the line
// from the point's tip to the next inner corner that holds the centre.
float Star(vec2 uv) {
  vec2 p = uv - 0.5;
  float sector = 6.2831853 / 5.0;
  float ang = abs(mod(atan(p.x, p.y) + sector * 0.5, sector) - sector * 0.5);
  vec2 q = length(p) * vec2(sin(ang), cos(ang));
  vec2 tip = vec2(0.0, 0.5);
  vec2 inner = 0.191 * vec2(sin(sector * 0.5), cos(sector * 0.5));
  vec2 e = inner - tip;
  float d = dot(q - tip, normalize(vec2(-e.y, e.x)));
  float w = max(fwidth(d), 1e-4);
  return 1.0 - smoothstep(-w, 0.0, d);
}
void main() {
  float a = 1.0;
  if (vFill == 1) {
    a = texture(uAtlas, vUv).r;
  } else if (vFill == 2 || vFill == 3) {
    float r = length(vUv - 0.5) * 2.0;
    float w = max(fwidth(r), 1e-4);
    a = 1.0 - smoothstep(1.0 - w, 1.0, r);
    if (vFill == 3) a *= smoothstep(0.62 - w, 0.62, r);
  } else if (vFill >= 4 && vFill <= 6) {
    a = Chevrons(vUv, float(vFill - 3));
  } else if (vFill == 7) {
    a = Star(vUv);
  }
  a *= vColor.a;
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace engine::render::shaders
