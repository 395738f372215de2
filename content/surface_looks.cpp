/*
 * Draws the textures of materials and of the dirt on them from arithmetic alone, and packs one of
 * each with its settings for a surface. Two tables pair each look with a function that gives the
 * colour of one point, and the public functions search these tables by name. A texture request
 * goes through Cached, which has Draw run the pattern over every texel the first time and returns
 * the same texture from then on. The patterns are built on hashes and wrapping noise with fixed
 * seeds, so a look comes out the same on each run.
 */
#include "content/surface_looks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace content {

using engine::Color;

namespace {

// Every pattern is this many texels a side: with a tile of a metre or less that is eight
// or more texels to each of the dirt mask's, so bricks and grain stay sharp up close.
constexpr int kPatternSize = 256;

// The odd multipliers and the shifts mix the cell and the seed so that neighbouring cells get
// unrelated values. Everything is unsigned, so overflow wraps in a defined way and the result can
// be relied on to repeat.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Uses the low 16 bits, so the result runs from 0 to 1 with both ends possible: 0xFFFF gives
// exactly 1. Code that scales it to an index has to allow for that 1.
float Random(int x, int y, uint32_t seed) {
    return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) &
                              0xFFFF) /
           65535.0f;
}

// Value noise over a grid of cx by cy cells that wraps, so the pattern tiles seamlessly.
float Noise(float u, float v, int cx, int cy, uint32_t seed) {
    const float x = u * static_cast<float>(cx), y = v * static_cast<float>(cy);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Smoothstep weights: their slope is 0 at the cell borders, so no creases show along the grid.
    // A quarter of the way in, 0.25 becomes about 0.16.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) {
        // The double modulo wraps on both sides: with cx 4, cell 4 becomes 0 and cell -1 becomes
        // 3. The last cell therefore shares its far corners with the first, and that is what makes
        // the pattern tile.
        return Random(((i % cx) + cx) % cx, ((j % cy) + cy) % cy, seed);
    };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    // The bilinear blend of the four corners, multiplied out; with sx and sy both 1 it comes down
    // to d.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Octaves of noise, each twice as fine and half as strong: 0..1, around 0.5.
float Fbm(float u, float v, int cx, int cy, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Doubling whole cell counts keeps each octave tiling, and a seed of its own keeps the
        // octaves from repeating one another's values.
        sum += Noise(u, v, cx << o, cy << o, seed + static_cast<uint32_t>(o)) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the summed weights (1.75 for three octaves) brings the result back to 0..1.
    // `octaves` must be at least 1, or this divides by zero.
    return sum / weight;
}

// Counts from the floor, so -0.25 gives 0.75.
float Fract(float x) {
    return x - std::floor(x);
}

// 1 inside a band of cells, falling to 0 over `soft` at a joint `width` wide (both as a
// share of the cell).
float Joint(float f, float width, float soft) {
    // The joint is shared by the two cells that meet there, half its width in each. With width
    // 0.16 and soft 0.05, f = 0.1 gives (0.1 - 0.08) / 0.05 = 0.4, and the face is full from 0.13
    // on.
    const float d = std::min(f, 1 - f);
    return std::clamp((d - width * 0.5f) / soft, 0.0f, 1.0f);
}

// Alpha is left alone because it holds gloss or grain, not brightness. The result may pass 1; Draw
// clamps it.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

using Pattern = std::function<Color(float u, float v)>;

std::shared_ptr<engine::Texture2D> Draw(const std::string& name, const Pattern& pattern) {
    auto texture = std::make_shared<engine::Texture2D>(kPatternSize, kPatternSize);
    texture->name = name;
    texture->tiling = true;
    engine::Color32* out = texture->MutableTexels();
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x) {
            // Samples the middle of each texel, so u and v stay strictly between 0 and 1. Patterns
            // can then cut u * n down to a cell index below n without a check.
            const float u = (static_cast<float>(x) + 0.5f) / kPatternSize;
            const float v = (static_cast<float>(y) + 0.5f) / kPatternSize;
            Color c = pattern(u, v);
            // Patterns may overshoot: the shading in Grime can reach 1.35. The clamp has to come
            // before the conversion to Color32.
            c.r = std::clamp(c.r, 0.0f, 1.0f), c.g = std::clamp(c.g, 0.0f, 1.0f);
            c.b = std::clamp(c.b, 0.0f, 1.0f), c.a = std::clamp(c.a, 0.0f, 1.0f);
            out[static_cast<size_t>(y) * kPatternSize + static_cast<size_t>(x)] =
                engine::Color32::From(c);
        }
    // The texels were written through a plain pointer, so the texture has to be told that they
    // changed.
    texture->MarkAllChanged();
    return texture;
}

// --- materials (rgb as seen, alpha the gloss) -----------------------------------------------

// Stretcher bond: eight courses, four bricks a course, every other course half a brick on.
Color Brick(float u, float v) {
    const float rows = v * 8, row = std::floor(rows);
    // Odd courses shift by half a brick. The number of courses is even, so the shifted course 7
    // meets the unshifted course 0 where the tile repeats and the bond carries on.
    const float across = u * 4 + (static_cast<int>(row) % 2) * 0.5f, brick = std::floor(across);
    // The widths are shares of a cell that is not square. On the brick tile of 0.9 by 0.6 metres a
    // cell is 225 by 75 mm, so 0.05 and 0.16 give joints of about 11 and 12 mm, which look alike.
    const float mortar = 1 - Joint(Fract(rows), 0.16f, 0.05f) * Joint(Fract(across), 0.05f, 0.02f);
    // In a shifted course the last half brick has number 4; the modulo makes it 0, the same as the
    // half at the left edge, so both halves share one shade.
    const int bx = static_cast<int>(brick) % 4, by = static_cast<int>(row);
    const float tone = 0.82f + 0.3f * Random(bx, by, 11);
    // About one brick in five comes out darker.
    const float burnt = Random(bx, by, 12) > 0.8f ? 0.8f : 1.0f;
    const float grain = 0.88f + 0.24f * Fbm(u, v, 16, 16, 3, 13);
    const Color clay = Shade({0.64f, 0.31f, 0.21f, 0.18f}, tone * burnt * grain);
    const Color lime = Shade({0.74f, 0.71f, 0.66f, 0.05f}, 0.9f + 0.15f * Fbm(u, v, 32, 32, 2, 14));
    return Color::Lerp(clay, lime, mortar);
}

// Boards running across, each with a shadowed lap at its foot and a grain along it.
Color Boards(float u, float v, int boards, Color paint, float grainDepth, uint32_t seed) {
    const float rows = v * static_cast<float>(boards), row = std::floor(rows), f = Fract(rows);
    // Darkest, at 0.72, on a board's lower edge, and gone 0.12 of the way up.
    const float lap = 0.72f + 0.28f * std::clamp(f / 0.12f, 0.0f, 1.0f);
    // Scaled to 0.5..1, so the gap between boards is dimmed and not black.
    const float gap = Joint(f, 0.03f, 0.02f) * 0.5f + 0.5f;
    // Two cells along the board against 64 across it draw the noise out into long streaks. The
    // random shift in u keeps the grain from running on from one board to the next, and since the
    // noise wraps, the shifted grain still tiles.
    const float grain = Fbm(u + Random(static_cast<int>(row), 0, seed), v, 2, 64, 3, seed + 1);
    const float tone = 1 + (Random(static_cast<int>(row), 1, seed) - 0.5f) * grainDepth * 0.6f;
    // The grain swings evenly about 1: a depth of 0.6 gives factors from 0.7 to 1.3.
    return Shade(paint, lap * gap * tone * (1 - grainDepth * 0.5f + grainDepth * grain));
}

// Slabs or tiles in a grid of n a side, each its own shade, with joints `joint` wide.
Color Grid(float u, float v, int n, float joint, Color face, Color fill, float vary, float speckle,
           uint32_t seed) {
    const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    const float inside = Joint(Fract(x), joint, 0.02f) * Joint(Fract(y), joint, 0.02f);
    const float tone = 1 + (Random(cx, cy, seed) - 0.5f) * vary;
    const float grain = 1 + (Fbm(u, v, 24, 24, 3, seed + 1) - 0.5f) * speckle;
    // u times the pattern size, cut down, is the texel's own column, so each texel gets one draw
    // and about 3 in 100 turn darker. Concrete, Tarmac and Moss speckle the same way.
    const float pits = Random(static_cast<int>(u * kPatternSize),
                              static_cast<int>(v * kPatternSize), seed + 2) > 0.97f
                           ? 0.8f
                           : 1.0f;
    // A faint bevel: each tile's edge a little darker than its middle.
    const float bevel = 0.9f + 0.1f * std::min(Joint(Fract(x), joint + 0.06f, 0.05f),
                                               Joint(Fract(y), joint + 0.06f, 0.05f));
    return Color::Lerp(fill, Shade(face, tone * grain * pits * bevel), inside);
}

Color Concrete(float u, float v) {
    const float blotch = Fbm(u, v, 4, 4, 4, 21);
    const float pits =
        Random(static_cast<int>(u * kPatternSize), static_cast<int>(v * kPatternSize), 22) > 0.96f
            ? 0.75f
            : 1.0f;
    const float k = (0.86f + 0.26f * blotch) * pits;
    return {0.8f * k, 0.79f * k, 0.76f * k, 0.12f};
}

Color Tarmac(float u, float v) {
    const float r =
        Random(static_cast<int>(u * kPatternSize), static_cast<int>(v * kPatternSize), 31);
    // One draw sorts the texels: the top tenth are light stones, the bottom tenth dark ones, and
    // the rest stay plain.
    const float stone = r > 0.9f ? 1.5f : (r < 0.1f ? 0.7f : 1.0f);
    const float k = (0.85f + 0.3f * Fbm(u, v, 8, 8, 3, 32)) * stone;
    return {0.24f * k, 0.24f * k, 0.25f * k, 0.12f};
}

Color Grass(float u, float v) {
    const float patch = Fbm(u, v, 6, 6, 3, 41);
    // Four times as many cells across u as along v stretches the noise into narrow upright
    // strokes.
    const float blade = Fbm(u, v, 64, 16, 2, 42);
    const float k = 0.75f + 0.35f * blade;
    return {(0.26f + 0.1f * patch) * k, (0.5f + 0.08f * patch) * k, 0.2f * k, 0.04f};
}

// Dressed blocks in courses of two, offset, in sandstone tones.
Color Stone(float u, float v) {
    const float rows = v * 3, row = std::floor(rows);
    const float across = u * 2 + (static_cast<int>(row) % 2) * 0.5f, block = std::floor(across);
    // 1 on a block's face and 0 in a joint, the reverse of Brick's mortar, so the blend below
    // starts from the joint's colour.
    const float inside = Joint(Fract(rows), 0.04f, 0.03f) * Joint(Fract(across), 0.025f, 0.02f);
    const int bx = static_cast<int>(block) % 2, by = static_cast<int>(row);
    const float tone = 0.85f + 0.25f * Random(bx, by, 51);
    const float grain = 0.8f + 0.35f * Fbm(u, v, 8, 8, 4, 52);
    const Color face = Shade({0.76f, 0.7f, 0.6f, 0.1f}, tone * grain);
    return Color::Lerp({0.55f, 0.53f, 0.5f, 0.05f}, face, inside);
}

// A smooth coat with a faint texture of its own (brushed along u when `brushed`).
Color Smooth(float u, float v, Color base, float depth, bool brushed, uint32_t seed) {
    // Brushed, the noise is stretched 64 to 1 along u; otherwise it is even in both directions.
    const float n = brushed ? Fbm(u, v, 2, 128, 2, seed) : Fbm(u, v, 16, 16, 3, seed);
    return Shade(base, 1 + (n - 0.5f) * depth);
}

// A sectional door's steel: ribs across it, each lit on its upper lip and shaded under.
Color RibbedMetal(float u, float v) {
    const float f = Fract(v * 8);
    // The lowest 12 percent of each rib is dark, the next 8 percent bright, and the rest fades
    // from 1 to 0.936 at the top.
    const float rib = f < 0.12f ? 0.7f : (f < 0.2f ? 1.12f : 1.0f - 0.08f * (f - 0.2f));
    const float k = rib * (0.96f + 0.08f * Fbm(u, v, 2, 96, 2, 154));
    return {0.88f * k, 0.88f * k, 0.87f * k, 0.7f};
}

// Glass: a pale sky-blue sheen with broad soft bands of reflection across it.
Color Glass(float u, float v) {
    // 6.2831853 is a full turn. Across the tile the angle grows by two turns in u and one in v, so
    // the wave meets itself at the edges; a factor that is not whole would leave a seam.
    const float band = 0.5f + 0.5f * std::sin((u * 2 + v) * 6.2831853f);
    const float k = 0.9f + 0.12f * band + 0.05f * Fbm(u, v, 4, 4, 2, 61);
    return {0.56f * k, 0.66f * k, 0.72f * k, 1.0f};
}

// --- dirt kinds (rgb its shading, alpha its grain) -----------------------------------------

Color Grime(float u, float v) {
    const float streak = Fbm(u, v, 12, 2, 3, 71);  // runs down a wall
    const float grain = Fbm(u, v, 16, 16, 4, 72);
    const float fine = Fbm(u, v, 64, 64, 2, 73);
    const float k = 0.65f + 0.55f * streak + 0.3f * (fine - 0.5f);
    return {k, k, k, grain};
}

Color Mud(float u, float v) {
    const float lumps = Fbm(u, v, 6, 6, 4, 81);
    const float crumbs = Fbm(u, v, 48, 48, 2, 83);
    // A grid of 64 makes specks of 4 by 4 texels, and about 7 in 100 of them raise the alpha.
    const float splash =
        Random(static_cast<int>(u * 64), static_cast<int>(v * 64), 82) > 0.93f ? 0.25f : 0.0f;
    // Dried lighter on the crests, wet and dark in the hollows.
    const float k = 0.6f + 0.55f * lumps + 0.35f * (crumbs - 0.5f);
    return {k, k * 0.95f, k * 0.88f, std::min(1.0f, lumps * 1.2f - 0.1f + splash)};
}

Color Moss(float u, float v) {
    const float clump = Fbm(u, v, 10, 10, 4, 91);
    const float fleck =
        Random(static_cast<int>(u * kPatternSize), static_cast<int>(v * kPatternSize), 92);
    const float k = 0.7f + 0.6f * clump + (fleck > 0.85f ? 0.25f : 0.0f);
    return {k * 0.95f, k, k * 0.8f, clump};
}

Color Rust(float u, float v) {
    const float streak = Fbm(u, v, 16, 3, 3, 101);
    const float flake = Fbm(u, v, 24, 24, 3, 102);
    const float k = 0.6f + 0.6f * streak;
    // Red stays at k while green and blue follow the flakes, so the hue varies as well as the
    // brightness. The alpha weights add up to 1, which keeps it in 0..1.
    return {k, k * (0.8f + 0.3f * flake), k * (0.7f + 0.3f * flake), flake * 0.6f + streak * 0.4f};
}

// Splats of white on a dusty film: each cell of a coarse grid holds one splat somewhere,
// grey at its heart. The kind's colour is white: the texture carries both colours.
Color BirdMess(float u, float v) {
    constexpr int kCells = 4;
    float splat = 0, heart = 0;
    const int cx = static_cast<int>(u * kCells), cy = static_cast<int>(v * kCells);
    // The neighbouring cells count too: a splat's centre can be 0.05 from its cell's border, while
    // its radius can reach 0.06 * 1.3 = 0.078.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int x = ((cx + i) % kCells + kCells) % kCells;
            const int y = ((cy + j) % kCells + kCells) % kCells;
            // The place uses the unwrapped cell and the random draws the wrapped one. At the left
            // edge, cell -1 thus holds the splat of cell 3, one tile to the left, and a splat cut
            // by the edge continues on the other side.
            const float sx =
                (static_cast<float>(cx + i) + 0.2f + 0.6f * Random(x, y, 111)) / kCells;
            const float sy =
                (static_cast<float>(cy + j) + 0.2f + 0.6f * Random(x, y, 112)) / kCells;
            // The noise is read at the point being coloured and not once per splat, so the radius
            // varies around the rim and the outline comes out ragged.
            const float r =
                (0.025f + 0.035f * Random(x, y, 113)) * (0.7f + 0.6f * Fbm(u, v, 32, 32, 2, 114));
            const float d = std::hypot(u - sx, v - sy);
            splat = std::max(splat, std::clamp((r - d) / 0.005f, 0.0f, 1.0f));
            heart = std::max(heart, std::clamp((r * 0.4f - d) / 0.004f, 0.0f, 1.0f));
        }
    const float dust = 0.85f + 0.3f * Fbm(u, v, 8, 8, 3, 115);
    const Color film{0.6f * dust, 0.58f * dust, 0.54f * dust, 0.35f};
    Color c = Color::Lerp(film, {0.97f, 0.97f, 0.95f, 1}, splat);
    c = Color::Lerp(c, {0.42f, 0.42f, 0.4f, 1}, heart * 0.7f);
    return c;
}

// Sprayed tags: broad strokes of strong colours over a grey film.
Color Graffiti(float u, float v) {
    const float stroke = Fbm(u, v, 3, 3, 3, 121);
    // Paint starts where the noise passes 0.5 and is full from about 0.583, which gives strokes a
    // fairly crisp edge.
    const float paint = std::clamp((stroke - 0.5f) * 12, 0.0f, 1.0f);
    const Color colours[4] = {{0.95f, 0.2f, 0.55f, 1},
                              {0.15f, 0.65f, 0.95f, 1},
                              {0.98f, 0.8f, 0.1f, 1},
                              {0.3f, 0.85f, 0.3f, 1}};
    // The noise can reach 1, which would give 4; the modulo brings that back to 0, inside the
    // array.
    const int which = static_cast<int>(Fbm(u, v, 2, 2, 1, 122) * 4) % 4;
    const float film = 0.45f + 0.1f * Fbm(u, v, 16, 16, 2, 123);
    Color c = Color::Lerp({film, film, film * 1.05f, 1}, colours[which], paint);
    c.a = 0.55f + 0.45f * Fbm(u, v, 32, 32, 2, 124);
    return c;
}

struct Entry {
    MaterialLook look;
    Pattern pattern;
};

// The one place to add a material: the list, the names, the lookup and the texture all come from
// this table. If a name appeared twice, the searches would stop at the first.
const std::vector<Entry>& MaterialEntries() {
    static const std::vector<Entry> entries = {
        {{"brick", {0.9f, 0.6f}, 0.35f}, Brick},
        {{"paintedWood", {1.2f, 1.2f}, 0.6f},
         [](float u, float v) {
             return Boards(u, v, 8, {0.93f, 0.92f, 0.9f, 0.45f}, 0.25f, 131);
         }},
        {{"wood", {1.2f, 1.2f}, 0.5f},
         [](float u, float v) {
             return Boards(u, v, 6, {0.6f, 0.42f, 0.27f, 0.35f}, 0.6f, 132);
         }},
        {{"concrete", {2.0f, 2.0f}, 0.3f}, Concrete},
        {{"pavingSlabs", {1.2f, 1.2f}, 0.35f},
         [](float u, float v) {
             return Grid(u, v, 2, 0.02f, {0.74f, 0.7f, 0.63f, 0.15f}, {0.45f, 0.43f, 0.4f, 0.05f},
                         0.18f, 0.25f, 141);
         }},
        {{"tiles", {0.6f, 0.6f}, 0.9f},
         [](float u, float v) {
             return Grid(u, v, 4, 0.05f, {0.95f, 0.95f, 0.94f, 0.95f}, {0.8f, 0.79f, 0.76f, 0.1f},
                         0.05f, 0.04f, 142);
         }},
        {{"paintedMetal", {1.0f, 1.0f}, 0.85f},
         [](float u, float v) {
             return Smooth(u, v, {0.9f, 0.9f, 0.9f, 0.8f}, 0.08f, true, 151);
         }},
        {{"ribbedMetal", {1.0f, 1.0f}, 0.75f}, RibbedMetal},
        {{"glass", {2.0f, 2.0f}, 1.0f}, Glass},
        {{"plastic", {1.0f, 1.0f}, 0.7f},
         [](float u, float v) {
             return Smooth(u, v, {0.92f, 0.92f, 0.92f, 0.6f}, 0.1f, false, 152);
         }},
        {{"stone", {1.5f, 1.2f}, 0.3f}, Stone},
        {{"render", {1.5f, 1.5f}, 0.2f},
         [](float u, float v) {
             return Smooth(u, v, {0.92f, 0.91f, 0.89f, 0.1f}, 0.12f, false, 153);
         }},
        {{"tarmac", {1.0f, 1.0f}, 0.25f}, Tarmac},
        {{"grass", {1.0f, 1.0f}, 0.1f}, Grass},
    };
    return entries;
}

struct KindEntry {
    DirtKind kind;
    Pattern pattern;
};

// The dirt counterpart of the material table. Soot shares Grime's pattern under a darker colour,
// but gets a texture of its own because the cache goes by name.
const std::vector<KindEntry>& KindEntries() {
    static const std::vector<KindEntry> entries = {
        {{"grime", {0.36f, 0.31f, 0.24f, 1}, 1.2f, 0.06f, 0.7f, 1.0f, 0.05f}, Grime},
        {{"mud", {0.4f, 0.27f, 0.14f, 1}, 0.9f, 0.03f, 0.9f, 1.0f, 0.15f}, Mud},
        {{"moss", {0.27f, 0.38f, 0.1f, 1}, 0.8f, 0.1f, 1.0f, 1.0f, 0.05f}, Moss},
        {{"rust", {0.6f, 0.29f, 0.11f, 1}, 0.7f, 0.05f, 0.8f, 1.0f, 0.08f}, Rust},
        {{"birdMess", {1, 1, 1, 1}, 1.2f, 0.03f, 1.0f, 1.0f, 0.2f}, BirdMess},
        {{"soot", {0.2f, 0.19f, 0.18f, 1}, 1.0f, 0.07f, 0.7f, 1.0f, 0.03f}, Grime},
        {{"graffiti", {1, 1, 1, 1}, 2.5f, 0.02f, 0.5f, 1.0f, 0.3f}, Graffiti},
    };
    return entries;
}

template <typename E>
std::string Names(const std::vector<E>& entries) {
    std::string out;
    for (const E& e : entries) {
        if (!out.empty()) out += ", ";
        // The two entry types name their field differently, so the choice is made at compile time;
        // a type without `look` must have `kind`.
        if constexpr (requires { e.look; })
            out += e.look.name;
        else
            out += e.kind.name;
    }
    return out;
}

// Made the first time a level asks for them, then shared by every surface.
std::shared_ptr<engine::Texture2D> Cached(const std::string& key, const Pattern* pattern) {
    static std::map<std::string, std::shared_ptr<engine::Texture2D>> made;
    if (!pattern) return nullptr;
    // A new key gets an empty pointer, which the next line fills. The map changes without a lock,
    // so calls must not overlap on different threads.
    auto& texture = made[key];
    if (!texture) texture = Draw(key, *pattern);
    return texture;
}

}  // namespace

const std::vector<MaterialLook>& Materials() {
    static const std::vector<MaterialLook> looks = [] {
        std::vector<MaterialLook> out;
        for (const Entry& e : MaterialEntries()) out.push_back(e.look);
        return out;
    }();
    return looks;
}

const std::vector<DirtKind>& DirtKinds() {
    static const std::vector<DirtKind> kinds = [] {
        std::vector<DirtKind> out;
        for (const KindEntry& e : KindEntries()) out.push_back(e.kind);
        return out;
    }();
    return kinds;
}

// The pointer leads into a static list that does not change once built, so it can be kept; an
// unknown name gives null.
const MaterialLook* FindMaterial(const std::string& name) {
    for (const MaterialLook& m : Materials())
        if (name == m.name) return &m;
    return nullptr;
}

const DirtKind* FindDirtKind(const std::string& name) {
    for (const DirtKind& d : DirtKinds())
        if (name == d.name) return &d;
    return nullptr;
}

std::string MaterialNames() {
    return Names(MaterialEntries());
}

std::string DirtKindNames() {
    return Names(KindEntries());
}

std::shared_ptr<engine::Texture2D> MaterialTexture(const std::string& name) {
    // The prefix keeps a material and a kind of dirt with the same name from sharing a cache
    // entry.
    for (const Entry& e : MaterialEntries())
        if (name == e.look.name) return Cached("Material " + name, &e.pattern);
    return nullptr;
}

std::shared_ptr<engine::Texture2D> DirtKindTexture(const std::string& name) {
    for (const KindEntry& e : KindEntries())
        if (name == e.kind.name) return Cached("Dirt " + name, &e.pattern);
    return nullptr;
}

// An unknown name is no error: without a material, the layer below keeps its default texture and
// repeats; without a dirt kind, the opacity stays 0. The tint is set either way.
std::shared_ptr<const engine::SurfaceLayers> MakeSurfaceLayers(const std::string& material,
                                                               const std::string& dirt, Color tint,
                                                               engine::Vector2 metresPerUv) {
    auto layers = std::make_shared<engine::SurfaceLayers>();
    layers->underTint = tint;
    if (const MaterialLook* m = FindMaterial(material)) {
        layers->under = MaterialTexture(material);
        // Metres per unit of uv over metres per tile: 3.6 by 2.4 metres with brick's 0.9 by 0.6
        // gives 4 repeats each way, so bricks keep their real size on any surface.
        layers->underRepeats = {metresPerUv.x / m->tileMetres.x, metresPerUv.y / m->tileMetres.y};
    }
    layers->opacity = 0;  // no dirt kind: nothing lies over the material
    if (const DirtKind* d = FindDirtKind(dirt)) {
        layers->dirt = DirtKindTexture(dirt);
        // A dirt tile is square, so one number serves both directions: the same 3.6 by 2.4 metres
        // with a tile of 1.2 repeats 3 by 2 times.
        layers->dirtRepeats = metresPerUv / d->tileMetres;
        layers->dirtColor = d->color;
        layers->edgeWidth = d->edgeWidth;
        layers->edgeGrain = d->edgeGrain;
        layers->opacity = d->opacity;
        layers->dirtGloss = d->gloss;
    }
    return layers;
}

}  // namespace content
