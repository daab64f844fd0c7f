/*
 * Turns JSON text into a tree that owns its data, and writes values and places back out for error
 * messages. parseJson copies the text into an arena with the padding simdjson needs, has the
 * builder walk the document in one forward pass, then moves the first node into the returned root.
 * Arrays and objects hold only a start and a count into the arena's shared lists, so reading them
 * goes through the arena. An error during the walk travels as a thrown JsonFailure and becomes a
 * reason with line and column while the arena still exists. The parser and scratch stacks are kept
 * per thread between parses.
 */
#include "engine/core/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tessavel {

namespace od = simdjson::ondemand;

// What one parsed tree owns: its text (padded for simdjson, kept to work out line and
// column when asked), where each line starts, and every node. Nodes are stored in the
// order they start in the text; an array's elements are a run of node indices in `links`,
// an object's members a run of `keys`.
struct JsonArena {
    // The builder and simdjson hold pointers into this buffer during a parse, so it must not
    // change or grow once newRoot has filled it.
    std::string text; // the text, then simdjson's padding
    // Size without the padding; line indexing and locate stop here, so the padding is never taken
    // for text.
    std::size_t length = 0;
    // Ascending, and starts with 0: "a\nb" gives 0 and 2.
    std::vector<std::uint32_t> lineStarts; // offset of the first byte of each line
    // Node 0 is the root as parsed; adoptRoot later moves its content into the value the caller
    // gets. The others are reached by index through links and keys.
    std::vector<JsonValue> nodes;
    // A run is appended when its array ends, so inner arrays come before outer ones. For [[1],2]
    // the nodes are 0 outer, 1 inner, 2 the 1 and 3 the 2; links becomes 2, 1, 3, and the outer
    // array has first_ 1 and count_ 2.
    std::vector<std::uint32_t> links;
    std::vector<JsonKeySlot> keys;

    void indexLines() {
        lineStarts.push_back(0);
        const char* base = text.data();
        const char* end = base + length;
        for (const char* p = base; p < end;) {
            const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (!nl) break;
            p = static_cast<const char*>(nl) + 1;
            lineStarts.push_back(static_cast<std::uint32_t>(p - base));
        }
    }

    // 1-based line and column (in characters) of a byte offset.
    void locate(std::size_t offset, int& line, int& column) const {
        // An offset past the end is reported as the end of the text, which also keeps the column
        // loop inside it.
        offset = std::min(offset, length);
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<std::uint32_t>(offset));
        std::size_t index = static_cast<std::size_t>(it - lineStarts.begin()) - 1;
        line = static_cast<int>(index) + 1;
        column = 1;
        for (std::size_t i = lineStarts[index]; i < offset; ++i)
            column += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80; // UTF-8 lead bytes only
    }
};

// Defined here, not in the header, because destroying the unique_ptr to JsonArena needs the
// complete type, which the header only declares.
JsonValue::JsonValue() = default;
JsonValue::~JsonValue() = default;

// Moving a root hands over the arena pointer while the arena stays where it is, so the nodes'
// document_ pointers remain valid. The source becomes an empty null value.
JsonValue::JsonValue(JsonValue&& o) noexcept
    : kind_(o.kind_), bool_(o.bool_), integer_(o.integer_), count_(o.count_), first_(o.first_), offset_(o.offset_), int_(o.int_),
      number_(o.number_), string_(std::move(o.string_)), document_(o.document_), arena_(std::move(o.arena_)) {
    o.kind_ = JsonKind::Null;
    o.count_ = 0;
}

JsonValue& JsonValue::operator=(JsonValue&& o) noexcept {
    // Without this test a self-assignment would end by setting its own kind to Null and its count
    // to 0.
    if (this == &o) return *this;
    kind_ = o.kind_;
    bool_ = o.bool_;
    integer_ = o.integer_;
    count_ = o.count_;
    first_ = o.first_;
    offset_ = o.offset_;
    int_ = o.int_;
    number_ = o.number_;
    string_ = std::move(o.string_);
    document_ = o.document_;
    arena_ = std::move(o.arena_);
    o.kind_ = JsonKind::Null;
    o.count_ = 0;
    return *this;
}

JsonItems JsonValue::items() const {
    // The wrong kind, an empty array and a value not made by the parser all give an empty range,
    // so callers can loop without testing first.
    if (kind_ != JsonKind::Array || count_ == 0 || !document_) return {};
    return {document_->nodes.data(), document_->links.data() + first_, count_};
}

JsonMembers JsonValue::members() const {
    if (kind_ != JsonKind::Object || count_ == 0 || !document_) return {};
    return {document_->nodes.data(), document_->keys.data() + first_, count_};
}

const JsonValue& JsonValue::operator[](std::size_t i) const {
    // One shared null that outlives the call, so the returned reference stays valid and a chained
    // index such as v[9][0] on a short array simply gives null again.
    static const JsonValue null;
    if (kind_ != JsonKind::Array || i >= count_ || !document_) return null;
    return document_->nodes[document_->links[first_ + i]];
}

const JsonValue* JsonValue::find(std::string_view key) const {
    if (kind_ != JsonKind::Object || !document_) return nullptr;
    const JsonKeySlot* slot = document_->keys.data() + first_;
    // A linear scan in text order. The builder rejects duplicate keys, so the first match is the
    // only one.
    for (std::uint32_t i = 0; i < count_; ++i)
        if (slot[i].key == key) return &document_->nodes[slot[i].node];
    return nullptr;
}

int JsonValue::line() const {
    if (!document_) return 0;
    int line = 0, column = 0;
    document_->locate(offset_, line, column);
    return line;
}

int JsonValue::column() const {
    if (!document_) return 0;
    int line = 0, column = 0;
    document_->locate(offset_, line, column);
    return column;
}

std::string JsonValue::typeName() const {
    switch (kind_) {
    case JsonKind::Null: return "null";
    case JsonKind::Bool: return "a boolean";
    case JsonKind::Number: return integer_ ? "an integer" : "a number";
    case JsonKind::String: return "a string";
    case JsonKind::Array: return "an array";
    case JsonKind::Object: return "an object";
    }
    // Reached only if kind_ holds none of the enumerators.
    return "a value";
}

namespace {

// Thrown inside the builder only; parseJson turns it into a JsonParseResult.
struct JsonFailure {
    std::string what;
    // A null makes parseJson's fail ask the document where it stopped.
    const char* at = nullptr; // where in the text, or null when unknown
};

// Puts simdjson's codes into words for whoever edits the data file; codes without a wording of
// their own fall back to the library's message.
std::string describeError(simdjson::error_code code) {
    using simdjson::error_code;
    switch (code) {
    case error_code::EMPTY: return "no JSON value in the text";
    case error_code::TAPE_ERROR: return "malformed JSON (a bracket, comma, colon or quote is missing or misplaced)";
    case error_code::DEPTH_ERROR: return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    case error_code::STRING_ERROR: return "malformed string (a bad escape sequence?)";
    case error_code::UNCLOSED_STRING: return "a string is not closed";
    case error_code::T_ATOM_ERROR: return "malformed literal (expected true)";
    case error_code::F_ATOM_ERROR: return "malformed literal (expected false)";
    case error_code::N_ATOM_ERROR: return "malformed literal (expected null)";
    case error_code::NUMBER_ERROR: return "malformed number, or one too large to read";
    case error_code::NUMBER_OUT_OF_RANGE: return "number out of range";
    case error_code::UTF8_ERROR: return "the text is not valid UTF-8";
    case error_code::UNESCAPED_CHARS: return "a control character inside a string must be escaped";
    case error_code::INCORRECT_TYPE: return "not a JSON value (a misspelt true, false or null, or a stray character?)";
    case error_code::TRAILING_CONTENT: return "unexpected text after the JSON value";
    case error_code::INCOMPLETE_ARRAY_OR_OBJECT: return "the text ends before an array or object is closed";
    default: return std::string("malformed JSON (") + simdjson::error_message(code) + ")";
    }
}

// Why a text ends too early, or null: asked only once a parse has failed, to name a
// truncated file as such (simdjson then often reports the last token instead).
const char* unclosed(std::string_view text) {
    // Both bracket kinds share one counter, as only the missing closers matter here: {"a":[1 ends
    // at depth 2. Mismatched pairs such as [} count as closed and keep simdjson's own error.
    long depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // Tested before the depth, since an open string swallows the brackets after it and the count
    // then says little.
    if (inString) return "the text ends inside a string";
    if (depth > 0) return "the text ends before an array or object is closed";
    return nullptr;
}

// Where the first byte lies that is not part of valid UTF-8, or null. simdjson checks the
// whole text before it walks it and does not say where; the error path looks again.
const char* firstBadUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        // The lead byte gives the sequence length: 0xC3 >> 5 is 0x6, so 2 bytes. A continuation
        // byte or 0xF8 and above matches no pattern and gives 0.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // 0xC0 and 0xC1 could only encode values below 0x80, which must take one byte. The
        // remaining length is tested here, before the loop below reads the continuation bytes.
        if (n == 0 || (n == 2 && c < 0xC2) || static_cast<std::size_t>(end - p) < n) return reinterpret_cast<const char*>(p);
        for (std::size_t i = 1; i < n; ++i)
            if ((p[i] & 0xC0) != 0x80) return reinterpret_cast<const char*>(p);
        if (n == 3) {
            // Three bytes must encode at least 0x800 and no UTF-16 surrogate: E0 80 80 decodes to
            // 0 and ED A0 80 to 0xD800, and both are refused.
            unsigned cp = ((c & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return reinterpret_cast<const char*>(p);
        } else if (n == 4) {
            // Four bytes must encode 0x10000 to 0x10FFFF, the end of Unicode: F4 90 80 80 decodes
            // to 0x110000 and is refused.
            unsigned cp = ((c & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            if (cp < 0x10000 || cp > 0x10FFFF) return reinterpret_cast<const char*>(p);
        }
        p += n;
    }
    return nullptr;
}

// Where the first control character inside a string lies, or null (as above).
const char* firstUnescapedControl(std::string_view text) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The cast matters where char is signed: the bytes of a non-ASCII character would be
            // negative there and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) return text.data() + i;
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        }
    }
    return nullptr;
}

} // namespace

// Walks an On-Demand document once, in text order, building the tree. Nodes are addressed
// by index while the tree grows (the node array may move), and linked into runs as each
// container ends, through scratch stacks shared by every level.
class JsonTreeBuilder {
public:
    // Takes base_ from the arena's text, so newRoot must have filled it first. The scratch stacks
    // belong to the caller and must outlive the builder.
    JsonTreeBuilder(JsonArena& arena, std::vector<std::uint32_t>& links, std::vector<JsonKeySlot>& keys)
        : arena_(arena), base_(arena.text.data()), links_(links), keys_(keys) {}

    // Makes the root and its arena, with the text copied in and its lines indexed, but no nodes
    // yet.
    static std::unique_ptr<JsonValue> newRoot(std::string_view text) {
        auto root = std::make_unique<JsonValue>();
        root->arena_ = std::make_unique<JsonArena>();
        JsonArena& a = *root->arena_;
        a.text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        a.text.assign(text);
        a.length = text.size();
        // simdjson reads in wide blocks that may run past the end of the text; these bytes keep
        // such reads inside the buffer.
        a.text.append(simdjson::SIMDJSON_PADDING, '\0');
        a.indexLines();
        // Guesses that avoid most regrowth (data.json has a value per 32 bytes of text).
        a.nodes.reserve(text.size() / 24 + 4);
        a.links.reserve(text.size() / 32 + 4);
        a.keys.reserve(text.size() / 96 + 4);
        return root;
    }
    static JsonArena& arenaOf(JsonValue& root) { return *root.arena_; }

    // Moves the finished root node into the value parseJson returns (which owns the arena).
    static void adoptRoot(JsonValue& root) {
        // The fields are taken over one by one because a move assignment would also replace
        // root.arena_ with the node's null one and free the tree in the middle of the copy.
        JsonValue& from = root.arena_->nodes.front();
        root.kind_ = from.kind_;
        root.bool_ = from.bool_;
        root.integer_ = from.integer_;
        root.count_ = from.count_;
        root.first_ = from.first_;
        root.offset_ = from.offset_;
        root.int_ = from.int_;
        root.number_ = from.number_;
        root.string_ = std::move(from.string_);
        // From here on the root's own lookups work; its children already point to the same arena.
        root.document_ = root.arena_.get();
    }

    // Throwing lets an error at any depth leave the recursion at once; parseJson catches it.
    static void check(simdjson::error_code code, const char* at) {
        if (code != simdjson::SUCCESS) throw JsonFailure{describeError(code), at};
    }

    // Returns an index, since emplace_back may move the array and leave references dangling. The
    // new node has kind Null until build fills it in. Offsets fit 32 bits because parseJson limits
    // the text's size first.
    std::uint32_t newNode(const char* at) {
        const auto index = static_cast<std::uint32_t>(arena_.nodes.size());
        JsonValue& v = arena_.nodes.emplace_back();
        v.offset_ = static_cast<std::uint32_t>(at - base_);
        v.document_ = &arena_;
        return index;
    }

    JsonValue& node(std::uint32_t index) { return arena_.nodes[index]; }

    // Fills the node at index, which the caller has already made with its offset. The document can
    // only be read forwards, so a child is built completely before the loop around it moves on.
    void build(od::value v, std::uint32_t index, int depth) {
        const char* at = base_ + node(index).offset_;
        // The root container is at depth 1 and a value is one deeper than its container, scalars
        // included: in [[1]] the 1 is at depth 3. Testing before the value is read bounds the
        // recursion.
        if (depth > kMaxJsonDepth) throw JsonFailure{describeError(simdjson::DEPTH_ERROR), at};
        od::json_type type;
        check(v.type().get(type), at);
        switch (type) {
        case od::json_type::object: {
            node(index).kind_ = JsonKind::Object;
            od::object object;
            check(v.get_object().get(object), at);
            // Marks where this object's entries start on the shared stack. Nested objects push
            // above it and shrink back before they return, so at the end the entries from base on
            // are exactly this object's.
            const std::size_t base = keys_.size();
            for (auto fieldResult : object) {
                od::field field;
                // No position is known until the field has been read, so null leaves it to the
                // document's current location.
                check(std::move(fieldResult).get(field), nullptr);
                std::string_view key;
                check(field.unescaped_key().get(key), nullptr);
                od::value value = field.value();
                const std::uint32_t child = newNode(value.raw_json_token().data());
                // The key view points into memory the parser reuses, hence the copy into a string.
                keys_.push_back(JsonKeySlot{std::string(key), child});
                build(value, child, depth + 1);
            }
            // Looked up only now: building the children may have moved the node array, so a
            // reference taken before the loop could dangle.
            JsonValue& out = node(index);
            // Read before the run is appended, so it is the index of the first member. For
            // {"a":{"b":1}} the inner object stores b at 0, then the outer one stores a at 1.
            out.first_ = static_cast<std::uint32_t>(arena_.keys.size());
            out.count_ = static_cast<std::uint32_t>(keys_.size() - base);
            for (std::size_t i = base; i < keys_.size(); ++i) arena_.keys.push_back(std::move(keys_[i]));
            keys_.resize(base);
            // Must follow the copy above, as it finds the keys through first_ and count_ in the
            // arena.
            checkUniqueKeys(out);
            break;
        }
        case od::json_type::array: {
            node(index).kind_ = JsonKind::Array;
            od::array array;
            check(v.get_array().get(array), at);
            // The same stack scheme as for objects, with bare node indices.
            const std::size_t base = links_.size();
            for (auto itemResult : array) {
                od::value item;
                check(std::move(itemResult).get(item), nullptr);
                const std::uint32_t child = newNode(item.raw_json_token().data());
                links_.push_back(child);
                build(item, child, depth + 1);
            }
            JsonValue& out = node(index);
            out.first_ = static_cast<std::uint32_t>(arena_.links.size());
            out.count_ = static_cast<std::uint32_t>(links_.size() - base);
            arena_.links.insert(arena_.links.end(), links_.begin() + static_cast<std::ptrdiff_t>(base), links_.end());
            links_.resize(base);
            break;
        }
        case od::json_type::string: {
            std::string_view s;
            check(v.get_string().get(s), at);
            JsonValue& out = node(index);
            out.kind_ = JsonKind::String;
            // A copy, since the unescaped text lives in the parser's buffer and the next parse on
            // this thread overwrites it.
            out.string_.assign(s.data(), s.size());
            break;
        }
        case od::json_type::number: {
            od::number n;
            check(v.get_number().get(n), at);
            setNumber(node(index), n);
            break;
        }
        case od::json_type::boolean: {
            bool b = false;
            check(v.get_bool().get(b), at);
            node(index).kind_ = JsonKind::Bool;
            node(index).bool_ = b;
            break;
        }
        case od::json_type::null: {
            bool isNull = false;
            check(v.is_null().get(isNull), at);
            // type() goes by the first character, so a misspelt word such as nul also lands in
            // this case. A true null needs no write, because a new node is already Null.
            if (!isNull) throw JsonFailure{describeError(simdjson::N_ATOM_ERROR), at};
            break;
        }
        }
    }

    // A document whose root is a scalar: simdjson reads those through the document itself.
    void buildScalarRoot(od::document& doc, od::json_type type) {
        const char* at = base_;
        std::string_view token;
        // Gives the place of the value itself rather than of the white space before it: for "  5"
        // the column is 3. If the token cannot be had, the start of the text stands in.
        if (doc.raw_json_token().get(token) == simdjson::SUCCESS) at = token.data();
        // This reference can be held throughout, as a scalar adds no further nodes.
        JsonValue& out = node(newNode(at));
        switch (type) {
        case od::json_type::string: {
            std::string_view s;
            check(doc.get_string().get(s), at);
            out.kind_ = JsonKind::String;
            out.string_.assign(s.data(), s.size());
            break;
        }
        case od::json_type::number: {
            od::number n;
            check(doc.get_number().get(n), at);
            setNumber(out, n);
            break;
        }
        case od::json_type::boolean:
            check(doc.get_bool().get(out.bool_), at);
            out.kind_ = JsonKind::Bool;
            break;
        case od::json_type::null: {
            bool isNull = false;
            check(doc.is_null().get(isNull), at);
            if (!isNull) throw JsonFailure{describeError(simdjson::N_ATOM_ERROR), at};
            break;
        }
        // parseJson sends objects and arrays to build instead.
        default: throw JsonFailure{describeError(simdjson::TAPE_ERROR), at};
        }
    }

private:
    static void setNumber(JsonValue& out, od::number& n) {
        out.kind_ = JsonKind::Number;
        switch (n.get_number_type()) {
        case od::number_type::signed_integer:
            out.integer_ = true;
            out.int_ = n.get_int64();
            // number() works for integers too, but rounds beyond 2^53: 9007199254740993 gives
            // 9007199254740992 here, while int_ stays exact.
            out.number_ = static_cast<double>(out.int_);
            break;
        // 9223372036854775808 comes here. As with fractions, integer_ stays false and int_ stays
        // 0, so test isInteger() before using integer().
        case od::number_type::unsigned_integer:
            // Above the int64 range: read as a double, like any other number that is not an int64.
            out.number_ = static_cast<double>(n.get_uint64());
            break;
        default:
            out.number_ = n.get_double();
            break;
        }
    }

    // Small objects (the common case) compare pairwise; large ones sort their keys, so a
    // hostile file with a million keys cannot make this quadratic.
    void checkUniqueKeys(const JsonValue& object) const {
        const JsonKeySlot* ms = arena_.keys.data() + object.first_;
        const std::size_t n = object.count_;
        if (n < 2) return;
        const JsonKeySlot* dup = nullptr;
        // At most 120 comparisons for 16 keys, with nothing allocated.
        if (n <= 16) {
            for (std::size_t i = 1; i < n && !dup; ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (ms[i].key == ms[j].key) {
                        // Index i is the later of the two, so the error points at the repetition
                        // and not at the first use.
                        dup = &ms[i];
                        break;
                    }
        } else {
            std::vector<const JsonKeySlot*> sorted;
            sorted.reserve(n);
            for (std::size_t i = 0; i < n; ++i) sorted.push_back(&ms[i]);
            // Stable, so equal keys keep their text order and sorted[i] is again the later one.
            std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->key < b->key; });
            for (std::size_t i = 1; i < sorted.size(); ++i)
                if (sorted[i]->key == sorted[i - 1]->key) {
                    dup = sorted[i];
                    break;
                }
        }
        // The place is that of the repeated key's value: {"a":1,"a":2} reports column 12, where
        // the 2 is.
        if (dup) throw JsonFailure{"the key \"" + dup->key + "\" appears twice in one object", base_ + arena_.nodes[dup->node].offset_};
    }

    JsonArena& arena_;
    const char* base_;
    std::vector<std::uint32_t>& links_;
    std::vector<JsonKeySlot>& keys_;
};

JsonParseResult parseJson(std::string_view text) {
    JsonParseResult result;
    // Refused before anything is copied; the limit also keeps the 32-bit offsets and indices from
    // overflowing.
    if (text.size() > kMaxJsonSize) {
        result.error = "the text is larger than " + std::to_string(kMaxJsonSize >> 20) + " MiB (" + std::to_string(text.size()) + " bytes)";
        result.reason = result.error;
        return result;
    }
    // One parser and one pair of scratch stacks per thread, reused: data.json is parsed on
    // every visit of the game screen.
    thread_local od::parser parser;
    thread_local std::vector<std::uint32_t> linkScratch;
    thread_local std::vector<JsonKeySlot> keyScratch;
    // A parse that threw skipped its resize(base), so its entries are still on the stacks; without
    // clearing they would pile up from one failure to the next.
    linkScratch.clear();
    keyScratch.clear();

    std::unique_ptr<JsonValue> root = JsonTreeBuilder::newRoot(text);
    JsonArena& arena = JsonTreeBuilder::arenaOf(*root);
    const char* base = arena.text.data();
    JsonTreeBuilder builder(arena, linkScratch, keyScratch);
    od::document doc;
    bool iterating = false; // the document may be asked where it stopped
    // Builds the failed result from a message and an optional place. The pointer must lie in the
    // arena's copy of the text, as its distance from base is the offset. Call it once and return
    // at once, because it moves result away.
    auto fail = [&](std::string what, const char* at) {
        // A truncated text is reported as such whatever simdjson said, and without a place, since
        // the token it stopped at would mislead.
        if (const char* why = unclosed(text)) {
            what = why;
            at = nullptr;
        } else if (!at && iterating) {
            // The place the iterator stopped at.
            if (doc.current_location().get(at) != simdjson::SUCCESS) at = nullptr;
        }
        result.reason = what;
        if (at) {
            arena.locate(static_cast<std::size_t>(at - base), result.line, result.column);
            result.error = "line " + std::to_string(result.line) + ", column " + std::to_string(result.column) + ": " + what;
        } else {
            result.error = std::move(what);
        }
        result.value.reset();
        return std::move(result);
    };

    try {
        // The third argument is the whole buffer's size, which tells simdjson that the padding
        // after the text may be read.
        simdjson::padded_string_view view(base, text.size(), arena.text.size());
        simdjson::error_code code = parser.iterate(view).get(doc);
        if (code) {
            const char* at = code == simdjson::EMPTY ? nullptr : base;
            // These two errors come from the check of the whole text, so the place is searched for
            // again, in the arena's copy so that fail can measure it from base. Other codes point
            // at the start, and an empty text gets no place.
            const char* exact = code == simdjson::UTF8_ERROR        ? firstBadUtf8({base, text.size()})
                                : code == simdjson::UNESCAPED_CHARS ? firstUnescapedControl({base, text.size()})
                                                                    : nullptr;
            if (exact) at = exact;
            return fail(describeError(code), at);
        }
        // Only after iterate has succeeded can doc say where it stands; before that, fail must not
        // ask it.
        iterating = true;
        od::json_type type;
        code = doc.type().get(type);
        if (code) return fail(describeError(code), base);
        if (type == od::json_type::object || type == od::json_type::array) {
            od::value v;
            JsonTreeBuilder::check(doc.get_value().get(v), base);
            // Makes node 0, which adoptRoot relies on being the root.
            builder.build(v, builder.newNode(v.raw_json_token().data()), 1);
        } else {
            builder.buildScalarRoot(doc, type);
        }
        // Anything but white space after the value is an error (the iterator is then not at the end).
        const char* rest = nullptr;
        if (doc.current_location().get(rest) == simdjson::SUCCESS) return fail(describeError(simdjson::TRAILING_CONTENT), rest);
    } catch (const JsonFailure& f) {
        return fail(f.what, f.at);
    }
    // Runs only once the whole text has been accepted, so callers never see a partly built tree.
    JsonTreeBuilder::adoptRoot(*root);
    result.value = std::move(root);
    return result;
}

std::string placeIn(std::string_view file, int line, int column) {
    std::string place(file);
    // The column is ignored when the line is 0.
    if (line > 0) place += ":" + std::to_string(line) + ":" + std::to_string(column);
    return place;
}

std::string placeIn(std::string_view file, const JsonValue& at) { return placeIn(file, at.line(), at.column()); }

std::string jsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xf];
                out += hex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

namespace {

// Appends the value to out, stopping once out is longer than limit (the tree's depth is
// bounded by the parser, so the recursion is too).
void writeCompact(const JsonValue& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    switch (value.kind()) {
    case JsonKind::Null: out += "null"; return;
    case JsonKind::Bool: out += value.boolean() ? "true" : "false"; return;
    case JsonKind::Number: {
        if (value.isInteger()) {
            out += std::to_string(value.integer());
            return;
        }
        // Enough for the longest shortest form of a double, 24 characters as in
        // -2.2250738585072014e-308.
        char text[32];
#ifdef __EMSCRIPTEN__
        // The web build's C++ library has no to_chars for doubles: the shortest %g that reads
        // back as the same number.
        for (int precision = 1; precision <= 17; ++precision) {
            std::snprintf(text, sizeof text, "%.*g", precision, value.number());
            // 17 significant digits identify any finite double, so the loop ends with a match; 0.1
            // already matches at one digit.
            if (std::strtod(text, nullptr) == value.number()) break;
        }
        out += text;
#else
        auto printed = std::to_chars(text, text + sizeof text, value.number());
        // to_chars writes no terminating zero, so the end comes from printed.ptr.
        out.append(text, printed.ptr);
#endif
        return;
    }
    case JsonKind::String: out += jsonQuoted(value.string()); return;
    case JsonKind::Array: {
        out += '[';
        bool first = true;
        for (const JsonValue& item : value.items()) {
            if (!first) out += ',';
            first = false;
            writeCompact(item, out, limit);
            // Leaves without the closing bracket, so a cut value shows as cut: [10,20,30] with
            // limit 4 gives [10,20 because the length is 4 before the 20 and 6 after it.
            if (out.size() > limit) return;
        }
        out += ']';
        return;
    }
    case JsonKind::Object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.members()) {
            if (!first) out += ',';
            first = false;
            out += jsonQuoted(key) + ":";
            writeCompact(item, out, limit);
            if (out.size() > limit) return;
        }
        out += '}';
        return;
    }
    }
}

} // namespace

std::string compactJson(const JsonValue& value, std::size_t limit) {
    std::string out;
    writeCompact(value, out, limit);
    return out;
}

std::string parseErrorIn(std::string_view file, const JsonParseResult& failed) {
    // Uses reason rather than error, which would repeat the place in words. With no known place
    // the result is just the file name and the reason.
    return placeIn(file, failed.line, failed.column) + ": " + failed.reason;
}

} // namespace tessavel
