#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reportable.h"

using namespace platform;

namespace {

// A second base with data ahead of it: the Reportable part of these objects
// does not start where their Component part does, so a remembered cast must
// move the pointer, and by the amount of the concrete type at hand.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {1, 2, 3};
};

class Plain : public Behaviour {
    CF_COMPONENT(Plain)
};

class Reporting : public Behaviour, public Padding, public Reportable {
    CF_COMPONENT(Reporting)
public:
    int value = 0;
    void Report(nlohmann::json& state) const override { state["value"] = value; }
};

class MoreReporting : public Padding, public Reporting {
    CF_COMPONENT(MoreReporting)
};

// Lookups by type are answered from a table after the first cast per concrete
// type: every later answer must be the one dynamic_cast gives, for each object.
TEST(ComponentCast, RememberedCastsGiveWhatDynamicCastGives) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Plain* plain = a->AddComponent<Plain>();
    Reporting* first = a->AddComponent<Reporting>();
    Reporting* second = b->AddComponent<Reporting>();
    MoreReporting* more = b->AddComponent<MoreReporting>();
    first->value = 1;
    second->value = 2;
    more->value = 3;
    for (int round = 0; round < 3; ++round) {
        for (Component* c : {static_cast<Component*>(plain), static_cast<Component*>(first),
                             static_cast<Component*>(second), static_cast<Component*>(more)}) {
            EXPECT_EQ(ComponentCast<Reportable>(c), dynamic_cast<Reportable*>(c)) << c->TypeName() << " " << round;
            EXPECT_EQ(ComponentCast<Reporting>(c), dynamic_cast<Reporting*>(c)) << c->TypeName() << " " << round;
            EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c)) << c->TypeName() << " " << round;
        }
    }
    EXPECT_EQ(a->GetComponent<Reportable>(), static_cast<Reportable*>(first));
    EXPECT_EQ(b->GetComponent<Reportable>(), static_cast<Reportable*>(second));
    ASSERT_EQ(b->GetComponents<Reporting>().size(), 2u);
    EXPECT_EQ(b->GetComponents<Reporting>()[1], static_cast<Reporting*>(more));
    EXPECT_EQ(b->GetComponent<Plain>(), nullptr);
    nlohmann::json state;
    b->GetComponents<Reportable>()[1]->Report(state);
    EXPECT_EQ(state["value"], 3);
}

// While a base's constructor or destructor runs the object is of the base's
// type: a cast then must fail, and the number the component keeps for its type
// must not answer for the whole type later (nor the whole type's for the base).
class Watched;
std::vector<bool> seenAsWatched;

class Watching : public Behaviour {
    CF_COMPONENT(Watching)
public:
    Watching() { seenAsWatched.push_back(ComponentCast<Watched>(static_cast<Component*>(this)) != nullptr); }
    ~Watching() override { seenAsWatched.push_back(ComponentCast<Watched>(static_cast<Component*>(this)) != nullptr); }
};

class Watched : public Watching {
    CF_COMPONENT(Watched)
};

TEST(ComponentCast, ACastWhileABaseIsBuiltOrTornDownAnswersForTheBase) {
    Engine engine;
    seenAsWatched.clear();
    {
        Watched w;
        Component* c = &w;
        EXPECT_EQ(ComponentCast<Watched>(c), &w);
        EXPECT_NE(ComponentCast<Watching>(c), nullptr);
    }
    Watching alone;
    EXPECT_EQ(ComponentCast<Watched>(static_cast<Component*>(&alone)), nullptr);
    EXPECT_EQ(seenAsWatched, (std::vector<bool>{false, false, false}));
}

}  // namespace
