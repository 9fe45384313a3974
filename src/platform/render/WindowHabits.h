#pragma once

namespace platform {

class Window;
struct WindowEvents;
struct WindowOptions;

// What a desktop player expects of the game's window, beside the game itself: F11 and Alt+Enter switch
// fullscreen, the window's size and fullscreen state are remembered from run to run, losing focus pauses
// the game and mutes it (resuming on return), and Ctrl+Q quits. Only for the real window: a headless run
// never pauses.
class WindowHabits {
public:
    // Settings-store keys of the remembered window.
    static constexpr const char* kWidthKey = "desktop.windowWidth";
    static constexpr const char* kHeightKey = "desktop.windowHeight";
    static constexpr const char* kFullscreenKey = "desktop.fullscreen";
    // Sizes outside this range are not restored (a damaged value or a display that went away).
    static constexpr int kMinSize = 320;
    static constexpr int kMaxSize = 16384;

    // Fills in the window's size and fullscreen state from the last run where the command line left
    // them open.
    static void Restore(WindowOptions& options, bool sizeGiven, bool fullscreenGiven);

    // `window` may be null (headless without a picture): then nothing happens at all.
    explicit WindowHabits(Window* window);

    // After the window's events were pumped: focus changes pause or resume, mute or unmute (the caller
    // tells the game through its own pause path).
    void OnWindowEvents(const WindowEvents& events);
    // After a frame: the keys of the frame (F11, Alt+Enter, Ctrl+Q). True when the player asked to quit.
    bool OnFrameKeys();
    void ToggleFullscreen();
    // Writes the window's state to the settings store.
    void Remember() const;

    bool paused() const { return paused_; }

private:
    void Pause();
    void Resume();

    Window* window_ = nullptr;
    bool paused_ = false;
    float volumeBeforePause_ = 1.0f;
    // The last windowed size, kept while fullscreen so that leaving it restores the window.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace platform
