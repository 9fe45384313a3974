/*
 * Keeps one process-wide set of paths and derives default directories from environment variables,
 * where an empty variable counts as unset.
 */
#include "platform/engine/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

Application::Paths& Application::paths() {
    static Paths p;
    return p;
}

namespace {
std::string HomeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}
}  // namespace

std::string Application::DefaultDataDir() {
    return EnvOr("XDG_DATA_HOME", HomeDir() + "/.local/share") + "/cinderfairway";
}

std::string Application::DefaultServiceDir(const std::string& dataDir) {
    // Swaps the last path component, so /x/data yields a sibling under /x. With a trailing slash
    // parent_path strips only the slash, and the result lands inside dataDir.
    return (std::filesystem::path(dataDir).parent_path() / "cinderfairway-service").string();
}

std::string Application::DefaultCacheDir() {
    return EnvOr("XDG_CACHE_HOME", HomeDir() + "/.cache") + "/cinderfairway";
}

bool Application::EnsureDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The directory itself is tested because create_directories also returns false when it already
    // exists.
    return std::filesystem::is_directory(dir, ec);
}

}  // namespace platform
