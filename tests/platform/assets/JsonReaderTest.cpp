/*
 * Checks the reader that turns JSON text and values into typed data or into problems that name the
 * file and the field. Text goes through parse(), which stops at its first problem; values already
 * parsed go through root() and a chain of JsonValue lookups, where each failed read adds a line
 * and the work goes on. The reader gathers these lines in the order of the calls, so the tests
 * compare whole lists. The last test covers the helpers for exceptions that the JSON library
 * throws itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/JsonReader.h"

using namespace engine;
using nlohmann::json;

namespace {

// dump() throws on a string that is not valid UTF-8, so the library serves as the judge.
bool isUtf8(const std::string& s) {
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

}  // namespace

TEST(JsonReaderTest, ParsesExactlyAsTheLibraryDoes) {
    // Awkward but valid input: 1e-400 is too small for a double and becomes 0, the largest
    // unsigned 64-bit number must not turn into a double, and for the repeated key the last value,
    // 2, counts.
    const std::string text = R"({
      "b": [1, -2, 3.5, 1e-400, 18446744073709551615, true, null, "s\u00e9", [], {}, [[{"x": []}]]],
      "a": {"dup": 1, "dup": 2, "nested": {"deep": [{"k": "v"}]}},
      "": "empty key", "unicode": "ÿ€😀"
    })";
    JsonReader reader("f.json");
    auto parsed = reader.parse(text);
    ASSERT_TRUE(parsed) << reader.text();
    EXPECT_TRUE(reader.ok());
    json expected = json::parse(text);
    // Equality alone is not enough, as the library holds 1 and 1.0 to be equal; their texts
    // differ.
    EXPECT_EQ(*parsed, expected);
    EXPECT_EQ(parsed->dump(), expected.dump());  // number kinds and key order too
}

TEST(JsonReaderTest, ProblemsOfTheTextNameTheFieldTheParserWasIn) {
    // An index counts the elements already complete: in the cut-off list 1 and 2 are read, so the
    // path is a[2], and column 12 is one past the 11 characters. After the root object has closed
    // there is no field left to name.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a": {"b": [1, 2, 1e400]}})", "f.json: a.b[2]: number out of range: 1e400"},
        {R"({"a": [{"x": 1}, {"x": -1e400, "y": 2}]})", "f.json: a[1].x: number out of range: -1e400"},
        {R"([[1], [2, 1E999]])", "f.json: [1][1]: number out of range: 1E999"},
        {R"({"a": 1, "b": tru})", "f.json: b: not valid JSON: line 1, column 18: syntax error"},
        {R"({"a": [1, 2)", "f.json: a[2]: not valid JSON: line 1, column 12: syntax error"},
        {"{\"name\": \"caf\xff\"}", "f.json: name: not valid JSON: line 1, column 14: syntax error"},
        {R"({"a": 1} x)", "f.json: not valid JSON: line 1, column 10: syntax error"},
        {"", "f.json: not valid JSON: line 1, column 1: syntax error"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        JsonReader reader("f.json");
        EXPECT_FALSE(reader.parse(text));
        ASSERT_EQ(reader.problems().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning and leaves the rest of the library's wording open.
        EXPECT_EQ(reader.text().rfind(expected, 0), 0u) << reader.text();
        EXPECT_TRUE(isUtf8(reader.text())) << "the message carries the file's bad bytes";
    }
}

TEST(JsonReaderTest, TypedReadsGiveTheValueOrAProblemAtItsPath) {
    const json doc = json::parse(R"({
      "layers": [{}, {}, {"objects": [{"x": "left", "y": 2.5, "id": 3000000000, "big": 1e300, "name": "",
                                       "tag": "coin", "on": 1, "extra": 0}]}]
    })");
    std::vector<std::string> lines;
    JsonReader reader("file.json", &lines);
    JsonValue o = reader.root(doc)["layers"][2]["objects"][0];

    EXPECT_FALSE(o["x"].get<float>());
    EXPECT_EQ(o["y"].get<float>(), 2.5f);
    EXPECT_EQ(o["y"].get<double>(), 2.5);
    // 3000000000 is a valid whole number but more than an int's 2147483647.
    EXPECT_FALSE(o["id"].get<int>());
    // 1e300 is beyond a float's range of about 3.4e38, yet fits a double, as the next line shows.
    EXPECT_FALSE(o["big"].get<float>());
    EXPECT_EQ(o["big"].get<double>(), 1e300);
    EXPECT_FALSE(o["name"].nonEmptyString());
    EXPECT_EQ(o["tag"].nonEmptyString(), "coin");
    EXPECT_FALSE(o["on"].get<bool>());
    // get() treats a missing field as a problem, while read() below takes it as optional and says
    // nothing.
    EXPECT_FALSE(o["w"].get<float>());
    float w = 7.0f;
    EXPECT_TRUE(o["w"].read(w));  // absent: kept
    EXPECT_EQ(w, 7.0f);
    EXPECT_FALSE(o["x"].read(w));  // present and wrong: kept, reported
    EXPECT_EQ(w, 7.0f);
    EXPECT_FALSE(o.onlyKeys({"x", "y", "id", "big", "name", "tag", "on"}));
    // Reading into what is not there never throws.
    EXPECT_FALSE(o["x"]["deeper"][4].exists());
    // Asking a number for its size or its elements gives an empty answer and adds no line to the
    // list below.
    EXPECT_EQ(o["y"].size(), 0u);
    EXPECT_TRUE(o["y"].elements().empty());

    // One line for each failed call, in call order; x appears twice because it was read twice.
    const std::vector<std::string> expected = {
        "file.json: layers[2].objects[0].x: expected a number, got a string",
        "file.json: layers[2].objects[0].id: number out of range",
        "file.json: layers[2].objects[0].big: number out of range for a float: 1e+300",
        "file.json: layers[2].objects[0].name: expected a non-empty string",
        "file.json: layers[2].objects[0].on: expected true or false, got a whole number",
        "file.json: layers[2].objects[0].w: missing",
        "file.json: layers[2].objects[0].x: expected a number, got a string",
        "file.json: layers[2].objects[0].extra: unknown field",
    };
    EXPECT_EQ(reader.lines(), expected);
    EXPECT_EQ(lines, expected);  // the same lines, as they were reported
    EXPECT_EQ(reader.problems()[0].path, "layers[2].objects[0].x");
    EXPECT_EQ(reader.problems()[0].message, "expected a number, got a string");
}

TEST(JsonReaderTest, ALoaderMayNameAPlaceAsItsAuthorsKnowIt) {
    const json doc = json::parse(R"({"objects": [{"x": "left", "points": [{"y": null}]}]})");
    JsonReader reader("levels/a.json");
    // From here down the given name replaces the path from the root, and deeper paths start again
    // at this object: points[0].y, not objects[0].points[0].y.
    JsonValue o = reader.root(doc)["objects"][0].named("layer 'Coins', object 12");
    o["x"].get<float>();
    o["points"][0]["y"].get<float>();
    // A loader's own finding, which is about the object as a whole, so no field stands before the
    // message.
    o.fail("another object has the same id");
    EXPECT_EQ(o.where(), "levels/a.json: layer 'Coins', object 12");
    EXPECT_EQ(reader.text(),
              "levels/a.json: layer 'Coins', object 12: x: expected a number, got a string\n"
              "levels/a.json: layer 'Coins', object 12: points[0].y: expected a number, got null\n"
              "levels/a.json: layer 'Coins', object 12: another object has the same id");
}

TEST(JsonReaderTest, AnExceptionOfTheLibraryBecomesAnError) {
    const json doc = json::parse(R"({"n": "seven"})");
    std::string error;
    // The result is that of the function, or false if it threw; the message comes without the
    // library's bracketed prefix with the exception's name and number.
    EXPECT_FALSE(catchJsonErrors([&] { return doc.at("n").get<int>() == 7; }, error));
    EXPECT_EQ(error, "type must be number, but is string");
    EXPECT_FALSE(catchJsonErrors([&] { return doc.at("m").is_null(); }, error));
    EXPECT_EQ(error, "key 'm' not found");
    // Text that is not UTF-8 shows as U+FFFD instead of failing the message.
    json bad = std::string("caf\xff");
    EXPECT_EQ(jsonText(bad), "\"caf\xEF\xBF\xBD\"");
    EXPECT_FALSE(catchJsonErrors([&] { return !bad.dump().empty(); }, error));
    EXPECT_TRUE(isUtf8(error)) << error;
    EXPECT_NE(error.find("invalid UTF-8 byte"), std::string::npos) << error;
}
