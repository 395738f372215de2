// Models from files: glTF 2.0 binary models (.glb) read into engine meshes, colours and
// textures, one part per mesh primitive, with the node transforms applied.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/texture.h"

namespace engine {

struct ModelPart {
    // The node's name, else its mesh's, else "part N"; a primitive after the first of a mesh
    // gets " N" added.
    std::string name;
    // In the model's own space with every node transform applied, in engine axes (glTF's
    // +Z towards the viewer becomes -Z). Normals are the file's, or smooth ones when it has none.
    std::shared_ptr<Mesh> mesh;
    // The material's base colour (sRGB, as the engine's colours are) and base-colour
    // texture (null when it has none).
    Color baseColor = Color::White();
    std::shared_ptr<Texture2D> baseColorTexture;
};

struct Model {
    std::vector<ModelPart> parts;

    Bounds ComputeBounds() const;
};

// Largest model file and texture side read; anything bigger is refused, not decoded.
inline constexpr size_t kMaxModelFileBytes = 64u << 20;
inline constexpr int kMaxModelTextureSide = 4096;
// A model's pictures in all, each counted once however often the file names it: two of the
// largest (128 MB decoded).
inline constexpr int64_t kMaxModelPixels = int64_t{2} * kMaxModelTextureSide * kMaxModelTextureSide;

// Reads a .glb held in memory. Null, with the reason in `error` (one line, for a log), for a
// file that is not a glTF 2.0 binary model the engine can show: truncated, another version,
// an index or offset out of range, a texture that does not decode, data outside the file...
std::shared_ptr<Model> ReadGlb(std::span<const uint8_t> bytes, std::string& error);

// Why a model name from a level or catalogue file is refused, or empty when it is fine: a
// model is named by its path below content/models/ ("car.glb", "garden/gnome.glb"), never
// absolute, never through "..", and always a .glb file.
std::string ModelNameProblem(const std::string& name);
// content/models/<name>, once ModelNameProblem has nothing against the name.
std::filesystem::path ModelPath(const std::string& name);
// Checks the name, reads the file and the model in it; null with the reason in `error`.
std::shared_ptr<Model> LoadModel(const std::string& name, std::string& error);

}  // namespace engine
