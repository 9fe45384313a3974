#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/JsonFileCache.h"

using platform::JsonFileCache;

namespace {

// The same text gives the same shared document; changed text (even of the
// same length), a broken file and a missing one do not.
TEST(JsonFileCache, ReparsesOnlyWhenTheTextChanged) {
    const auto path = (std::filesystem::temp_directory_path() / "cf_json_file_cache.json").string();
    struct Case {
        const char* text;  // null: the file is removed
        bool sameAsBefore;
        bool parses;
    } cases[] = {
        {R"({"a": 1})", false, true}, {R"({"a": 1})", true, true},  {R"({"a": 2})", false, true},
        {R"({"a": )", false, false},  {R"({"a": 2})", false, true}, {nullptr, false, false},
    };
    std::shared_ptr<const nlohmann::json> before;
    for (const Case& c : cases) {
        if (c.text) {
            std::ofstream(path) << c.text;
        } else {
            std::filesystem::remove(path);
        }
        std::string error;
        auto doc = JsonFileCache::Get(path, "cached.json", &error);
        EXPECT_EQ(doc != nullptr, c.parses) << (c.text ? c.text : "(removed)") << ": " << error;
        EXPECT_EQ(doc && doc == before, c.sameAsBefore) << (c.text ? c.text : "(removed)");
        if (!c.parses) {
            EXPECT_NE(error.find("cached.json"), std::string::npos) << error;
        }
        if (doc && c.text) {
            EXPECT_EQ(doc->dump(), nlohmann::json::parse(c.text).dump());
        }
        before = doc;
    }
}

}  // namespace
