#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

// A scratch folder for one test's game runs, removed with it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("cf_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct ProcessResult {
    int status = -1;  // the exit status; -1 when the process did not exit normally
    std::string errors;
};

// Runs `command` (a program and its arguments, made by the test itself) with
// stderr kept in `errFile`.
inline ProcessResult RunProcess(const std::string& command, const std::string& errFile) {
    int raw = std::system((command + " 2>" + errFile).c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return {};
    return nlohmann::json::parse(in, nullptr, false);
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

}  // namespace testsupport
