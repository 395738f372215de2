#include "game/progress/nrbf_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/progress/nrbf_format.h"
#include "game/progress/save_file_error.h"

namespace game {
namespace {

using nrbf::ArrayKind;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Inline values nest (a class member written as a class record); real saves go three deep.
constexpr int kMaxDepth = 64;
// Value slots a stream may fill beyond one per byte of it: a small margin, never reached by
// a real save, that keeps the reader's memory in proportion to its input.
constexpr size_t kSlotAllowance = 1024;

// Being noreturn, it lets functions such as Resolve and Flag end in a failure without a return
// value.
[[noreturn, gnu::cold, gnu::noinline]] void Fail(const std::string& what) {
    throw SaveFileError(SaveFileError::Kind::Format, "save file is not readable: " + what);
}

// The members the record is built from, matched by name when a class is defined; every
// other member is read past and not kept.
enum class Field : int8_t {
    None = -1,
    CharacterName,
    Coins,
    UnlockedLevels,
    Gold,
    GunData,
    HeroData,
    GunName,
    GunType,
    GunPurchased,
    GunEquipped,
    HeroName,
    HeroType,
    HeroPurchased,
    HeroEquipped,
    EnumValue,
};
constexpr std::array<std::string_view, 15> kFieldNames{
    "characterName", "coins",    "unlockedLevels", "gold",           "gunData",
    "heroData",      "gunName",  "gunType",        "isGunPurchased", "isGunEquipped",
    "heroName",      "heroType", "isPurchased",    "isHeroEquipped", nrbf::kEnumValueMember};

Field FieldNamed(std::string_view name) {
    for (size_t f = 0; f < kFieldNames.size(); ++f)
        if (kFieldNames[f] == name) return static_cast<Field>(f);
    return Field::None;
}
std::string_view FieldName(Field f) {
    return kFieldNames[static_cast<size_t>(f)];
}

struct MemberInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    Field field = Field::None;
};

// The members of every class live in one flat list; a class names its range.
struct ClassMeta {
    std::string_view name;
    uint32_t first = 0;  // into the member list
    uint32_t count = 0;
    uint32_t kept = 0;    // members with a field, the only ones whose values are kept
    uint32_t fields = 0;  // the fields it names, one bit each
    bool typed = false;   // false: members carry no types, every value is a record
    // The first member whose name no class of the game has: such a class is not ours.
    std::string_view unknown;
};

// Eight bytes whatever it holds: the record only ever takes 32-bit integers and flags, so
// wider numbers need no more than to be known as such.
struct Value {
    enum class Kind : uint8_t { Null, Run, Int, Wide, Float, Ref, Node, Other };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;  // Int, Wide, Float: as the stream typed it
    // Run: how many array items are missing; Int: the value; Ref: the object id; Node: the
    // node index. Wide (an integer outside 32 bits) is never zero.
    int32_t n = 0;
};
static_assert(sizeof(Value) == 8);

// Twenty bytes a node: a stream of nothing but tiny strings still costs only a few times its
// size.
struct Node {
    enum class Kind : uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    bool plainItems = false;  // Array: of a primitive type, items read past and not kept
    int32_t id = 0;
    uint32_t first = 0;  // Class, Array: first value slot; String: where the text starts
    uint32_t count = 0;  // Class: kept members; Array: items; String: bytes of text
    uint32_t more = 0;   // Class: index into the classes; Array: value slots
};

// Object id to node index: open addressing in one flat table of indices (the ids are the
// nodes' own), since a save holds a few dozen objects and this lookup is most of the reading.
class IdTable {
  public:
    explicit IdTable(const std::vector<Node>& nodes) : nodes_(nodes) {}

    void Reserve(size_t n) {
        size_t capacity = 16;
        while (capacity < 2 * n) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
    }
    // Adds the node at index, unless a node with its id is there already.
    bool Insert(uint32_t index) {
        if (2 * (used_ + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
        const int32_t id = nodes_[index].id;
        for (size_t i = Hash(id);; i = (i + 1) & (slots_.size() - 1)) {
            uint32_t& s = slots_[i];
            if (s == 0) {
                s = index + 1;
                ++used_;
                return true;
            }
            if (nodes_[s - 1].id == id) return false;
        }
    }
    const Node* Find(int32_t id) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Hash(id);; i = (i + 1) & (slots_.size() - 1)) {
            const uint32_t s = slots_[i];
            if (s == 0) return nullptr;
            if (nodes_[s - 1].id == id) return &nodes_[s - 1];
        }
    }

  private:
    size_t Hash(int32_t id) const {
        return (static_cast<uint32_t>(id) * 0x9E3779B1u) & (slots_.size() - 1);
    }
    void Rehash(size_t capacity) {
        std::vector<uint32_t> old = std::move(slots_);
        slots_.assign(capacity, 0);
        used_ = 0;
        for (const uint32_t s : old)
            if (s != 0) Insert(s - 1);
    }
    const std::vector<Node>& nodes_;
    std::vector<uint32_t> slots_;  // node index + 1; 0 marks a free slot
    size_t used_ = 0;
};

class Graph {
  public:
    explicit Graph(std::string_view bytes)
        : p_(reinterpret_cast<const uint8_t*>(bytes.data())),
          begin_(p_),
          end_(p_ + bytes.size()),
          slotsLeft_(bytes.size() + kSlotAllowance),
          ids_(nodes_) {
        // A save of the usual size needs no regrowing; a big input earns no more up front.
        const size_t guess = std::min<size_t>(bytes.size() / 24 + 8, 1024);
        nodes_.reserve(guess);
        values_.reserve(2 * guess);
        ids_.Reserve(guess);
        metas_.reserve(8);
        members_.reserve(32);
    }

    void ReadAll() {
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("no stream header");
        rootId_ = I32();
        I32();  // header id
        // Every writer of this format so far writes 1.0; another version is a layout we do
        // not know, and reading it as ours could take wrong values for right ones.
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0)
            Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                 ", the game reads only 1.0");
        for (;;) {
            const auto type = static_cast<RecordType>(U8());
            if (type == RecordType::MessageEnd) return;  // whatever follows is not ours
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            ReadObject(type, 0);
        }
    }

    int32_t RootId() const { return rootId_; }
    const Node* Find(int32_t id) const { return ids_.Find(id); }
    uint32_t IndexOf(const Node& n) const { return static_cast<uint32_t>(&n - nodes_.data()); }
    const ClassMeta& Meta(const Node& n) const { return metas_[n.more]; }
    std::string_view Text(const Node& n) const {
        return {reinterpret_cast<const char*>(begin_) + n.first, n.count};
    }
    const Value& ValueAt(uint32_t slot) const { return values_[slot]; }

    // Calls f(field, value) for each kept member of a class node, in member order.
    template <typename F>
    void ForEachMember(const Node& n, F&& f) const {
        const ClassMeta& meta = metas_[n.more];
        uint32_t slot = n.first;
        for (uint32_t k = 0; k < meta.count; ++k) {
            const Field field = members_[meta.first + k].field;
            if (field != Field::None) f(field, values_[slot++]);
        }
    }

    // The node a value names, null for a missing value; fails on a dangling reference.
    const Node* Resolve(const Value& v) const {
        if (v.kind == Value::Kind::Null) return nullptr;
        if (v.kind == Value::Kind::Node) return &nodes_[static_cast<uint32_t>(v.n)];
        if (v.kind == Value::Kind::Ref) {
            const Node* n = Find(v.n);
            if (!n) Fail("reference to object " + std::to_string(v.n) + " that is not there");
            return n;
        }
        Fail("a primitive value where an object was expected");
    }

  private:
    // --- bytes -------------------------------------------------------------------------
    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    // Called before bytes are taken. Comparing counts instead of computing p_ + n avoids forming a
    // pointer past the end of the buffer.
    void Need(size_t n) const {
        if (Left() < n) [[unlikely]]
            Truncated();
    }
    // p_ has not moved when this runs, so the offset is where the failed read began, not the end
    // of the file.
    [[noreturn, gnu::cold, gnu::noinline]] void Truncated() const {
        Fail("it ends early at byte " + std::to_string(p_ - begin_));
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    // Puts the low byte first whatever the host's byte order: 2C 01 gives 0x2C + 0x01 * 256 = 300.
    // `n` may be at most 8, or the shift would exceed the 64 bits.
    uint64_t Raw(size_t n) {
        Need(n);
        uint64_t v = 0;
        for (size_t k = 0; k < n; ++k) v |= static_cast<uint64_t>(p_[k]) << (8 * k);
        p_ += n;
        return v;
    }
    int32_t I32() {
        Need(4);
        // Assembled as unsigned because a high byte shifted by 24 could overflow a signed int; FF
        // FF FF FF then becomes -1 in the cast.
        const uint32_t v = static_cast<uint32_t>(p_[0]) | static_cast<uint32_t>(p_[1]) << 8 |
                           static_cast<uint32_t>(p_[2]) << 16 | static_cast<uint32_t>(p_[3]) << 24;
        p_ += 4;
        return static_cast<int32_t>(v);
    }
    // The length comes first in groups of seven bits, lowest group first, with the top bit saying
    // that more follow: AC 02 gives 44 + 2 * 128 = 300. The result is a view, with no copy made.
    std::string_view String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("a string length longer than five bytes");
            const uint8_t b = U8();
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        Need(length);
        std::string_view s(reinterpret_cast<const char*>(p_), length);
        p_ += length;
        return s;
    }
    // Refuses a count whose items could not fit into the bytes left, before anything is allocated
    // for it. With 100 bytes left, 50 items of at least 4 bytes fail, as 100 / 4 is 25; dividing
    // avoids an overflow. A minimum of 0 skips this test, for arrays whose null runs pack many
    // items into few bytes; Slots limits those.
    uint32_t Count(int32_t n, size_t minBytesEach, const char* what) {
        if (n < 0) Fail(std::string("a negative ") + what);
        if (minBytesEach && static_cast<size_t>(n) > Left() / minBytesEach)
            Fail(std::string("a ") + what + " larger than the file");
        return static_cast<uint32_t>(n);
    }

    static void CheckArrayLength(uint64_t length) {
        if (length > NrbfReader::kMaxArrayItems)
            Fail("an array of " + std::to_string(length) + " items, more than the " +
                 std::to_string(NrbfReader::kMaxArrayItems) + " a save may hold");
    }
    uint32_t ArrayLength(int32_t n) {
        const uint32_t length = Count(n, 0, "array length");
        CheckArrayLength(length);
        return length;
    }

    // --- graph -------------------------------------------------------------------------
    void Spend(uint64_t slots) {
        if (slots > slotsLeft_) Fail("more items than a file of this size can hold");
        slotsLeft_ -= slots;
    }
    uint32_t Slots(uint32_t n) {
        Spend(n);
        const auto first = static_cast<uint32_t>(values_.size());
        values_.resize(values_.size() + n);
        return first;
    }
    uint32_t AddNode(int32_t id, Node node) {
        const auto index = static_cast<uint32_t>(nodes_.size());
        node.id = id;
        nodes_.push_back(node);
        if (!ids_.Insert(index)) Fail("object " + std::to_string(id) + " defined twice");
        return index;
    }

    // The library's id and name are not used, but must be read to reach the next record.
    void ReadLibrary() {
        I32();
        String();
    }

    PrimitiveType Primitive() {
        const uint8_t p = U8();
        // ReadPrimitive has no default case: a number let through here without a case there would
        // consume no bytes and come back as Null, and the following reads would start at the wrong
        // place.
        if (p < 1 || p > 18 || p == 4) Fail("unknown primitive type " + std::to_string(p));
        return static_cast<PrimitiveType>(p);
    }

    // Class names and library ids are dropped, yet they must be consumed, or the next member's
    // information would be read from the middle of this one's.
    MemberInfo TypeInfo(BinaryType type) {
        MemberInfo info{type, PrimitiveType::Null};
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                info.primitive = Primitive();
                break;
            case BinaryType::SystemClass:
                String();
                break;
            case BinaryType::Class:
                String();
                I32();
                break;
            default:
                break;
        }
        return info;
    }

    BinaryType Binary() {
        const uint8_t t = U8();
        if (t > 7) Fail("unknown member type " + std::to_string(t));
        return static_cast<BinaryType>(t);
    }

    static Value Integer(int64_t i) {
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
            return {Value::Kind::Int, PrimitiveType::Null, static_cast<int32_t>(i)};
        return {Value::Kind::Wide, PrimitiveType::Null, 0};
    }

    Value ReadPrimitive(PrimitiveType type) {
        Value v = ReadUntypedPrimitive(type);
        v.primitive = type;
        return v;
    }

    Value ReadUntypedPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
                return Integer(U8());
            case PrimitiveType::SByte:
                return Integer(static_cast<int8_t>(U8()));
            case PrimitiveType::Int16:
                return Integer(static_cast<int16_t>(Raw(2)));
            case PrimitiveType::UInt16:
                return Integer(static_cast<int64_t>(Raw(2)));
            case PrimitiveType::Int32:
                return Integer(I32());
            case PrimitiveType::UInt32:
                return Integer(static_cast<int64_t>(Raw(4)));
            case PrimitiveType::Int64:
                return Integer(static_cast<int64_t>(Raw(8)));
            case PrimitiveType::UInt64: {
                const uint64_t u = Raw(8);
                return u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                           ? Integer(static_cast<int64_t>(u))
                           : Value{Value::Kind::Wide, PrimitiveType::Null, 0};
            }
            case PrimitiveType::Single:
                Raw(4);
                return {Value::Kind::Float};
            case PrimitiveType::Double:
                Raw(8);
                return {Value::Kind::Float};
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                Raw(8);
                return {Value::Kind::Other};
            case PrimitiveType::Char: {
                // One UTF-8 encoded character: its lead byte says how many follow.
                const uint8_t lead = U8();
                const size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
                Need(more);
                p_ += more;
                return {Value::Kind::Other};
            }
            case PrimitiveType::Decimal:
            case PrimitiveType::String:
                String();
                return {Value::Kind::Other};
            case PrimitiveType::Null:
                break;
        }
        return {};
    }

    static Value NodeValue(uint32_t index) {
        return {Value::Kind::Node, PrimitiveType::Null, static_cast<int32_t>(index)};
    }

    // A value written as a whole record: a member of kind String or Class, an untyped member,
    // or an array item. Null runs are the caller's (arrays only).
    Value ReadValue(RecordType type, int depth) {
        for (;;) {
            switch (type) {
                case RecordType::BinaryLibrary:  // may precede the first class of a library
                    ReadLibrary();
                    type = static_cast<RecordType>(U8());
                    continue;
                case RecordType::ObjectNull:
                    return {};
                case RecordType::MemberReference:
                    return {Value::Kind::Ref, PrimitiveType::Null, I32()};
                case RecordType::MemberPrimitiveTyped:
                    return ReadPrimitive(Primitive());
                default:
                    return NodeValue(ReadObject(type, depth));
            }
        }
    }

    // A record that makes an object; returns its node index.
    uint32_t ReadObject(RecordType type, int depth) {
        if (depth > kMaxDepth) Fail("values nested too deeply");
        switch (type) {
            case RecordType::BinaryObjectString: {
                const int32_t id = I32();
                Node n;
                n.kind = Node::Kind::String;
                const std::string_view text = String();
                n.first =
                    static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(text.data()) - begin_);
                n.count = static_cast<uint32_t>(text.size());
                return AddNode(id, n);
            }
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembers:
                return ReadClassDefinition(type, depth);
            case RecordType::ClassWithId: {
                const int32_t id = I32();
                const int32_t metaId = I32();
                const Node* owner = Find(metaId);
                if (!owner || owner->kind != Node::Kind::Class)
                    Fail("class of object " + std::to_string(id) + " not defined before it");
                return ReadClassValues(id, owner->more, depth);
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive: {
                const int32_t id = I32();
                const uint32_t length = ArrayLength(I32());
                MemberInfo item{BinaryType::Primitive, Primitive()};
                return ReadArrayItems(id, length, item, depth);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const int32_t id = I32();
                const uint32_t length = ArrayLength(I32());
                return ReadArrayItems(id, length, {}, depth);
            }
            default:
                Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
        }
    }

    uint32_t ReadClassDefinition(RecordType type, int depth) {
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        const bool hasLibrary =
            type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
        const int32_t id = I32();
        ClassMeta meta;
        meta.name = String();
        meta.count = Count(I32(), 1, "member count");
        meta.first = static_cast<uint32_t>(members_.size());
        meta.typed = typed;
        members_.resize(members_.size() + meta.count);
        MemberInfo* members = members_.data() + meta.first;
        uint32_t named = 0;  // fields met so far, one bit each
        for (uint32_t k = 0; k < meta.count; ++k) {
            const std::string_view member = String();
            const Field field = FieldNamed(member);
            members[k].field = field;
            if (field == Field::None) {
                if (meta.unknown.empty()) meta.unknown = member;
                continue;
            }
            // A class names each member once; a stream that repeats one would have it kept
            // any number of times.
            const uint32_t bit = 1u << static_cast<int>(field);
            if (named & bit)
                Fail("a class that names its member " + std::string(member) + " twice");
            named |= bit;
            ++meta.kept;
        }
        meta.fields = named;
        if (typed) {
            // All the kinds first, then the extra information of each in member order.
            Need(meta.count);
            for (uint32_t k = 0; k < meta.count; ++k) members[k].type = Binary();
            for (uint32_t k = 0; k < meta.count; ++k) {
                const MemberInfo info = TypeInfo(members[k].type);
                members[k].type = info.type;
                members[k].primitive = info.primitive;
            }
        }
        if (hasLibrary) I32();
        metas_.push_back(meta);
        return ReadClassValues(id, static_cast<uint32_t>(metas_.size() - 1), depth);
    }

    uint32_t ReadClassValues(int32_t id, uint32_t metaIndex, int depth) {
        const ClassMeta meta = metas_[metaIndex];
        Node n;
        n.kind = Node::Kind::Class;
        n.more = metaIndex;
        n.count = meta.kept;
        n.first = Slots(meta.kept);
        const uint32_t index = AddNode(id, n);
        uint32_t slot = n.first;
        for (uint32_t k = 0; k < meta.count; ++k) {
            const MemberInfo info = members_[meta.first + k];
            Value v;
            if (meta.typed && info.type == BinaryType::Primitive)
                v = ReadPrimitive(info.primitive);
            else
                v = ReadValue(static_cast<RecordType>(U8()), depth + 1);
            if (info.field != Field::None) values_[slot++] = v;
        }
        return index;
    }

    uint32_t ReadBinaryArray(int depth) {
        const int32_t id = I32();
        const uint8_t kind = U8();
        if (kind > static_cast<uint8_t>(ArrayKind::RectangularOffset))
            Fail("unknown array kind " + std::to_string(kind));
        const uint32_t rank = Count(I32(), 4, "array rank");
        if (rank == 0 || rank > 32) Fail("an array of rank " + std::to_string(rank));
        uint64_t total = 1;
        for (uint32_t r = 0; r < rank; ++r) {
            total *= ArrayLength(I32());
            CheckArrayLength(total);
        }
        const auto k = static_cast<ArrayKind>(kind);
        if (k == ArrayKind::SingleOffset || k == ArrayKind::JaggedOffset ||
            k == ArrayKind::RectangularOffset)
            for (uint32_t r = 0; r < rank; ++r) I32();  // lower bounds
        const MemberInfo item = TypeInfo(Binary());
        return ReadArrayItems(id, static_cast<uint32_t>(total), item, depth);
    }

    // The items are gathered apart and kept together at the end, since items written inline
    // add values of their own while they are read. Missing items cost one slot per run.
    uint32_t ReadArrayItems(int32_t id, uint32_t length, MemberInfo item, int depth) {
        Node n;
        n.kind = Node::Kind::Array;
        n.count = length;
        n.plainItems = item.type == BinaryType::Primitive;
        const uint32_t index = AddNode(id, n);
        std::vector<Value> items;
        auto missing = [&](uint32_t run) {
            if (!items.empty() && items.back().kind == Value::Kind::Run)
                items.back().n += static_cast<int32_t>(run);
            else
                items.push_back({Value::Kind::Run, PrimitiveType::Null, static_cast<int32_t>(run)});
        };
        uint32_t i = 0;
        while (i < length) {
            if (n.plainItems) {
                ReadPrimitive(item.primitive);  // no record is made of plain values
                ++i;
                continue;
            }
            const auto type = static_cast<RecordType>(U8());
            uint32_t run = 0;
            if (type == RecordType::ObjectNullMultiple256) {
                run = U8();
            } else if (type == RecordType::ObjectNullMultiple) {
                const int32_t r = I32();
                if (r < 0) Fail("a negative run of missing items");
                run = static_cast<uint32_t>(r);
            } else {
                const Value v = ReadValue(type, depth + 1);
                if (v.kind == Value::Kind::Null) {
                    missing(1);
                } else {
                    Spend(1);
                    items.push_back(v);
                }
                ++i;
                continue;
            }
            if (run > length - i) Fail("a run of missing items past the end of its array");
            if (run > 0) missing(run);
            i += run;
        }
        Node& placed = nodes_[index];
        placed.first = static_cast<uint32_t>(values_.size());
        placed.more = static_cast<uint32_t>(items.size());
        values_.insert(values_.end(), items.begin(), items.end());
        return index;
    }

    const uint8_t* p_;
    const uint8_t* begin_;
    const uint8_t* end_;
    uint64_t slotsLeft_;
    int32_t rootId_ = 0;
    std::vector<Node> nodes_;
    std::vector<Value> values_;
    std::vector<ClassMeta> metas_;
    std::vector<MemberInfo> members_;
    IdTable ids_;
};

// --- from the graph to the record ------------------------------------------------------

class RecordBuilder {
  public:
    explicit RecordBuilder(const Graph& g) : g_(g) {}

    std::optional<DataSavedInXML> Build() {
        const Node* root = g_.Find(g_.RootId());
        if (!root) Fail("the root object " + std::to_string(g_.RootId()) + " is not there");
        if (root->kind != Node::Kind::Class || g_.Meta(*root).name != nrbf::kRootClass)
            return std::nullopt;
        Check(*root, Field::CharacterName, Field::HeroData, "player record");
        DataSavedInXML record;
        g_.ForEachMember(*root, [&](Field field, const Value& v) {
            switch (field) {
                case Field::CharacterName:
                    record.characterName = Text(v);
                    break;
                case Field::Coins:
                    record.coins = Int32(v, field);
                    break;
                case Field::UnlockedLevels:
                    record.unlockedLevels = Int32(v, field);
                    break;
                case Field::Gold:
                    record.gold = Int32(v, field);
                    break;
                case Field::GunData:
                    record.gunData = Records<GunsBasicData>(v, gunCache_);
                    break;
                case Field::HeroData:
                    record.heroData = Records<HerosBasicData>(v, heroCache_);
                    break;
                default:
                    break;
            }
        });
        record.missingMembers = std::move(missing_);
        return record;
    }

  private:
    // A class in the place of one of the game's: a member the game's class does not have
    // makes the stream unreadable (its value would be lost on the next save); a member it
    // lacks (an older layout) is noted, and the value keeps its default.
    void Check(const Node& n, Field first, Field last, std::string_view what) {
        const ClassMeta& meta = g_.Meta(n);
        auto foreign = [&](std::string_view member) {
            Fail(std::string(meta.name) + " has a member " + std::string(member) +
                 " that the game's " + std::string(what) + " does not have");
        };
        if (!meta.unknown.empty()) foreign(meta.unknown);
        for (int f = 0; f < static_cast<int>(kFieldNames.size()); ++f) {
            const bool named = (meta.fields >> f) & 1u;
            const bool ours = f >= static_cast<int>(first) && f <= static_cast<int>(last);
            if (named && !ours) foreign(kFieldNames[static_cast<size_t>(f)]);
            if (!named && ours) Missing(what, kFieldNames[static_cast<size_t>(f)]);
        }
    }
    void Missing(std::string_view what, std::string_view member) {
        const std::string name = std::string(what) + " " + std::string(member);
        if (std::find(missing_.begin(), missing_.end(), name) == missing_.end())
            missing_.push_back(name);
    }

    std::optional<std::string> Text(const Value& v) const {
        const Node* n = g_.Resolve(v);
        if (!n) return std::nullopt;
        if (n->kind != Node::Kind::String) Fail("a name that is not a string");
        return std::string(g_.Text(*n));
    }

    // Numbers and flags only as the game's classes type them: an Int64 balance or an Int32
    // flag is a member of another class.
    static int32_t Narrow(const Value& v, Field field) {
        if (v.kind == Value::Kind::Int && v.primitive == PrimitiveType::Int32) return v.n;
        Fail(std::string(FieldName(field)) + " is not a 32-bit integer");
    }
    static int32_t Int32(const Value& v, Field field) { return Narrow(v, field); }
    // Enumeration values come inline as a small object with one member, or as a plain integer.
    int32_t Enum(const Value& v, Field field) {
        if (v.kind != Value::Kind::Ref && v.kind != Value::Kind::Node) return Narrow(v, field);
        const Node* n = g_.Resolve(v);
        const Value* inner = nullptr;
        if (n->kind == Node::Kind::Class) {
            Check(*n, Field::EnumValue, Field::EnumValue, "enumeration value");
            g_.ForEachMember(*n, [&](Field f, const Value& value) {
                if (!inner && f == Field::EnumValue) inner = &value;
            });
        }
        if (!inner) Fail(std::string(FieldName(field)) + " is not an enumeration value");
        return Narrow(*inner, field);
    }
    static bool Flag(const Value& v, Field field) {
        if (v.kind != Value::Kind::Int || v.primitive != PrimitiveType::Boolean)
            Fail(std::string(FieldName(field)) + " is not a flag");
        // Writers put 0 or 1 there; another byte is damage, not a "yes".
        if (v.n != 0 && v.n != 1)
            Fail(std::string(FieldName(field)) + " holds " + std::to_string(v.n) +
                 ", not a flag's 0 or 1");
        return v.n == 1;
    }

    void Fill(const Node& n, GunsBasicData& r) {
        Check(n, Field::GunName, Field::GunEquipped, "gun record");
        g_.ForEachMember(n, [&](Field field, const Value& v) {
            switch (field) {
                case Field::GunName:
                    r.gunName = Text(v);
                    break;
                case Field::GunType:
                    r.gunType = static_cast<GunType>(Enum(v, field));
                    break;
                case Field::GunPurchased:
                    r.isGunPurchased = Flag(v, field);
                    break;
                case Field::GunEquipped:
                    r.isGunEquipped = Flag(v, field);
                    break;
                default:
                    break;
            }
        });
    }
    void Fill(const Node& n, HerosBasicData& r) {
        Check(n, Field::HeroName, Field::HeroEquipped, "hero record");
        g_.ForEachMember(n, [&](Field field, const Value& v) {
            switch (field) {
                case Field::HeroName:
                    r.heroName = Text(v);
                    break;
                case Field::HeroType:
                    r.heroType = static_cast<HeroType>(Enum(v, field));
                    break;
                case Field::HeroPurchased:
                    r.isPurchased = Flag(v, field);
                    break;
                case Field::HeroEquipped:
                    r.isHeroEquipped = Flag(v, field);
                    break;
                default:
                    break;
            }
        });
    }

    // One record object per object in the stream, so items that share an object share it here.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> Records(
        const Value& v, std::unordered_map<uint32_t, std::shared_ptr<T>>& cache) {
        const Node* array = g_.Resolve(v);
        if (!array) return std::nullopt;
        if (array->kind != Node::Kind::Array) Fail("a record list that is not an array");
        if (array->plainItems && array->count > 0) Fail("a record list of plain values");
        std::vector<std::shared_ptr<T>> out(array->count);
        uint32_t k = 0;
        for (uint32_t e = 0; e < array->more; ++e) {
            const Value& slot = g_.ValueAt(array->first + e);
            if (slot.kind == Value::Kind::Run) {
                k += static_cast<uint32_t>(slot.n);
                continue;
            }
            const Node* item = g_.Resolve(slot);
            if (item->kind != Node::Kind::Class) Fail("a record that is not an object");
            auto& shared = cache[g_.IndexOf(*item)];
            if (!shared) {
                shared = std::make_shared<T>();
                Fill(*item, *shared);
            }
            out[k++] = shared;
        }
        return out;
    }

    const Graph& g_;
    std::vector<std::string> missing_;
    // By node index.
    std::unordered_map<uint32_t, std::shared_ptr<GunsBasicData>> gunCache_;
    std::unordered_map<uint32_t, std::shared_ptr<HerosBasicData>> heroCache_;
};

}  // namespace

std::optional<DataSavedInXML> NrbfReader::Read(std::string_view bytes) {
    // Positions in the stream are kept in 32 bits.
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) Fail("a stream of over 4 GB");
    Graph graph(bytes);
    graph.ReadAll();
    return RecordBuilder(graph).Build();
}

}  // namespace game
