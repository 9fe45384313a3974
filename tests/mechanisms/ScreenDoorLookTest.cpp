// The metro's drawn screen doors: they follow the collider the switch turns
// off and on, and stand still while it stays on.
#include <gtest/gtest.h>

#include "MechanismFixture.h"
#include "mechanisms/ScreenDoorLook.h"

using platform::Vector3;

namespace {

struct Doors {
    platform::BoxCollider2D* wall = nullptr;
    platform::Transform* upper = nullptr;
    platform::Transform* lower = nullptr;
    ScreenDoorLook* look = nullptr;
};

// Parents first without keeping the world position, then sets the local one, so `local` is
// relative to the parent wherever that stands.
platform::Transform* Leaf(const std::string& name, platform::Transform* parent, Vector3 local) {
    platform::Transform* t = platform::GameObject::Create(name)->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(local);
    return t;
}

// The object stays inactive until the collider, panels and slide time are set, so the look first
// becomes active with its fields complete. Activation has to come last.
Doors MakeDoors() {
    Doors d;
    platform::GameObject* go = platform::GameObject::Create("ScreenDoors");
    go->SetActive(false);
    go->transform()->SetPosition({20.0f, 0.0f, 0.0f});
    d.wall = go->AddComponent<platform::BoxCollider2D>();
    d.wall->SetSize({0.1f, 6.0f});
    d.upper = Leaf("Upper", go->transform(), {0.0f, 4.5f, 0.0f});
    d.lower = Leaf("Lower", go->transform(), {0.0f, 1.5f, 0.0f});
    d.look = go->AddComponent<ScreenDoorLook>();
    d.look->doorCollider = d.wall;
    // Each panel carries its shift from closed to open: the upper leaf goes from 4.5 to 7.5, the
    // lower from 1.5 to -1.5.
    d.look->panels = {{d.upper, {0.0f, 3.0f, 0.0f}}, {d.lower, {0.0f, -3.0f, 0.0f}}};
    d.look->slideTime = 0.5f;
    go->SetActive(true);
    return d;
}

// Checks local heights, so the door's own place at x = 20 does not enter into it. The upper leaf's
// x must stay 0, as the slide is vertical.
void ExpectLeaves(const Doors& d, float upperY, float lowerY, const char* when) {
    EXPECT_NEAR(d.upper->localPosition().y, upperY, 1e-4f) << when;
    EXPECT_NEAR(d.lower->localPosition().y, lowerY, 1e-4f) << when;
    EXPECT_FLOAT_EQ(d.upper->localPosition().x, 0.0f) << when;
}

}  // namespace

TEST(ScreenDoorLook, OpensWhenItsColliderGoesOffAndClosesWhenItComesBack) {
    HoleFixture f;
    Doors d = MakeDoors();
    f.Frames(mechtest::FramesFor(1.0f));
    ExpectLeaves(d, 4.5f, 1.5f, "closed while the collider is on");
    EXPECT_FLOAT_EQ(d.look->openness(), 0.0f);

    d.wall->SetEnabled(false);
    // Taking off the two spare frames of FramesFor leaves about half of the 0.5 second slide, so
    // the leaf is caught between its ends.
    f.Frames(mechtest::FramesFor(0.25f) - 2);
    const float halfway = d.upper->localPosition().y;
    EXPECT_GT(halfway, 4.5f) << "sliding: under way after half the slide time";
    EXPECT_LT(halfway, 7.5f) << "sliding: not there yet after half the slide time";
    // The upper leaf's rise must equal the lower one's drop at the same moment.
    EXPECT_NEAR(d.upper->localPosition().y - 4.5f, 1.5f - d.lower->localPosition().y, 1e-4f)
        << "the leaves part evenly";
    f.Frames(mechtest::FramesFor(0.5f));
    ExpectLeaves(d, 7.5f, -1.5f, "open once the collider is off");
    EXPECT_FLOAT_EQ(d.look->openness(), 1.0f);

    d.wall->SetEnabled(true);
    f.Frames(mechtest::FramesFor(0.5f));
    ExpectLeaves(d, 4.5f, 1.5f, "closed again when the collider is back on");
    EXPECT_FLOAT_EQ(d.look->openness(), 0.0f);
}

// While the collider stays on the look never touches the leaves, so a panel
// placed by someone else (the art, an editor) stays where it is put.
TEST(ScreenDoorLook, LeavesThePanelsAloneWhileTheColliderStaysOn) {
    HoleFixture f;
    Doors d = MakeDoors();
    f.Frames(2);
    // Differs from the closed place in both x and y, so a single write by the look would show.
    d.upper->SetLocalPosition({0.3f, 5.0f, 0.0f});
    f.Frames(mechtest::FramesFor(1.0f));
    EXPECT_FLOAT_EQ(d.upper->localPosition().x, 0.3f);
    EXPECT_FLOAT_EQ(d.upper->localPosition().y, 5.0f);
}
