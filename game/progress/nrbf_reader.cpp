#include "game/progress/nrbf_reader.h"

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
// Array items and class members a stream may declare, beyond its own size: null runs encode
// many items in a few bytes, so the count is capped rather than trusted.
constexpr size_t kSlotAllowance = 4096;

[[noreturn]] void Fail(const std::string& what) {
    throw SaveFileError(SaveFileError::Kind::Format, "save file is not readable: " + what);
}

struct MemberInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
};

struct ClassMeta {
    std::string_view name;
    std::vector<std::string_view> members;
    std::vector<MemberInfo> info;  // empty: members carry no types, every value is a record
};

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

struct Node {
    enum class Kind : uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    uint32_t meta = 0;   // Class: index into metas
    uint32_t first = 0;  // Class, Array: first value slot
    uint32_t count = 0;
    std::string_view text;  // String
};

class Graph {
public:
    explicit Graph(std::string_view bytes)
        : p_(reinterpret_cast<const uint8_t*>(bytes.data())),
          begin_(p_),
          end_(p_ + bytes.size()),
          slotsLeft_(bytes.size() + kSlotAllowance) {
        nodes_.reserve(64);
        values_.reserve(128);
        ids_.reserve(64);
    }

    void ReadAll() {
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("no stream header");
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
            ReadObject(type, 0);
        }
    }

    int32_t RootId() const { return rootId_; }
    const Node* Find(int32_t id) const {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : &nodes_[it->second];
    }
    const Node& At(uint32_t index) const { return nodes_[index]; }
    uint32_t IndexOf(const Node& n) const { return static_cast<uint32_t>(&n - nodes_.data()); }
    const ClassMeta& Meta(const Node& n) const { return metas_[n.meta]; }
    const Value& ValueAt(uint32_t slot) const { return values_[slot]; }

    // The node a value names, null for a missing value; fails on a dangling reference.
    const Node* Resolve(const Value& v) const {
        if (v.kind == Value::Kind::Null) return nullptr;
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
    void Need(size_t n) const {
        if (Left() < n) Fail("it ends early at byte " + std::to_string(p_ - begin_));
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    uint64_t Raw(size_t n) {
        Need(n);
        uint64_t v = 0;
        for (size_t k = 0; k < n; ++k) v |= static_cast<uint64_t>(p_[k]) << (8 * k);
        p_ += n;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }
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
        if (!ids_.emplace(id, index).second) Fail("object " + std::to_string(id) + " defined twice");
        nodes_.push_back(node);
        return index;
    }

    void ReadLibrary() {
        I32();
        String();
    }

    PrimitiveType Primitive() {
        const uint8_t p = U8();
        if (p < 1 || p > 18 || p == 4) Fail("unknown primitive type " + std::to_string(p));
        return static_cast<PrimitiveType>(p);
    }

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
                const size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
                Need(more);
                p_ += more;
                v.kind = Value::Kind::Other;
                break;
            }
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
                    continue;
                case RecordType::ObjectNull:
                    return {};
                case RecordType::MemberReference: {
                    Value v;
                    v.kind = Value::Kind::Ref;
                    v.target = I32();
                    return v;
                }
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
                MemberInfo item{BinaryType::Primitive, Primitive()};
                return ReadArrayItems(id, length, item, depth);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const int32_t id = I32();
                const uint32_t length = Count(I32(), 0, "array length");
                return ReadArrayItems(id, length, {BinaryType::Object, PrimitiveType::Null}, depth);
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
        const uint32_t count = Count(I32(), 1, "member count");
        meta.members.reserve(count);
        for (uint32_t k = 0; k < count; ++k) meta.members.push_back(String());
        if (typed) {
            Need(count);
            std::vector<BinaryType> kinds(count);
            for (auto& k : kinds) k = Binary();
            meta.info.reserve(count);
            for (BinaryType k : kinds) meta.info.push_back(TypeInfo(k));
        }
        if (hasLibrary) I32();
        metas_.push_back(std::move(meta));
        return ReadClassValues(id, static_cast<uint32_t>(metas_.size() - 1), depth);
    }

    uint32_t ReadClassValues(int32_t id, uint32_t metaIndex, int depth) {
        const auto count = static_cast<uint32_t>(metas_[metaIndex].members.size());
        Node n;
        n.kind = Node::Kind::Class;
        n.meta = metaIndex;
        n.count = count;
        n.first = Slots(count);
        const uint32_t index = AddNode(id, n);
        for (uint32_t k = 0; k < count; ++k) {
            const ClassMeta& meta = metas_[metaIndex];
            Value v;
            if (!meta.info.empty() && meta.info[k].type == BinaryType::Primitive)
                v = ReadPrimitive(meta.info[k].primitive);
            else
                v = ReadValue(static_cast<RecordType>(U8()), depth + 1);
            values_[n.first + k] = v;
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
            total *= Count(I32(), 0, "array length");
            if (total > slotsLeft_) Fail("more items than a file of this size can hold");
        }
        const auto k = static_cast<ArrayKind>(kind);
        if (k == ArrayKind::SingleOffset || k == ArrayKind::JaggedOffset ||
            k == ArrayKind::RectangularOffset)
            for (uint32_t r = 0; r < rank; ++r) I32();  // lower bounds
        const MemberInfo item = TypeInfo(Binary());
        return ReadArrayItems(id, static_cast<uint32_t>(total), item, depth);
    }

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
                values_[n.first + i++] = ReadValue(type, depth + 1);
                continue;
            }
            if (run > length - i) Fail("a run of missing items past the end of its array");
            i += run;  // the slots already read as missing
        }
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
    std::unordered_map<int32_t, uint32_t> ids_;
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
        DataSavedInXML record;
        ForEachMember(*root, [&](std::string_view name, const Value& v) {
            if (name == "characterName") record.characterName = Text(v);
            else if (name == "coins") record.coins = Int32(v, name);
            else if (name == "unlockedLevels") record.unlockedLevels = Int32(v, name);
            else if (name == "gold") record.gold = Int32(v, name);
            else if (name == "gunData") record.gunData = Records<GunsBasicData>(v, gunCache_);
            else if (name == "heroData") record.heroData = Records<HerosBasicData>(v, heroCache_);
        });
        return record;
    }

private:
    template <typename F>
    void ForEachMember(const Node& n, F&& f) const {
        const ClassMeta& meta = g_.Meta(n);
        for (uint32_t k = 0; k < n.count; ++k) f(meta.members[k], g_.ValueAt(n.first + k));
    }

    std::optional<std::string> Text(const Value& v) const {
        const Node* n = g_.Resolve(v);
        if (!n) return std::nullopt;
        if (n->kind != Node::Kind::String) Fail("a name that is not a string");
        return std::string(n->text);
    }

    static int32_t Narrow(const Value& v, std::string_view name) {
        if (v.kind == Value::Kind::Int && v.i >= std::numeric_limits<int32_t>::min() &&
            v.i <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v.i);
        if (v.kind == Value::Kind::UInt && v.u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(v.u);
        Fail(std::string(name) + " is not a 32-bit integer");
    }
    int32_t Int32(const Value& v, std::string_view name) const {
        if (v.kind == Value::Kind::Ref || v.kind == Value::Kind::Node) return Enum(v, name);
        return Narrow(v, name);
    }
    // Enumeration values come inline as a small object with one member, or as a plain integer.
    int32_t Enum(const Value& v, std::string_view name) const {
        if (v.kind != Value::Kind::Ref && v.kind != Value::Kind::Node) return Narrow(v, name);
        const Node* n = g_.Resolve(v);
        if (n->kind == Node::Kind::Class) {
            const ClassMeta& meta = g_.Meta(*n);
            for (uint32_t k = 0; k < n->count; ++k)
                if (meta.members[k] == nrbf::kEnumValueMember) {
                    const Value& inner = g_.ValueAt(n->first + k);
                    if (inner.kind == Value::Kind::Int || inner.kind == Value::Kind::UInt)
                        return Narrow(inner, name);
                }
        }
        Fail(std::string(name) + " is not an enumeration value");
    }
    static bool Flag(const Value& v, std::string_view name) {
        if (v.kind == Value::Kind::Int) return v.i != 0;
        if (v.kind == Value::Kind::UInt) return v.u != 0;
        Fail(std::string(name) + " is not a flag");
    }

    void Fill(const Node& n, GunsBasicData& r) const {
        ForEachMember(n, [&](std::string_view name, const Value& v) {
            if (name == "gunName") r.gunName = Text(v).value_or("");
            else if (name == "gunType") r.gunType = static_cast<GunType>(Enum(v, name));
            else if (name == "isGunPurchased") r.isGunPurchased = Flag(v, name);
            else if (name == "isGunEquipped") r.isGunEquipped = Flag(v, name);
        });
    }
    void Fill(const Node& n, HerosBasicData& r) const {
        ForEachMember(n, [&](std::string_view name, const Value& v) {
            if (name == "heroName") r.heroName = Text(v).value_or("");
            else if (name == "heroType") r.heroType = static_cast<HeroType>(Enum(v, name));
            else if (name == "isPurchased") r.isPurchased = Flag(v, name);
            else if (name == "isHeroEquipped") r.isHeroEquipped = Flag(v, name);
        });
    }

    // One record object per object in the stream, so items that share an object share it here.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> Records(
        const Value& v, std::unordered_map<uint32_t, std::shared_ptr<T>>& cache) const {
        const Node* array = g_.Resolve(v);
        if (!array) return std::nullopt;
        if (array->kind != Node::Kind::Array) Fail("a record list that is not an array");
        std::vector<std::shared_ptr<T>> out(array->count);
        for (uint32_t k = 0; k < array->count; ++k) {
            const Node* item = g_.Resolve(g_.ValueAt(array->first + k));
            if (!item) continue;
            if (item->kind != Node::Kind::Class) Fail("a record that is not an object");
            auto& shared = cache[g_.IndexOf(*item)];
            if (!shared) {
                shared = std::make_shared<T>();
                Fill(*item, *shared);
            }
            out[k] = shared;
        }
        return out;
    }

    const Graph& g_;
    std::unordered_map<uint32_t, std::shared_ptr<GunsBasicData>> gunCache_;
    std::unordered_map<uint32_t, std::shared_ptr<HerosBasicData>> heroCache_;
};

}  // namespace

std::optional<DataSavedInXML> NrbfReader::Read(std::string_view bytes) {
    Graph graph(bytes);
    graph.ReadAll();
    return RecordBuilder(graph).Build();
}

}  // namespace game
