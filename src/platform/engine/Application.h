#pragma once

#include <string>

namespace platform {

// Where the program's files live and how it was started. Set once by the
// program (or a test) before anything reads them.
class Application {
public:
    // Authored content: scenes/, prefabs/, rigs/, lang/, audio/, data/.
    static const std::string& assetsDir() { return paths().assets; }
    // The device's own data: preferences, analytics (XDG data dir by default).
    static const std::string& dataDir() { return paths().data; }
    // The games service's account store, apart from the device's data.
    static const std::string& serviceDir() { return paths().service; }
    // Temporary cache (screenshots).
    static const std::string& cacheDir() { return paths().cache; }
    // Generated sound bank (WAV files), built by tools/synth.
    static const std::string& soundDir() { return paths().sound; }
    static bool headless() { return paths().headless; }

    static void SetAssetsDir(std::string dir) { paths().assets = std::move(dir); }
    static void SetDataDir(std::string dir) { paths().data = std::move(dir); }
    static void SetServiceDir(std::string dir) { paths().service = std::move(dir); }
    static void SetCacheDir(std::string dir) { paths().cache = std::move(dir); }
    static void SetSoundDir(std::string dir) { paths().sound = std::move(dir); }
    static void SetHeadless(bool h) { paths().headless = h; }

    // Defaults from the environment: $XDG_DATA_HOME/cinderfairway (else
    // ~/.local/share/cinderfairway), the service dir beside it, $XDG_CACHE_HOME.
    static std::string DefaultDataDir();
    static std::string DefaultServiceDir(const std::string& dataDir);
    static std::string DefaultCacheDir();
    // Creates a directory and its parents; false when that fails.
    static bool EnsureDir(const std::string& dir);

private:
    struct Paths {
        std::string assets;
        std::string data;
        std::string service;
        std::string cache;
        std::string sound;
        bool headless = false;
    };
    static Paths& paths();
};

}  // namespace platform
