#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"

namespace platform {

// Writes down every device event a run feeds into the input queue, with the
// frame in which it first came up for sampling, so that the run can be played
// back as an input script (`--record FILE`, then `--input FILE`). Played back
// with the same settings, each frame's sample sees the same queue as the
// recorded run did, whether its events came from the window or a script.
class InputScriptRecorder {
public:
    // Once per frame, after a script's events were queued and before the
    // sample: `queue` holds `held` events left over from the last frame at its
    // front, then the new ones.
    void Capture(const std::deque<InputEvent>& queue, size_t held);
    // A windowed run's frame durations, so that a replay steps time alike.
    void AddFrameTime(float seconds) { frameTimes_.push_back(seconds); }

    // The script: the settings the run needs (seed, scene, level, frame
    // timing) and one step per event.
    nlohmann::ordered_json ToJson(const InputScript::RunSettings& settings) const;
    bool Write(const std::string& path, const InputScript::RunSettings& settings, std::string* error) const;

    size_t eventCount() const { return steps_.size(); }

private:
    std::vector<nlohmann::ordered_json> steps_;
    std::vector<float> frameTimes_;
    int frame_ = -1;
};

}  // namespace platform
