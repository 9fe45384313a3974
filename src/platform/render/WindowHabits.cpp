/*
 * Keeps a desktop window's size, fullscreen state and focus behaviour on top of Window. Restore
 * runs before the window is opened and edits its options; afterwards the object is fed each pump's
 * events and each frame's keys. A null or headless window is stored as null, which turns the
 * instance methods into no-ops.
 */
#include "platform/render/WindowHabits.h"

#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Window.h"

using QuillonStudio::Debug::Log;

namespace platform {

namespace {

bool SaneSize(int w, int h) {
    return w >= WindowHabits::kMinSize && h >= WindowHabits::kMinSize && w <= WindowHabits::kMaxSize &&
           h <= WindowHabits::kMaxSize;
}

bool AltHeld() { return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt); }
bool ControlHeld() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }

}  // namespace

void WindowHabits::Restore(WindowOptions& options, bool sizeGiven, bool fullscreenGiven) {
    if (!PlayerPrefs::IsOpen()) return;
    if (!sizeGiven) {
        const int w = PlayerPrefs::GetInt(kWidthKey, 0);
        const int h = PlayerPrefs::GetInt(kHeightKey, 0);
        // Both sides must pass together; a missing key reads as 0 and so leaves the options
        // untouched.
        if (SaneSize(w, h)) {
            options.windowWidth = w;
            options.windowHeight = h;
        }
    }
    if (!fullscreenGiven) options.fullscreen = PlayerPrefs::GetInt(kFullscreenKey, 0) == 1;
}

WindowHabits::WindowHabits(Window* window) : window_(window && !window->headless() ? window : nullptr) {
    if (!window_) return;
    if (!window_->fullscreen()) window_->GetWindowSize(&windowedWidth_, &windowedHeight_);
}

void WindowHabits::OnWindowEvents(const WindowEvents& events) {
    if (!window_) return;
    // Sizes reported in fullscreen belong to the display, so they must not replace the remembered
    // windowed size.
    if (events.resized && !window_->fullscreen() && SaneSize(events.width, events.height)) {
        windowedWidth_ = events.width;
        windowedHeight_ = events.height;
    }
    // Losing and regaining focus within one pump cancels out, and the paused state stays as it
    // was.
    if (events.focusLost && !events.focusGained) Pause();
    if (events.focusGained && !events.focusLost) Resume();
}

bool WindowHabits::OnFrameKeys() {
    if (!window_) return false;
    if (Input::GetKeyDown(KeyCode::F11) || (AltHeld() && Input::GetKeyDown(KeyCode::Return))) ToggleFullscreen();
    return ControlHeld() && Input::GetKeyDown(KeyCode::Q);
}

void WindowHabits::ToggleFullscreen() {
    if (!window_) return;
    window_->SetFullscreen(!window_->fullscreen());
    Remember();
}

void WindowHabits::Remember() const {
    if (!window_ || !PlayerPrefs::IsOpen()) return;
    // A window that started fullscreen may have no windowed size yet; the stored one is then kept.
    if (SaneSize(windowedWidth_, windowedHeight_)) {
        PlayerPrefs::SetInt(kWidthKey, windowedWidth_);
        PlayerPrefs::SetInt(kHeightKey, windowedHeight_);
    }
    PlayerPrefs::SetInt(kFullscreenKey, window_->fullscreen() ? 1 : 0);
}

void WindowHabits::Pause() {
    // A second pause would save the muted volume 0, and resuming would stay silent.
    if (paused_) return;
    paused_ = true;
    volumeBeforePause_ = AudioListener::volume();
    AudioListener::SetVolume(0.0f);
    Log::D("WindowHabits: focus lost, paused and muted");
}

void WindowHabits::Resume() {
    if (!paused_) return;
    paused_ = false;
    AudioListener::SetVolume(volumeBeforePause_);
    Log::D("WindowHabits: focus back, playing");
}

}  // namespace platform
