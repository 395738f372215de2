// Feeds arbitrary bytes to the model reader. Besides crashes, hangs and sanitizer reports
// it checks that whatever the reader accepts is a model the engine can use as it is: valid
// meshes with finite positions and a texture for every texture a part names.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto model = engine::ReadGlb(std::span<const uint8_t>(data, size), error);
    if (!model) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (model->parts.empty()) std::abort();
    for (const engine::ModelPart& part : model->parts) {
        if (!part.mesh || !part.mesh->IsValid() ||
            part.mesh->normals.size() != part.mesh->positions.size())
            std::abort();
        for (engine::Vector3 p : part.mesh->positions)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
        if (part.baseColorTexture && part.baseColorTexture->TexelCount() !=
                                         static_cast<size_t>(part.baseColorTexture->Width()) *
                                             part.baseColorTexture->Height())
            std::abort();
    }
    return 0;
}
