/*
 * Writes a JSON input script into a run's own folder, starts the game on it and turns the report
 * it leaves into an Outcome. Play goes the whole way for one line: folder, script, Spawn,
 * ReadOutcome, removal of the folder. StartBranchServer stops once the process is started and
 * hands back its pid, so waiting for it and clearing its folder fall to the caller. Both start the
 * game through SpawnGame. The run counter next_ is atomic, so threads playing at once get
 * different folders.
 */
#include "GameRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Game seconds a stroke may take before its run counts as failed, and the
// frames each stroke may use (60 fps) before the run is cut.
constexpr double kStrokeTimeout = 60.0;
// At 60 fps this is 90 seconds a stroke, more than the 60 that kStrokeTimeout allows for its end.
constexpr int kFramesPerStroke = 5400;
// The game's own wait for the golfer before a scripted shot (its "shot" step).
constexpr double kShotReadyTimeout = 90.0;

json ShotList(const Line& line) {
    // Starting from an array makes an empty line an empty list instead of null.
    json shots = json::array();
    for (const Shot& s : line) shots.push_back({s.angle, s.power});
    return shots;
}

std::string ReadText(const fs::path& path) {
    // A file that cannot be opened gives an empty string, which the callers replace with a message
    // of their own.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string GameRunner::ShotsScript(const Line& line, unsigned seed, const std::string& comment) {
    json script;
    script["comment"] = comment;
    script["seed"] = seed;
    // Without steps the script asks for no report and no quit, unlike the one Play writes.
    script["shots"] = ShotList(line);
    return script.dump() + "\n";
}

int GameRunner::FrameBudget(size_t shots) {
    // The extra stroke gives an empty line frames too: 0 shots get 5400, 3 shots get 21600.
    return kFramesPerStroke * static_cast<int>(shots + 1);
}

fs::path GameRunner::NewRunDir() const {
    fs::path dir = settings_.workDir / ("run" + std::to_string(next_++));
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

Outcome GameRunner::ReadOutcome(int status, const fs::path& reportPath, const fs::path& errors) {
    Outcome out;
    // After a failed run the report is not looked at, even if one was written.
    if (status != 0) {
        std::string text = ReadText(errors);
        out.error = text.empty() ? "the game run failed" : text;
        return out;
    }
    std::ifstream in(reportPath);
    // With exceptions off, broken JSON comes back as a discarded value. That is no object, so it
    // ends in the error below just as a missing file does.
    json report = in ? json::parse(in, nullptr, false) : json();
    if (!report.is_object() || !report["state"].contains("hole")) {
        std::string err = ReadText(errors);
        out.error = err.empty() ? "the run wrote no report of a hole" : err;
        return out;
    }
    const json& hole = report["state"]["hole"];
    out.ok = true;
    out.holed = hole.value("holed", false);
    out.strokes = hole.value("numberOfStrikes", 0);
    // Without a ball in the report x and y stay 0, and likewise the cup's position below.
    if (hole.contains("ball")) {
        out.x = hole["ball"]["position"][0].get<double>();
        out.y = hole["ball"]["position"][1].get<double>();
    }
    if (hole.contains("cup")) {
        out.cupX = hole["cup"][0].get<double>();
        out.cupY = hole["cup"][1].get<double>();
    }
    return out;
}

Outcome GameRunner::Play(const Line& line) const {
    fs::path dir = NewRunDir();
    json script;
    script["seed"] = settings_.seed;
    script["shots"] = ShotList(line);
    json wait = line.empty() ? json{{"until", "ready_for_shot"}, {"timeout", kStrokeTimeout}}
                             : json{{"until", "stroke_ended"}, {"timeout", kStrokeTimeout}};
    script["steps"] = {wait, {{"do", "report"}, {"file", "report.json"}}, {{"do", "quit"}}};
    {
        // The inner scope closes the file, and so flushes it, before the game starts and reads it.
        std::ofstream f(dir / "play.json");
        f << script.dump();
    }
    Outcome out;
    std::error_code ec;
    if (!Spawn(dir, FrameBudget(line.size()), &out.error)) {
        fs::remove_all(dir, ec);
        return out;
    }
    // Spawn returns true only for exit status 0, hence the fixed 0. The report has to be read
    // before the folder goes.
    out = ReadOutcome(0, dir / "report.json", dir / "stderr.txt");
    fs::remove_all(dir, ec);
    return out;
}

// The branch stands where the line's next shot would wait for the golfer, with
// the same wait, so every copy presses in the frame a fresh run would.
pid_t GameRunner::StartBranchServer(const fs::path& dir, const Line& prefix, size_t lineShots, int fd,
                                    std::string* error) const {
    json script;
    script["seed"] = settings_.seed;
    script["shots"] = ShotList(prefix);
    script["steps"] = {{{"until", "ready_for_shot"}, {"timeout", kShotReadyTimeout}, {"do", "branch"}}};
    {
        std::ofstream f(dir / "play.json");
        f << script.dump();
    }
    // The budget covers the whole line, not just the prefix: 2 shots played for lines of 3 get
    // 21600 frames, not 16200. SpawnGame puts fd at descriptor 3, so the number given to
    // --branch-fd must match it.
    return SpawnGame(dir, FrameBudget(lineShots), {"--branch-fd", "3"}, fd, error);
}

std::string GameRunner::BranchSteps(const Line& rest, const std::string& reportName) {
    json steps = json::array();
    // No wait stands between the shots, since the shot step waits for the golfer itself.
    for (const Shot& shot : rest) steps.push_back({{"do", "shot"}, {"angle", shot.angle}, {"power", shot.power}});
    steps.push_back({{"until", "stroke_ended"}, {"timeout", kStrokeTimeout}});
    steps.push_back({{"do", "report"}, {"file", reportName}});
    steps.push_back({{"do", "quit"}});
    return steps.dump();
}

// posix_spawn with an argument list: no shell ever sees a scene name or path.
// `passFd` (when not -1) becomes the game's descriptor 3.
pid_t GameRunner::SpawnGame(const fs::path& dir, int frames, const std::vector<std::string>& extra, int passFd,
                            std::string* error) const {
    std::vector<std::string> args = {settings_.game, "--headless", "--seed", std::to_string(settings_.seed),
                                     "--scene", settings_.scene, "--frames", std::to_string(frames),
                                     "--data-dir", (dir / "data").string(), "--input", (dir / "play.json").string()};
    if (!settings_.assets.empty()) {
        args.push_back("--assets");
        args.push_back(settings_.assets);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change until posix_spawn has
    // returned.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string err = (dir / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A descriptor that is already 3 would keep its close-on-exec flag through dup2.
    int spare = passFd == 3 ? fcntl(passFd, F_DUPFD_CLOEXEC, 10) : -1;
    if (passFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, spare >= 0 ? spare : passFd, 3);
    pid_t pid = 0;
    // Unlike posix_spawnp this does not search PATH, so a bare file name means the current
    // directory.
    int rc = posix_spawn(&pid, settings_.game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spare >= 0)
        close(spare);
    if (rc != 0) {
        *error = "cannot start " + settings_.game;
        return -1;
    }
    return pid;
}

bool GameRunner::Spawn(const fs::path& dir, int frames, std::string* error) const {
    pid_t pid = SpawnGame(dir, frames, {}, -1, error);
    if (pid < 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait while the game still runs; EINTR therefore means waiting
    // again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = "lost the game process";
            return false;
        }
    }
    // A game ended by a signal has no exit code and counts as failed as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string text = ReadText(dir / "stderr.txt");
        *error = text.empty() ? "the game run failed" : text;
        return false;
    }
    return true;
}
