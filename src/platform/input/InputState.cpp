#include "platform/input/InputState.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int kTouchChannel = 0;
constexpr int kMouseChannel = 1;
constexpr int kKeyChannel = 2;
constexpr int kOtherChannel = 3;
constexpr int kPadChannel = 4;
}  // namespace

const InputState::Button& InputState::Key(KeyCode k) const {
    auto i = static_cast<size_t>(k);
    static const Button none;
    return i < keys_.size() ? keys_[i] : none;
}

const InputState::Button& InputState::Pad(PadButton b) const {
    auto i = static_cast<size_t>(b);
    static const Button none;
    return i < padButtons_.size() ? padButtons_[i] : none;
}

float InputState::padAxis(PadAxis a) const {
    auto i = static_cast<size_t>(a);
    return i < padAxes_.size() ? padAxes_[i] : 0.0f;
}

void InputState::Reset() {
    touches_.clear();
    mouse_ = {};
    keys_ = {};
    padButtons_ = {};
    padAxes_ = {};
    scroll_ = {};
    hasLastPress_ = false;
}

InputState::Channel InputState::ChannelOf(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return {kKeyChannel, static_cast<int64_t>(e.key)};
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
            return {kPadChannel, static_cast<int64_t>(e.padButton)};
        case InputEventType::Wheel:
        case InputEventType::FocusLost:
        case InputEventType::PadAxisMotion:
        case InputEventType::PadAdded:
        case InputEventType::PadRemoved:
        case InputEventType::AppPause:
        case InputEventType::AppResume:
            return {kOtherChannel, 0};
        default:
            break;
    }
    if (e.source == PointerSource::Mouse)
        return {kMouseChannel, 0};
    return {kTouchChannel, e.id};
}

void InputState::Sample(std::deque<InputEvent>& queue, float now) {
    AgePreviousFrame();
    std::vector<Channel> waiting;
    std::deque<InputEvent> later;
    for (const InputEvent& e : queue) {
        Channel ch = ChannelOf(e);
        bool blocked = std::find(waiting.begin(), waiting.end(), ch) != waiting.end();
        if (blocked || !Apply(e, now)) {
            if (!blocked)
                waiting.push_back(ch);
            later.push_back(e);
        }
    }
    queue.swap(later);
    FinishSamples(now);
}

void InputState::AgePreviousFrame() {
    std::erase_if(touches_, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& r : touches_) {
        r.frameStart = r.touch.position;
        r.changed = false;
        r.touch.phase = TouchPhase::Stationary;
    }
    for (Button& b : mouse_) b.down = b.up = false;
    for (Button& b : keys_) b.down = b.up = false;
    for (Button& b : padButtons_) b.down = b.up = false;
    scroll_ = {};
}

bool InputState::Apply(const InputEvent& e, float now) {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return ApplyKey(e);
        case InputEventType::Wheel:
            scroll_ += e.wheel;
            return true;
        case InputEventType::FocusLost:
            CancelEverything();
            return true;
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
        case InputEventType::PadAxisMotion:
        case InputEventType::PadAdded:
        case InputEventType::PadRemoved:
            return ApplyPad(e);
        case InputEventType::AppPause:
        case InputEventType::AppResume:
            return true;
        default:
            break;
    }
    if (e.source == PointerSource::Mouse)
        return ApplyMouse(e, now);
    return ApplyTouch(e, PointerSource::Touch, e.id, now);
}

bool InputState::ApplyTouch(const InputEvent& e, PointerSource source, int64_t deviceId, float now) {
    TouchRecord* r = FindTouch(source, deviceId);
    bool live = r && r->touch.phase != TouchPhase::Ended && r->touch.phase != TouchPhase::Canceled;
    switch (e.type) {
        case InputEventType::PointerDown: {
            if (live)
                return true;  // a repeated down changes nothing
            if (r)
                return false;  // the finger lifted this frame: press again next frame
            TouchRecord n;
            n.source = source;
            n.deviceId = deviceId;
            n.touch.fingerId = FreeFingerId();
            n.touch.position = e.position;
            n.touch.phase = TouchPhase::Began;
            n.touch.tapCount = NextTapCount(e.position, now);
            n.frameStart = e.position;
            n.lastTime = now;
            n.changed = true;
            touches_.push_back(n);
            return true;
        }
        case InputEventType::PointerMove:
            if (live)
                r->touch.position = e.position;
            return true;
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel:
            if (!live)
                return true;
            if (r->changed)
                return false;  // went down this frame: lift next frame
            r->touch.position = e.position;
            r->touch.phase = e.type == InputEventType::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            r->changed = true;
            return true;
        default:
            return true;
    }
}

bool InputState::ApplyMouse(const InputEvent& e, float now) {
    bool button = e.type != InputEventType::PointerMove;
    if (button && !ValidButton(static_cast<int>(e.id)))
        return true;
    Button* b = button ? &mouse_[static_cast<size_t>(e.id)] : nullptr;
    if (e.type == InputEventType::PointerDown) {
        if (b->held)
            return true;
        if (b->up)
            return false;
    } else if (b) {
        if (!b->held)
            return true;
        if (b->down)
            return false;
    }
    // A finger already made from the mouse follows it even after the setting
    // was switched off, so that it still lifts.
    bool leftActsAsFinger =
        (!button || e.id == 0) && (settings.touchFromMouse || FindTouch(PointerSource::Mouse, 0) != nullptr);
    if (leftActsAsFinger && !ApplyTouch(e, PointerSource::Mouse, 0, now))
        return false;
    mousePosition_ = e.position;
    if (!b)
        return true;
    if (e.type == InputEventType::PointerDown) {
        b->held = b->down = true;
    } else {
        b->held = false;
        b->up = true;
    }
    return true;
}

bool InputState::ApplyKey(const InputEvent& e) {
    auto i = static_cast<size_t>(e.key);
    if (e.key == KeyCode::None || i >= keys_.size())
        return true;
    Button& k = keys_[i];
    if (e.type == InputEventType::KeyDown) {
        if (k.held)
            return true;  // auto-repeat
        if (k.up)
            return false;
        k.held = k.down = true;
        return true;
    }
    if (!k.held)
        return true;
    if (k.down)
        return false;
    k.held = false;
    k.up = true;
    return true;
}

bool InputState::ApplyPad(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PadAdded:
            ++pads_;
            return true;
        case InputEventType::PadRemoved:
            pads_ = std::max(pads_ - 1, 0);
            if (pads_ == 0) ReleasePad();
            return true;
        case InputEventType::PadAxisMotion: {
            auto i = static_cast<size_t>(e.padAxis);
            if (i < padAxes_.size()) padAxes_[i] = std::clamp(e.value, -1.0f, 1.0f);
            return true;
        }
        default:
            break;
    }
    auto i = static_cast<size_t>(e.padButton);
    if (i >= padButtons_.size()) return true;
    Button& b = padButtons_[i];
    if (e.type == InputEventType::PadButtonDown) {
        if (b.held) return true;
        if (b.up) return false;
        b.held = b.down = true;
        return true;
    }
    if (!b.held) return true;
    if (b.down) return false;
    b.held = false;
    b.up = true;
    return true;
}

void InputState::ReleasePad() {
    for (Button& b : padButtons_) {
        if (!b.held) continue;
        b.held = false;
        b.up = true;
    }
    padAxes_ = {};
}

void InputState::CancelEverything() {
    for (TouchRecord& r : touches_) {
        if (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled)
            continue;
        r.touch.phase = TouchPhase::Canceled;
        r.changed = true;
    }
    for (Button& b : mouse_)
        if (b.held) {
            b.held = false;
            b.up = true;
        }
    for (Button& k : keys_)
        if (k.held) {
            k.held = false;
            k.up = true;
        }
}

void InputState::FinishSamples(float now) {
    for (TouchRecord& r : touches_) {
        Touch& t = r.touch;
        if (t.phase == TouchPhase::Began) {
            t.deltaPosition = {};
            t.deltaTime = 0.0f;
            continue;
        }
        t.deltaPosition = t.position - r.frameStart;
        t.deltaTime = now - r.lastTime;
        r.lastTime = now;
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f))
            t.phase = TouchPhase::Moved;
    }
}

InputState::TouchRecord* InputState::FindTouch(PointerSource source, int64_t deviceId) {
    for (TouchRecord& r : touches_)
        if (r.source == source && r.deviceId == deviceId)
            return &r;
    return nullptr;
}

int InputState::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(),
                                [id](const TouchRecord& r) { return r.touch.fingerId == id; });
        if (!used)
            return id;
    }
}

int InputState::NextTapCount(Vector2 position, float now) {
    bool again = hasLastPress_ && now - lastPressTime_ < settings.multiTapTime &&
                 Vector2::Distance(position, lastPressPosition_) < settings.multiTapDistance;
    lastTapCount_ = again ? lastTapCount_ + 1 : 1;
    hasLastPress_ = true;
    lastPressTime_ = now;
    lastPressPosition_ = position;
    return lastTapCount_;
}

}  // namespace platform
