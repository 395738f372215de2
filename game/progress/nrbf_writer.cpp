/*
 * Serialises one player record as an MS-NRBF byte stream in a single forward pass. WriteTo sizes
 * the buffer and hands it to a RecordWriter, which picks the order and ids of the records and
 * passes each field to an Emitter that stores the bytes. The root comes first, then the arrays as
 * lists of references, then the guns and heroes with their names and enum values nested inside.
 * Past the two fixed ids, one counter numbers everything, so moving a call changes the output.
 */
#include "game/progress/nrbf_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/progress/nrbf_format.h"

namespace game {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// The two nested record classes differ only in their names.
struct RecordClass {
    const char* name;
    const char* typeClass;
    // In the order in which WriteRecords writes the values; a reader pairs names with values by
    // position.
    std::array<const char*, 4> members;
};
constexpr RecordClass kGun{nrbf::kGunClass,
                           nrbf::kGunTypeClass,
                           {"gunName", "gunType", "isGunPurchased", "isGunEquipped"}};
constexpr RecordClass kHero{nrbf::kHeroClass,
                            nrbf::kHeroTypeClass,
                            {"heroName", "heroType", "isPurchased", "isHeroEquipped"}};

constexpr std::string_view kGunArrayClass = "PlayerGunsHandler+GunsBasicData[]";
constexpr std::string_view kHeroArrayClass = "HerosHandler+HerosBasicData[]";

// Appends little-endian fields to a buffer that grows ahead of the writing, so the common
// case is a bounds check and a copy.
class Emitter {
  public:
    // Takes the whole current size of out as room to write in, starting at its first byte. Until
    // the destructor runs, out's size does not tell how much was written.
    explicit Emitter(std::string& out) : out_(out), p_(out.data()), end_(out.data() + out.size()) {}
    ~Emitter() { out_.resize(static_cast<size_t>(p_ - out_.data())); }
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    void Byte(uint8_t b) {
        Ensure(1);
        *p_++ = static_cast<char>(b);
    }
    void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
    void Int32(int32_t v) {
        Ensure(4);
        const auto u = static_cast<uint32_t>(v);
        p_[0] = static_cast<char>(u);
        p_[1] = static_cast<char>(u >> 8);
        p_[2] = static_cast<char>(u >> 16);
        p_[3] = static_cast<char>(u >> 24);
        p_ += 4;
    }
    // The length counts bytes, not characters. It goes out seven bits at a time, low group first,
    // with the high bit set while more follow: 300 gives 44 with the high bit, AC, then 300 >> 7 =
    // 2, stored as 02. A 32-bit length needs at most five such bytes, hence the 5.
    void String(std::string_view s) {
        Ensure(5 + s.size());
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            *p_++ = static_cast<char>(n | 0x80);
            n >>= 7;
        }
        *p_++ = static_cast<char>(n);
        // An empty view may hold a null pointer, which memcpy should not be given even for zero
        // bytes.
        if (!s.empty()) std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
    }
    void ClassTypeInfo(std::string_view name) {
        String(name);
        Int32(kLibraryId);
    }

  private:
    void Ensure(size_t n) {
        if (static_cast<size_t>(end_ - p_) < n) [[unlikely]]
            Grow(n);
    }
    // Resizing may move the buffer, so the offset is taken first and both pointers are rebuilt
    // from it. Doubling keeps regrowths few; the other operand covers one large string: with 768
    // bytes full and 2000 more wanted, 3024 wins over 1536.
    [[gnu::noinline]] void Grow(size_t n) {
        const auto used = static_cast<size_t>(p_ - out_.data());
        out_.resize(std::max(2 * out_.size(), used + n + 256));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    std::string& out_;
    char* p_;
    char* end_;
};

class RecordWriter {
  public:
    RecordWriter(std::string& out, const DataSavedInXML& record) : e_(out), record_(record) {}

    void Run() {
        // Header: root 1, header id -1, version 1.0.
        e_.Record(RecordType::SerializedStreamHeader);
        e_.Int32(kRootId);
        e_.Int32(-1);
        e_.Int32(1);
        e_.Int32(0);

        e_.Record(RecordType::BinaryLibrary);
        e_.Int32(kLibraryId);
        e_.String(NrbfWriter::kLibraryName);

        counter_ = kLibraryId;
        WriteRoot();
        // Both id lists must exist before the arrays, which refer forward to records written
        // later, and before WriteRecords, whose names and enums draw on the same counter. With a
        // name, both arrays, two guns and one hero, the guns get 6 and 7, the hero 8, and the
        // first gun's name takes 9.
        const auto gunIds = AssignIds(record_.gunData);
        const auto heroIds = AssignIds(record_.heroData);
        if (record_.gunData) WriteArray(gunArrayId_, kGun.name, *record_.gunData, gunIds);
        if (record_.heroData) WriteArray(heroArrayId_, kHero.name, *record_.heroData, heroIds);
        if (record_.gunData)
            WriteRecords(*record_.gunData, gunIds, kGun, gunClassId_, gunTypeClassId_);
        if (record_.heroData)
            WriteRecords(*record_.heroData, heroIds, kHero, heroClassId_, heroTypeClassId_);
        e_.Record(RecordType::MessageEnd);
    }

  private:
    void WriteRoot() {
        e_.Record(RecordType::ClassWithMembersAndTypes);
        e_.Int32(kRootId);
        e_.String(nrbf::kRootClass);
        e_.Int32(6);
        for (const char* m :
             {"characterName", "coins", "unlockedLevels", "gold", "gunData", "heroData"})
            e_.String(m);
        // One type byte per member in the order of the names, then the details of those that need
        // them, in the same order: Int32 for the three numbers, class name and library for the two
        // arrays. String has no details.
        for (BinaryType t : {BinaryType::String, BinaryType::Primitive, BinaryType::Primitive,
                             BinaryType::Primitive, BinaryType::Class, BinaryType::Class})
            e_.Byte(static_cast<uint8_t>(t));
        for (int i = 0; i < 3; ++i) e_.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
        e_.ClassTypeInfo(kGunArrayClass);
        e_.ClassTypeInfo(kHeroArrayClass);
        e_.Int32(kLibraryId);

        // Numbers go to what is there, in the order met: with a name and both arrays they are
        // 3, 4 and 5; a missing value is written as ObjectNull and takes none.
        if (record_.characterName) {
            const int32_t id = ++counter_;
            e_.Record(RecordType::BinaryObjectString);
            e_.Int32(id);
            e_.String(*record_.characterName);
            strings_.try_emplace(*record_.characterName, id);
        } else {
            e_.Record(RecordType::ObjectNull);
        }
        e_.Int32(record_.coins);
        e_.Int32(record_.unlockedLevels);
        e_.Int32(record_.gold);
        gunArrayId_ = Reference(record_.gunData.has_value());
        heroArrayId_ = Reference(record_.heroData.has_value());
    }

    // The id of a referenced array, 0 when it is missing.
    int32_t Reference(bool present) {
        if (!present) {
            e_.Record(RecordType::ObjectNull);
            return 0;
        }
        const int32_t id = ++counter_;
        e_.Record(RecordType::MemberReference);
        e_.Int32(id);
        return id;
    }

    // Ids of the array items, in order; a record that sits in the array twice keeps its first
    // id, and missing items get 0.
    template <typename T>
    std::vector<int32_t> AssignIds(const std::optional<std::vector<std::shared_ptr<T>>>& items) {
        std::vector<int32_t> ids;
        if (!items) return ids;
        ids.reserve(items->size());
        std::unordered_map<const T*, int32_t> first;
        first.reserve(items->size());
        for (const auto& item : *items) {
            int32_t id = 0;
            if (item) {
                // Keyed by address, so two separate records with equal fields get different ids. A
                // number is drawn only for a new pointer: with the counter at 5, items a, null, a,
                // b give 6, 0, 6, 7.
                auto [it, added] = first.try_emplace(item.get(), 0);
                if (added) it->second = ++counter_;
                id = it->second;
            }
            ids.push_back(id);
        }
        return ids;
    }

    template <typename T>
    void WriteArray(int32_t id, const char* itemClass, const std::vector<std::shared_ptr<T>>& items,
                    const std::vector<int32_t>& ids) {
        e_.Record(RecordType::BinaryArray);
        e_.Int32(id);
        e_.Byte(0);  // single
        e_.Int32(1);
        e_.Int32(static_cast<int32_t>(items.size()));
        e_.Byte(static_cast<uint8_t>(BinaryType::Class));
        e_.ClassTypeInfo(itemClass);
        size_t i = 0;
        while (i < items.size()) {
            if (items[i]) {
                e_.Record(RecordType::MemberReference);
                e_.Int32(ids[i]);
                ++i;
                continue;
            }
            // Collapses neighbouring nulls into one record whose count must fit its field: one
            // null needs no count, 2 to 255 fit in a byte, 256 and more take an Int32. For a,
            // null, null, null, b the output is a reference, a run of 3, a reference.
            size_t run = 0;
            while (i < items.size() && !items[i]) ++run, ++i;
            if (run == 1) {
                e_.Record(RecordType::ObjectNull);
            } else if (run < 256) {
                e_.Record(RecordType::ObjectNullMultiple256);
                e_.Byte(static_cast<uint8_t>(run));
            } else {
                e_.Record(RecordType::ObjectNullMultiple);
                e_.Int32(static_cast<int32_t>(run));
            }
        }
    }

    template <typename T>
    void WriteRecords(const std::vector<std::shared_ptr<T>>& items, const std::vector<int32_t>& ids,
                      const RecordClass& cls, int32_t& classId, int32_t& typeClassId) {
        // First sightings have ever larger ids; a repeat has the id of its first.
        int32_t lastWritten = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            // Skips nulls and repeats, so each object is defined once. For ids 6, 7, 6, 8 the
            // third is not above 7 and is passed over.
            if (!items[i] || ids[i] <= lastWritten) continue;
            lastWritten = ids[i];
            const T& r = *items[i];
            // Zero means this class has not been described yet. The first record carries the full
            // description and leaves its id in the writer's field through the reference; later
            // records cite that id and give only their values.
            if (classId == 0) {
                classId = ids[i];
                e_.Record(RecordType::ClassWithMembersAndTypes);
                e_.Int32(ids[i]);
                e_.String(cls.name);
                e_.Int32(4);
                for (const char* m : cls.members) e_.String(m);
                for (BinaryType t : {BinaryType::String, BinaryType::Class, BinaryType::Primitive,
                                     BinaryType::Primitive})
                    e_.Byte(static_cast<uint8_t>(t));
                e_.ClassTypeInfo(cls.typeClass);
                e_.Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
                e_.Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
                e_.Int32(kLibraryId);
            } else {
                e_.Record(RecordType::ClassWithId);
                e_.Int32(ids[i]);
                e_.Int32(classId);
            }
            // The values must follow in the order of cls.members, as nothing in the stream labels
            // them. The test is made at compile time because each type has only its own field
            // names, and the branch for the other type would not compile.
            if constexpr (std::is_same_v<T, GunsBasicData>) {
                Name(r.gunName);
                Enum(static_cast<int32_t>(r.gunType), cls.typeClass, typeClassId);
                e_.Byte(r.isGunPurchased ? 1 : 0);
                e_.Byte(r.isGunEquipped ? 1 : 0);
            } else {
                Name(r.heroName);
                Enum(static_cast<int32_t>(r.heroType), cls.typeClass, typeClassId);
                e_.Byte(r.isPurchased ? 1 : 0);
                e_.Byte(r.isHeroEquipped ? 1 : 0);
            }
        }
    }

    // Equal texts are written once and referenced after; every lookup takes a number from the
    // counter whether or not it writes a new string. A missing name is ObjectNull and takes
    // none, as the old game's serializer wrote it.
    void Name(const std::optional<std::string>& text) {
        if (!text) {
            e_.Record(RecordType::ObjectNull);
            return;
        }
        const int32_t next = ++counter_;
        auto [it, added] = strings_.try_emplace(*text, next);
        if (!added) {
            e_.Record(RecordType::MemberReference);
            e_.Int32(it->second);
            return;
        }
        e_.Record(RecordType::BinaryObjectString);
        e_.Int32(next);
        e_.String(*text);
    }

    void Enum(int32_t value, const char* typeClass, int32_t& typeClassId) {
        // Enum records take negated numbers from the shared counter: at 9 this gives -10, and the
        // next name draws 11. The sign is kept in typeClassId too, so later records of the type
        // cite a negative id.
        const int32_t id = -++counter_;
        if (typeClassId == 0) {
            typeClassId = id;
            e_.Record(RecordType::ClassWithMembersAndTypes);
            e_.Int32(id);
            e_.String(typeClass);
            e_.Int32(1);
            e_.String(nrbf::kEnumValueMember);
            e_.Byte(static_cast<uint8_t>(BinaryType::Primitive));
            e_.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
            e_.Int32(kLibraryId);
        } else {
            e_.Record(RecordType::ClassWithId);
            e_.Int32(id);
            e_.Int32(typeClassId);
        }
        e_.Int32(value);
    }

    Emitter e_;
    const DataSavedInXML& record_;
    int32_t counter_ = 0;
    int32_t gunArrayId_ = 0, heroArrayId_ = 0;
    int32_t gunClassId_ = 0, gunTypeClassId_ = 0, heroClassId_ = 0, heroTypeClassId_ = 0;
    // Every text written so far and its id; the views are into the record, which outlives us.
    std::unordered_map<std::string_view, int32_t> strings_;
};

}  // namespace

std::string NrbfWriter::Write(const DataSavedInXML& record) {
    std::string out;
    WriteTo(out, record);
    return out;
}

// The caller's out must not be a string inside record, since its contents are overwritten while
// the record is still being read.
void NrbfWriter::WriteTo(std::string& out, const DataSavedInXML& record) {
    // A starting guess, not a limit, as the Emitter grows the buffer when needed: two guns and
    // three heroes give 768 + 5 * 64 = 1088 bytes.
    const size_t items = (record.gunData ? record.gunData->size() : 0) +
                         (record.heroData ? record.heroData->size() : 0);
    // Grown ahead and trimmed after; a reused buffer keeps its capacity.
    out.resize(std::max(out.capacity(), 768 + items * 64));
    RecordWriter(out, record).Run();  // trims out to what was written
}

}  // namespace game
