// Models from .glb files: the shipped props read with their parts, colours, textures and
// transforms, and every kind of broken file or unsafe name answered with a clear reason.
#include "engine/model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content_path.h"
#include "engine/desktop/screenshot.h"
#include "tests/support/test_platform.h"

namespace engine {
namespace {

using nlohmann::json;

// A one-triangle model in memory, built the way a file is laid out, so each case below can
// break one thing in it.
struct GlbParts {
    // The JSON chunk as an editable tree. Cases change one entry here and leave the rest sound, so
    // a refusal can be traced to that entry.
    json document;
    // The binary chunk before padding. Byte offsets in the document count from its start, not from
    // the start of the file.
    std::vector<uint8_t> binary;
    // The container version written in the 12-byte header. It is separate from the "asset" version
    // inside the JSON, and the two are broken in different cases.
    uint32_t version = 2;

    // Lays out the header, the JSON chunk and the binary chunk. Both chunks are padded to a
    // multiple of four bytes as the format requires, the text with spaces so that it still parses
    // and the binary with zeros. The padding is done on copies, so the parts can be edited and
    // written again.
    std::vector<uint8_t> Bytes() const {
        std::string text = document.dump();
        while (text.size() % 4) text += ' ';
        std::vector<uint8_t> bin = binary;
        while (bin.size() % 4) bin.push_back(0);
        std::vector<uint8_t> out;
        auto word = [&](uint32_t v) {
            // Low byte first, whatever the host's byte order: 12 becomes 0c 00 00 00.
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        word(version);
        // The total length counts the header (12), two chunk headers (8 each) and both padded
        // chunks. It has to be worked out after the padding, or the file would contradict its own
        // header.
        word(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        word(static_cast<uint32_t>(text.size()));
        out.insert(out.end(), {'J', 'S', 'O', 'N'});
        out.insert(out.end(), text.begin(), text.end());
        word(static_cast<uint32_t>(bin.size()));
        out.insert(out.end(), {'B', 'I', 'N', 0});
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }
};

// Copies the values' memory as it stands, so the bytes have the host's order. glTF expects
// little-endian data, which is what a little-endian host produces here. T has to be named by the
// caller, because integer literals would otherwise be stored as int.
template <typename T>
void Append(std::vector<uint8_t>& bytes, std::initializer_list<T> values) {
    for (T v : values) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
}

// The triangle (0,0,0) (1,0,0) (0,1,0), facing +Z in glTF's axes, with a normal and
// texture coordinates, under a node moved by (1, 2, 3) and scaled by 2.
GlbParts Triangle() {
    GlbParts g;
    Append<float>(g.binary, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, 36 bytes
    Append<float>(g.binary, {0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36 bytes
    Append<float>(g.binary, {0, 0, 1, 0, 0, 1});           // texture coordinates, 24 bytes
    Append<uint16_t>(g.binary, {0, 1, 2});                 // indices, 6 bytes
    // The buffer views repeat the order of the Append calls above: offsets 0, 36, 72 and 96. The
    // data ends at 96 + 6 = 102, and Bytes() pads it to the 104 declared as the buffer's length. A
    // change to the vertex data has to be carried through to the views, the accessor counts and
    // that length.
    g.document = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes",
         {{{"name", "Sign"}, {"mesh", 0}, {"translation", {1, 2, 3}}, {"scale", {2, 2, 2}}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}},
              {"indices", 3},
              {"material", 0}}}}}}},
        {"materials",
         {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.21404114, 0.5, 1.0, 1.0}}}}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}},
          {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 24}},
          {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 6}}}},
        {"buffers", {{{"byteLength", 104}}}},
    };
    return g;
}

// The expected values follow from the node in Triangle(). Vertex 1 goes from (1, 0, 0) to (2, 0,
// 0) by the scale, to (3, 2, 3) by the translation and to (3, 2, -3) by the change of axes.
TEST(ModelTest, ReadsMeshesWithTheirTransformsColoursAndFacingInEngineAxes) {
    std::string error;
    const auto model = ReadGlb(Triangle().Bytes(), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->parts.size(), 1u);
    const ModelPart& part = model->parts[0];
    // The mesh itself has no name in the document, so this one can only come from the node.
    EXPECT_EQ(part.name, "Sign");
    ASSERT_TRUE(part.mesh->IsValid());
    // Moved and scaled, then glTF's +Z (towards the viewer) becomes the engine's -Z.
    const std::vector<Vector3> expected = {{1, 2, -3}, {3, 2, -3}, {1, 4, -3}};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(part.mesh->positions[i], expected[i]) << i;
    // It faced the viewer in glTF and still does: its normal and winding now point to -Z.
    const Mesh& m = *part.mesh;
    // Turning Z around mirrors the triangle. In the file's order 0, 1, 2 the product would be (2,
    // 0, 0) x (0, 2, 0) = (0, 0, 4), facing away from the viewer. The positions are checked in
    // file order above, so it is the indices that have to be reordered.
    const Vector3 face = Vector3::Cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                                        m.positions[m.indices[2]] - m.positions[m.indices[0]]);
    EXPECT_LT(face.z, 0);
    // Unit length in spite of the node's scale of 2, so the normal is not just multiplied by the
    // node's matrix.
    EXPECT_EQ(m.normals[0], Vector3(0, 0, -1));
    // The texture coordinate arrives as stored. Turning v upside down would make it (1, 1).
    EXPECT_EQ(m.uvs[1], Vector2(1, 0));
    // The linear colour factor comes out in sRGB, as the engine's colours are.
    EXPECT_NEAR(part.baseColor.r, 0.5f, 2e-3f);
    // sRGB encoding of the linear 0.5: 1.055 * 0.5^(1/2.4) - 0.055 is about 0.7354. Blue stays at
    // 1 because the curve maps 1 to itself, hence its tighter tolerance.
    EXPECT_NEAR(part.baseColor.g, 0.7354f, 2e-3f);
    EXPECT_NEAR(part.baseColor.b, 1.0f, 1e-6f);
    EXPECT_EQ(part.baseColorTexture, nullptr);
}

// A negative scale mirrors the triangle once and the change of axes mirrors it again, so the two
// cancel and the winding needs no swap. A reader that swapped it regardless of the node's
// transform would pass the test above and fail here.
TEST(ModelTest, AMirroringNodeKeepsFacesAndNormalsOutward) {
    GlbParts g = Triangle();
    // Only X is negated, so the triangle still lies in a plane of constant z and its normal is the
    // same as without the mirroring.
    g.document["nodes"][0]["scale"] = {-1, 1, 1};
    std::string error;
    const auto model = ReadGlb(g.Bytes(), error);
    ASSERT_TRUE(model) << error;
    const Mesh& m = *model->parts[0].mesh;
    const Vector3 face = Vector3::Cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                                        m.positions[m.indices[2]] - m.positions[m.indices[0]]);
    EXPECT_GT(Vector3::Dot(face, m.normals[0]), 0);
    EXPECT_EQ(m.normals[0], Vector3(0, 0, -1));
}

// Pins the part names, their order and the overall size of the props in the content folder.
// Re-exporting a prop with renamed or reordered parts, or at another scale, means updating its
// row.
TEST(ModelTest, TheShippedPropsReadWithTheirParts) {
    const struct {
        const char* file;
        std::vector<std::string> parts;
        Vector3 size;  // of the whole model, to a centimetre
    } props[] = {
        {"car.glb", {"Body", "Windows", "Wheels"}, {3.96f, 1.40f, 1.84f}},
        {"bench.glb", {"Slats", "Frame"}, {1.6f, 0.86f, 0.52f}},
        {"gnome.glb", {"Plinth", "Coat", "Face", "Beard", "Hat"}, {0.34f, 0.64f, 0.353f}},
        {"boat.glb", {"Hull", "Deck", "Console", "Motor"}, {5.35f, 1.465f, 2.0f}},
        {"statue.glb", {"Plinth", "Figure", "Head"}, {1.3f, 2.94f, 1.3f}},
        {"truck.glb", {"Cab", "Cargo Box", "Windows", "Wheels", "Bumper"}, {7.18f, 3.595f, 2.42f}},
    };
    for (const auto& prop : props) {
        SCOPED_TRACE(prop.file);
        std::string error;
        const auto model = LoadModel(prop.file, error);
        ASSERT_TRUE(model) << error;
        // Has to stop the test on a mismatch, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(model->parts.size(), prop.parts.size());
        for (size_t i = 0; i < prop.parts.size(); ++i) {
            const ModelPart& part = model->parts[i];
            EXPECT_EQ(part.name, prop.parts[i]);
            ASSERT_TRUE(part.mesh->IsValid());
            EXPECT_EQ(part.mesh->uvs.size(), part.mesh->positions.size());
            // Outward: faces agree with the normals the file gives.
            for (size_t t = 0; t < part.mesh->TriangleCount(); ++t) {
                const Mesh& m = *part.mesh;
                const uint32_t* i3 = &m.indices[3 * t];
                const Vector3 face = Vector3::Cross(m.positions[i3[1]] - m.positions[i3[0]],
                                                    m.positions[i3[2]] - m.positions[i3[0]]);
                // The cross product is twice the triangle's area long, so this skips slivers with
                // an area below about 5e-7, whose direction is mostly rounding error.
                if (face.SqrMagnitude() < 1e-12f) continue;
                // The sum is not divided by three, because only the sign of the dot product
                // matters.
                const Vector3 normal = m.normals[i3[0]] + m.normals[i3[1]] + m.normals[i3[2]];
                ASSERT_GT(Vector3::Dot(face, normal), 0) << part.name << " triangle " << t;
            }
        }
        const Vector3 size = model->ComputeBounds().Size();
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], prop.size[a], 0.01f) << "axis " << a;
    }
    // The bench's slats carry their wood texture; the car's body its red.
    std::string error;
    const auto bench = LoadModel("bench.glb", error);
    ASSERT_TRUE(bench && bench->parts[0].baseColorTexture);
    EXPECT_EQ(bench->parts[0].baseColorTexture->Width(), 64);
    // Compares two channels instead of an exact colour: wood has more red than blue, and a reader
    // that swapped those channels would fail.
    EXPECT_GT(bench->parts[0].baseColorTexture->GetPixel(10, 10).r,
              bench->parts[0].baseColorTexture->GetPixel(10, 10).b);
    const auto car = LoadModel("car.glb", error);
    ASSERT_TRUE(car);
    EXPECT_NEAR(car->parts[0].baseColor.r, 0.80f, 2e-3f);
}

// A PNG that claims a size and holds nothing more than its header.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    // The PNG signature, then the length (13) and type of the header chunk. The 13 bytes are four
    // each for width and height and the five that begin the last insert.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG stores numbers high byte first, the opposite of the glTF container, so the shift runs
    // from 24 down to 0.
    for (uint32_t v : {width, height})
        for (int i = 3; i >= 0; --i) png.push_back(static_cast<uint8_t>(v >> (8 * i)));
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // RGBA8, then a (wrong) checksum
    return png;
}

// Gives the triangle's material a base-colour texture made of these bytes.
GlbParts WithTexture(std::vector<uint8_t> image) {
    GlbParts g = Triangle();
    // Rounds the start of the picture up to a multiple of four, here from 102 to 104. The outer %
    // 4 keeps an already aligned size from gaining four needless bytes.
    const size_t offset = g.binary.size() + (4 - g.binary.size() % 4) % 4;
    g.binary.resize(offset);
    g.binary.insert(g.binary.end(), image.begin(), image.end());
    g.document["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", image.size()}});
    // The declared length must cover the picture and match the padding that Bytes() adds. Left at
    // 104, the new view would lie outside the buffer and the file would be refused for that
    // instead.
    g.document["buffers"][0]["byteLength"] = g.binary.size() + (4 - g.binary.size() % 4) % 4;
    g.document["images"] = {{{"bufferView", 4}, {"mimeType", "image/png"}}};
    g.document["textures"] = {{{"source", 0}}};
    g.document["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    return g;
}

// A real PNG of side x side pixels, made in the test.
std::vector<uint8_t> Png(int side) {
    testing_support::TestPlatform temp;  // for its temporary directory
    const auto file = temp.dataDir / "picture.png";
    // A single colour compresses very well, which keeps even a 2048 x 2048 picture small on disk.
    std::vector<Color32> pixels(static_cast<size_t>(side) * side, Color32{200, 120, 40, 255});
    EXPECT_TRUE(desktop::WritePng(file.string(), side, side, pixels));
    std::ifstream in(file, std::ios::binary);
    // Reads raw bytes without skipping whitespace. The result is built before temp goes out of
    // scope, so the file is still needed until this line is done.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A model file of a few kilobytes may name one large picture over and over, or hold many
// copies of it: each picture is decoded once, and the pictures in all are capped.
TEST(ModelTest, EachPictureDecodesOnceAndAModelsPicturesAreCapped) {
    const std::vector<uint8_t> big = Png(2048);
    GlbParts named = WithTexture(big);
    // 120 entries naming the same buffer view. Counted one by one they would come to 120 * 4194304
    // pixels, far over the limit, so the read succeeds only if entries sharing a view count as one
    // picture.
    for (int i = 1; i < 120; ++i) named.document["images"].push_back(named.document["images"][0]);
    std::string error;
    const auto model = ReadGlb(named.Bytes(), error);
    ASSERT_TRUE(model) << error;
    ASSERT_TRUE(model->parts[0].baseColorTexture);
    EXPECT_EQ(model->parts[0].baseColorTexture->Width(), 2048);

    // Nine stored copies, each its own picture: past two of the largest textures in all.
    GlbParts copies = WithTexture(big);
    // Each copy gets its own buffer view, so equal bytes do not make them the same picture. Eight
    // copies make 8 * 4194304 = 33554432 pixels, exactly the limit and still allowed; the ninth,
    // image 8, goes over it. No texture uses the added images, yet they count.
    for (int i = 1; i < 9; ++i) {
        const size_t offset = copies.binary.size() + (4 - copies.binary.size() % 4) % 4;
        copies.binary.resize(offset);
        copies.binary.insert(copies.binary.end(), big.begin(), big.end());
        copies.document["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", big.size()}});
        copies.document["images"].push_back(
            {{"bufferView", copies.document["bufferViews"].size() - 1}, {"mimeType", "image/png"}});
    }
    copies.document["buffers"][0]["byteLength"] =
        copies.binary.size() + (4 - copies.binary.size() % 4) % 4;
    EXPECT_EQ(ReadGlb(copies.Bytes(), error), nullptr);
    EXPECT_NE(error.find("image 8: the model's pictures come to 37748736 pixels, over the limit "
                         "of 33554432"),
              std::string::npos)
        << error;
}

// Broken model files, each with a fragment of the one-line answer it must get.
struct BrokenFile {
    const char* name;
    // A function instead of finished bytes, so a file is built when its case runs and not while
    // the program's static data is being set up.
    std::function<std::vector<uint8_t>()> bytes;
    const char* reason;
};

const BrokenFile kBrokenFiles[] = {
    {"not a model",
     [] {
         return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'};
     },
     "not a glTF binary"},
    {"empty", [] { return std::vector<uint8_t>{}; }, "not a glTF binary"},
    {"truncated",
     [] {
         auto b = Triangle().Bytes();
         b.resize(b.size() / 2);
         return b;
     },
     "truncated"},
    {"cut inside the header",
     [] {
         auto b = Triangle().Bytes();
         // Keeps the magic and the version but only one of the four bytes of the total length.
         b.resize(9);
         return b;
     },
     "truncated"},
    {"glTF binary version 1",
     [] {
         GlbParts g = Triangle();
         g.version = 1;
         return g.Bytes();
     },
     "version 1"},
    {"asset version 3.0",
     [] {
         GlbParts g = Triangle();
         g.document["asset"]["version"] = "3.0";
         return g.Bytes();
     },
     "only 2.x"},
    {"index out of range",
     [] {
         GlbParts g = Triangle();
         // The indices start at byte 96 with two bytes each, so byte 100 is the low byte of the
         // third one and turns 2 into 7.
         g.binary[100] = 7;
         return g.Bytes();
     },
     "index 7 is out of range (3 vertices)"},
    {"accessor past its buffer",
     [] {
         GlbParts g = Triangle();
         // 300 positions of 12 bytes need 3600 bytes, while the view has 36 and the whole buffer
         // 104.
         g.document["accessors"][0]["count"] = 300;
         return g.Bytes();
     },
     "accessor 0 reaches past the end of its buffer"},
    {"buffer view outside the buffer",
     [] {
         GlbParts g = Triangle();
         // Fits an unsigned 32-bit number but not a signed one, so the range check must not narrow
         // the offset to int.
         g.document["bufferViews"][2]["byteOffset"] = 4000000000u;
         return g.Bytes();
     },
     "past the end"},
    {"mesh that does not exist",
     [] {
         GlbParts g = Triangle();
         g.document["nodes"][0]["mesh"] = 5;
         return g.Bytes();
     },
     "mesh 5"},
    {"nodes in a loop",
     [] {
         GlbParts g = Triangle();
         // Node 0 becomes its own child. A walk down the tree without a record of visited nodes
         // would not end.
         g.document["nodes"][0]["children"] = {0};
         return g.Bytes();
     },
     "appears twice"},
    {"lines, not triangles",
     [] {
         GlbParts g = Triangle();
         // The triangle normally leaves the mode out, which glTF takes as a triangle list.
         g.document["meshes"][0]["primitives"][0]["mode"] = 1;
         return g.Bytes();
     },
     "not a triangle list"},
    {"positions as two numbers",
     [] {
         GlbParts g = Triangle();
         // Three pairs of floats need 24 bytes and still fit the 36-byte view, so the type is the
         // only thing wrong.
         g.document["accessors"][0]["type"] = "VEC2";
         return g.Bytes();
     },
     "positions are not 3 floats"},
    {"texture that does not decode",
     [] {
         return WithTexture({1, 2, 3, 4, 5, 6, 7, 8}).Bytes();
     },
     "image 0"},
    {"texture too large to decode", [] { return WithTexture(PngHeader(8000, 6000)).Bytes(); },
     "8000x6000"},
    {"buffer in another file",
     [] {
         GlbParts g = Triangle();
         // No buffer view uses this second buffer, so its mere presence has to get the file
         // refused.
         g.document["buffers"].push_back({{"byteLength", 4}, {"uri", "../../../etc/passwd"}});
         return g.Bytes();
     },
     ""},
    {"JSON that does not parse",
     [] {
         GlbParts g = Triangle();
         std::vector<uint8_t> b = g.Bytes();
         // The JSON text starts after the header (12) and its chunk header (8), so this replaces
         // its opening brace.
         b[20] = '#';
         return b;
     },
     ""},
};

TEST(ModelTest, BrokenFilesAreRefusedWithAReason) {
    for (const BrokenFile& c : kBrokenFiles) {
        SCOPED_TRACE(c.name);
        // A fresh string per case, so a message left by an earlier one cannot pass for this one's
        // answer.
        std::string error;
        EXPECT_EQ(ReadGlb(c.bytes(), error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Gives each test a content folder of its own in the temporary directory and points the engine at
// it. The content directory is shared by the whole process, so TearDown has to set it back.
class ModelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("washer-models-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that never reached TearDown may have left under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content" / "models" / "garden");
        SetContentDirectory(dir / "content");
    }
    void TearDown() override {
        // Done before the folder is deleted, so the engine is not left pointing at a path that is
        // gone.
        SetContentDirectory({});
        std::filesystem::remove_all(dir);
    }
    void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be read at once.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir;
};

TEST_F(ModelFileTest, OnlyFilesBelowTheModelsFolderAreOpened) {
    Write(dir / "content" / "models" / "garden" / "sign.glb", Triangle().Bytes());
    // A sound model, so when a name that leads here is refused it is for its location and not for
    // its contents.
    Write(dir / "outside.glb", Triangle().Bytes());
    // The link's own name is harmless and lies in the right folder. Only following it shows that
    // the file is elsewhere.
    std::filesystem::create_symlink(dir / "outside.glb", dir / "content" / "models" / "link.glb");
    std::string error;
    EXPECT_TRUE(LoadModel("garden/sign.glb", error)) << error;
    // The reasons also fix the order of the checks: garden/sign.obj does not exist, yet the answer
    // is about its ending, and garden does exist as a folder but is refused for the same reason.
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {
        {"", "no model file"},
        {"/etc/passwd.glb", "absolute"},
        {"../outside.glb", "steps outside"},
        {"garden/../../outside.glb", "steps outside"},
        {"garden/sign.obj", "not a .glb"},
        {"link.glb", "lies outside content/models/"},
        {"missing.glb", "no such model file"},
        {"garden", "not a .glb"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(LoadModel(r.name, error), nullptr);
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
