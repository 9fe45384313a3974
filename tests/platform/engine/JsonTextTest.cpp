/*
 * Checks how JSON text is refused before use: nesting beyond a limit, empty text and binary
 * content each give a message that says so. The depth counter is tried alone first, then through
 * each reader built on it.
 */
#include <gtest/gtest.h>

#include "platform/anim/RigLoader.h"
#include "platform/engine/JsonText.h"
#include "platform/input/InputScript.h"

using namespace platform;

namespace {

std::string Deep(int depth, char open, char close) { return std::string(depth, open) + std::string(depth, close); }

}  // namespace

TEST(JsonText, DepthIsCountedOutsideStringsOnly) {
    // Depth equal to the limit passes with 0; one level more gives the number of the line, counted
    // from 1.
    EXPECT_EQ(JsonText::LineTooDeep(Deep(3, '[', ']'), 3), 0);
    EXPECT_EQ(JsonText::LineTooDeep(Deep(4, '[', ']'), 3), 1);
    EXPECT_EQ(JsonText::LineTooDeep("{\n\"a\": [\n[[\"[[[[[[\\\"[[[[\"]]]}", 3), 3);
    EXPECT_EQ(JsonText::LineTooDeep(R"({"a": "[[[[[[[[[[[[[[[[[[[[["})", 3), 0);
}

TEST(JsonText, EveryReaderRefusesAbsurdNestingWithAMessage) {
    std::string deep = Deep(200000, '[', ']');
    std::string error;
    nlohmann::json out;
    EXPECT_FALSE(JsonText::Parse(deep, "deep.json", out, &error));
    EXPECT_NE(error.find("deep.json: nested deeper than"), std::string::npos) << error;

    error.clear();
    EXPECT_EQ(RigLoader::Parse("{\"bones\": " + deep + "}", "rigs/deep.json", &error), nullptr);
    EXPECT_NE(error.find("rigs/deep.json: nested deeper than"), std::string::npos) << error;

    InputScript script;
    error.clear();
    EXPECT_FALSE(script.Parse("{\"steps\": " + deep + "}", &error, "deep_script.json"));
    EXPECT_NE(error.find("deep_script.json: nested deeper than"), std::string::npos) << error;
}

TEST(JsonText, EmptyAndBinaryFilesSayWhatTheyAre) {
    std::string error;
    nlohmann::json out;
    EXPECT_FALSE(JsonText::Parse(" \n\t", "a.json", out, &error));
    EXPECT_NE(error.find("the file is empty"), std::string::npos);
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    EXPECT_FALSE(JsonText::Parse(std::string("{\0}", 3), "b.json", out, &error));
    EXPECT_NE(error.find("not a text file"), std::string::npos);
    EXPECT_TRUE(JsonText::Parse(R"({"ok": [1, 2]})", "c.json", out, &error));
    EXPECT_EQ(out["ok"][1], 2);
}
