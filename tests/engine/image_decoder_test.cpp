// Pictures decoded from memory: a shipped sprite reads, and a damaged PNG that declares a
// huge chunk is refused before the decoder reserves memory for it.
#include "engine/image_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/content_path.h"

namespace engine {
namespace {

std::vector<uint8_t> ShippedSprite() {
    std::string why;
    const auto bytes = ReadWholeFile(ContentPath("catalogue/sprites/hero_01.png"), 1 << 20, &why);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void; an
    // unreadable file yields an empty vector.
    EXPECT_TRUE(bytes) << why;
    return bytes ? std::vector<uint8_t>(bytes->begin(), bytes->end()) : std::vector<uint8_t>{};
}

// Offset of the first chunk of the given type (its length field).
size_t ChunkAt(const std::vector<uint8_t>& png, const char* type) {
    // Starts past the 8-byte PNG signature. A chunk is a 4-byte length, a 4-byte type, its data
    // and a 4-byte CRC, so 12 bytes left keep the header reads in bounds.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) |
                                (uint32_t{png[at + 2]} << 8) | uint32_t{png[at + 3]};
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == type) return at;
        // The length counts the data alone: a 13-byte chunk at 8 puts the next one at 33.
        at += 12 + length;
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

TEST(ImageDecoderTest, AShippedSpriteDecodes) {
    std::string error;
    const auto texture = DecodeImage(ShippedSprite(), 4096, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_GT(texture->Width(), 0);
}

TEST(ImageDecoderTest, DamagedPicturesAreRefusedWithAReason) {
    const struct {
        const char* name;
        uint32_t declaredLength;
        const char* reason;
    } cases[] = {
        {"a data chunk of 800 MB in a small file", 0x30000000u, "runs past the end"},
        {"a data chunk one byte past the end", 0, "runs past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> png = ShippedSprite();
        const size_t at = ChunkAt(png, "IDAT");
        uint32_t length = c.declaredLength;
        // 0 in the table asks for a length worked out from the file. With 1000 bytes and the chunk
        // at 33, 955 would just fit beside its CRC, so 956 is written.
        if (length == 0) length = static_cast<uint32_t>(png.size() - at - 12 + 1);
        // PNG lengths are big-endian: i = 0 takes the top byte.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
        std::string error;
        EXPECT_FALSE(DecodeImage(png, 4096, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
