#pragma once

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/GamesService.h"
#include "support/TempDataDir.h"

// A headless engine over a fresh data dir with the local games service on its
// own service dir beside it, answering after `latency` seconds.
class GamesServiceFixture {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit GamesServiceFixture(float latency = 0.3f) {
        serviceDir = data.path + "/service";
        platform::GamesServiceOptions options;
        options.dir = serviceDir;
        options.latency = latency;
        platform::GamesService::Configure(options);
        platform::GamesService::Install(*engine);
    }
    ~GamesServiceFixture() {
        engine.reset();
        platform::GamesService::Configure({});
    }
    GamesServiceFixture(const GamesServiceFixture&) = delete;
    GamesServiceFixture& operator=(const GamesServiceFixture&) = delete;

    void Frame() { engine->Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done` holds; the number of frames it took, or -1 after `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }
    // Sets the service up and signs the user in, as the achievement manager does.
    bool SignIn() {
        bool signedIn = false;
        bool answered = false;
        if (platform::GamesService::Initialize(true) != platform::GamesService::kSuccess) return false;
        platform::GamesService::Authenticate(nullptr, [&](bool ok) {
            signedIn = ok;
            answered = true;
        });
        FramesUntil([&] { return answered; });
        return signedIn && platform::GamesService::IsAuthenticated();
    }
    // Lets every answer that is on its way arrive.
    void Settle(int limit = 600) {
        FramesUntil([] { return platform::GamesService::stats().pending == 0; }, limit);
    }

    TempDataDir data;
    std::string serviceDir;
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
};
