#include <gtest/gtest.h>

#include "diagnostics/HoleHud.h"
#include "platform/engine/Application.h"

// A hole opened on its own finds its number and par in the authored list; the
// number counts only the entries that are played.
TEST(HoleHud, AHoleOpenedOnItsOwnTakesNumberAndParFromTheLevelList) {
    platform::Application::SetAssetsDir(std::string(CF_TEST_FIXTURES) + "/hud");
    struct Case {
        const char* scene;
        HoleHud::ListedHole expected;
    } cases[] = {{"Hole01", {1, 2}}, {"Hole08", {2, 4}}, {"Hole02", {0, 0}}, {"Hole99", {0, 0}}};
    for (const Case& c : cases) {
        HoleHud::ListedHole got = HoleHud::FromLevelList(c.scene);
        EXPECT_EQ(got.number, c.expected.number) << c.scene;
        EXPECT_EQ(got.par, c.expected.par) << c.scene;
    }
}
