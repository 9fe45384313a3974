/*
 * Runs a two-step input script through a real engine and records which pause callbacks reach a
 * behaviour, and in which frame. The script is started before the first frame, and the recorder's
 * list is read after the last.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

class PauseRecorder : public Behaviour {
    CF_COMPONENT(PauseRecorder)
public:
    std::vector<std::pair<int, bool>> seen;  // frame, paused
    void OnApplicationPause(bool paused) override { seen.emplace_back(Time::frameCount(), paused); }
};

}  // namespace

// A script sends the application to the background and back, at its frames,
// as the window's focus events do.
TEST(InputScriptAppEvents, PauseAndResumeReachEveryObject) {
    Screen::Set(800, 600);
    Engine engine;
    auto* input = engine.AddSystem<InputSystem>();
    auto* recorder = GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    std::string error;
    ASSERT_TRUE(input->StartScriptText(R"([{"frame": 3, "do": "pause"}, {"wait": 4, "do": "resume"}])", &error))
        << error;
    // The pause is due in script frame 3 and the resume four frames later, in 7, so twelve frames
    // cover both.
    for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60.0f);
    ASSERT_EQ(recorder->seen.size(), 2u);
    EXPECT_TRUE(recorder->seen[0].second);
    EXPECT_FALSE(recorder->seen[1].second);
    // Compares the distance between the frames, so the test does not depend on where frameCount
    // starts.
    EXPECT_EQ(recorder->seen[1].first - recorder->seen[0].first, 4);
}
