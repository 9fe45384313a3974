/*
 * Most tests here own an Engine and drive it by hand, calling Frame with a fixed step so that the
 * number of calls decides how much game time has passed. Components made for the tests leave
 * traces, either lines in the journal all Recorders share or counters on the component, and the
 * tests read those after a set number of frames. The journal and some counters are static and
 * outlive an engine, so a test clears them or notes their value first. The rest check events,
 * random numbers and matrices by direct calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Recorder.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using namespace platform;

// The registration stands in a source file because Recorder.h is included by more than one, and
// there it would be repeated in each.
CF_REGISTER_COMPONENT(Recorder);

namespace {

// Sixty of these make one second, so frame counts below read as time: 30 frames are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps the entries that end in the suffix, in their order: "Disable" picks "c.OnDisable" for any
// label. The size is compared first because the subtraction is unsigned and would wrap for an
// entry shorter than the suffix.
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& e : journal)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
    return out;
}

// An entry that is not there gives j.size(), which is larger than every real index, so a less-than
// check fails when its left entry was never written.
size_t IndexOf(const std::vector<std::string>& j, const std::string& what) {
    return static_cast<size_t>(std::find(j.begin(), j.end(), what) - j.begin());
}

// Writes into the journal from routines and hooks, to check the frame order.
class FrameProbe : public Behaviour {
    CF_COMPONENT(FrameProbe)
public:
    void Start() override {
        // Each routine runs at once to its first wait, so starting them writes nothing. Their
        // order against Update and LateUpdate comes from the kind of wait alone.
        StartCoroutine(NextFrames());
        StartCoroutine(EndOfFrames());
    }
    void Update() override { Recorder::Journal().push_back("Update"); }
    void LateUpdate() override { Recorder::Journal().push_back("LateUpdate"); }
    Routine NextFrames() {
        while (true) {
            // The wait stands before the write, so each line is written on being resumed, never
            // during the call that starts the routine.
            co_await WaitForNextFrame{};
            Recorder::Journal().push_back("routine");
        }
    }
    Routine EndOfFrames() {
        while (true) {
            co_await WaitForEndOfFrame{};
            Recorder::Journal().push_back("endOfFrame");
        }
    }
};

class Counter : public Behaviour {
    CF_COMPONENT(Counter)
public:
    int steps = 0;
    bool finished = false;
    int calls = 0;
    // Adds a step before the first wait, one between the waits and one after the second. A value
    // of 1, 2 or 3 therefore tells exactly how far the routine has come, and finished is set only
    // at the end.
    Routine Count(float wait) {
        ++steps;
        co_await WaitForSeconds(wait);
        ++steps;
        co_await WaitForSeconds(wait);
        ++steps;
        finished = true;
    }
    Routine Outer() {
        ++steps;
        // Awaiting another routine holds this one until the inner has ended. A full run adds 1
        // step here, 3 in Count and 1 after it, 5 in all.
        co_await Count(0.1f);
        finished = true;
        ++steps;
    }
    // Counts over all Counters, so it can still be read when the component that was to be called
    // is gone.
    static inline int allCalls = 0;
    void Ping() {
        ++calls;
        ++allCalls;
    }
};

}  // namespace

TEST(Engine, LifecycleOrderAcrossOneFrame) {
    Engine engine;
    Recorder::Journal().clear();
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>();
    ra->label = "a";
    GameObject* b = GameObject::Create("b");
    b->AddComponent<FrameProbe>();
    // The first frame also holds the Start calls, in which the probe's routines begin, so the
    // order of a settled frame is taken from the second.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    auto& j = Recorder::Journal();
    // AddComponent on an active object wakes it at once.
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[0], "r.Awake");  // label is set after AddComponent returned
    EXPECT_LT(IndexOf(j, "a.Start"), IndexOf(j, "a.Update"));
    // Second frame: Update, then routines, then LateUpdate, end-of-frame last.
    std::vector<std::string> probe;
    // Recorder writes "label.hook" with a dot and the probe writes bare words, so the dot tells
    // the two apart in the shared journal.
    for (auto& e : j)
        if (e.find('.') == std::string::npos) probe.push_back(e);
    // Stops the test here if there are too few entries, since end() - 4 below would otherwise
    // point before the start of the vector.
    ASSERT_GE(probe.size(), 4u);
    std::vector<std::string> tail(probe.end() - 4, probe.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Update", "routine", "LateUpdate", "endOfFrame"}));
}

TEST(Engine, NewRoutineRunsToFirstWaitAndStoppedRoutineNeverResumes) {
    Engine engine;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Coroutine h = c->StartCoroutine(c->Count(0.0f));
    EXPECT_EQ(c->steps, 1) << "runs at once up to its first wait";
    engine.Frame(kFrame);
    EXPECT_EQ(c->steps, 2) << "a zero wait yields to the next frame";
    // The routine now stands at its second wait, also of zero length, so without the stop one of
    // the next frames would take it to step 3 and set finished.
    c->StopCoroutine(h);
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_EQ(c->steps, 2);
    EXPECT_FALSE(c->finished);
}

TEST(Engine, NestedRoutineStopsWithItsParent) {
    Engine engine;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Coroutine outer = c->StartCoroutine(c->Outer());
    EXPECT_EQ(c->steps, 2) << "outer step and the inner routine's first step";
    c->StopCoroutine(outer);
    // Both are gone from the engine's list, the inner routine as well as the one whose handle was
    // stopped.
    EXPECT_EQ(engine.routines().Count(), 0u);
    // Half a second is well past the two waits of 0.1 s, so an inner routine that had lived on
    // would have added steps.
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_EQ(c->steps, 2);

    // The same routine left alone is the counterpart: it shows that 30 frames are enough to
    // finish, so the standstill above was due to the stop.
    c->steps = 0;
    c->StartCoroutine(c->Outer());
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(c->finished);
    EXPECT_EQ(c->steps, 5);
}

TEST(Engine, DeactivatingOwnerStopsRoutinesButDisablingBehaviourDoesNot) {
    Engine engine;
    GameObject* go = GameObject::Create("c");
    auto* c = go->AddComponent<Counter>();
    c->StartCoroutine(c->Count(0.05f));
    c->SetEnabled(false);
    // Twenty frames are about 0.33 s against two waits of 0.05 s, so the routine has ample time to
    // finish if it is still running.
    for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(c->finished) << "a disabled behaviour's routine goes on";

    c->SetEnabled(true);
    // The first run left this true, so it must be reset or the check after deactivation would read
    // the old result.
    c->finished = false;
    c->StartCoroutine(c->Count(0.05f));
    go->SetActive(false);
    for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(c->finished);
    EXPECT_EQ(engine.routines().Count(), 0u);

    // Starting on an inactive object starts nothing.
    Coroutine none = c->StartCoroutine(c->Count(0.0f));
    // The handle converts to false when no routine was started, which is how a caller can tell.
    EXPECT_FALSE(none);
}

TEST(Engine, DelayedCallsRunLaterAndCancel) {
    Engine engine;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    c->Invoke(&Counter::Ping, 0.0f);
    EXPECT_EQ(c->calls, 0);
    engine.Frame(kFrame);
    EXPECT_EQ(c->calls, 1) << "a delay of 0 runs in the next frame";
    c->Invoke(&Counter::Ping, 0.5f);
    EXPECT_TRUE(c->IsInvoking(&Counter::Ping));
    c->CancelInvoke(&Counter::Ping);
    // One second of frames passes the 0.5 s delay, so a call that was not cancelled would have
    // raised the count to 2.
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(c->calls, 1);
    auto* doomed = GameObject::Create("d")->AddComponent<Counter>();
    doomed->Invoke(&Counter::Ping, 0.5f);
    // The static count carries over from earlier calls, so only its change matters. The
    // component's own count cannot be used, as the component is destroyed below.
    int before = Counter::allCalls;
    engine.Destroy(doomed->gameObject());
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(Counter::allCalls, before) << "cancelled with its target";
}

TEST(Engine, DestroyedReferencesReadEmpty) {
    Engine engine;
    GameObject* go = GameObject::Create("x");
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(go->AddComponent<Recorder>());
    engine.Destroy(go);
    EXPECT_TRUE(ref) << "Destroy takes effect at the end of the frame";
    engine.Frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);

    GameObject* now = GameObject::Create("y");
    Ref<GameObject> nowRef(now);
    // Unlike Destroy above, this takes effect within the call: the reference is empty and the name
    // no longer found with no frame in between.
    engine.DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    EXPECT_EQ(engine.Find("y"), nullptr);
}

TEST(Engine, ActiveSelfAndHierarchyAndEnableHooks) {
    Engine engine;
    Recorder::Journal().clear();
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    // Parenting comes before the Recorder is added, so switching the parent alone must reach the
    // child's hooks.
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->label = "c";
    parent->SetActive(false);
    // The child's own flag is untouched by its parent; only the state worked out over the
    // hierarchy changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    parent->SetActive(false);
    // The parent goes off, on and off again, which gives two disables. The enables are one when
    // the component is added and one when the parent comes back on.
    EXPECT_EQ(Only(Recorder::Journal(), "Disable").size(), 2u);
    EXPECT_EQ(Only(Recorder::Journal(), "Enable").size(), 2u) << "OnEnable at add and at reactivation";
}

TEST(Engine, TransformParentingKeepsWorldPositionOrLocal) {
    Engine engine;
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* c = GameObject::Create("c");
    c->transform()->SetPosition({11, 0, 0});
    // With true the world place stays and the local one is worked out anew: one unit along x from
    // a parent turned by 90° becomes local (0, -1, 0).
    c->transform()->SetParent(p->transform(), true);
    EXPECT_NEAR(c->transform()->position().x, 11, 1e-4);
    EXPECT_NEAR(c->transform()->position().y, 0, 1e-4);
    GameObject* d = GameObject::Create("d");
    d->transform()->SetLocalPosition({1, 0, 0});
    // With false the local numbers stay as they are and the object moves in the world to fit its
    // new parent.
    d->transform()->SetParent(p->transform(), false);
    // Local (1, 0) turned by 90° about z lands above the parent.
    EXPECT_NEAR(d->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(d->transform()->position().y, 1, 1e-4);
}

// World matrices are kept between changes: after each way a transform or one
// above it can change, every matrix below must be the one made afresh from
// the local poses (bit for bit, as runs must not change).
TEST(Engine, KeptWorldMatricesFollowEveryChangeAboveThem) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    GameObject* other = GameObject::Create("other");
    b->transform()->SetParent(a->transform(), false);
    c->transform()->SetParent(b->transform(), false);
    a->transform()->SetLocalPosition({1, 2, 0});
    b->transform()->SetLocalEulerAngles({0, 0, 30});
    c->transform()->SetLocalPosition({0.5f, 0, 0});
    other->transform()->SetLocalPosition({-3, 1, 0});
    other->transform()->SetLocalScale({2, 2, 1});
    // Made from the top down, as the chain is walked.
    auto fresh = [](const Transform* t) {
        // The chain is gathered from the transform upwards, so its last entry is the top. The
        // product starts there and walks backwards, giving top * middle * bottom; matrix products
        // depend on that order.
        std::vector<const Transform*> chain;
        for (const Transform* p = t; p; p = p->parent()) chain.push_back(p);
        auto local = [](const Transform* p) { return Affine::TRS(p->localPosition(), p->localEulerAngles(), p->localScale()); };
        Affine m = local(chain.back());
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) m = m * local(*it);
        return m;
    };
    auto same = [](const Affine& x, const Affine& y) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (x.m[i][j] != y.m[i][j]) return false;
        return x.t.x == y.t.x && x.t.y == y.t.y && x.t.z == y.t.z;
    };
    // Holds the matrix each object had before the coming change. Filling it also asks every
    // transform for its matrix once, so that a stale one could show up later.
    std::map<GameObject*, Affine> kept;
    for (GameObject* go : {a, b, c, other}) kept[go] = go->transform()->localToWorldMatrix();
    // The changes run in this order and each builds on the one before: "the new parent moved"
    // affects b and c only because b was put under other just before.
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"nothing", [] {}},
        {"the top moved", [&] { a->transform()->SetPosition({4, -1, 0}); }},
        {"the middle turned", [&] { b->transform()->SetLocalEulerAngles({0, 0, -75}); }},
        {"the top scaled", [&] { a->transform()->SetLocalScale({1.5f, 0.5f, 1}); }},
        {"the middle moved to another parent", [&] { b->transform()->SetParent(other->transform(), false); }},
        {"the new parent moved", [&] { other->transform()->Translate({0.25f, 0.5f, 0}); }},
        {"the middle let go, keeping its place", [&] { b->transform()->SetParent(nullptr, true); }},
        {"the bottom moved in the world", [&] { c->transform()->SetPosition({7, 7, 0}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        std::vector<uint64_t> revisions;
        for (GameObject* go : {a, b, c, other}) revisions.push_back(go->transform()->worldRevision());  // keep them all
        change.apply();
        // Steps through revisions in step with the loop, which must therefore list the objects in
        // the same order as the loop that filled it.
        size_t i = 0;
        for (GameObject* go : {a, b, c, other}) {
            const Affine now = go->transform()->localToWorldMatrix();
            EXPECT_TRUE(same(now, fresh(go->transform()))) << go->name;
            // A placement that is not the kept one has a new revision; untouched, it keeps its own.
            if (!same(now, kept[go])) EXPECT_NE(go->transform()->worldRevision(), revisions[i]) << go->name;
            if (std::string(change.name) == "nothing") EXPECT_EQ(go->transform()->worldRevision(), revisions[i]);
            // Becomes the base for the next change, so a revision is judged against the placement
            // just before it and not against the first one.
            kept[go] = now;
            ++i;
        }
    }
}

// An unturned transform's matrix is made without the trigonometry, and must
// be the one the full arithmetic gives, to the bit (signed zeros included).
TEST(Engine, UnturnedMatricesAreTheFullArithmeticsToTheBit) {
    // Negative scales and -0.0f are the telling ones: an entry off the diagonal is then +0 times a
    // negative number, which is -0.
    const Vector3 scales[] = {{1, 1, 1}, {2, -3, 0.5f}, {-1, -1, -1}, {0, 0, 0}, {1e-20f, 7, -0.0f}};
    for (Vector3 s : scales) {
        Affine fast = Affine::TRS({1, 2, 3}, {0, 0, 0}, s);
        // The full arithmetic: cos 0 = 1 and sin 0 = 0 exactly, and its sums of signed zeros are +0,
        // so each entry is 1 or +0 times the column's scale.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                float sc = j == 0 ? s.x : (j == 1 ? s.y : s.z);
                float want = (i == j ? 1.0f : 0.0f) * sc;
                // The bits are compared because == takes +0 and -0 as equal. With scale (2, -3,
                // 0.5) the entry in row 0, column 1 must be -0, and a plain +0 there would
                // otherwise pass.
                EXPECT_EQ(std::bit_cast<uint32_t>(fast.m[i][j]), std::bit_cast<uint32_t>(want)) << i << j;
            }
    }
}

TEST(Engine, EventsSnapshotAndRemoval) {
    Event<int> e;
    std::vector<int> seen;
    // Declared ahead of the first listener, which holds it by reference and so sees the token
    // assigned to it further down.
    Event<int>::Token second = 0;
    e.Add([&](int v) {
        seen.push_back(v);
        e.Remove(second);
    });
    second = e.Add([&](int v) { seen.push_back(v * 10); });
    e.Invoke(1);
    e.Invoke(2);
    // The first Invoke still reaches the second listener although it is removed midway, giving 1
    // and 10. The second Invoke reaches only the first listener, giving 2, and removing the same
    // token again does no harm.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(Engine, RandomRangesAndSeeds) {
    Random::InitState(7);
    float a = Random::Range(0.0f, 1.0f);
    Random::InitState(7);
    EXPECT_EQ(a, Random::Range(0.0f, 1.0f));
    for (int i = 0; i < 1000; ++i) {
        // Whole numbers leave out the upper bound, so 3 never comes, while the float range below
        // may return either of its ends.
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = Random::Range(0.9f, 1.1f);
        EXPECT_GE(f, 0.9f);
        EXPECT_LE(f, 1.1f);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Engine, FixedStepsFollowGameTime) {
    Engine engine;
    struct Stepper : Behaviour {
        const char* TypeName() const override { return "Stepper"; }
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    // A frame is shorter than a fixed step, so some frames run no FixedUpdate at all; only the
    // total over the second is checked.
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(s->n, 50) << "one second at 0.02 s per step";
    Time::SetTimeScale(0.5f);
    // At half speed, 60 frames are 0.5 s of game time, which is 25 more steps on top of the 50.
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(s->n, 75);
    Time::SetTimeScale(1.0f);
}
