/*
 * Exercises the saved-game, achievement and sign-in calls of GamesService and the store beneath
 * them, including conflicts, injected faults and shutdown. Requests are made through static calls
 * and answered by callbacks in later frames, so a test must advance the fixture's frames before it
 * looks at a result. Client wraps that wait for the saved-game calls. The store tests skip the
 * service and use GamesServiceStore directly, where calls return their results at once. Faults are
 * set per step and shape the requests that follow.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/GamesService.h"
#include "platform/services/GamesServiceStore.h"
#include "support/GamesServiceFixture.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

// Bytes and Text are inverses that copy byte for byte, so tests can write saved data as readable
// strings.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Opens, reads and commits through the client, one answer at a time.
struct Client {
    // Held by reference because waiting for an answer means running this fixture's frames; the
    // fixture has to outlive the client.
    GamesServiceFixture& f;

    // Sends the request, then runs frames until the callback has filled out. If the wait ends
    // without an answer, the status becomes "no answer", so a lost callback shows up as a failed
    // comparison instead of reading an empty optional.
    std::pair<std::string, SavedGameMetadata> Open(const std::string& name = "SAVE") {
        std::optional<std::pair<std::string, SavedGameMetadata>> out;
        GamesService::OpenWithAutomaticConflictResolution(
            name, nullptr, [&](const std::string& s, const SavedGameMetadata& m) { out.emplace(s, m); });
        f.FramesUntil([&] { return out.has_value(); });
        return out.value_or(std::pair<std::string, SavedGameMetadata>{"no answer", {}});
    }
    // Two optionals are nested here: the outer one tells whether an answer came, the inner one
    // whether that answer carried data. Successful reads with no data and with empty data
    // therefore stay distinct.
    std::pair<std::string, std::optional<std::vector<uint8_t>>> Read(const SavedGameMetadata& game) {
        std::optional<std::pair<std::string, std::optional<std::vector<uint8_t>>>> out;
        GamesService::ReadBinaryData(game, nullptr,
                                     [&](const std::string& s, const std::optional<std::vector<uint8_t>>& d) {
                                         out.emplace(s, d);
                                     });
        f.FramesUntil([&] { return out.has_value(); });
        return out.value_or(std::pair<std::string, std::optional<std::vector<uint8_t>>>{"no answer", {}});
    }
    // With played left out, the update carries no total time at all, which is different from
    // passing 0.
    std::pair<std::string, SavedGameMetadata> Commit(const SavedGameMetadata& game, const std::string& text,
                                                     std::optional<double> played = std::nullopt) {
        std::optional<std::pair<std::string, SavedGameMetadata>> out;
        SavedGameMetadataUpdate update;
        update.totalTimePlayed = played;
        GamesService::CommitUpdate(game, update, Bytes(text), nullptr,
                                   [&](const std::string& s, const SavedGameMetadata& m) { out.emplace(s, m); });
        f.FramesUntil([&] { return out.has_value(); });
        return out.value_or(std::pair<std::string, SavedGameMetadata>{"no answer", {}});
    }
};

}  // namespace

// Answers come on the main thread in request order, not before the latency has
// passed on the game clock and never in the frame of the request.
TEST(GamesService, AnswersArriveInRequestOrderAfterTheLatency) {
    struct Case {
        float latency;
        int earliestFrame;  // frames after the request
    };
    // At 60 frames a second, 0.3 s is 18 frames and 1 s is 60. Zero latency still needs 1, because
    // an answer may not come in the frame of its request.
    for (Case c : {Case{0.3f, 18}, Case{0.0f, 1}, Case{1.0f, 60}}) {
        GamesServiceFixture f(c.latency);
        ASSERT_TRUE(f.SignIn());
        std::vector<std::pair<int, int>> answers;  // request number, frame
        int start = Time::frameCount();
        for (int i = 0; i < 4; ++i)
            GamesService::OpenWithAutomaticConflictResolution("SAVE", nullptr,
                                                              [&answers, i](const std::string&, const SavedGameMetadata&) {
                                                                  answers.emplace_back(i, Time::frameCount());
                                                              });
        // A different kind of request goes last as number 4, to show that one order holds across
        // kinds and not just among the opens.
        GamesService::ReportProgress("ACH", 100, nullptr, [&](bool) { answers.emplace_back(4, Time::frameCount()); });
        // Stops one frame short of the earliest answer, where nothing may have arrived. The next
        // two frames end one past it, leaving room for rounding of the clock: for 0.3 s, none
        // after 17 and five after 19.
        f.Frames(c.earliestFrame - 1);
        EXPECT_TRUE(answers.empty()) << "latency " << c.latency;
        f.Frames(2);
        ASSERT_EQ(answers.size(), 5u) << "latency " << c.latency;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(answers[static_cast<size_t>(i)].first, i);
            EXPECT_GE(answers[static_cast<size_t>(i)].second - start, c.earliestFrame);
        }
    }
}

TEST(GamesService, ASavedGameIsWrittenAndReadBack) {
    GamesServiceFixture f;
    ASSERT_TRUE(f.SignIn());
    Client client{f};
    auto [status, fresh] = client.Open();
    ASSERT_EQ(status, "success");
    // Commit number 0 marks a game that has not been written yet; the first write below raises it.
    EXPECT_EQ(fresh.commit, 0);
    auto [readStatus, nothing] = client.Read(fresh);
    EXPECT_EQ(readStatus, "success");
    ASSERT_TRUE(nothing.has_value());
    EXPECT_TRUE(nothing->empty()) << "a game never written reads as empty bytes";

    auto [commitStatus, written] = client.Commit(fresh, "first", 12.5);
    ASSERT_EQ(commitStatus, "success");
    EXPECT_GT(written.commit, 0);
    auto [again, opened] = client.Open();
    // The same commit number shows that opening again finds the written version and does not make
    // a new one.
    EXPECT_EQ(opened.commit, written.commit);
    EXPECT_DOUBLE_EQ(opened.totalTimePlayed, 12.5);
    EXPECT_EQ(Text(client.Read(opened).second.value_or(std::vector<uint8_t>{})), "first");
    // Opens and reads leave this counter alone; only the single write is counted.
    EXPECT_EQ(GamesService::stats().commits, 1);
}

// Two devices open the same version and both commit: the next open keeps the
// version with the longest played time; a tie goes to the newer commit. The
// loser is gone for every later open.
TEST(GamesServiceStore, ConflictsGoToTheLongestPlayedTimeThenTheNewerCommit) {
    struct Case {
        double playedA;
        double playedB;  // B commits after A
        const char* winner;
    } cases[] = {{100, 50, "A"}, {50, 100, "B"}, {70, 70, "B"}, {0, 0, "B"}};
    for (const Case& c : cases) {
        TempDataDir dir;
        // Two stores on one directory stand for the two devices. Each case has its own directory,
        // so versions from an earlier row cannot take part.
        GamesServiceStore a;
        GamesServiceStore b;
        std::string error;
        ASSERT_TRUE(a.Open(dir.path + "/svc", &error)) << error;
        ASSERT_TRUE(b.Open(dir.path + "/svc", &error)) << error;
        auto base = a.OpenSavedGame("SAVE").second;
        // A shared first version gives both stores the same starting point; without equal commit
        // numbers the two writes below would not be a conflict.
        a.Commit(base, {}, Bytes("base"));
        auto atA = a.OpenSavedGame("SAVE").second;
        auto atB = b.OpenSavedGame("SAVE").second;
        ASSERT_EQ(atA.commit, atB.commit);
        SavedGameMetadataUpdate ua;
        ua.totalTimePlayed = c.playedA;
        SavedGameMetadataUpdate ub;
        ub.totalTimePlayed = c.playedB;
        ASSERT_EQ(a.Commit(atA, ua, Bytes("A")).first, "success");
        // Both commits succeed, since the clash is settled at the next open and not at the write.
        ASSERT_EQ(b.Commit(atB, ub, Bytes("B")).first, "success");
        auto resolved = b.OpenSavedGame("SAVE").second;
        EXPECT_EQ(Text(b.Read(resolved).second), c.winner) << c.playedA << " vs " << c.playedB;
        // Opened from the other store after b has resolved the conflict, to check that the choice
        // holds on both sides.
        EXPECT_EQ(Text(a.Read(a.OpenSavedGame("SAVE").second).second), c.winner) << "the loser came back";
    }
}

// Each step can be told to fail, hang, send no data or empty data, for every
// call or for the first N; the service goes on answering the other requests.
TEST(GamesService, FaultsShapeTheAnswers) {
    GamesServiceFixture f;
    ASSERT_TRUE(f.SignIn());
    Client client{f};
    ASSERT_EQ(client.Commit(client.Open().second, "stored").first, "success");

    // A fault is given as a kind, a status and a count. The count of 2 is used up by the next two
    // opens, and the third goes through; -1, used further down, has no limit.
    GamesService::faults().Set(GamesServiceStep::Open, {GamesServiceFaultKind::Fail, "NetworkError", 2});
    EXPECT_EQ(client.Open().first, "NetworkError");
    EXPECT_EQ(client.Open().first, "NetworkError");
    auto [status, game] = client.Open();
    EXPECT_EQ(status, "success") << "only the first two opens fail";

    struct ReadCase {
        GamesServiceFaultKind kind;
        std::string status;
        std::optional<std::string> data;
    } reads[] = {{GamesServiceFaultKind::Fail, "Timeout", std::nullopt},
                 {GamesServiceFaultKind::NoData, "success", std::nullopt},
                 {GamesServiceFaultKind::Empty, "success", std::string()},
                 {GamesServiceFaultKind::None, "success", std::string("stored")}};
    for (const ReadCase& c : reads) {
        // The same "Timeout" status is passed for each row, but only Fail reports it; NoData and
        // Empty still answer "success" and differ in whether data is present.
        GamesService::faults().Set(GamesServiceStep::Read, {c.kind, "Timeout", 1});
        auto [s, data] = client.Read(game);
        EXPECT_EQ(s, c.status);
        EXPECT_EQ(data.has_value(), c.data.has_value());
        // A mismatch in presence has already been reported above, so the contents are compared
        // only when both sides have some.
        if (data && c.data) {
            EXPECT_EQ(Text(*data), *c.data);
        }
    }

    // A hung request never answers, and holds up no one behind it.
    GamesService::faults().Set(GamesServiceStep::Commit, {GamesServiceFaultKind::Hang, "", 1});
    bool hungAnswered = false;
    GamesService::CommitUpdate(game, {}, Bytes("lost"), nullptr,
                               [&](const std::string&, const SavedGameMetadata&) { hungAnswered = true; });
    // Sent behind the hung request, whose count of 1 is spent, so this one must be answered
    // normally while the first stays silent.
    EXPECT_EQ(client.Commit(game, "after").first, "success");
    f.Frames(120);
    EXPECT_FALSE(hungAnswered);
    EXPECT_EQ(GamesService::stats().hung, 1);

    GamesService::faults().Set(GamesServiceStep::List, {GamesServiceFaultKind::Empty, "", -1});
    // Starts with an entry so that an empty list afterwards can only come from the answer. As it
    // holds a value from the outset, a separate flag tells when the callback has run.
    std::optional<std::vector<std::string>> list{std::vector<std::string>{"x"}};
    bool listed = false;
    GamesService::LoadAchievements(nullptr, [&](const std::string&, const std::optional<std::vector<std::string>>& l) {
        list = l;
        listed = true;
    });
    f.FramesUntil([&] { return listed; });
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());

    GamesService::faults().Set(GamesServiceStep::Report, {GamesServiceFaultKind::Fail, "NetworkError", 1});
    std::vector<bool> reports;
    GamesService::ReportProgress("ACH", 100, nullptr, [&](bool ok) { reports.push_back(ok); });
    // Both reports are queued before any frame runs; the first takes the only fault, so the
    // answers arrive as false, then true.
    GamesService::ReportProgress("ACH", 100, nullptr, [&](bool ok) { reports.push_back(ok); });
    f.Settle();
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

// NoData at sign-in counts as no user as well, although nothing is reported as failed. The row
// with kind None and the service switched off isolates the enabled flag, and the last row is the
// control that signs in.
TEST(GamesService, SignInFaultsAndASwitchedOffServiceLeaveNoUser) {
    struct Case {
        GamesServiceStep step;
        GamesServiceFaultKind kind;
        bool enabled;
        bool signedIn;
    } cases[] = {{GamesServiceStep::Init, GamesServiceFaultKind::Fail, true, false},
                 {GamesServiceStep::SignIn, GamesServiceFaultKind::Fail, true, false},
                 {GamesServiceStep::SignIn, GamesServiceFaultKind::NoData, true, false},
                 {GamesServiceStep::Init, GamesServiceFaultKind::None, false, false},
                 {GamesServiceStep::Init, GamesServiceFaultKind::None, true, true}};
    for (const Case& c : cases) {
        GamesServiceFixture f;
        if (!c.enabled) {
            GamesServiceOptions off;
            // Reuses the fixture's directory, so the enabled flag is the setting under test.
            off.dir = f.serviceDir;
            off.enabled = false;
            GamesService::Configure(off);
        }
        GamesService::faults().Set(c.step, {c.kind, "NetworkError", -1});
        EXPECT_EQ(f.SignIn(), c.signedIn) << GamesServiceFaults::StepName(c.step) << " " << static_cast<int>(c.kind);
        EXPECT_EQ(GamesService::IsAuthenticated(), c.signedIn);
    }
}

TEST(GamesService, AnswersForADestroyedRequesterOrAfterShutdownAreDropped) {
    GamesServiceFixture f;
    ASSERT_TRUE(f.SignIn());
    Client client{f};
    SavedGameMetadata game = client.Open().second;

    GameObject* requester = GameObject::Create("Requester");
    bool called = false;
    GamesService::CommitUpdate(game, {}, Bytes("kept"), requester,
                               [&](const std::string&, const SavedGameMetadata&) { called = true; });
    // Destroyed after the request but before any frame, so the answer finds its requester gone. It
    // is counted as dropped, while the write itself still reaches the store.
    f.engine->DestroyImmediate(requester);
    f.Settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(GamesService::stats().dropped, 1);

    // At quit the answer is dropped but the write the game asked for is made.
    GamesService::CommitUpdate(game, {}, Bytes("at quit"), nullptr,
                               [&](const std::string&, const SavedGameMetadata&) { called = true; });
    // Called before the latency has passed, so the write must be completed by Shutdown itself, and
    // the frames afterwards must not revive the callback.
    GamesService::Shutdown();
    f.Frames(60);
    EXPECT_FALSE(called);
    // A new store on the same directory sees only what reached the disk.
    GamesServiceStore store;
    std::string error;
    ASSERT_TRUE(store.Open(f.serviceDir, &error)) << error;
    // Both commits started from the same opened game, so they are kept side by side as two
    // versions: "kept" from the destroyed requester and "at quit" from the shutdown.
    EXPECT_EQ(store.VersionCount("SAVE"), 2);
}

TEST(GamesServiceFaults, ParsesTheFlagAndRejectsWhatItCannotRead) {
    std::string error;
    // Entries are separated by commas and read as step=kind, with an optional /status and an
    // optional :count. Take uses up one call, so read=nodata:2 yields NoData twice and then None.
    auto faults = GamesServiceFaults::Parse("open=fail,read=nodata:2,commit=fail/Timeout:1,kv=hang", &error);
    ASSERT_TRUE(faults) << error;
    GamesServiceFault commit = faults->Take(GamesServiceStep::Commit);
    EXPECT_EQ(commit.kind, GamesServiceFaultKind::Fail);
    EXPECT_EQ(commit.status, "Timeout");
    EXPECT_EQ(faults->Take(GamesServiceStep::Commit).kind, GamesServiceFaultKind::None);
    EXPECT_EQ(faults->Take(GamesServiceStep::Read).kind, GamesServiceFaultKind::NoData);
    EXPECT_EQ(faults->Take(GamesServiceStep::Read).kind, GamesServiceFaultKind::NoData);
    EXPECT_EQ(faults->Take(GamesServiceStep::Read).kind, GamesServiceFaultKind::None);
    // With no status given, a failing step reports "NetworkError".
    EXPECT_EQ(faults->Take(GamesServiceStep::Open).status, "NetworkError");
    EXPECT_EQ(faults->Take(GamesServiceStep::Open).kind, GamesServiceFaultKind::Fail) << "no count: every call";

    // In order: no kind, an unknown step, an unknown kind, a count of zero, a status on a kind
    // that takes none, and an empty status after the slash.
    for (const char* bad : {"open", "save=fail", "open=explode", "read=nodata:0", "read=nodata/Oops", "open=fail/"}) {
        // Cleared for each entry, so a reason left by the previous one cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(GamesServiceFaults::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
