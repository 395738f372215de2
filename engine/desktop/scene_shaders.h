// The scene's shader sources: lit surfaces (sun with soft shadows and a gloss-scaled
// highlight, light from the sky and ground around, distance fog), the sky with its sun disc
// and the far ground, the shadow map's depth pass, and spray droplets. GLSL that stays within
// OpenGL ES 3.0; the version and precision lines come from gl.h.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine::desktop::shaders {

// Each program's uniforms, in the order of the names it is built with: an enum to index
// its Program by, and the names. Programs that draw in the atmosphere list its uniforms
// first, so one function sets them in either.
namespace atmosphere {
enum : int {
    kSunDirection,
    kSunColor,
    kSkyTop,
    kSkyHorizon,
    kGround,
    kAmbientLevel,
    kAmbientSlope,
    kEye,
    kFog,
    kCount
};
inline constexpr std::array<const char*, kCount> kNames = {
    "uSunDirection", "uSunColor",     "uSkyTop", "uSkyHorizon", "uGround",
    "uAmbientLevel", "uAmbientSlope", "uEye",    "uFog"};
}  // namespace atmosphere

namespace lit {
enum : int {
    kModel = atmosphere::kCount,
    kViewProjection,
    kNormalMatrix,
    kShadowMatrix,
    kNormalOffset,
    kColor,
    kSmoothness,
    kOpaque,
    kShadow,
    kTexture,
    kShadowMap,
    kUnder,
    kDirt,
    kLayerRepeats,
    kUnderTint,
    kDirtColor,
    kDirtEdge,
    kCount
};
inline constexpr std::array<const char*, static_cast<size_t>(kCount) - atmosphere::kCount> kNames =
    {"uModel",      "uViewProjection", "uNormalMatrix", "uShadowMatrix", "uNormalOffset", "uColor",
     "uSmoothness", "uOpaque",         "uShadow",       "uTexture",      "uShadowMap",    "uUnder",
     "uDirt",       "uLayerRepeats",   "uUnderTint",    "uDirtColor",    "uDirtEdge"};
}  // namespace lit

namespace sky {
enum : int {
    kViewForward = atmosphere::kCount,
    kViewRight,
    kViewUp,
    kGroundHeight,
    kSunDisc,
    kCount
};
inline constexpr std::array<const char*, static_cast<size_t>(kCount) - atmosphere::kCount> kNames =
    {"uViewForward", "uViewRight", "uViewUp", "uGroundHeight", "uSunDisc"};
}  // namespace sky

namespace depth {
enum : int { kLightModel, kCount };
inline constexpr std::array<const char*, kCount> kNames = {"uLightModel"};
}  // namespace depth

namespace particles {
enum : int { kViewProjection, kCount };
inline constexpr std::array<const char*, kCount> kNames = {"uViewProjection"};
}  // namespace particles

// The names of a program's uniforms: the atmosphere's first when it draws in it.
template <size_t N>
std::vector<const char*> Uniforms(const std::array<const char*, N>& own, bool inAtmosphere) {
    std::vector<const char*> names;
    names.reserve(atmosphere::kCount + N);
    if (inAtmosphere)
        for (const char* name : atmosphere::kNames) names.push_back(name);
    for (const char* name : own) names.push_back(name);
    return names;
}

// What the lit surfaces and the sky share: the sky's colour towards a direction, the light
// that comes from around, the fog, and the soft shoulder that keeps highlights from
// clipping flat. Colours here are linear light.
inline constexpr const char* kAtmosphere = R"(
// High precision: the sky's vertices read them too, and a uniform is the same in both stages.
uniform highp vec3 uSunDirection;  // the way sunlight travels
uniform highp vec3 uSunColor;      // times its intensity
uniform highp vec3 uSkyTop;
uniform highp vec3 uSkyHorizon;
uniform highp vec3 uGround;
// The light from around on a surface facing n is uAmbientLevel + uAmbientSlope * n.y: the
// sky's (the dome's average, top and horizon) from above, the ground's from below.
uniform highp vec3 uAmbientLevel;
uniform highp vec3 uAmbientSlope;
uniform highp vec3 uEye;
uniform highp vec3 uFog;           // start, 1 / (end - start), 1 when on

// The gradient alone, for reflections: a glossy surface mirrors the dome, not the glow.
vec3 SkyGradient(float up) {
    return mix(uSkyHorizon, uSkyTop, sqrt(clamp(up, 0.0, 1.0)));
}

vec3 SkyColor(vec3 d) {
    float up = clamp(d.y, 0.0, 1.0);
    vec3 sky = SkyGradient(up);
    // The air glows around the sun, more so near the horizon.
    float toSun = max(dot(d, -uSunDirection), 0.0);
    float glow = toSun * toSun;
    glow *= glow;
    sky += uSunColor * (0.06 * glow + 0.18 * glow * glow * glow) * (1.0 - 0.5 * up);
    return sky;
}

// The colour a far-away thing fades into: the sky just above the horizon in its direction.
vec3 FogColor(vec3 d) {
    return SkyColor(normalize(vec3(d.x, max(d.y, 0.0) * 0.5 + 0.02, d.z)));
}

float FogAmount(float distance) {
    float t = clamp((distance - uFog.x) * uFog.y, 0.0, 1.0);  // smoothstep without its divide
    return uFog.z * t * t * (3.0 - 2.0 * t);
}

// Light from around for a surface facing n, blended by how far it faces up.
vec3 AmbientLight(vec3 n) {
    return uAmbientLevel + uAmbientSlope * n.y;
}

// Identity below 0.8, then eases towards 1: bright tiles in full sun keep their grain.
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + over / (1.0 + over * 5.0);
}
)";

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef BATCHED
layout(location = 3) in float aOpacity;
out float vOpacity;
#endif
uniform highp mat4 uModel;
uniform highp mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform highp mat4 uShadowMatrix;
uniform float uNormalOffset;  // metres: lifts the shadow lookup off the surface (no acne)
out highp vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out highp vec3 vShadow;
out vec3 vFogColor;  // the haze's colour that way: it changes slowly across a surface
void main() {
    highp vec4 world = uModel * vec4(aPosition, 1.0);
    highp vec3 away = world.xyz - uEye;
    vFogColor = FogColor(away * inversesqrt(max(dot(away, away), 1e-8)));
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
#ifdef BATCHED
    vOpacity = aOpacity;
#endif
    vShadow = (uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uNormalOffset, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

// The lit program comes in one kind per surface, so no pixel pays for layers its surface
// lacks: a software renderer runs every side of a branch, and a uniform's branch too.
enum class Surface : int {
    kPlain,     // the main texture: rgb albedo, a gloss (opaque) or coverage (blended)
    kMaterial,  // a material with no dirt on it (scenery)
    kWashable,  // the material under painted dirt (engine::SurfaceLayers)
    // Small see-through things of the plain kind (wet patches, glints), many to a draw: their
    // vertices come already in the world, each with its thing's opacity.
    kBatched,
    kCount
};
inline constexpr std::array<const char*, static_cast<size_t>(Surface::kCount)> kSurfaceDefines = {
    "#define SURFACE 0\n", "#define SURFACE 1\n", "#define SURFACE 2\n",
    "#define SURFACE 0\n#define BATCHED\n"};

// A washable surface: its material tiles under the painted dirt mask (the main texture's
// alpha), and the dirt's own grain moves the mask's edge in and out at the tiles' density, so
// a stroke's edge is crisp and ragged instead of a blur of the mask's coarse texels. Where the
// mask thins the coat is lighter, as a half-washed film. A material alone is its tiles.
inline constexpr const char* kLayeredSurface = R"(
#if SURFACE != 0
uniform sampler2D uUnder;
uniform vec4 uLayerRepeats;  // the material's tiles per unit of uv (xy), the dirt's (zw)
uniform vec3 uUnderTint;     // linear
#if SURFACE == 2
uniform sampler2D uDirt;
uniform vec3 uDirtColor;     // linear
uniform vec4 uDirtEdge;      // softness, grain, opacity, the dirt's gloss
#endif

// rgb: albedo, a: gloss. `tint` shades the dirt alone (the highlight). Every pixel takes all
// three samples: a branch would not save them on a software renderer, and without one the
// samples need no gradients of their own.
vec4 LayeredSurface(sampler2D mask, vec2 uv, vec3 tint) {
    vec4 under = texture(uUnder, uv * uLayerRepeats.xy);
    under.rgb *= uUnderTint;
#if SURFACE == 2
    float painted = texture(mask, uv).a;
    vec4 dirt = texture(uDirt, uv * uLayerRepeats.zw);
    float edge = painted + (dirt.a - 0.5) * uDirtEdge.y;
    float cover = smoothstep(0.5 - uDirtEdge.x, 0.5 + uDirtEdge.x, edge) * uDirtEdge.z;
    float coat = mix(1.3, 1.0, clamp(painted * 2.0 - 1.0, 0.0, 1.0));
    vec3 dirtColor = min(dirt.rgb * uDirtColor * coat, 1.0) * tint;
    under = mix(under, vec4(dirtColor, uDirtEdge.w), cover);
#endif
    return under;
}
#endif
)";

inline constexpr const char* kLitFragment = R"(
in highp vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in highp vec3 vShadow;
in vec3 vFogColor;
#ifdef BATCHED
in float vOpacity;
#endif
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uColor;        // linear rgb, alpha
uniform float uSmoothness;
uniform float uOpaque;      // 1: the texture's alpha is gloss; 0: it is coverage
uniform vec3 uShadow;       // strength (0 when off for this surface), fade start, 1 / (1 - start)
out vec4 fragColor;

// Without a branch (a software renderer runs both sides): off, or outside the shaded square,
// the shade's weight is 0.
float SunVisibility() {
    vec2 fromCentre = abs(vShadow.xy - 0.5) * 2.0;
    float edge = max(fromCentre.x, fromCentre.y);
    // One lookup, compared and filtered by the sampler: the four nearest texels' answers
    // blended, a soft edge a texel wide without stair-steps. Four such lookups around the
    // point made the edge a little softer at a sixth of the frame on a software renderer.
    float lit = texture(uShadowMap, vShadow);
    // Fades out towards the edge of the shaded square instead of stopping at a line.
    float t = clamp((edge - uShadow.y) * uShadow.z, 0.0, 1.0);
    return 1.0 - (1.0 - lit) * uShadow.x * (1.0 - t * t * (3.0 - 2.0 * t));
}

void main() {
    vec3 albedo;
    float alpha, gloss;
#if SURFACE != 0
    vec4 layered = LayeredSurface(uTexture, vUv, uColor.rgb);
    albedo = layered.rgb;
    alpha = mix(uColor.a, 1.0, uOpaque);
    gloss = uSmoothness * layered.a;
#else
    vec4 texel = texture(uTexture, vUv);
#ifdef BATCHED
    texel.a *= vOpacity;
#endif
    albedo = texel.rgb * uColor.rgb;
    alpha = mix(texel.a * uColor.a, 1.0, uOpaque);
    gloss = uSmoothness * mix(1.0, texel.a, uOpaque);
#endif

    vec3 n = normalize(vNormal);
    n = gl_FrontFacing ? n : -n;
    highp vec3 toEye = uEye - vWorld;
    highp float square = max(dot(toEye, toEye), 1e-8);
    highp float inverse = inversesqrt(square);
    highp float distance = square * inverse;
    vec3 v = toEye * inverse;
    vec3 l = -uSunDirection;
    // A GPU would skip the shadow lookup on faces turned from the sun; a software renderer
    // runs both sides of a branch, so there is none.
    float sun = max(dot(n, l), 0.0) * SunVisibility();

    // A broad, soft highlight of the sun and a faint reflection of the sky, both as strong
    // as the surface is glossy: washed tiles gleam, grime does not.
    // Schlick's x / (p - p x + x) stands in for pow(x, p): the same soft lobe, far cheaper.
    vec3 h = normalize(l + v);
    float power = 8.0 + 48.0 * gloss;
    float x = max(dot(n, h), 0.0);
    float highlight = x * (power + 8.0) * 0.04 / (power - power * x + x);
    float edgeOn = 1.0 - max(dot(n, v), 0.0);
    float edgeOn2 = edgeOn * edgeOn;
    float fresnel = 0.04 + 0.96 * edgeOn2 * edgeOn2 * edgeOn;
    float specular = highlight * gloss * mix(0.08, 1.0, fresnel) * 0.5;
    vec3 reflection = SkyGradient(reflect(-v, n).y) * (fresnel * gloss * gloss * 0.6);

    vec3 color = albedo * AmbientLight(n) + uSunColor * (sun * (albedo + specular)) + reflection;
    float fog = FogAmount(distance);
    color = mix(color, vFogColor, fog);
    fragColor = vec4(DitheredSrgb(Shoulder(color)), alpha);
}
)";

// The sky: a grid over the whole screen at the far plane, drawn after the opaque scene so it
// only fills what nothing covers. The view ray is linear across the screen, so it
// interpolates; the sky's colours change slowly with it, so they are worked out at the
// grid's corners and interpolated too, and each pixel adds only what is sharp: where the
// horizon and the haze over the open ground fall, and the sun's disc.
// Cells of 80 pixels at 1280x720: finer grids cost a software renderer more in triangles than
// they gain in the gradient near the horizon.
inline constexpr int kSkyColumns = 16, kSkyRows = 9;
inline constexpr int kSkyVertexCount = kSkyColumns * kSkyRows * 6;

inline constexpr const char* kSkyVertex = R"(
uniform vec3 uViewForward;
uniform vec3 uViewRight;  // scaled to the frustum's half width at unit distance
uniform vec3 uViewUp;     // and half height
out vec3 vDirection;
out vec3 vSky;     // the sky's colour that way, linear
out vec3 vHaze;    // the haze's: the sky just above the horizon that way
out vec3 vGround;  // the open ground's, lit like any upward surface without shadows
const int kColumns = SKY_COLUMNS;
const int kRows = SKY_ROWS;
void main() {
    // Six corners a cell, two triangles.
    int cell = gl_VertexID / 6;
    int k = gl_VertexID - cell * 6;
    int right = (k == 1 || k == 2 || k == 4) ? 1 : 0;
    int top = (k == 2 || k == 4 || k == 5) ? 1 : 0;
    int column = cell - (cell / kColumns) * kColumns;
    vec2 corner = vec2(float(column + right) / float(kColumns),
                       float(cell / kColumns + top) / float(kRows)) * 2.0 - 1.0;
    vDirection = uViewForward + uViewRight * corner.x + uViewUp * corner.y;
    vec3 d = normalize(vDirection);
    vSky = SkyColor(d);
    vHaze = FogColor(d);
    vGround = uGround * (AmbientLight(vec3(0.0, 1.0, 0.0)) + uSunColor * max(-uSunDirection.y, 0.0));
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
in vec3 vSky;
in vec3 vHaze;
in vec3 vGround;
uniform float uGroundHeight;
uniform float uSunDisc;  // cosine of the disc's angular radius
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 color;
    highp float below = uEye.y - uGroundHeight;
    if (d.y < 0.0 && below > 0.0 && uFog.z > 0.5) {
        // The open ground out to the haze.
        color = mix(vGround, vHaze, FogAmount(below / -d.y));
    } else {
        color = d.y >= 0.0 ? vSky : mix(uSkyHorizon, uGround, min(-d.y * 4.0, 1.0));
        float toSun = dot(d, -uSunDirection);
        float disc = smoothstep(uSunDisc - 0.00012, uSunDisc + 0.00004, toSun);
        color += uSunColor * disc * 4.0;
    }
    fragColor = vec4(DitheredSrgb(Shoulder(color)), 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform highp mat4 uLightModel;  // the shadow map's view-projection times the model
void main() {
    gl_Position = uLightModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(
void main() {
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform highp mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    // A soft round droplet inside the square.
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

}  // namespace engine::desktop::shaders
