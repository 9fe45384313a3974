#pragma once

#include <memory>
#include <string>

#include "platform/anim/RigLoader.h"

// A small rig made for the timing tests: one arm bone, clips of known lengths
// with events at known times.
//   once  1.0 s  events "mid" (0.5, "once.Hit") and "late" (0.9, "late")  arm 0 -> 90 degrees
//   other 0.4 s  event "begin" at 0 ("other.Begin")
//   cycle 0.5 s  looping clip, event "tick" at 0.25 ("tick")
//   blip  0.2 s  event "blip" at 0.1 ("blip")
inline std::shared_ptr<const platform::RigData> MakeTestRig() {
    static const char* text = R"({
      "name": "test",
      "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "x": 0.5, "length": 0.3}
      ],
      "shapes": [
        {"name": "box", "bone": "arm", "type": "box", "center": [0.15, 0], "size": [0.3, 0.1]}
      ],
      "clips": {
        "once": {
          "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
          "events": [{"time": 0.5, "name": "mid", "string": "once.Hit"}, {"time": 0.9, "name": "late", "string": "late"}]
        },
        "other": {"duration": 0.4, "events": [{"time": 0, "name": "begin", "string": "other.Begin"}]},
        "cycle": {"duration": 0.5, "events": [{"time": 0.25, "name": "tick", "string": "tick"}]},
        "blip": {"duration": 0.2, "events": [{"time": 0.1, "name": "blip", "string": "blip"}]}
      }
    })";
    std::string error;
    auto rig = platform::RigLoader::Parse(text, "test.json", &error);
    if (!rig)
        throw std::runtime_error(error);
    return rig;
}
