#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/prefs/PendingChanges.h"

using platform::PendingChanges;
using platform::PrefsValue;

namespace {

// One change as the store receives it: put (value set), delete ("-"), or
// delete everything ("*").
struct Step {
    std::string key;
    int value;  // used by puts
};
const Step Wipe{"*", 0};
Step Del(const std::string& key) { return {"-" + key, 0}; }

void Apply(PendingChanges& p, const Step& s, uint64_t n) {
    if (s.key == "*")
        p.RemoveAll(n);
    else if (s.key[0] == '-')
        p.Remove(s.key.substr(1), n);
    else
        p.Put(s.key, s.value, n);
}

using State = std::map<std::string, int>;

// What a file holding `start` looks like after every change in order.
State Replay(State state, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        if (s.key == "*")
            state.clear();
        else if (s.key[0] == '-')
            state.erase(s.key.substr(1));
        else
            state[s.key] = s.value;
    }
    return state;
}

// What a file holding `start` looks like after the folded set is written.
State Write(State state, const PendingChanges& p) {
    if (p.clearsFirst())
        state.clear();
    for (const auto& [key, value] : p.entries()) {
        if (value)
            state[key] = std::get<int>(*value);
        else
            state.erase(key);
    }
    return state;
}

}  // namespace

TEST(PendingChanges, WritingTheFoldedChangesLeavesWhatReplayingThemWould) {
    const State start{{"a", 1}, {"b", 2}, {"c", 3}};
    const std::vector<std::vector<Step>> sequences = {
        {{"a", 5}, {"a", 6}, {"a", 7}},
        {{"a", 5}, Del("a"), {"d", 4}},
        {Del("b"), {"b", 9}},
        {{"a", 5}, Wipe, {"b", 8}},
        {Wipe, {"a", 1}, Del("a"), Wipe, {"c", 4}},
        {{"x", 1}, Del("x"), Del("c")},
    };
    for (const auto& steps : sequences) {
        // Every split into a batch taken by the writer and changes that
        // arrived meanwhile, as when the batch fails and goes back in front.
        for (size_t cut = 0; cut <= steps.size(); ++cut) {
            PendingChanges older, newer;
            uint64_t n = 0;
            for (size_t i = 0; i < steps.size(); ++i) Apply(i < cut ? older : newer, steps[i], ++n);
            PendingChanges combined = PendingChanges::Combine(older, newer);
            EXPECT_EQ(Write(start, combined), Replay(start, steps)) << "split at " << cut;
            EXPECT_EQ(combined.lastChange(), steps.size());
        }
    }
}

TEST(PendingChanges, ALongLockCostsOneEntryPerKey) {
    PendingChanges p;
    for (uint64_t n = 1; n <= 10000; ++n) p.Put("radio" + std::to_string(n % 3), static_cast<int>(n), n);
    EXPECT_EQ(p.size(), 3u);
    EXPECT_EQ(p.lastChange(), 10000u);
    EXPECT_TRUE(PendingChanges{}.empty());
}
