/*
 * Turns the bytes of a binary glTF file into a Model: a flat list of parts, each with a mesh
 * already placed in engine axes, a base colour and perhaps a texture. LoadModel checks the name
 * and the resolved path, reads the file and hands its bytes to ReadGlb, which checks the header
 * and lets tinygltf parse the rest. During that parse DecodeModelImage fills a ModelImages, so by
 * the time Reader walks the node tree and adds one part per mesh primitive, the pictures are ready
 * to be looked up by index. Failures travel back as a false or null result with a reason in the
 * error string, and the first one ends the whole load.
 */
#include "engine/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <system_error>
#include <tuple>

#include "engine/content_path.h"
#include "engine/image_decoder.h"
#include "engine/log.h"

namespace engine {

namespace {

// Caps on what one model may ask for, far above what a game prop needs.
constexpr size_t kMaxElements = 1u << 22;  // vertices or indices in one accessor
// A mesh named by several nodes is copied once per node, so this cap also bounds how far a small
// file can multiply its vertices.
constexpr size_t kMaxParts = 1024;
// Bounds the recursion in Visit. Roots are at depth 0, so a node at depth 64 is still read and one
// at 65 is refused.
constexpr int kMaxNodeDepth = 64;

// A column-major 4x4 transform, as glTF writes them, in double precision.
using Transform = std::array<double, 16>;

Transform Identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Gives a * b, the transform that applies b first and then a. Row r of column c sits at c * 4 + r,
// so the translation is in elements 12 to 14.
Transform Multiply(const Transform& a, const Transform& b) {
    Transform out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
    return out;
}

// True for an empty list, so a transform field the node leaves out passes.
bool AllFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The node's own transform: its matrix, or translation * rotation * scale.
bool LocalTransform(const tinygltf::Node& node, Transform& out, std::string& error) {
    // The messages here are fragments: Visit puts "node N has" in front of them.
    if (!AllFinite(node.matrix) || !AllFinite(node.translation) || !AllFinite(node.rotation) ||
        !AllFinite(node.scale)) {
        error = "a transform that is not finite";
        return false;
    }
    // A full matrix wins, and any translation, rotation or scale beside it is then ignored.
    if (node.matrix.size() == 16) {
        std::copy(node.matrix.begin(), node.matrix.end(), out.begin());
        return true;
    }
    // An empty list means the field was left out and takes its default; any other wrong length is
    // refused, so the indexing below stays inside the lists.
    if ((!node.matrix.empty()) || (!node.translation.empty() && node.translation.size() != 3) ||
        (!node.rotation.empty() && node.rotation.size() != 4) ||
        (!node.scale.empty() && node.scale.size() != 3)) {
        error = "a transform with the wrong number of values";
        return false;
    }
    // The identity quaternion, kept when the node names no rotation.
    double x = 0, y = 0, z = 0, w = 1;
    if (node.rotation.size() == 4) {
        x = node.rotation[0], y = node.rotation[1], z = node.rotation[2], w = node.rotation[3];
        const double length = std::sqrt(x * x + y * y + z * z + w * w);
        // The matrix below is a pure rotation just for a unit quaternion, so the length is divided
        // out: (0, 0, 0, 2) becomes (0, 0, 0, 1). A length near 0 has no direction to keep.
        if (!(length > 1e-12)) {
            error = "a rotation of length 0";
            return false;
        }
        x /= length, y /= length, z /= length, w /= length;
    }
    const double s[3] = {node.scale.size() == 3 ? node.scale[0] : 1,
                         node.scale.size() == 3 ? node.scale[1] : 1,
                         node.scale.size() == 3 ? node.scale[2] : 1};
    // Written column by column, so each source line is the image of one axis. A quarter turn about
    // Z has z = w = 0.7071, which makes the first column (0, 1, 0): X turns into Y.
    const double rotation[9] = {
        1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
        2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
        2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
    out = Identity();
    // Scaling column c by s[c] gives rotation * scale, so the scale acts along the node's own axes
    // before the turn.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 4 + r] = rotation[c * 3 + r] * s[c];
    for (int r = 0; r < 3; ++r)
        out[12 + r] = node.translation.size() == 3 ? node.translation[static_cast<size_t>(r)] : 0;
    return true;
}

// One accessor's elements, checked to lie inside its buffer view and buffer.
struct Elements {
    // Points into the tinygltf model's buffer and owns nothing, so it must not outlive that model.
    const uint8_t* first = nullptr;
    // The stride is the distance in bytes from the start of one element to the next; it exceeds
    // the element's size when attributes are interleaved.
    size_t stride = 0, count = 0;
    int componentType = 0, components = 0;
    bool normalized = false;
};

// Follows the accessor to its buffer view and on to its buffer, checking each index before using
// it. On success all count elements lie inside the view, which is what lets Component and
// ReadIndices read without checks of their own. On failure out is left as it was.
bool Access(const tinygltf::Model& m, int index, Elements& out, std::string& error) {
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) {
        error = Str("accessor ", index, " does not exist");
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    const std::string which = Str("accessor ", index);
    // A sparse accessor keeps replacement values elsewhere; reading just its base values would
    // give a wrong shape without a word.
    if (a.sparse.isSparse) {
        error = which + " is sparse, which is not read";
        return false;
    }
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size()) {
        error = Str(which, " names buffer view ", a.bufferView, ", which does not exist");
        return false;
    }
    const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m.buffers.size()) {
        error = Str("buffer view ", a.bufferView, " names buffer ", view.buffer,
                    ", which does not exist");
        return false;
    }
    const std::vector<unsigned char>& buffer = m.buffers[static_cast<size_t>(view.buffer)].data;
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (componentSize <= 0 || components <= 0) {
        error = which + " has an unknown component or element type";
        return false;
    }
    // Limits count before it is multiplied by the stride below.
    if (a.count > kMaxElements) {
        error = Str(which, " holds ", a.count, " elements; at most ", kMaxElements, " are read");
        return false;
    }
    const size_t elementSize = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
    // A byteStride of 0 means tightly packed: three floats then follow each other every 12 bytes.
    const size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    const std::string past = which + " reaches past the end of its buffer";
    // Each offset is compared with the buffer on its own first, because a sum of unchecked offsets
    // could wrap around and look small.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() ||
        a.byteOffset > buffer.size() || stride < elementSize || stride > 255) {
        error = past;
        return false;
    }
    // Each term is now at most a buffer's size (under 2^32) or a count times a stride
    // (under 2^30), so the sums cannot overflow.
    const uint64_t viewEnd = static_cast<uint64_t>(view.byteOffset) + view.byteLength;
    const uint64_t start = static_cast<uint64_t>(view.byteOffset) + a.byteOffset;
    // The last element needs its own bytes but not a full stride. Three 12-byte positions
    // interleaved at stride 32 take 32 * 2 + 12 = 76 bytes, not 96. A count of 0 is handled apart
    // because count - 1 would wrap around.
    const uint64_t end = a.count == 0 ? start : start + stride * (a.count - 1) + elementSize;
    // Two limits: the view must fit in its buffer, and the elements must fit in the view even when
    // the buffer goes on past it.
    if (viewEnd > buffer.size() || end > viewEnd) {
        error = past;
        return false;
    }
    out = {buffer.data() + start, stride, a.count, a.componentType, components, a.normalized};
    return true;
}

// Reads one number of one element as a float. It checks no ranges: the caller must have passed the
// Elements through Access and Expect, and keep element below count and component below components.
float Component(const Elements& e, size_t element, int component) {
    const uint8_t* p = e.first + element * e.stride;
    switch (e.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            // Copied rather than read through a float pointer, since nothing here guarantees that
            // the address is aligned.
            std::memcpy(&v, p + 4 * component, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // Normalized integers map their full range onto 0..1, so a byte of 255 becomes 1 and
            // 51 becomes 0.2.
            return static_cast<float>(p[component]) / (e.normalized ? 255.0f : 1.0f);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p + 2 * component, 2);
            return static_cast<float>(v) / (e.normalized ? 65535.0f : 1.0f);
        }
        default:
            return 0;
    }
}

// Checks that the elements have the shape Component can read for this attribute. With floatOnly
// nothing but floats pass; otherwise normalized unsigned bytes and shorts do too.
bool Expect(const Elements& e, int components, bool floatOnly, const char* what,
            std::string& error) {
    // An integer type counts only when it is normalized: texture coordinates stored as plain
    // shorts are refused rather than read as values far above 1.
    const bool typeOk = e.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                        (!floatOnly && e.normalized &&
                         (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                          e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
    if (e.components != components || !typeOk) {
        error = Str(what, " are not ", components, " ", floatOnly ? "floats" : "numbers",
                    " per vertex");
        return false;
    }
    return true;
}

// sRGB encoding of a linear value: glTF's colour factors are linear, the engine's sRGB.
float ToSrgb(double linear) {
    // Factors outside 0..1 are pulled to the nearer end before encoding, which also keeps a
    // negative base out of pow.
    const double c = std::clamp(linear, 0.0, 1.0);
    // Straight near black and a power curve above it: a linear 0.5 becomes about 1.055 * 0.749 -
    // 0.055 = 0.735.
    return static_cast<float>(c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// What a model's images decode to: each stored picture once however many images name it (a
// file of a few kilobytes may name one large picture a hundred times), and no more pixels in
// all than kMaxModelPixels.
struct ModelImages {
    // Where the picture's bytes lie, how many there are, and their first and last few (an
    // image inlined as text is decoded into memory that a later one may reuse).
    using Key = std::tuple<const unsigned char*, int, std::string>;
    // A size of 0 or less counts as no bytes. For 100 bytes the text holds bytes 0 to 31 and 68 to
    // 99; below 32 bytes both ends are the whole picture, so 10 bytes appear twice and nothing
    // past the end is touched.
    static Key KeyOf(const unsigned char* bytes, int size) {
        const size_t n = size > 0 ? static_cast<size_t>(size) : 0u, edge = std::min<size_t>(n, 32);
        std::string ends(reinterpret_cast<const char*>(bytes), edge);
        ends.append(reinterpret_cast<const char*>(bytes) + n - edge, edge);
        return {bytes, size, std::move(ends)};
    }
    // Finds a picture that was decoded before; several entries of byIndex may point to the same
    // texture.
    std::map<Key, std::shared_ptr<Texture2D>> byBytes;
    std::map<int, std::shared_ptr<Texture2D>> byIndex;  // by image index
    // Sum over distinct decoded pictures; naming one again adds nothing.
    int64_t pixels = 0;
};

// Walks one parsed file and builds its Model. It keeps references to the tinygltf model and the
// decoded images, so both must outlive it, and Read is meant to be called once per Reader because
// parts gather in model_.
class Reader {
  public:
    Reader(const tinygltf::Model& m, const ModelImages& images) : m_(m), images_(images) {}

    std::shared_ptr<Model> Read(std::string& error);

  private:
    bool Visit(int node, const Transform& parent, int depth, std::string& error);
    bool AddPrimitive(const tinygltf::Primitive& p, const Transform& t, std::string name,
                      std::string& error);
    bool Material(int index, ModelPart& part, std::string& error);

    const tinygltf::Model& m_;
    const ModelImages& images_;
    std::shared_ptr<Model> model_ = std::make_shared<Model>();
    // One flag per node, set when Visit enters it and not cleared during the walk.
    std::vector<bool> seen_;
};

std::shared_ptr<Model> Reader::Read(std::string& error) {
    // Tests for the prefix "2.", so "2.0" and "2.1" pass while "20" does not.
    if (m_.asset.version.rfind("2.", 0) != 0) {
        error = "glTF version \"" + m_.asset.version + "\"; only 2.x is read";
        return nullptr;
    }
    // Must be sized before the first Visit, which indexes it by node.
    seen_.assign(m_.nodes.size(), false);
    std::vector<int> roots;
    // A default scene that is absent or out of range falls back to the first scene.
    if (m_.defaultScene >= 0 && static_cast<size_t>(m_.defaultScene) < m_.scenes.size()) {
        roots = m_.scenes[static_cast<size_t>(m_.defaultScene)].nodes;
    } else if (!m_.scenes.empty()) {
        roots = m_.scenes[0].nodes;
    } else {
        // No scene: every node that is nobody's child.
        std::vector<bool> child(m_.nodes.size(), false);
        // Child indices out of range are passed over here; Visit refuses them if the walk reaches
        // their parent.
        for (const tinygltf::Node& n : m_.nodes)
            for (int c : n.children)
                if (c >= 0 && static_cast<size_t>(c) < child.size())
                    child[static_cast<size_t>(c)] = true;
        // Nodes that form a closed ring are all somebody's child, so they give no root and are not
        // visited.
        for (size_t i = 0; i < child.size(); ++i)
            if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    for (int root : roots)
        if (!Visit(root, Identity(), 0, error)) return nullptr;
    if (model_->parts.empty()) {
        error = "holds no triangles";
        return nullptr;
    }
    return model_;
}

// Handles a node before its children, passing its combined transform down as their parent. The
// index, repeat and depth checks come before the node is touched, so a bad tree ends in an error
// and not in endless recursion.
bool Reader::Visit(int index, const Transform& parent, int depth, std::string& error) {
    if (index < 0 || static_cast<size_t>(index) >= m_.nodes.size()) {
        error = Str("node ", index, " does not exist");
        return false;
    }
    // Catches a cycle as well as a node listed under two parents or twice among the roots, since
    // each would bring the same node here again.
    if (seen_[static_cast<size_t>(index)]) {
        error = Str("node ", index, " appears twice in the node tree");
        return false;
    }
    if (depth > kMaxNodeDepth) {
        error = Str("nodes are nested more than ", kMaxNodeDepth, " deep");
        return false;
    }
    seen_[static_cast<size_t>(index)] = true;
    const tinygltf::Node& node = m_.nodes[static_cast<size_t>(index)];
    Transform local;
    if (!LocalTransform(node, local, error)) {
        error = Str("node ", index, " has ", error);
        return false;
    }
    // The parent goes on the left, so a point takes the node's own transform first and then those
    // of its ancestors.
    const Transform world = Multiply(parent, local);
    if (node.mesh >= 0) {
        if (static_cast<size_t>(node.mesh) >= m_.meshes.size()) {
            error = Str("node ", index, " names mesh ", node.mesh, ", which does not exist");
            return false;
        }
        const tinygltf::Mesh& mesh = m_.meshes[static_cast<size_t>(node.mesh)];
        // The node's name comes first, then the mesh's, then a running number. The first primitive
        // keeps the plain name and later ones are counted from 2: "door", "door 2", "door 3".
        std::string name = !node.name.empty() ? node.name : mesh.name;
        if (name.empty()) name = Str("part ", model_->parts.size() + 1);
        for (size_t p = 0; p < mesh.primitives.size(); ++p)
            if (!AddPrimitive(mesh.primitives[p], world, p == 0 ? name : Str(name, " ", p + 1),
                              error)) {
                // The primitive number in this message counts from 0, as indices in the glTF file
                // do, unlike the part names.
                error = Str("mesh ", node.mesh, " primitive ", p, ": ", error);
                return false;
            }
    }
    for (int child : node.children)
        if (!Visit(child, world, depth + 1, error)) return false;
    return true;
}

// A node's transform as it acts on points and on normals: the cofactors of its 3x3 part
// (the inverse transpose times the determinant) carry normals through any scale.
struct Placing {
    // Keeps a reference to the transform rather than a copy, so the Transform must live as long as
    // the Placing.
    explicit Placing(const Transform& transform) : t(transform) {
        // The 3x3 part column by column, leaving out elements 3, 7 and 11 of the bottom row.
        const double a[9] = {t[0], t[1], t[2], t[4], t[5], t[6], t[8], t[9], t[10]};
        auto at = [&](int r, int c) { return a[c * 3 + r]; };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Taking the next two rows and columns in cyclic order builds the alternating sign
                // in. For r = 0, c = 1 it gives a12 * a20 - a10 * a22, which is already the
                // negated minor.
                const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
                cofactor[c * 3 + r] = at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1);
            }
        // Expansion along the first row, whose cofactors sit at 0, 3 and 6. Its sign tells whether
        // the transform mirrors, which Normal and the winding in AddPrimitive both depend on.
        determinant = at(0, 0) * cofactor[0] + at(0, 1) * cofactor[3] + at(0, 2) * cofactor[6];
    }
    // Both in engine axes: glTF's +Z becomes -Z.
    Vector3 Point(double x, double y, double z) const {
        return {static_cast<float>(t[0] * x + t[4] * y + t[8] * z + t[12]),
                static_cast<float>(t[1] * x + t[5] * y + t[9] * z + t[13]),
                static_cast<float>(-(t[2] * x + t[6] * y + t[10] * z + t[14]))};
    }
    // Example: a scale of (2, 1, 1) has cofactors 1, 2, 2 on the diagonal, so the normal (1, 1, 0)
    // becomes (1, 2, 0) before normalizing and stays square to the stretched surface, where the
    // plain transform would tilt it the other way.
    Vector3 Normal(double x, double y, double z) const {
        // The cofactors carry the determinant as a factor, so under a mirroring transform they
        // would point normals inwards; the sign takes that back out.
        const double sign = determinant < 0 ? -1 : 1;
        const Vector3 n{
            static_cast<float>(sign * (cofactor[0] * x + cofactor[3] * y + cofactor[6] * z)),
            static_cast<float>(sign * (cofactor[1] * x + cofactor[4] * y + cofactor[7] * z)),
            static_cast<float>(-sign * (cofactor[2] * x + cofactor[5] * y + cofactor[8] * z))};
        // A broken normal becomes the zero vector and the load goes on, while a broken position
        // fails the primitive.
        return std::isfinite(n.x + n.y + n.z) ? n.Normalized() : Vector3{};
    }

    const Transform& t;
    double cofactor[9];
    double determinant;
};

// Widens 8, 16 or 32 bit indices to 32 bits and refuses one that names no vertex, so whoever later
// walks the mesh can look positions up by index without a check.
bool ReadIndices(const Elements& e, size_t vertexCount, std::vector<uint32_t>& out,
                 std::string& error) {
    if (e.components != 1 || (e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                              e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                              e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        error = "indices are not unsigned integers";
        return false;
    }
    out.reserve(e.count);
    for (size_t i = 0; i < e.count; ++i) {
        const uint8_t* q = e.first + i * e.stride;
        uint32_t v = 0;
        if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
            v = *q;
        } else if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t s;
            std::memcpy(&s, q, 2);
            v = s;
        } else {
            std::memcpy(&v, q, 4);
        }
        if (v >= vertexCount) {
            error = Str("index ", v, " is out of range (", vertexCount, " vertices)");
            return false;
        }
        out.push_back(v);
    }
    return true;
}

// The vertices of one primitive, checked and placed.
bool ReadVertices(const Elements& positions, const Elements* normals, const Elements* uvs,
                  const Placing& placing, Mesh& mesh, std::string& error) {
    // Vertex i is made of element i of each attribute, so the counts must agree; without this
    // check a shorter attribute would be read past its end.
    const size_t n = positions.count;
    if ((normals && normals->count != n) || (uvs && uvs->count != n)) {
        error = "attributes of different lengths";
        return false;
    }
    mesh.positions.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = placing.Point(Component(positions, i, 0), Component(positions, i, 1),
                                        Component(positions, i, 2));
        // Tested after placing, because a finite input may still overflow through a large
        // transform or in the narrowing to float.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "a vertex position that is not finite";
            return false;
        }
        mesh.positions.push_back(p);
        if (normals)
            mesh.normals.push_back(placing.Normal(
                Component(*normals, i, 0), Component(*normals, i, 1), Component(*normals, i, 2)));
        if (uvs) {
            // A texture coordinate that is not finite becomes (0, 0) rather than failing the
            // primitive.
            const Vector2 uv{Component(*uvs, i, 0), Component(*uvs, i, 1)};
            mesh.uvs.push_back(std::isfinite(uv.x + uv.y) ? uv : Vector2{});
        }
    }
    return true;
}

// Builds one part from one primitive: vertices, then indices, winding, missing normals and
// material. The part is added to the model last, so a failure at an earlier step leaves no
// half-built part behind.
bool Reader::AddPrimitive(const tinygltf::Primitive& p, const Transform& t, std::string name,
                          std::string& error) {
    // A mode of -1 stands for one that was not given and is read as a triangle list. Strips, fans,
    // lines and points are refused.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
        error = Str("mode ", p.mode, " is not a triangle list");
        return false;
    }
    if (model_->parts.size() >= kMaxParts) {
        error = Str("more than ", kMaxParts, " mesh parts");
        return false;
    }
    // Gives -1 for an attribute the primitive does not have, so the tests below need just a sign
    // check.
    auto attribute = [&](const char* key) {
        auto it = p.attributes.find(key);
        return it == p.attributes.end() ? -1 : it->second;
    };
    Elements positions, normals, uvs, indices;
    if (attribute("POSITION") < 0) {
        error = "no vertex positions";
        return false;
    }
    if (!Access(m_, attribute("POSITION"), positions, error) ||
        !Expect(positions, 3, true, "positions", error))
        return false;
    const bool hasNormals = attribute("NORMAL") >= 0, hasUvs = attribute("TEXCOORD_0") >= 0;
    if (hasNormals && (!Access(m_, attribute("NORMAL"), normals, error) ||
                       !Expect(normals, 3, true, "normals", error)))
        return false;
    if (hasUvs && (!Access(m_, attribute("TEXCOORD_0"), uvs, error) ||
                   !Expect(uvs, 2, false, "texture coordinates", error)))
        return false;

    const Placing placing(t);
    auto mesh = std::make_shared<Mesh>();
    if (!ReadVertices(positions, hasNormals ? &normals : nullptr, hasUvs ? &uvs : nullptr, placing,
                      *mesh, error))
        return false;
    if (p.indices >= 0) {
        if (!Access(m_, p.indices, indices, error) ||
            !ReadIndices(indices, positions.count, mesh->indices, error))
            return false;
    } else {
        // Without indices the vertices are taken in order, three to a triangle.
        for (size_t i = 0; i < positions.count; ++i)
            mesh->indices.push_back(static_cast<uint32_t>(i));
    }
    if (mesh->indices.size() % 3 != 0) {
        error = Str(mesh->indices.size(), " indices do not make whole triangles");
        return false;
    }
    // Mirroring Z turns every triangle over, and a mirroring node transform turns it back.
    if (placing.determinant > 0)
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
            std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
    // Comes after the winding is settled, because the side a computed normal points to depends on
    // the order of a triangle's corners.
    if (!hasNormals) mesh->RecalculateNormals();
    ModelPart part;
    part.name = std::move(name);
    part.mesh = std::move(mesh);
    if (!Material(p.material, part, error)) return false;
    model_->parts.push_back(std::move(part));
    return true;
}

// Fills in the part's base colour and texture. What is not given keeps the value ModelPart starts
// with, whereas an index that leads nowhere is an error.
bool Reader::Material(int index, ModelPart& part, std::string& error) {
    if (index < 0) return true;  // glTF's default material: plain white
    if (static_cast<size_t>(index) >= m_.materials.size()) {
        error = Str("material ", index, " does not exist");
        return false;
    }
    const tinygltf::PbrMetallicRoughness& pbr =
        m_.materials[static_cast<size_t>(index)].pbrMetallicRoughness;
    // A factor with the wrong length or a value that is not finite is skipped. Alpha is clamped
    // but not sRGB encoded, since it is a coverage and not a colour.
    const std::vector<double>& f = pbr.baseColorFactor;
    if (f.size() == 4 && AllFinite(f))
        part.baseColor = {ToSrgb(f[0]), ToSrgb(f[1]), ToSrgb(f[2]),
                          static_cast<float>(std::clamp(f[3], 0.0, 1.0))};
    // The way to the picture is material, texture, image: each index is checked before the next
    // lookup.
    const int texture = pbr.baseColorTexture.index;
    if (texture < 0) return true;
    if (static_cast<size_t>(texture) >= m_.textures.size()) {
        error = Str("material ", index, " names texture ", texture, ", which does not exist");
        return false;
    }
    const int source = m_.textures[static_cast<size_t>(texture)].source;
    if (source < 0 || static_cast<size_t>(source) >= m_.images.size()) {
        error = Str("texture ", texture, " names image ", source, ", which does not exist");
        return false;
    }
    // Pixels are looked up in ModelImages, not in the tinygltf image, which holds none. An index
    // is missing here when DecodeModelImage did not store a picture for it.
    const auto decoded = images_.byIndex.find(source);
    if (decoded == images_.byIndex.end()) {
        error = Str("image ", source, " is not stored in the file");
        return false;
    }
    part.baseColorTexture = decoded->second;  // shared by every part that names it
    return true;
}

// Images are decoded by the engine's own decoder, which refuses oversized pictures before
// it allocates them, into the model's ModelImages (tinygltf keeps no copy of the pixels).
bool DecodeModelImage(tinygltf::Image* image, const int index, std::string* error, std::string*,
                      int, int, const unsigned char* bytes, int size, void* images) {
    // The pointer is the ModelImages that ReadGlb registers along with this callback.
    ModelImages& decoded = *static_cast<ModelImages*>(images);
    // Looking up a new key inserts a null texture, which is what sends it into the decoding below.
    // A known key skips both the decoding and the pixel count.
    std::shared_ptr<Texture2D>& texture = decoded.byBytes[ModelImages::KeyOf(bytes, size)];
    if (!texture) {
        std::string why;
        texture =
            DecodeImage(std::span<const uint8_t>(bytes, size > 0 ? static_cast<size_t>(size) : 0u),
                        kMaxModelTextureSide, why);
        // Counted after decoding, so the picture that crosses the total is already in memory when
        // it is refused; kMaxModelTextureSide is passed to the decoder to bound each one.
        if (texture) decoded.pixels += static_cast<int64_t>(texture->TexelCount());
        // When decoding itself failed, why already holds the decoder's reason and is kept.
        if (texture && decoded.pixels > kMaxModelPixels)
            why = Str("the model's pictures come to ", decoded.pixels,
                      " pixels, over the limit of ", kMaxModelPixels);
        if (!texture || decoded.pixels > kMaxModelPixels) {
            // Appended, because the string may already hold earlier messages.
            if (error) *error += Str("image ", index, ": ", why);
            return false;
        }
    }
    decoded.byIndex[index] = texture;
    // Describes the picture as four channels of 8 bits for tinygltf, while its own pixel array
    // stays empty.
    image->width = texture->Width();
    image->height = texture->Height();
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    return true;
}

// A model is one file: buffers and images outside it are never opened.
bool NoFileExists(const std::string&, void*) {
    return false;
}
// Hands the path back as it came, so nothing in it is expanded.
std::string NoExpansion(const std::string& path, void*) {
    return path;
}
bool NoFileRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    if (error) *error += "\"" + path + "\" lies outside the model file, which is not read";
    return false;
}
bool NoFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Put together byte by byte, so it needs no alignment and gives the same number on any host: the
// bytes 02 00 00 00 are 2.
uint32_t LittleEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// tinygltf's messages end in newlines and sometimes repeat; one line is kept.
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // The trailing newlines are gone by now, so one found here really separates two lines. If
    // nothing is left, the general message stands in.
    const size_t newline = text.find('\n');
    if (newline != std::string::npos) text = text.substr(0, newline);
    return text.empty() ? "not a glTF model" : text;
}

}  // namespace

// The first point seeds both corners; starting from zero would stretch the box to the origin, so a
// model lying wholly around (5, 5, 5) would reach back to (0, 0, 0). Without any vertices the
// result is a default Bounds. Each part must have a mesh.
Bounds Model::ComputeBounds() const {
    bool any = false;
    Vector3 mn, mx;
    for (const ModelPart& part : parts)
        for (Vector3 p : part.mesh->positions) {
            mn = any ? Vector3::Min(mn, p) : p;
            mx = any ? Vector3::Max(mx, p) : p;
            any = true;
        }
    return any ? Bounds::FromMinMax(mn, mx) : Bounds{};
}

// Can be called with bytes from anywhere, so it makes its own size check even though LoadModel has
// made one. The returned model holds its own vertices and shares ownership of its textures, so
// neither the bytes nor the parsed data need to outlive the call.
std::shared_ptr<Model> ReadGlb(std::span<const uint8_t> bytes, std::string& error) {
    // The header first, so a cut-off or foreign file gets a plain answer.
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "glTF", 4) != 0) {
        error = "not a glTF binary (.glb) file";
        return nullptr;
    }
    if (bytes.size() < 12) {
        error = "truncated: shorter than a glTF binary header";
        return nullptr;
    }
    // The header is three 4-byte fields: the "glTF" mark, the version at offset 4 and the total
    // length at offset 8.
    const uint32_t version = LittleEndian32(bytes.data() + 4);
    const uint32_t length = LittleEndian32(bytes.data() + 8);
    if (version != 2) {
        error = Str("glTF binary version ", version, "; only version 2 is read");
        return nullptr;
    }
    // A length below the file's size passes this check; just a length the file cannot fill is
    // refused.
    if (length > bytes.size()) {
        error = Str("truncated: the header says ", length, " bytes, the file has ", bytes.size());
        return nullptr;
    }
    if (bytes.size() > kMaxModelFileBytes) {
        error =
            Str("the file has ", bytes.size(), " bytes; at most ", kMaxModelFileBytes, " are read");
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    ModelImages images;
    // The loader keeps the address of images, which is why both live in this function until Reader
    // is done.
    loader.SetImageLoader(&DecodeModelImage, &images);
    loader.SetFsCallbacks({&NoFileExists, &NoExpansion, &NoFileRead, &NoFileWrite, nullptr});
    tinygltf::Model gltf;
    std::string err, warn;
    bool loaded = false;
    // An exception leaves loaded false, so it is reported on the same path as an ordinary parse
    // error.
    try {
        loaded = loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(),
                                             static_cast<unsigned int>(bytes.size()));
    } catch (const std::exception& e) {
        err = e.what();  // the JSON library throws on some malformed numbers
    }
    if (!loaded) {
        error = OneLine(err);
        return nullptr;
    }
    return Reader(gltf, images).Read(error);
}

// Judges the name by its text alone, without touching the disk, and gives an empty string when it
// can be used.
std::string ModelNameProblem(const std::string& name) {
    if (name.empty()) return "no model file named";
    const std::filesystem::path path(name);
    // The first character is compared by hand as well, because what counts as a root differs by
    // platform: a leading backslash is an ordinary character on Linux.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory() ||
        name.front() == '/' || name.front() == '\\')
        return "\"" + name + "\" is an absolute path; models are named below content/models/";
    // Whole path components are compared, so "cars/van.glb" and "a..b.glb" pass while
    // "cars/../van.glb" does not.
    for (const auto& part : path)
        if (part == ".." || part == ".") return "\"" + name + "\" steps outside content/models/";
    // A backslash separates folders on one platform and not on another, and a null character would
    // end the name early in system calls.
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return "\"" + name + "\" holds a character a model name cannot have";
    // The case must match, so "van.GLB" is refused, and so is a bare ".glb", which counts as a
    // name without an extension.
    if (path.extension() != ".glb") return "\"" + name + "\" is not a .glb file";
    return {};
}

// Expects a name that ModelNameProblem accepts: joining an absolute path would drop the content
// folder altogether.
std::filesystem::path ModelPath(const std::string& name) {
    return ContentPath("models") / std::filesystem::path(name);
}

// On a usable name the first line also empties error, so no message from an earlier call remains.
std::shared_ptr<Model> LoadModel(const std::string& name, std::string& error) {
    error = ModelNameProblem(name);
    if (!error.empty()) return nullptr;
    const std::filesystem::path file = ModelPath(name);
    // A link inside the folder may still point out of it.
    std::error_code ec;
    // The weak form allows the end of the path to be missing, so a file that does not exist gets
    // its own message further down.
    const auto folder = std::filesystem::weakly_canonical(ContentPath("models"), ec);
    const auto target = std::filesystem::weakly_canonical(file, ec);
    // Compares component by component, and the file is inside when the folder's components run out
    // first. A plain text prefix would also accept a neighbour such as "models2".
    const auto inside = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    if (ec || inside.first != folder.end()) {
        error = "\"" + name + "\" lies outside content/models/";
        return nullptr;
    }
    // Refuses folders and devices too, not just missing files.
    if (!std::filesystem::is_regular_file(target, ec)) {
        error = "no such model file";
        return nullptr;
    }
    // The size is checked before the buffer for it is allocated.
    const auto size = std::filesystem::file_size(target, ec);
    if (ec || size > kMaxModelFileBytes) {
        error =
            ec ? "the file cannot be read"
               : Str("the file has ", size, " bytes; at most ", kMaxModelFileBytes, " are read");
        return nullptr;
    }
    // Opens the resolved target that was checked above, not the path as named.
    std::ifstream in(target, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // Fails when fewer bytes arrive than the size promised, for example when the file shrank in
    // between.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "the file cannot be read";
        return nullptr;
    }
    return ReadGlb(bytes, error);
}

}  // namespace engine
