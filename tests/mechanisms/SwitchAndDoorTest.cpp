// Switches worked by the ball, the doors and the hidden room they move, the
// active door that opens for the golfer and the timetabled door.
#include <gtest/gtest.h>

#include <cmath>

#include "MechanismFixture.h"
#include "flight/AdvanceFlyingGrid.h"
#include "mechanisms/ActiveDoor.h"
#include "mechanisms/CarryingMechanismController.h"
#include "mechanisms/DoorController.h"
#include "mechanisms/MuseumHiddeRoom.h"
#include "mechanisms/SwitchController.h"
#include "mechanisms/SwitchDoorController.h"
#include "platform/render/SpriteRenderer.h"

using platform::Vector2;
using platform::Vector3;
using DoorState = SwitchDoorController::State;

namespace {

// Sixty frames make a second, so the 12 frames that Hit gives the ball are 0.2 s of travel, and a
// hit with its settling frames takes 15 frames, or 0.25 s.
constexpr float kSwitchFrame = 1.0f / 60.0f;

// A weightless ball without drag, so it meets the switch at exactly the speed it was given.
struct Field {
    // The engine must stay declared before the physics pointer: members are initialised in
    // declaration order, and the next line already calls the engine.
    platform::Engine engine;
    platform::PhysicsWorld* physics = engine.AddSystem<platform::PhysicsWorld>();
    platform::Rigidbody2D* body = nullptr;

    // The ball is created at x = -30, well away from the switch at the origin, so nothing touches
    // the trigger until a test calls Hit.
    Field() {
        platform::GameObject* b = platform::GameObject::Create("Ball");
        b->tag = Tags::BALL;
        b->transform()->SetPosition({-30.0f, 0.0f, 0.0f});
        body = b->AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetDrag(0.0f);
        b->AddComponent<platform::CircleCollider2D>()->SetRadius(0.08f);
    }
    // Sends the ball at `vx` through the switch at the origin.
    void Hit(float vx) {
        // The ball starts half a unit before the switch on the side it comes from. At speed 3 it
        // travels 0.6 in the 12 frames and ends at 0.1 past the centre; at 4 it ends at 0.3. Even
        // the slowest hit used here therefore reaches the trigger, which is 0.3 wide, and a
        // missing press is due to the speed and not to a ball that fell short.
        body->transform()->SetPosition({vx > 0.0f ? -0.5f : 0.5f, 0.0f, 0.0f});
        body->SetVelocity({vx, 0.0f});
        Frames(12);
        // The ball is parked far away and given three frames there, so that the contact is over
        // before the next hit and repeated hits count as separate entries.
        body->transform()->SetPosition({-30.0f, 0.0f, 0.0f});
        body->SetVelocity({0.0f, 0.0f});
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kSwitchFrame);
    }
};

// The object stays inactive while the component is added and filled, so that whatever fill sets is
// in place before the switch goes active. The facing is the x scale: 1 faces right, and -1 mirrors
// the switch to face left.
template <class S>
S* MakeSwitch(float facing, const std::function<void(S*)>& fill = {}) {
    platform::GameObject* go = platform::GameObject::Create("Switch");
    go->SetActive(false);
    go->transform()->SetLocalScale({facing, 1.0f, 1.0f});
    mechtest::TriggerBox(go, {0.3f, 0.6f});
    S* s = go->AddComponent<S>();
    // Calling an empty std::function throws, so a caller that needs no set-up can leave the
    // argument out.
    if (fill)
        fill(s);
    go->SetActive(true);
    return s;
}

// A door that slides up by 2 and a three-node grid whose middle node it blocks.
SwitchDoorController* MakeSwitchDoor(bool withGrid) {
    if (withGrid) {
        // The grid is made before the switch goes active. Its nodes form the chain 0 - 1 - 2,
        // where neighbours are indices into the same list, so taking out node 1 cuts the only link
        // between the ends.
        auto* grid = platform::GameObject::Create("Grid")->AddComponent<AdvanceFlyingGrid>();
        grid->nodes = {AdvanceNode{}, AdvanceNode{}, AdvanceNode{}};
        grid->nodes[0].neighbours = {1};
        grid->nodes[1].neighbours = {0, 2};
        grid->nodes[2].neighbours = {1};
    }
    return MakeSwitch<SwitchDoorController>(1.0f, [](SwitchDoorController* s) {
        // The door and its closed mark start at the same point, so the door begins shut; the
        // opened mark differs only in y.
        s->door = mechtest::Point("Door", {3.0f, 0.0f, 0.0f});
        s->closedPosition = mechtest::Point("Closed", {3.0f, 0.0f, 0.0f});
        s->openedPosition = mechtest::Point("Opened", {3.0f, 2.0f, 0.0f});
        s->nodeID = 1;
    });
}

}  // namespace

// A hit presses only when faster than 3 towards the side the switch faces.
TEST(BaseSwitchController, PressedOnlyByAHitFasterThanThreeFromItsSide) {
    // The two rows at exactly 3 and -3 fix the limit as exclusive, and those at 3.01 and -3.01
    // show that a hair more is enough. The rows at 6 against the facing show that speed does not
    // make up for a wrong direction.
    struct Case {
        float facing;
        float speed;
        int presses;
    } cases[] = {
        {1.0f, 3.0f, 0}, {1.0f, 3.01f, 1}, {1.0f, -6.0f, 0},
        {-1.0f, -3.0f, 0}, {-1.0f, -3.01f, 1}, {-1.0f, 6.0f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << k.facing << " hit at " << k.speed);
        // Each case gets its own engine and switch, so the press count starts from zero and no
        // earlier ball or switch takes part.
        Field field;
        auto* sw = MakeSwitch<SwitchDoorController>(k.facing);
        field.Frames(2);
        field.Hit(k.speed);
        EXPECT_EQ(sw->presses(), k.presses);
    }
}

TEST(SwitchController, EachPressStepsTheConveyorAndARestartRunsItAgain) {
    Field field;
    platform::GameObject* c = platform::GameObject::Create("Conveyor");
    c->SetActive(false);
    auto* conveyor = c->AddComponent<CarryingMechanismController>();
    conveyor->speed = 1.0f;
    c->SetActive(true);
    // The lambda may capture by reference because MakeSwitch calls it before returning and, as
    // shown, does not keep it.
    auto* sw = MakeSwitch<SwitchController>(1.0f, [&](SwitchController* s) { s->carryingMechanism = conveyor; });
    field.Frames(2);
    // Four hits from the same side walk through forward, stop, backward and forward again, so the
    // list covers a full round and the step that closes it.
    const int directions[] = {1, 0, -1, 1};
    for (int expected : directions) {
        field.Hit(4.0f);
        EXPECT_EQ(conveyor->direction, expected);
    }
    sw->ResetState();
    // The last press left the direction at 1, so the -1 comes from the restart and not from the
    // hits. With a conveyor speed of 1 the current speed must then read -1.
    EXPECT_EQ(conveyor->direction, -1);
    EXPECT_FLOAT_EQ(conveyor->currentSpeed, -1.0f);
    EXPECT_EQ(sw->currentClip(), sw->onAnimationName);
}

TEST(SwitchDoorController, OpensAndShutsTakingItsNodeOutWhileShut) {
    Field field;
    SwitchDoorController* sw = MakeSwitchDoor(true);
    auto* grid = platform::FindObjectOfType<AdvanceFlyingGrid>();
    int opened = 0, closed = 0;
    // The counters tell a door that really begins to move from a hit that only works the lever.
    sw->openAction.Add([&] { ++opened; });
    sw->closeAction.Add([&] { ++closed; });
    field.Frames(2);
    // The door starts shut, so its node is already out before any hit: two of the three nodes
    // remain.
    ASSERT_TRUE(grid->disabledNode().has_value());
    EXPECT_EQ(grid->nodes.size(), 2u);

    field.Hit(4.0f);
    // Hit returns 15 frames after it sends the ball, and the door is still on its way. The open
    // action has fired and the node is back by then, so both belong to the start of the move and
    // not to its end.
    EXPECT_EQ(sw->currentState, DoorState::SWITCHING);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(grid->disabledNode().has_value());
    // A hit while the door moves turns the lever and nothing else.
    field.Hit(4.0f);
    // The press is counted even though the door ignores it, so presses() cannot be used to tell
    // how often the door has moved.
    EXPECT_EQ(sw->presses(), 2);
    EXPECT_EQ(sw->currentState, DoorState::SWITCHING);
    EXPECT_EQ(opened, 1);
    field.Frames(mechtest::FramesFor(2.0f));
    EXPECT_EQ(sw->currentState, DoorState::OPEN);
    EXPECT_FLOAT_EQ(sw->door->position().y, 2.0f);

    field.Hit(4.0f);
    // Closing works the same way: the action and the loss of the node are checked before the wait
    // that lets the door come down.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(grid->disabledNode().has_value());
    field.Frames(mechtest::FramesFor(2.0f));
    EXPECT_EQ(sw->currentState, DoorState::CLOSED);
    EXPECT_FLOAT_EQ(sw->door->position().y, 0.0f);
}

// A restart puts the door back shut with its node out, with or without a grid,
// whether it was open or half-way.
TEST(SwitchDoorController, ARestartShutsTheDoor) {
    // A run of 2.5 s lets the door finish opening, while 1 s catches it on the way up, where the
    // restart has to deal with an unfinished move as well.
    struct Case {
        const char* what;
        bool grid;
        float runFor;
    } cases[] = {
        {"open, with a grid", true, 2.5f},
        {"half-way, with a grid", true, 1.0f},
        {"open, no grid", false, 2.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Field field;
        SwitchDoorController* sw = MakeSwitchDoor(k.grid);
        field.Frames(2);
        field.Hit(4.0f);
        field.Frames(mechtest::FramesFor(k.runFor));
        sw->ResetState();
        EXPECT_EQ(sw->currentState, DoorState::CLOSED);
        EXPECT_FLOAT_EQ(sw->door->position().y, 0.0f);
        // Two more seconds are run because a move left over from before the restart would drag the
        // door away from 0 only in later frames.
        field.Frames(mechtest::FramesFor(2.0f));
        EXPECT_FLOAT_EQ(sw->door->position().y, 0.0f);
        auto* grid = platform::FindObjectOfType<AdvanceFlyingGrid>();
        // In the last case this also shows that the grids of the earlier cases went away with
        // their engines; a survivor would be found here.
        EXPECT_EQ(grid != nullptr, k.grid);
        if (grid) {
            EXPECT_TRUE(grid->disabledNode().has_value());
        }
    }
}

TEST(MuseumHiddeRoom, OpensInTwoSecondsAndClosesInOne) {
    Field field;
    MuseumHiddeRoom* room = MakeSwitch<MuseumHiddeRoom>(1.0f, [](MuseumHiddeRoom* r) {
        r->movingFloor = mechtest::Point("Floor", {0.0f, -1.0f, 0.0f});
        r->closedPosition = mechtest::Point("Up", {0.0f, -1.0f, 0.0f});
        r->openedPosition = mechtest::Point("Down", {0.0f, -3.0f, 0.0f});
        r->cover = platform::GameObject::Create("Cover")->AddComponent<platform::SpriteRenderer>();
        r->cover2 = platform::GameObject::Create("Cover2")->AddComponent<platform::SpriteRenderer>();
        // This cover starts at alpha 0.3 but is expected at 1 after closing, so the fade ends
        // fully opaque and does not return to the colour the cover began with.
        r->cover->color = platform::Color(0.1f, 0.1f, 0.1f, 0.3f);
    });
    field.Frames(2);
    EXPECT_FLOAT_EQ(room->cover2->color.a, 1.0f);
    // Opening lowers the floor from -1 to -3 and fades both covers out; closing reverses both,
    // with a shorter wait.
    struct Step {
        MuseumHiddeRoom::State after;
        float floorY, alpha, seconds;
    } steps[] = {{MuseumHiddeRoom::State::OPEN, -3.0f, 0.0f, 2.0f}, {MuseumHiddeRoom::State::CLOSED, -1.0f, 1.0f, 1.0f}};
    for (const Step& st : steps) {
        field.Hit(4.0f);
        EXPECT_EQ(room->currentState, MuseumHiddeRoom::State::SWITCHING);
        // Hit has already used a quarter of a second by now, so this wait comes on top of it.
        field.Frames(mechtest::FramesFor(st.seconds));
        EXPECT_EQ(room->currentState, st.after);
        EXPECT_FLOAT_EQ(room->cover->color.a, st.alpha);
        EXPECT_FLOAT_EQ(room->cover2->color.a, st.alpha);
        EXPECT_FLOAT_EQ(room->movingFloor->position().y, st.floorY);
    }
}

namespace {

// An active door at x = 12 sliding up by 2, with the hole's ball and golfer.
ActiveDoor* MakeActiveDoor() {
    platform::GameObject* go = platform::GameObject::Create("ActiveDoor");
    go->SetActive(false);
    go->transform()->SetPosition({12.0f, 0.0f, 0.0f});
    auto* d = go->AddComponent<ActiveDoor>();
    // The panel is an object of its own, apart from the one that carries the component, and it is
    // the panel's height that the tests read: 0.5 when shut and 2.5 when open.
    d->door = mechtest::Point("Panel", {12.0f, 0.5f, 0.0f});
    d->closedPosition = mechtest::Point("PanelDown", {12.0f, 0.5f, 0.0f});
    d->openPosition = mechtest::Point("PanelUp", {12.0f, 2.5f, 0.0f});
    go->SetActive(true);
    return d;
}

}  // namespace

// The golfer half a unit from the door opens it fast only when the ball lies
// beyond it (or he stands in the doorway).
TEST(ActiveDoor, OpensFastForTheGolferOnHisWayToTheBall) {
    // The first two rows differ only in where the ball lies, so the ball alone decides whether a
    // golfer at 11.5 opens the door at 12. The last row puts both exactly on the door's x, to
    // settle which side a tie falls on.
    struct Case {
        const char* what;
        float golferX, ballX;
        bool opens;
    } cases[] = {
        {"golfer 0.5 away, ball on his side", 11.5f, 10.0f, false},
        {"golfer 0.5 away, ball beyond the door", 11.5f, 14.0f, true},
        {"golfer in the doorway", 12.3f, 14.0f, true},
        {"golfer level with the door counts as its right", 12.0f, 12.0f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HoleFixture f;
        ActiveDoor* door = MakeActiveDoor();
        f.ball->setPosition({k.ballX, 0.1f, 0.0f});
        f.golfer->transform()->SetPosition({k.golferX, 0.5f, 0.0f});
        // The time is short on purpose: 0.4 s is enough for the fast opening, whereas the rhythm
        // test below allows 2.2 s for an ordinary one.
        f.Frames(mechtest::FramesFor(0.4f));
        EXPECT_EQ(door->currentState, k.opens ? ActiveDoor::State::OPEN : ActiveDoor::State::CLOSED);
        EXPECT_FLOAT_EQ(door->door->position().y, k.opens ? 2.5f : 0.5f);
    }
}

TEST(ActiveDoor, OpensAndShutsOnItsRhythm) {
    HoleFixture f;
    ActiveDoor* door = MakeActiveDoor();
    // Ball and golfer both stay about ten units to the left of the door, so the opening for a
    // passing golfer plays no part and only the clock works it.
    f.ball->setPosition({2.0f, 0.1f, 0.0f});
    f.golfer->transform()->SetPosition({1.0f, 0.5f, 0.0f});
    // The cast drops any fraction of a frame, which keeps the run just short of 35 s; the next 0.1
    // s then crosses that mark.
    f.Frames(static_cast<int>(34.9f / HoleFixture::kFrame));
    EXPECT_EQ(door->currentState, ActiveDoor::State::CLOSED);
    f.Frames(mechtest::FramesFor(0.1f));
    EXPECT_EQ(door->currentState, ActiveDoor::State::OPENING);
    f.Frames(mechtest::FramesFor(2.2f));
    EXPECT_EQ(door->currentState, ActiveDoor::State::OPEN);
    // The open spell counts from the end of the opening.
    f.Frames(static_cast<int>(34.9f / HoleFixture::kFrame));
    // Had the open spell been counted from the start of the opening, about 37 s would have passed
    // by now and the door would already be on its way down.
    EXPECT_EQ(door->currentState, ActiveDoor::State::OPEN);
    // The first 0.1 s completes the 35 s spell and the other 2.2 s leave room for the closing
    // move.
    f.Frames(mechtest::FramesFor(0.1f + 2.2f));
    EXPECT_EQ(door->currentState, ActiveDoor::State::CLOSED);
}

namespace {

// A timetabled door with a passage area round x = 5; the golfer is a bare marker.
struct TimedDoor {
    DoorController* door = nullptr;
    platform::Transform* golfer = nullptr;

    // The timetable is taken by value and moved into the component, and everything is wired while
    // the door is inactive, so the controller goes active with all its references set.
    explicit TimedDoor(std::vector<float> timetable) {
        golfer = mechtest::Point("Golfer", {0.0f, 0.5f, 0.0f});
        platform::GameObject* go = platform::GameObject::Create("Door");
        go->SetActive(false);
        go->transform()->SetPosition({5.0f, 0.5f, 0.0f});
        auto* solid = go->AddComponent<platform::BoxCollider2D>();
        solid->SetSize({0.2f, 1.0f});
        platform::GameObject* area = platform::GameObject::Create("PassArea");
        area->transform()->SetPosition({5.0f, 0.5f, 0.0f});
        door = go->AddComponent<DoorController>();
        door->rurevTransform = golfer;
        door->doorColider = solid;
        // The area is two units wide round x = 5 and so reaches from 4 to 6. Of the places the
        // golfer takes in the test, only 5 lies inside; 0 and 8 are outside.
        door->rurevOpenArea = mechtest::TriggerBox(area, {2.0f, 2.0f});
        door->doorsSwitchInterval = std::move(timetable);
        go->SetActive(true);
    }
};

}  // namespace

TEST(DoorController, FollowsItsTimetableAndLetsTheGolferThrough) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    TimedDoor t(std::vector<float>(10, 1.0f));
    auto Run = [&](float s) {
        // The frame count is rounded, since a division that comes out slightly below a whole
        // number would lose a frame if it were only cut off.
        for (int i = 0; i < static_cast<int>(std::lround(s / kSwitchFrame)); ++i) engine.Frame(kSwitchFrame);
    };
    // Even steps shut the door and odd ones open it. Step 2 would shut it, but the golfer stands
    // at 5, so the door stays open while the index still moves on to 3. The timetable therefore
    // keeps its rhythm, and step 4 is the next one that can shut.
    struct Step {
        const char* what;
        float golferX;  // where the golfer stands for this second
        int index;
        bool shut;
    } steps[] = {
        {"step 0 shuts", 0.0f, 1, true},
        {"step 1 opens", 0.0f, 2, false},
        {"step 2 is skipped while the golfer passes", 5.0f, 3, false},
        {"step 3 after his passage leaves the door open", 8.0f, 4, false},
        {"step 4 shuts", 8.0f, 5, true},
    };
    // This offset puts the readings at 1.1 s, 2.1 s and so on, a little after each switch rather
    // than on the very frame where it happens.
    Run(0.1f);
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        t.golfer->SetPosition({st.golferX, 0.5f, 0.0f});
        Run(1.0f);
        EXPECT_EQ(t.door->index, st.index);
        EXPECT_EQ(t.door->colliderEnabled(), st.shut);
    }
    EXPECT_FALSE(t.door->rurevPassed);
}

TEST(DoorController, AnAllZeroTimetableSwitchesOncePerFrame) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    // The timetable passed here is empty, so no wait separates one step from the next.
    TimedDoor t({});
    for (int i = 0; i < 25; ++i) engine.Frame(kSwitchFrame);
    // The upper bound fails if several switches ever run within one frame, and the lower one if
    // the door stalls; the gap of three leaves room for the first frames.
    EXPECT_GE(t.door->switches(), 22);
    EXPECT_LE(t.door->switches(), 25);
}
