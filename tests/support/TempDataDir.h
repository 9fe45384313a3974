#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AnalyticsSink.h"

// A fresh data dir per test: preferences and analytics go there, and scene
// files written with AddScene are what the scene manager can load.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cf-hole-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
        platform::Application::SetDataDir(path + "/data");
        platform::Application::SetAssetsDir(path + "/assets");
        platform::PlayerPrefs::Open(path + "/data");
        platform::AnalyticsSink::SetDirectory(path + "/data");
        platform::AnalyticsSink::SetEnabled(true);
    }
    ~TempDataDir() {
        platform::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // An empty scene that SceneManager can load by `name`.
    void AddScene(const std::string& name) const {
        std::filesystem::create_directories(path + "/assets/scenes");
        std::ofstream(path + "/assets/scenes/" + name + ".json") << R"({"objects": []})";
    }

    // Every analytics line written so far.
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(path + "/data/analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                out.push_back(nlohmann::json::parse(line));
        return out;
    }

    std::string path;
};
