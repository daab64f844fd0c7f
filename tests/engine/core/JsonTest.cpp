// The JSON reader: every kind of value as written, places in the text, errors with the
// place where the text goes wrong, and limits that refuse absurd input.

#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <thread>

namespace json_test {

using namespace tessavel;

// Builds one document holding each JSON type and reads it back through the accessors, first with
// the right kind and then with wrong kinds and indexes. The raw string keeps the backslashes, so
// the escapes in "text" are decoded by the parser and not by the C++ compiler.
TEST(JsonTest, ReadsEveryKindOfValue) {
    JsonParseResult r = parseJson(R"({
  "int": -42, "big": 9223372036854775807, "huge": 18446744073709551615, "float": 2.5e-3, "whole": 3.0,
  "text": "a \"q\" \u00e9 \ud83d\ude00", "yes": true, "no": false, "none": null,
  "list": [1, [2, []], {}], "order": {"z": 1, "a": 2, "m": 3}
})");
    ASSERT_TRUE(r.value) << r.error;
    const JsonValue& v = *r.value;
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.size(), 11u);

    EXPECT_TRUE(v.find("int")->isInteger());
    EXPECT_EQ(v.find("int")->integer(), -42);
    // 9223372036854775807 is the largest int64, so this is the last value that still counts as an
    // integer.
    EXPECT_EQ(v.find("big")->integer(), 9223372036854775807LL);
    // Past the int64 range an integer is read as a double, and says so.
    EXPECT_FALSE(v.find("huge")->isInteger());
    EXPECT_DOUBLE_EQ(v.find("huge")->number(), 18446744073709551615.0);
    EXPECT_FALSE(v.find("float")->isInteger());
    EXPECT_DOUBLE_EQ(v.find("float")->number(), 0.0025);
    EXPECT_FALSE(v.find("whole")->isInteger()); // 3.0 was written as a fraction
    EXPECT_DOUBLE_EQ(v.find("int")->number(), -42.0);

    EXPECT_EQ(v.find("text")->string(), "a \"q\" \xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_TRUE(v.find("yes")->boolean());
    EXPECT_TRUE(v.find("no")->isBool());
    EXPECT_FALSE(v.find("no")->boolean());
    EXPECT_TRUE(v.find("none")->isNull());

    const JsonValue& list = *v.find("list");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].integer(), 1);
    EXPECT_EQ(list[1][1].size(), 0u);
    // An index out of range gives a null value, so this check proves that the inner [] was really
    // reached.
    EXPECT_TRUE(list[1][1].isArray());
    EXPECT_TRUE(list[2].isObject());
    // Out of range, or the wrong kind: a neutral answer, never a crash.
    EXPECT_TRUE(list[3].isNull());
    EXPECT_TRUE(list[0][0].isNull());
    // Unlike indexing, find answers with a null pointer, both on a value that is not an object and
    // for a key that is absent. Callers must test it before they dereference it.
    EXPECT_EQ(list.find("x"), nullptr);
    EXPECT_EQ(list.string(), "");
    EXPECT_EQ(v.find("missing"), nullptr);

    std::string keys;
    // Members come out in the order they were written, not sorted by key.
    for (const JsonMember& m : v.find("order")->members()) keys += m.key + "=" + std::to_string(m.value.integer()) + " ";
    EXPECT_EQ(keys, "z=1 a=2 m=3 ");
    int n = 0;
    for (const JsonValue& item : list.items()) n += item.isArray() ? 10 : 1;
    // 1 adds 1, [2, []] adds 10 and {} adds 1.
    EXPECT_EQ(n, 12);
}

TEST(JsonTest, ScalarDocuments) {
    EXPECT_EQ(parseJson(" 17 ").value->integer(), 17);
    EXPECT_EQ(parseJson("\"x\"").value->string(), "x");
    EXPECT_TRUE(parseJson("true").value->boolean());
    EXPECT_TRUE(parseJson("null").value->isNull());
}

TEST(JsonTest, ValuesKnowTheirLineAndColumn) {
    // Columns count characters: "é" is two bytes and one column. Tabs and CR count as one.
    JsonParseResult r = parseJson("{\r\n  \"a\": [1,\n\t\"\xc3\xa9\", {\"b\": null}],\n  \"c\": \"\xc3\xa9\xc3\xa9\", \"d\": 4\n}");
    ASSERT_TRUE(r.value) << r.error;
    const JsonValue& v = *r.value;
    auto at = [](const JsonValue& x) { return std::to_string(x.line()) + ":" + std::to_string(x.column()); };
    EXPECT_EQ(at(v), "1:1");
    // A container's place is its opening bracket: two spaces, "a" in columns 3 to 5, the colon, a
    // space, then [ in column 8.
    EXPECT_EQ(at(*v.find("a")), "2:8");
    EXPECT_EQ(at((*v.find("a"))[0]), "2:9");
    EXPECT_EQ(at((*v.find("a"))[1]), "3:2");
    // The tab is column 1 and the string "é" takes columns 2 to 4, so after the comma and space
    // the brace is in column 7. Counting bytes would give 8.
    EXPECT_EQ(at((*v.find("a"))[2]), "3:7");
    EXPECT_EQ(at(*(*v.find("a"))[2].find("b")), "3:13");
    EXPECT_EQ(at(*v.find("c")), "4:8");
    EXPECT_EQ(at(*v.find("d")), "4:19");
}

TEST(JsonTest, TreesStayValidAfterLaterParsesAndMoves) {
    JsonParseResult first = parseJson(R"({"name": "a long enough string to live on the heap", "list": [1, 2, 3]})");
    ASSERT_TRUE(first.value);
    std::shared_ptr<const JsonValue> kept = std::move(first.value);
    // Later parses would overwrite the kept tree if it still pointed into storage that the parser
    // reuses.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(parseJson(R"({"other": ["x", "y", {"z": 0}]})").value);
    EXPECT_EQ(kept->find("name")->string(), "a long enough string to live on the heap");
    EXPECT_EQ((*kept->find("list"))[2].integer(), 3);
    EXPECT_EQ(kept->find("list")->line(), 1);
}

TEST(JsonTest, ThreadsParseIndependently) {
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the vector is never resized while they run, so
    // no lock is needed.
    std::vector<int> ok(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &ok] {
            for (int i = 0; i < 200; ++i) {
                std::string text = "{\"t\": " + std::to_string(t) + ", \"i\": [" + std::to_string(i) + ", \"s" + std::to_string(i) + "\"]}";
                JsonParseResult r = parseJson(text);
                // r.value is tested first because the rest of the condition dereferences it.
                if (r.value && r.value->find("t")->integer() == t && (*r.value->find("i"))[0].integer() == i &&
                    (*r.value->find("i"))[1].string() == "s" + std::to_string(i))
                    ++ok[t];
            }
        });
    // The counts may be read only after the joins, which make the threads' writes visible here.
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(ok[t], 200) << "thread " << t;
}

struct BadCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    std::string text;
    int line; // 0: no place given
    int column;
    const char* message; // somewhere in the error
};

class JsonErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonErrorTest, SaysWhereAndWhat) {
    const BadCase& c = GetParam();
    JsonParseResult r = parseJson(c.text);
    ASSERT_FALSE(r.value);
    EXPECT_EQ(r.line, c.line) << r.error;
    EXPECT_EQ(r.column, c.column) << r.error;
    // An empty message is found in any text, so a case with "" checks the place but not the
    // wording.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    if (c.line > 0) {
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(r.error.rfind("line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ", 0), 0u) << r.error;
    }
    // A data file's error names the place once, in front of what is wrong.
    const std::string place = c.line > 0 ? "f.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) : "f.json";
    EXPECT_EQ(parseErrorIn("f.json", r), place + ": " + r.reason);
    EXPECT_NE(r.reason.find(c.message), std::string::npos) << r.reason;
    // The reason must not carry the place itself, or parseErrorIn would name it twice.
    EXPECT_EQ(r.reason.find("line "), std::string::npos) << r.reason;
}

// A bad literal, number or escape is reported where its token starts, but a raw control character
// or invalid byte at that byte itself. A duplicate key is reported at the second value, not at the
// key. Text that ends too early has no place and gives 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Errors, JsonErrorTest,
    ::testing::Values(
        BadCase{"Empty", "", 0, 0, "no JSON value"},
        BadCase{"OnlySpace", " \n ", 0, 0, "no JSON value"},
        BadCase{"TrailingComma", "{\"a\": 1,\n }", 2, 2, "malformed JSON"},
        BadCase{"MissingComma", "[\n  1\n  2\n]", 3, 3, "malformed JSON"},
        BadCase{"MissingColon", "{\"a\" 1}", 1, 6, "malformed JSON"},
        BadCase{"MisspeltLiteral", "{\n  \"a\": [1,\n   tru]\n}", 3, 4, "true, false or null"},
        BadCase{"LeadingZero", "[01]", 1, 2, "malformed number"},
        BadCase{"NumberTooLarge", "[1e400]", 1, 2, "malformed number"},
        BadCase{"NotANumber", "[NaN]", 1, 2, ""},
        BadCase{"ControlCharacterInString", "[\"a\tb\"]", 1, 4, "must be escaped"},
        BadCase{"InvalidUtf8", "[\n \"\xc3\xa9\xff\"]", 2, 4, "not valid UTF-8"},
        BadCase{"BadEscape", "[\"\\x\"]", 1, 2, "malformed string"},
        BadCase{"DuplicateKey", "{\"a\": 1,\n \"a\": 2}", 2, 7, "\"a\" appears twice"},
        BadCase{"DuplicateKeyInALargeObject", [] {
                    std::string t = "{";
                    // k0 to k9 take 9 characters each and k10 to k39 take 10, so with the brace 1
                    // + 90 + 300 = 391 columns come before the second "k7". Its value follows six
                    // characters later, in column 398.
                    for (int i = 0; i < 40; ++i) t += "\"k" + std::to_string(i) + "\": 0, ";
                    return t + "\"k7\": 1}";
                }(), 1, 398, "\"k7\" appears twice"},
        BadCase{"TrailingText", "{} x", 1, 4, "unexpected text after"},
        BadCase{"TwoValues", "[] []", 1, 4, "unexpected text after"},
        BadCase{"Truncated", "{\"a\": [1, 2", 0, 0, "ends before an array or object is closed"},
        BadCase{"UnclosedString", "{\"a\": \"xyz", 0, 0, "ends inside a string"},
        BadCase{"TooDeep", std::string(257, '[') + std::string(257, ']'), 1, 257, "nested deeper than 256"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Values quoted back in error messages: compact, escaped so they read back as the same value,
// and cut short past the limit.
TEST(JsonTest, CompactTextReadsBackAndIsCutPastTheLimit) {
    const std::string text = "{\"a\": [1, -2.5, true, null],\n \"q\\\"\": \"tab\\tnl\\n\\u0001 \u00e9\", \"o\": {}}";
    JsonParseResult first = parseJson(text);
    ASSERT_TRUE(first.value) << first.error;
    const std::string compact = compactJson(*first.value, 1000);
    EXPECT_EQ(compact, "{\"a\":[1,-2.5,true,null],\"q\\\"\":\"tab\\tnl\\n\\u0001 \u00e9\",\"o\":{}}");
    JsonParseResult again = parseJson(compact);
    ASSERT_TRUE(again.value) << again.error;
    EXPECT_EQ(compactJson(*again.value, 1000), compact);

    JsonParseResult deep = parseJson(std::string(200, '[') + std::string(200, ']'));
    ASSERT_TRUE(deep.value);
    // The full text would be 400 characters. The limit is where cutting starts, not a hard cap:
    // the result may run a little past 20.
    const std::string cut = compactJson(*deep.value, 20);
    EXPECT_GT(cut.size(), 20u);
    EXPECT_LT(cut.size(), 30u);
}

TEST(JsonTest, NestingUpToTheLimitIsFine) {
    // Exactly the limit is accepted; the TooDeep case above, one level more, is refused.
    JsonParseResult r = parseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'));
    EXPECT_TRUE(r.value) << r.error;
    // Far past the limit: refused cleanly, not a stack overflow.
    r = parseJson(std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_FALSE(r.value);
}

TEST(JsonTest, RefusesTextsOverTheSizeLimitBeforeParsing) {
    // A 0 followed by spaces is a valid document, so only its size, one byte over the limit, can
    // get it refused.
    std::string text(kMaxJsonSize + 1, ' ');
    text[0] = '0';
    JsonParseResult r = parseJson(text);
    EXPECT_FALSE(r.value);
    EXPECT_NE(r.error.find("larger than 64 MiB"), std::string::npos) << r.error;
}

// The scan every reader runs before its parser: it must agree with the parser on what is
// too deep, and not be fooled by brackets inside strings or by stray closers.
TEST(JsonTest, NestingScanFindsTheFirstBracketPastTheLimit) {
    const std::string deep = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_FALSE(findJsonTooDeep(deep));
    EXPECT_FALSE(findJsonTooDeep("[\"" + std::string(1000, '[') + "\"]"));
    // The escaped quote must not end the string, or the braces after it would be counted as
    // nesting.
    EXPECT_FALSE(findJsonTooDeep("[\"\\\"" + std::string(1000, '{') + "\"]"));

    // The brackets are never closed: the scan reports the depth without needing a complete
    // document.
    auto fault = findJsonTooDeep("{\"a\":\n  \"é\", \"b\": " + std::string(kMaxJsonDepth + 5, '['));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, 2);
    // The first [ is in column 13 and is level 2. Level 257 is therefore the 256th bracket, in
    // column 13 + 255 = 268, which is 12 + 256.
    EXPECT_EQ(fault->column, 12 + kMaxJsonDepth); // "é" is one column, "{" was the first level
    EXPECT_EQ(fault->message(), "line 2, column " + std::to_string(12 + kMaxJsonDepth) + ": nested deeper than 256 levels");

    // Closers before openers do not make room for more depth.
    EXPECT_TRUE(findJsonTooDeep(std::string(1000, ']') + std::string(kMaxJsonDepth + 1, '[')));
}

} // namespace json_test
