#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactSnapshot.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/HoleSession.h"

namespace {

using platform::ContactPair;
using platform::PhysicsWorld;
using Search = PhysicsWorld::KinematicTriggerSearch;

std::string Describe(const std::vector<ContactPair>& pairs) {
    std::string out;
    for (const ContactPair& p : pairs)
        out += p.a->gameObject()->name + "|" + p.b->gameObject()->name + (p.trigger ? " " : "(solid) ");
    return out;
}

// Runs after the physics system in every fixed step and compares the pairs
// the two searches find in the state the step left.
class SearchComparer : public platform::EngineSystem {
public:
    explicit SearchComparer(const char* scene) : scene_(scene) {}
    void FixedStep(float) override {
        PhysicsWorld* world = PhysicsWorld::Current();
        std::vector<ContactPair> fast = world->KinematicTriggerPairs(Search::AroundKinematicBodies);
        std::vector<ContactPair> reference = world->KinematicTriggerPairs(Search::AroundTriggers);
        ++steps;
        if (!fast.empty()) ++stepsWithPairs;
        std::vector<std::pair<uint64_t, uint64_t>> a, b;
        for (const ContactPair& p : fast) a.emplace_back(p.idA, p.idB);
        for (const ContactPair& p : reference) b.emplace_back(p.idA, p.idB);
        if (a != b && mismatches++ < 5)
            ADD_FAILURE() << scene_ << " step " << world->stepCount() << ": around bodies " << Describe(fast)
                          << "; around triggers " << Describe(reference);
    }
    int steps = 0;
    int stepsWithPairs = 0;
    int mismatches = 0;

private:
    const char* scene_;
};

}  // namespace

// On the real holes, played by their scripts (the ball freezes as kinematic
// whenever it stops, in the cup too), the search around kinematic bodies finds
// exactly the trigger pairs of the search around every trigger, step by step.
TEST(KinematicTriggerSearch, FindsTheSamePairsAsTheSearchAroundTriggersOnTheHoles) {
    for (const holetest::HoleInfo& hole : holetest::kHoles) {
        holetest::HoleSession session(hole.level, holetest::PlayScript(hole));
        auto* comparer = session.engine().AddSystem<SearchComparer>(hole.scene);
        ASSERT_TRUE(session.Load("Start"));
        for (int i = 0; i < hole.frames; ++i) session.Frame();
        EXPECT_EQ(comparer->mismatches, 0) << hole.scene;
        EXPECT_GT(comparer->steps, hole.frames * 3 / 4) << hole.scene;
        // The comparison meant something: the frozen ball sat in triggers.
        EXPECT_GT(comparer->stepsWithPairs, 0) << hole.scene;
    }
}
