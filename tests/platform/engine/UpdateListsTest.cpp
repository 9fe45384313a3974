#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

constexpr float kListFrame = 1.0f / 60.0f;

// Hooks that change the world while the engine walks its lists.
class Meddler : public Behaviour {
    CF_COMPONENT(Meddler)
public:
    std::string label;
    std::function<void()> onUpdate;
    void Update() override {
        Recorder::Journal().push_back(label + ".Update");
        if (onUpdate) onUpdate();
    }
};

// Update comes from a base the registered type does not name: the engine must
// still find it through the type's own declaration.
class UpdatingBase : public Behaviour {
public:
    std::string label = "base";
    void Update() override { Recorder::Journal().push_back(label + ".Update"); }
};
class FromBase : public UpdatingBase {
    CF_COMPONENT(FromBase)
};

// Only LateUpdate.
class LateOnly : public Behaviour {
    CF_COMPONENT(LateOnly)
public:
    void LateUpdate() override { Recorder::Journal().push_back("late.LateUpdate"); }
};

Recorder* AddRecorder(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
}

std::vector<std::string> Updates() {
    std::vector<std::string> out;
    for (const std::string& e : Recorder::Journal())
        if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) out.push_back(e);
    return out;
}

}  // namespace

// A component that joins an object listed earlier runs before the later
// objects' ones, as every lookup enumerates: objects in order, then each
// object's components in order; persistent objects stay in that order.
TEST(UpdateLists, UpdatesAndLookupsFollowEnumerationOrder) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(b->transform());
    AddRecorder(b, "b1");
    AddRecorder(child, "c1");
    engine.DontDestroyOnLoad(b);
    engine.Frame(kListFrame);
    AddRecorder(a, "a1");
    AddRecorder(b, "b2");
    engine.Frame(kListFrame);
    Recorder::Journal().clear();
    engine.Frame(kListFrame);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a1.Update", "b1.Update", "b2.Update", "c1.Update"}));

    std::vector<std::string> found;
    for (Recorder* r : engine.FindObjectsOfType<Recorder>()) found.push_back(r->label);
    EXPECT_EQ(found, (std::vector<std::string>{"a1", "b1", "b2", "c1"}));
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "a1");

    // Base-type lookups merge the lists of several types in the same order,
    // also of types that first came after the lookup was last made.
    ASSERT_EQ(engine.FindObjectsOfType<Behaviour>().size(), 4u);
    a->AddComponent<LateOnly>();
    auto* fromBase = child->AddComponent<FromBase>();
    std::vector<Behaviour*> behaviours = engine.FindObjectsOfType<Behaviour>();
    ASSERT_EQ(behaviours.size(), 6u);
    EXPECT_EQ(behaviours[1]->TypeName(), std::string("LateOnly"));
    EXPECT_EQ(behaviours[5], fromBase);

    // Inactive objects only when asked for; the scene change keeps the persistent ones.
    a->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "b1");
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(true)->label, "a1");
    engine.ReplaceScene("next", {});
    found.clear();
    for (Recorder* r : engine.FindObjectsOfType<Recorder>(true)) found.push_back(r->label);
    EXPECT_EQ(found, (std::vector<std::string>{"b1", "b2", "c1"}));
}

// Changes made from inside an Update: a destroyed or deactivated later
// component is not called, a new one waits for its Start, and the phases
// call only the types that have the hook.
TEST(UpdateLists, ChangesDuringThePassTakeEffectAtOnceOrNextFrame) {
    Engine engine;
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    GameObject* third = GameObject::Create("third");
    auto* meddler = first->AddComponent<Meddler>();
    meddler->label = "m";
    AddRecorder(second, "doomed");
    AddRecorder(third, "sleepy");
    auto* base = third->AddComponent<FromBase>();
    third->AddComponent<LateOnly>();
    engine.Frame(kListFrame);

    Recorder* added = nullptr;
    meddler->onUpdate = [&] {
        engine.DestroyImmediate(second);
        third->SetActive(false);
        added = AddRecorder(first, "added");
        meddler->onUpdate = nullptr;
    };
    Recorder::Journal().clear();
    engine.Frame(kListFrame);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"m.Update"}));
    EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "added.Start"), 0)
        << "a new component starts in the next frame";

    third->SetActive(true);
    Recorder::Journal().clear();
    engine.Frame(kListFrame);
    EXPECT_LT(std::find(Recorder::Journal().begin(), Recorder::Journal().end(), "added.Start"),
              std::find(Recorder::Journal().begin(), Recorder::Journal().end(), "added.Update"));
    EXPECT_EQ(Updates(), (std::vector<std::string>{"m.Update", "added.Update", "sleepy.Update", "base.Update"}));
    int lateUpdates = 0, lateInUpdate = 0;
    for (const std::string& e : Recorder::Journal()) {
        if (e == "late.LateUpdate") ++lateUpdates;
        if (e == "late.Update") ++lateInUpdate;
    }
    EXPECT_EQ(lateUpdates, 1);
    EXPECT_EQ(lateInUpdate, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(base->label, "base");
}
