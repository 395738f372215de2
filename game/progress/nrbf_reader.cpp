/*
 * Turns the bytes of an NRBF save file into a DataSavedInXML in two passes. Graph reads the
 * records into flat lists of nodes, value slots and class layouts, keeping references as ids;
 * RecordBuilder then starts at the root object, follows those ids and fills the fields by member
 * name. References wait for the second pass because they may name objects further on in the
 * stream. Names and strings are views into the caller's bytes until the builder copies them.
 * Broken rules throw a SaveFileError, while a root of another class gives an empty result.
 */
#include "game/progress/nrbf_reader.h"

#include <array>
#include <cstring>
#include <limits>
#include <string>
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
// Array items and class members a stream may declare, beyond its own size: null runs encode
// many items in a few bytes, so the count is capped rather than trusted.
constexpr size_t kSlotAllowance = 1024;

// Being noreturn, it lets functions such as Resolve and Flag end in a failure without a return
// value.
[[noreturn, gnu::cold, gnu::noinline]] void Fail(const std::string& what) {
    throw SaveFileError(SaveFileError::Kind::Format, "save file is not readable: " + what);
}

// `primitive` has a meaning only for the kinds Primitive and PrimitiveArray; TypeInfo leaves it
// Null for the rest.
struct MemberInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
};

// Member names and types of every class live in two flat lists; a class names its range.
struct ClassMeta {
    // A view into the input bytes, like the member names.
    std::string_view name;
    uint32_t first = 0;  // into the member lists
    uint32_t count = 0;
    bool typed = false;  // false: members carry no types, every value is a record
};

// `kind` tells which union member may be read: i for Int, u for UInt, f for Float. Other marks a
// primitive that was read past but not kept. A default Value is Null, which is why fresh slots
// already stand for missing items.
struct Value {
    enum class Kind : uint8_t { Null, Int, UInt, Float, Ref, Node, Other };
    Kind kind = Kind::Null;
    int32_t target = 0;  // Ref: the object id; Node: the node index
    union {
        int64_t i = 0;
        uint64_t u;
        double f;
    };
};

// Refers to slots and layouts by index, not by pointer, because the lists behind them move as they
// grow.
struct Node {
    enum class Kind : uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    uint32_t meta = 0;   // Class: index into metas
    uint32_t first = 0;  // Class, Array: first value slot
    uint32_t count = 0;
    std::string_view text;  // String
};

// Object id to node index: open addressing in one flat table, since a save holds a few
// dozen objects and this lookup is most of the reading.
class IdTable {
  public:
    // Doubles from 16 until the table is at least twice n, so 20 objects get 64 slots. The size
    // must stay a power of two for the masks in Hash and in the probing loops.
    void Reserve(size_t n) {
        size_t capacity = 16;
        while (capacity < 2 * n) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
    }
    // False when the id is already there.
    bool Insert(int32_t id, uint32_t index) {
        // Keeps the table at most half full, so the probing loops meet a free slot and end. With
        // 16 slots the ninth insertion grows it to 32, since 2 * 9 exceeds 16.
        if (2 * (used_ + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
        for (size_t i = Hash(id);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.index == 0) {
                // Stored as index + 1 because 0 means free; node 0 is kept as 1.
                s = {id, index + 1};
                ++used_;
                return true;
            }
            if (s.id == id) return false;
        }
    }
    // Points at the stored index + 1, so the caller subtracts one. An Insert that grows the table
    // leaves the pointer dangling.
    const uint32_t* Find(int32_t id) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Hash(id);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.index == 0) return nullptr;
            if (s.id == id) return &s.index;
        }
    }

  private:
    struct Slot {
        int32_t id = 0;
        uint32_t index = 0;  // node index + 1; 0 marks a free slot
    };
    // The unsigned cast makes negative ids and overflow well defined. As the multiplier is odd and
    // the size a power of two, a run of consecutive ids no longer than the table starts in
    // distinct slots.
    size_t Hash(int32_t id) const {
        return (static_cast<uint32_t>(id) * 0x9E3779B1u) & (slots_.size() - 1);
    }
    // A slot's place depends on the table size, so the entries are inserted anew instead of
    // copied. used_ restarts at 0 because Insert counts them again; the larger capacity keeps
    // those calls from growing the table in turn.
    void Rehash(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.index != 0) Insert(s.id, s.index - 1);
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

class Graph {
  public:
    // Does no reading, only sets the bounds, the slot budget and the reserves. A 2400-byte file
    // may use 3424 slots and reserves 108 nodes and 216 values; the reserves are guesses, not
    // limits.
    explicit Graph(std::string_view bytes)
        : p_(reinterpret_cast<const uint8_t*>(bytes.data())),
          begin_(p_),
          end_(p_ + bytes.size()),
          slotsLeft_(bytes.size() + kSlotAllowance) {
        // A save of the usual size needs no regrowing.
        const size_t guess = bytes.size() / 24 + 8;
        nodes_.reserve(guess);
        values_.reserve(2 * guess);
        ids_.Reserve(guess);
        metas_.reserve(8);
        memberNames_.reserve(32);
        memberInfo_.reserve(32);
    }

    // Reads the header and then one top-level record after another. The end record is the only
    // normal way out: without it the next U8 runs off the input and fails.
    void ReadAll() {
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("no stream header");
        // Only noted here; the root object itself comes later, and Build looks it up.
        rootId_ = I32();
        I32();  // header id
        I32();  // major version
        I32();  // minor version
        for (;;) {
            const auto type = static_cast<RecordType>(U8());
            if (type == RecordType::MessageEnd) return;  // whatever follows is not ours
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            // The returned index is dropped, since a top-level object is found again through its
            // id.
            ReadObject(type, 0);
        }
    }

    int32_t RootId() const { return rootId_; }
    // The pointer holds only until the next AddNode, which may move nodes_. During reading,
    // ReadObject therefore takes just the class index from it and passes that on by value.
    const Node* Find(int32_t id) const {
        const uint32_t* index = ids_.Find(id);
        return index ? &nodes_[*index - 1] : nullptr;
    }
    size_t NodeCount() const { return nodes_.size(); }
    std::string_view Member(const ClassMeta& meta, uint32_t k) const {
        return memberNames_[meta.first + k];
    }
    const Node& At(uint32_t index) const { return nodes_[index]; }
    // Works by pointer difference, so `n` must be an element of nodes_ and not a copy.
    uint32_t IndexOf(const Node& n) const { return static_cast<uint32_t>(&n - nodes_.data()); }
    const ClassMeta& Meta(const Node& n) const { return metas_[n.meta]; }
    const Value& ValueAt(uint32_t slot) const { return values_[slot]; }

    // The node a value names, null for a missing value; fails on a dangling reference.
    const Node* Resolve(const Value& v) const {
        if (v.kind == Value::Kind::Null) return nullptr;
        // An object written in place is already known by its index; just references go through the
        // id table.
        if (v.kind == Value::Kind::Node) return &nodes_[static_cast<uint32_t>(v.target)];
        if (v.kind == Value::Kind::Ref) {
            const Node* n = Find(v.target);
            if (!n) Fail("reference to object " + std::to_string(v.target) + " that is not there");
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

    // --- graph -------------------------------------------------------------------------
    uint32_t Slots(uint64_t n) {
        if (n > slotsLeft_) Fail("more items than a file of this size can hold");
        slotsLeft_ -= n;
        const auto first = static_cast<uint32_t>(values_.size());
        values_.resize(values_.size() + n);
        return first;
    }
    uint32_t AddNode(int32_t id, Node node) {
        const auto index = static_cast<uint32_t>(nodes_.size());
        // The id is entered before the node is pushed, with the index the node is about to get.
        // Both steps belong together, as Find trusts the table to name an existing node.
        if (!ids_.Insert(id, index)) Fail("object " + std::to_string(id) + " defined twice");
        nodes_.push_back(node);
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

    // Must consume exactly the bytes of its type, even for values nobody needs, since nothing in
    // the stream marks where the next one starts. Integers are widened to Int; just UInt64 gets a
    // kind of its own, as its upper half does not fit int64_t.
    Value ReadPrimitive(PrimitiveType type) {
        Value v;
        switch (type) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
                v.kind = Value::Kind::Int;
                v.i = U8();
                break;
            case PrimitiveType::SByte:
                v.kind = Value::Kind::Int;
                // The cast to the narrow signed type restores the sign: FF becomes -1, not 255.
                // Int16 below needs the same.
                v.i = static_cast<int8_t>(U8());
                break;
            case PrimitiveType::Int16:
                v.kind = Value::Kind::Int;
                v.i = static_cast<int16_t>(Raw(2));
                break;
            case PrimitiveType::UInt16:
                v.kind = Value::Kind::Int;
                v.i = static_cast<int64_t>(Raw(2));
                break;
            case PrimitiveType::Int32:
                v.kind = Value::Kind::Int;
                v.i = I32();
                break;
            case PrimitiveType::UInt32:
                v.kind = Value::Kind::Int;
                v.i = static_cast<int64_t>(Raw(4));
                break;
            case PrimitiveType::Int64:
                v.kind = Value::Kind::Int;
                v.i = static_cast<int64_t>(Raw(8));
                break;
            case PrimitiveType::UInt64:
                v.kind = Value::Kind::UInt;
                v.u = Raw(8);
                break;
            case PrimitiveType::Single: {
                const auto bits = static_cast<uint32_t>(Raw(4));
                float f;
                // Copies the bit pattern; a numeric conversion would turn the bits into a
                // different value.
                std::memcpy(&f, &bits, 4);
                v.kind = Value::Kind::Float;
                v.f = f;
                break;
            }
            case PrimitiveType::Double: {
                const uint64_t bits = Raw(8);
                std::memcpy(&v.f, &bits, 8);
                v.kind = Value::Kind::Float;
                break;
            }
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                Raw(8);
                v.kind = Value::Kind::Other;
                break;
            case PrimitiveType::Char: {
                // One UTF-8 encoded character: its lead byte says how many follow.
                const uint8_t lead = U8();
                // A lead byte of E2 means two more bytes, so the character takes three in all.
                // Continuation bytes are skipped without being checked.
                const size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
                Need(more);
                p_ += more;
                v.kind = Value::Kind::Other;
                break;
            }
            // Both are stored as length-prefixed text, so reading a string steps over either.
            case PrimitiveType::Decimal:
            case PrimitiveType::String:
                String();
                v.kind = Value::Kind::Other;
                break;
            case PrimitiveType::Null:
                break;
        }
        return v;
    }

    static Value NodeValue(uint32_t index) {
        Value v;
        v.kind = Value::Kind::Node;
        v.target = static_cast<int32_t>(index);
        return v;
    }

    // A value written as a whole record: a member of kind String or Class, an untyped member,
    // or an array item. Null runs are the caller's (arrays only).
    Value ReadValue(RecordType type, int depth) {
        for (;;) {
            switch (type) {
                case RecordType::BinaryLibrary:  // may precede the first class of a library
                    ReadLibrary();
                    type = static_cast<RecordType>(U8());
                    // Goes round again with the type of the record after the library, which is the
                    // value itself.
                    continue;
                case RecordType::ObjectNull:
                    return {};
                case RecordType::MemberReference: {
                    Value v;
                    v.kind = Value::Kind::Ref;
                    // Kept as an id and not looked up, because the object may not have been read
                    // yet.
                    v.target = I32();
                    return v;
                }
                case RecordType::MemberPrimitiveTyped:
                    return ReadPrimitive(Primitive());
                default:
                    // Unknown types end here too and are refused by ReadObject. That includes a
                    // null run standing for a class member, as runs are handled in ReadArrayItems.
                    return NodeValue(ReadObject(type, depth));
            }
        }
    }

    // A record that makes an object; returns its node index.
    uint32_t ReadObject(RecordType type, int depth) {
        // Nested values recurse through ReadValue back to here, so this bounds the use of the
        // stack. Top-level records have depth 0; depth 64 passes and 65 fails.
        if (depth > kMaxDepth) Fail("values nested too deeply");
        switch (type) {
            case RecordType::BinaryObjectString: {
                const int32_t id = I32();
                Node n;
                n.kind = Node::Kind::String;
                n.text = String();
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
                // The second id names an earlier object whose class layout is reused. If object 5
                // was written with its full definition, object 9 can follow with just the ids 9
                // and 5 and its values. Reading is sequential, so object 5 must already be there.
                const Node* owner = Find(metaId);
                if (!owner || owner->kind != Node::Kind::Class)
                    Fail("class of object " + std::to_string(id) + " not defined before it");
                return ReadClassValues(id, owner->meta, depth);
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive: {
                const int32_t id = I32();
                const uint32_t length = Count(I32(), 0, "array length");
                // The item type stands after the length, and the items follow without record types
                // of their own.
                MemberInfo item{BinaryType::Primitive, Primitive()};
                return ReadArrayItems(id, length, item, depth);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const int32_t id = I32();
                const uint32_t length = Count(I32(), 0, "array length");
                // Strings are treated like objects here: each item starts with its record type, so
                // one path reads both.
                return ReadArrayItems(id, length, {BinaryType::Object, PrimitiveType::Null}, depth);
            }
            default:
                Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
        }
    }

    // Reads name, member names, member types and library id in the order they are stored, and then
    // the first object of the class. All names are read before any value, so classes defined
    // inside the values cannot break up this one's range in the member lists.
    uint32_t ReadClassDefinition(RecordType type, int depth) {
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        const bool hasLibrary =
            type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
        const int32_t id = I32();
        ClassMeta meta;
        meta.name = String();
        // Each member name takes at least its length byte, hence the minimum of 1.
        meta.count = Count(I32(), 1, "member count");
        meta.first = static_cast<uint32_t>(memberNames_.size());
        meta.typed = typed;
        for (uint32_t k = 0; k < meta.count; ++k) memberNames_.push_back(String());
        // Grown for untyped classes too, so that one index fits both lists.
        memberInfo_.resize(memberNames_.size());
        if (typed) {
            // All the kinds first, then the extra information of each in member order.
            Need(meta.count);
            for (uint32_t k = 0; k < meta.count; ++k) memberInfo_[meta.first + k].type = Binary();
            for (uint32_t k = 0; k < meta.count; ++k)
                memberInfo_[meta.first + k] = TypeInfo(memberInfo_[meta.first + k].type);
        }
        if (hasLibrary) I32();
        // Added before the values are read: nested definitions append their own layouts, and this
        // one's index has to be settled by then.
        metas_.push_back(meta);
        return ReadClassValues(id, static_cast<uint32_t>(metas_.size() - 1), depth);
    }

    uint32_t ReadClassValues(int32_t id, uint32_t metaIndex, int depth) {
        // A copy, not a reference, because a class defined inside one of the values may grow
        // metas_ and move it.
        const ClassMeta meta = metas_[metaIndex];
        const uint32_t count = meta.count;
        Node n;
        n.kind = Node::Kind::Class;
        n.meta = metaIndex;
        n.count = count;
        // The slots are taken and the node is registered before the values are read. This keeps
        // the object's slots in one block, and lets a value nested inside reuse this class by its
        // id.
        n.first = Slots(count);
        const uint32_t index = AddNode(id, n);
        for (uint32_t k = 0; k < count; ++k) {
            const MemberInfo info = memberInfo_[meta.first + k];
            Value v;
            // A typed primitive is stored bare. Other members start with a byte giving the record
            // type, even the primitives of an untyped class.
            if (meta.typed && info.type == BinaryType::Primitive)
                v = ReadPrimitive(info.primitive);
            else
                v = ReadValue(static_cast<RecordType>(U8()), depth + 1);
            // Indexed only now, since reading the value may have moved values_.
            values_[n.first + k] = v;
        }
        return index;
    }

    uint32_t ReadBinaryArray(int depth) {
        const int32_t id = I32();
        const uint8_t kind = U8();
        if (kind > static_cast<uint8_t>(ArrayKind::RectangularOffset))
            Fail("unknown array kind " + std::to_string(kind));
        // Each dimension has a four-byte length to come, hence the minimum of 4.
        const uint32_t rank = Count(I32(), 4, "array rank");
        if (rank == 0 || rank > 32) Fail("an array of rank " + std::to_string(rank));
        uint64_t total = 1;
        for (uint32_t r = 0; r < rank; ++r) {
            total *= Count(I32(), 0, "array length");
            // Tested after each factor, so the product is cut off before it can grow through
            // further dimensions. Lengths 3 and 4 give one flat run of 12 items; the shape itself
            // is not kept.
            if (total > slotsLeft_) Fail("more items than a file of this size can hold");
        }
        const auto k = static_cast<ArrayKind>(kind);
        // Only these kinds store lower bounds. They are not used, but leaving them unread would
        // make the item type come from the wrong byte.
        if (k == ArrayKind::SingleOffset || k == ArrayKind::JaggedOffset ||
            k == ArrayKind::RectangularOffset)
            for (uint32_t r = 0; r < rank; ++r) I32();  // lower bounds
        const MemberInfo item = TypeInfo(Binary());
        return ReadArrayItems(id, static_cast<uint32_t>(total), item, depth);
    }

    // Fills `length` slots, where one null run may cover several. For five items written as an
    // object, a run of 3 and an object, i goes 1, 4, 5.
    uint32_t ReadArrayItems(int32_t id, uint32_t length, MemberInfo item, int depth) {
        Node n;
        n.kind = Node::Kind::Array;
        n.count = length;
        n.first = Slots(length);
        const uint32_t index = AddNode(id, n);
        uint32_t i = 0;
        while (i < length) {
            if (item.type == BinaryType::Primitive) {
                values_[n.first + i++] = ReadPrimitive(item.primitive);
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
                // The right side of an assignment is evaluated first, so the slot is located after
                // nested reads have finished growing values_. Taking a reference to it beforehand
                // could leave it dangling.
                values_[n.first + i++] = ReadValue(type, depth + 1);
                continue;
            }
            // i is below length here, so the subtraction cannot wrap, whereas i + run might. A run
            // of 0 is accepted; it advances the input but not i.
            if (run > length - i) Fail("a run of missing items past the end of its array");
            i += run;  // the slots already read as missing
        }
        return index;
    }

    // The constructor sets begin_ and end_ from p_, so p_ must stay declared before them.
    const uint8_t* p_;
    const uint8_t* begin_;
    const uint8_t* end_;
    uint64_t slotsLeft_;
    int32_t rootId_ = 0;
    std::vector<Node> nodes_;
    std::vector<Value> values_;
    std::vector<ClassMeta> metas_;
    // Runs parallel to memberInfo_: the same index gives a member's name and its type.
    std::vector<std::string_view> memberNames_;
    std::vector<MemberInfo> memberInfo_;
    IdTable ids_;
};

// --- from the graph to the record ------------------------------------------------------

class RecordBuilder {
  public:
    // Needs a graph that has been read to the end, because the caches get one place per node and
    // are indexed by node number.
    explicit RecordBuilder(const Graph& g)
        : g_(g), gunCache_(g.NodeCount()), heroCache_(g.NodeCount()) {}

    // A missing root is an error, but a root of another class gives nullopt, so the caller can
    // tell a foreign stream from a damaged one.
    std::optional<DataSavedInXML> Build() {
        const Node* root = g_.Find(g_.RootId());
        if (!root) Fail("the root object " + std::to_string(g_.RootId()) + " is not there");
        if (root->kind != Node::Kind::Class || g_.Meta(*root).name != nrbf::kRootClass)
            return std::nullopt;
        DataSavedInXML record;
        // Members are matched by name, so their order does not matter and unknown ones are
        // ignored. A field the file lacks keeps the default from DataSavedInXML.
        ForEachMember(*root, [&](std::string_view name, const Value& v) {
            if (name == "characterName")
                record.characterName = Text(v);
            else if (name == "coins")
                record.coins = Int32(v, name);
            else if (name == "unlockedLevels")
                record.unlockedLevels = Int32(v, name);
            else if (name == "gold")
                record.gold = Int32(v, name);
            else if (name == "gunData")
                record.gunData = Records<GunsBasicData>(v, gunCache_);
            else if (name == "heroData")
                record.heroData = Records<HerosBasicData>(v, heroCache_);
        });
        return record;
    }

  private:
    template <typename F>
    void ForEachMember(const Node& n, F&& f) const {
        const ClassMeta& meta = g_.Meta(n);
        for (uint32_t k = 0; k < n.count; ++k) f(g_.Member(meta, k), g_.ValueAt(n.first + k));
    }

    std::optional<std::string> Text(const Value& v) const {
        const Node* n = g_.Resolve(v);
        // A null string gives nullopt, which differs from an empty string.
        if (!n) return std::nullopt;
        if (n->kind != Node::Kind::String) Fail("a name that is not a string");
        return std::string(n->text);
    }

    // A range check on the widened value: 4000000000 read as UInt32 arrives as Int and is refused.
    // UInt has no lower bound to test. Null, Float and Other fail as well.
    static int32_t Narrow(const Value& v, std::string_view name) {
        if (v.kind == Value::Kind::Int && v.i >= std::numeric_limits<int32_t>::min() &&
            v.i <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v.i);
        if (v.kind == Value::Kind::UInt &&
            v.u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(v.u);
        Fail(std::string(name) + " is not a 32-bit integer");
    }
    int32_t Int32(const Value& v, std::string_view name) const {
        // Also accepts a number wrapped in an object. Enum passes plain values to Narrow and not
        // back here, so the two do not loop.
        if (v.kind == Value::Kind::Ref || v.kind == Value::Kind::Node) return Enum(v, name);
        return Narrow(v, name);
    }
    // Enumeration values come inline as a small object with one member, or as a plain integer.
    int32_t Enum(const Value& v, std::string_view name) const {
        if (v.kind != Value::Kind::Ref && v.kind != Value::Kind::Node) return Narrow(v, name);
        // Cannot be null: Null values were sent to Narrow above, and a reference to nothing fails
        // inside Resolve.
        const Node* n = g_.Resolve(v);
        if (n->kind == Node::Kind::Class) {
            const ClassMeta& meta = g_.Meta(*n);
            for (uint32_t k = 0; k < n->count; ++k)
                if (g_.Member(meta, k) == nrbf::kEnumValueMember) {
                    const Value& inner = g_.ValueAt(n->first + k);
                    // Only a plain integer is taken, so an object wrapped in another object is not
                    // followed.
                    if (inner.kind == Value::Kind::Int || inner.kind == Value::Kind::UInt)
                        return Narrow(inner, name);
                }
        }
        Fail(std::string(name) + " is not an enumeration value");
    }
    // Booleans were read as Int, and a number other than 0 counts as true.
    static bool Flag(const Value& v, std::string_view name) {
        if (v.kind == Value::Kind::Int) return v.i != 0;
        if (v.kind == Value::Kind::UInt) return v.u != 0;
        Fail(std::string(name) + " is not a flag");
    }

    // Which field each member of a class fills (-1: none), worked out once per class rather
    // than once per record.
    template <size_t N>
    const int8_t* FieldsOf(const Node& n, const std::array<std::string_view, N>& names,
                           std::vector<int32_t>& offsets) {
        // -1 marks a class not yet worked out. Classes are entered as they turn up, so the list
        // grows to the highest class index seen.
        if (offsets.size() <= n.meta) offsets.resize(n.meta + 1, -1);
        if (offsets[n.meta] < 0) {
            offsets[n.meta] = static_cast<int32_t>(fields_.size());
            const ClassMeta& meta = g_.Meta(n);
            for (uint32_t k = 0; k < meta.count; ++k) {
                int8_t field = -1;
                for (size_t f = 0; f < N; ++f)
                    if (g_.Member(meta, k) == names[f]) field = static_cast<int8_t>(f);
                fields_.push_back(field);
            }
        }
        // The pointer is lost when another call appends to fields_. The Fill functions keep it
        // through their loop, so nothing called from there may come back to FieldsOf.
        return fields_.data() + offsets[n.meta];
    }

    // The case numbers are positions in kNames, so the two must be changed together. Members
    // missing from the stream leave the record's defaults in place.
    void Fill(const Node& n, GunsBasicData& r) {
        static constexpr std::array<std::string_view, 4> kNames{"gunName", "gunType",
                                                                "isGunPurchased", "isGunEquipped"};
        const int8_t* fields = FieldsOf(n, kNames, gunFields_);
        for (uint32_t k = 0; k < n.count; ++k) {
            const Value& v = g_.ValueAt(n.first + k);
            switch (fields[k]) {
                case 0:
                    // The record has no way to say that a name is absent, so a null one becomes
                    // empty.
                    r.gunName = Text(v).value_or("");
                    break;
                case 1:
                    r.gunType = static_cast<GunType>(Enum(v, kNames[1]));
                    break;
                case 2:
                    r.isGunPurchased = Flag(v, kNames[2]);
                    break;
                case 3:
                    r.isGunEquipped = Flag(v, kNames[3]);
                    break;
                default:
                    break;
            }
        }
    }
    // Works like the version for guns, with the hero names and an offset list of its own, because
    // the same class index can map to different fields there.
    void Fill(const Node& n, HerosBasicData& r) {
        static constexpr std::array<std::string_view, 4> kNames{"heroName", "heroType",
                                                                "isPurchased", "isHeroEquipped"};
        const int8_t* fields = FieldsOf(n, kNames, heroFields_);
        for (uint32_t k = 0; k < n.count; ++k) {
            const Value& v = g_.ValueAt(n.first + k);
            switch (fields[k]) {
                case 0:
                    r.heroName = Text(v).value_or("");
                    break;
                case 1:
                    r.heroType = static_cast<HeroType>(Enum(v, kNames[1]));
                    break;
                case 2:
                    r.isPurchased = Flag(v, kNames[2]);
                    break;
                case 3:
                    r.isHeroEquipped = Flag(v, kNames[3]);
                    break;
                default:
                    break;
            }
        }
    }

    // One record object per object in the stream, so items that share an object share it here.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> Records(const Value& v,
                                                           std::vector<std::shared_ptr<T>>& cache) {
        const Node* array = g_.Resolve(v);
        // A null list is reported as absent, while an array of length 0 gives an empty vector.
        if (!array) return std::nullopt;
        if (array->kind != Node::Kind::Array) Fail("a record list that is not an array");
        // Made at full length with null pointers, so a missing item keeps its position and the
        // later ones do not move up.
        std::vector<std::shared_ptr<T>> out(array->count);
        for (uint32_t k = 0; k < array->count; ++k) {
            const Node* item = g_.Resolve(g_.ValueAt(array->first + k));
            if (!item) continue;
            if (item->kind != Node::Kind::Class) Fail("a record that is not an object");
            // If items 0 and 2 refer to the same object, the second finds this place filled, skips
            // Fill and shares the pointer. The cache is not resized after construction, so the
            // reference stays good.
            auto& shared = cache[g_.IndexOf(*item)];
            if (!shared) {
                shared = std::make_shared<T>();
                Fill(*item, *shared);
            }
            out[k] = shared;
        }
        return out;
    }

    // Not owned; the graph must live as long as the builder.
    const Graph& g_;
    // By node index.
    std::vector<std::shared_ptr<GunsBasicData>> gunCache_;
    std::vector<std::shared_ptr<HerosBasicData>> heroCache_;
    std::vector<int32_t> gunFields_, heroFields_;  // by class: offset into fields_
    // Field numbers of the gun and hero classes, one stretch per class, appended by FieldsOf.
    std::vector<int8_t> fields_;
};

}  // namespace

// ReadAll has to finish before the builder is made, as its caches are sized from the node count.
// The result owns its strings and records, so the input bytes may go once this returns.
std::optional<DataSavedInXML> NrbfReader::Read(std::string_view bytes) {
    Graph graph(bytes);
    graph.ReadAll();
    return RecordBuilder(graph).Build();
}

}  // namespace game
