#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/CanvasScalerScript.h"

// A headless canvas at 1920 × 1080 (one pixel per interface unit), fresh
// clock and scale factor per test.
class UiBase : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        CanvasScalerScript::scaleFactor = 1.0f;
        platform::Random::InitState(7);
        canvas = ui.MakeCanvas();
    }
    void TearDown() override { CanvasScalerScript::scaleFactor = 1.0f; }

    // Frames until `seconds` of game time have passed.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            ui.Frame();
    }
    // Frames until `done` holds or `seconds` have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done())
                return true;
            ui.Frame();
        }
        return done();
    }

    uitest::UiFixture ui;
    platform::Canvas* canvas = nullptr;
};
