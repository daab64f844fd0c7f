#pragma once
// The engine's JSON reader: parses a text into a tree of JsonValue that owns its data.
//
// parseJson (simdjson, in Json.cpp) reads the game's data files: the scene files and the
// scene list, the working copy of the level data, settings.json (and the window's app id from
// it), the sprite sheet lists, the player's own picture sets, the level file library's files
// and the web page's package list. Their errors name the file, line and column through
// placeIn / parseErrorIn. nlohmann-json still reads the store file (whose error texts are its
// own) and the drive protocol's requests, and writes the other JSON the game writes.
//
// Each value knows the 1-based line and column where it starts (columns count characters,
// not bytes), so callers can report "file:line:column: what is wrong". Numbers keep both an
// int64 and a double; `isInteger()` tells whether the text was an integer that fits in an
// int64 (other integers are read as doubles). Object members keep their order; a key given
// twice in one object is an error.
//
// parseJson refuses texts over kMaxJsonSize bytes and nesting deeper than kMaxJsonDepth
// (JsonNesting.h, the limit every JSON reader of the game shares), so a damaged or hostile
// file cannot exhaust memory or the stack.
//
// The tree is built for speed (data.json is read on every visit of the game screen): the
// nodes of one parse live in one array owned by the root, so a value is valid exactly as
// long as the root that parseJson returned. Values can be moved, not copied.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/JsonNesting.h"

namespace tessavel {

enum class JsonKind { Null, Bool, Number, String, Array, Object };

constexpr std::size_t kMaxJsonSize = 64u << 20; // 64 MiB

class JsonValue;
struct JsonArena;

// One member of an object, as the members() range hands it out.
struct JsonMember {
    const std::string& key;
    const JsonValue& value;
};

// Where the members of objects keep their keys (internal to the tree).
struct JsonKeySlot {
    std::string key;
    std::uint32_t node = 0;
};

// The elements of an array, in order.
class JsonItems {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonValue;
        using difference_type = std::ptrdiff_t;
        using pointer = const JsonValue*;
        using reference = const JsonValue&;
        iterator() = default;
        iterator(const JsonValue* nodes, const std::uint32_t* at) : nodes_(nodes), at_(at) {}
        const JsonValue& operator*() const;
        const JsonValue* operator->() const { return &**this; }
        iterator& operator++() { ++at_; return *this; }
        iterator operator++(int) { iterator old = *this; ++at_; return old; }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        const JsonValue* nodes_ = nullptr;
        const std::uint32_t* at_ = nullptr;
    };

    JsonItems() = default;
    JsonItems(const JsonValue* nodes, const std::uint32_t* first, std::size_t count) : nodes_(nodes), first_(first), count_(count) {}
    iterator begin() const { return {nodes_, first_}; }
    iterator end() const { return {nodes_, first_ + count_}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    const JsonValue* nodes_ = nullptr;
    const std::uint32_t* first_ = nullptr;
    std::size_t count_ = 0;
};

// The members of an object, in order.
class JsonMembers {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonMember;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonMember;
        iterator() = default;
        iterator(const JsonValue* nodes, const JsonKeySlot* at) : nodes_(nodes), at_(at) {}
        JsonMember operator*() const;
        iterator& operator++() { ++at_; return *this; }
        iterator operator++(int) { iterator old = *this; ++at_; return old; }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        const JsonValue* nodes_ = nullptr;
        const JsonKeySlot* at_ = nullptr;
    };

    JsonMembers() = default;
    JsonMembers(const JsonValue* nodes, const JsonKeySlot* first, std::size_t count) : nodes_(nodes), first_(first), count_(count) {}
    iterator begin() const { return {nodes_, first_}; }
    iterator end() const { return {nodes_, first_ + count_}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    const JsonValue* nodes_ = nullptr;
    const JsonKeySlot* first_ = nullptr;
    std::size_t count_ = 0;
};

class JsonValue {
public:
    JsonValue();
    ~JsonValue();
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

    JsonKind kind() const { return kind_; }
    bool isNull() const { return kind_ == JsonKind::Null; }
    bool isBool() const { return kind_ == JsonKind::Bool; }
    bool isNumber() const { return kind_ == JsonKind::Number; }
    bool isInteger() const { return kind_ == JsonKind::Number && integer_; }
    bool isString() const { return kind_ == JsonKind::String; }
    bool isArray() const { return kind_ == JsonKind::Array; }
    bool isObject() const { return kind_ == JsonKind::Object; }

    // The value as that kind; a neutral value (false, 0, "", empty) for any other kind.
    bool boolean() const { return kind_ == JsonKind::Bool && bool_; }
    std::int64_t integer() const { return kind_ == JsonKind::Number ? int_ : 0; }
    double number() const { return kind_ == JsonKind::Number ? number_ : 0.0; }
    const std::string& string() const { return string_; }

    // Arrays: elements in order. Objects: members in order. Empty for anything else.
    JsonItems items() const;
    JsonMembers members() const;
    // Number of elements or members (0 for scalars).
    std::size_t size() const { return kind_ == JsonKind::Array || kind_ == JsonKind::Object ? count_ : 0; }
    // Element i of an array; a null value when out of range or not an array.
    const JsonValue& operator[](std::size_t i) const;
    // The member of an object with that key, or null.
    const JsonValue* find(std::string_view key) const;

    // Where the value starts in the text (1-based; 0 for values not made by the parser).
    // Worked out when asked (error messages), from the text the root keeps.
    int line() const;
    int column() const;

    // "a string", "an integer", "an object", ...: for error messages.
    std::string typeName() const;

private:
    friend class JsonTreeBuilder;

    JsonKind kind_ = JsonKind::Null;
    bool bool_ = false;
    bool integer_ = false;
    std::uint32_t count_ = 0;
    std::uint32_t first_ = 0;  // first element (in the links) or member (in the key slots)
    std::uint32_t offset_ = 0; // byte offset of the value's first character in the text
    std::int64_t int_ = 0;
    double number_ = 0.0;
    std::string string_;
    const JsonArena* document_ = nullptr; // the tree this value belongs to
    std::unique_ptr<JsonArena> arena_;    // set on the root only
};

inline const JsonValue& JsonItems::iterator::operator*() const { return nodes_[*at_]; }
inline JsonMember JsonMembers::iterator::operator*() const { return {at_->key, nodes_[at_->node]}; }

struct JsonParseResult {
    std::unique_ptr<JsonValue> value; // null when the text is not valid JSON
    // "line L, column C: what is wrong" (or just what is wrong when there is no place).
    std::string error;
    // What is wrong, without the place (for messages that put the file's name first).
    std::string reason;
    int line = 0;
    int column = 0;
};

// Parses one JSON value (with nothing but white space after it).
JsonParseResult parseJson(std::string_view text);

// Where in a data file something is, as every data error names it: "file:line:column", or
// the file alone when the place is unknown (line 0). A value read from a tree carries its own.
std::string placeIn(std::string_view file, int line, int column);
std::string placeIn(std::string_view file, const JsonValue& at);
// A text written as a JSON string, quotes included ("a\"b" for a"b); control characters
// are escaped, everything else is kept as it is.
std::string jsonQuoted(std::string_view text);
// The value written back as compact JSON (["a",1,true]), as an error message quotes it:
// cut after about `limit` characters, so one huge value cannot flood a report.
std::string compactJson(const JsonValue& value, std::size_t limit);

// A failed parse of a data file as every data error names it: "file:line:column: what is wrong".
std::string parseErrorIn(std::string_view file, const JsonParseResult& failed);

} // namespace tessavel
