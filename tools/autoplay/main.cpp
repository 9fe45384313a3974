// cinderfairway-autoplay: finds the fewest strokes for a hole by beam search
// over headless runs of the game, writes the best line as an input script and
// ends with a one-line JSON summary (docs/autoplay.md).

#include <sched.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "BeamSearch.h"
#include "GameRunner.h"
#include "LineMeasures.h"
#include "SimulationPool.h"

namespace fs = std::filesystem;

namespace {

// The defaults named here repeat those in Options, so change both together.
const char* kUsage =
    "Usage: cinderfairway-autoplay --scene NAME [options]\n"
    "  --scene NAME      the hole to solve (a scene name, e.g. Hole01)\n"
    "  --assets DIR      authored content (default: the game's own)\n"
    "  --out FILE        write the best line as an input script\n"
    "  --jobs N          game processes at once (default: the cores this process may use)\n"
    "  --seed N          the runs' random seed (default 1)\n"
    "  --beam N          positions kept per stroke (default 3)\n"
    "  --max-strokes N   give up after this many strokes (default 8)\n"
    "  --angle-step D    degrees between the coarse grid's angles (default 10)\n"
    "  --power-step P    power between the coarse grid's powers (default 0.1)\n"
    "  --climb-weight W  count a ball's height below the cup W times when ranking (default 1)\n"
    "  --game FILE       the game binary (default: cinderfairway beside this program)\n"
    "  --fresh-runs      play every candidate as a fresh run of its whole line (slow; for checking)\n";

// What the command line sets. An empty scene is refused by Parse, while 0 jobs and an empty game
// or assets stand for defaults that main or the game fills in.
struct Options {
    std::string scene;
    std::string assets;
    std::string out;
    std::string game;
    int jobs = 0;
    unsigned seed = 1;
    int beam = 3;
    int maxStrokes = 8;
    double angleStep = 10.0;
    double climbWeight = 1.0;
    double powerStep = 0.1;
    bool freshRuns = false;
};

// Accepts a number above 0 and up to max, and leaves *out alone otherwise. The whole text must be
// used up, so "10deg" fails. Writing the test as !(v > 0.0) also turns away "nan", for which every
// comparison is false, and empty text, which reads as 0.
bool ToStep(const std::string& text, double max, double* out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !(v > 0.0) || v > max)
        return false;
    *out = v;
    return true;
}

// Works like ToStep but for 1 to 100. The weight multiplies the height a ball lies below the cup,
// so at 2 a ball 3 below ranks as if it lay 6 below.
bool ToWeight(const std::string& text, double* out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !(v >= 1.0) || v > 100.0)
        return false;
    *out = v;
    return true;
}

// from_chars takes no leading space or plus sign and reports overflow, so "+4" and "3000000000"
// both fail instead of giving a wrong number.
bool ToInt(const std::string& text, int min, int* out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min)
        return false;
    *out = v;
    return true;
}

// Returns false both for a request for help and for a mistake. An empty error marks the former,
// and main picks the exit code by it. When an option is repeated, the last value wins.
bool Parse(int argc, char** argv, Options* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            *error = "";
            return false;
        }
        // This flag takes no value, so it has to be handled before the check that a value follows.
        if (a == "--fresh-runs") {
            o->freshRuns = true;
            continue;
        }
        if (i + 1 >= argc) {
            *error = a + " needs a value";
            return false;
        }
        // The next argument is used up as the value whatever it looks like, even if it starts with
        // dashes.
        std::string v = argv[++i];
        int n = 0;
        if (a == "--scene") {
            o->scene = v;
        } else if (a == "--assets") {
            o->assets = v;
        } else if (a == "--out") {
            o->out = v;
        } else if (a == "--game") {
            o->game = v;
        } else if (a == "--jobs" && ToInt(v, 1, &n)) {
            // The value is tested in the same condition as the name, so a bad number matches no
            // branch and ends in the common error at the bottom.
            o->jobs = n;
        } else if (a == "--seed" && ToInt(v, 0, &n)) {
            o->seed = static_cast<unsigned>(n);
        } else if (a == "--beam" && ToInt(v, 1, &n)) {
            o->beam = n;
        } else if (a == "--max-strokes" && ToInt(v, 1, &n)) {
            o->maxStrokes = n;
        } else if (a == "--angle-step" && ToStep(v, 90.0, &o->angleStep)) {
        } else if (a == "--power-step" && ToStep(v, 1.0, &o->powerStep)) {
        } else if (a == "--climb-weight" && ToWeight(v, &o->climbWeight)) {
        } else {
            *error = "bad option or value: " + a + " " + v;
            return false;
        }
    }
    if (o->scene.empty()) {
        *error = "--scene is required";
        return false;
    }
    return true;
}

// The cores this process may run on (taskset narrows them).
int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 when the count is unknown, and at least one job is needed.
    return std::max(1u, std::thread::hardware_concurrency());
}

fs::path SelfDir() {
    std::error_code ec;
    // The link names the running binary however it was started, even through PATH, where argv[0]
    // would hold no folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

nlohmann::json ShotsJson(const Line& line) {
    nlohmann::json shots = nlohmann::json::array();
    for (const Shot& s : line) shots.push_back({s.angle, s.power});
    return shots;
}

}  // namespace

// Runs the search, measures the line found, writes the script and prints the summary. The exit
// code is 0 for a holed line or for help, 2 for a bad command line, and 1 when the hole cannot be
// played, the line is not holed or the output cannot be written.
int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(argc, argv, &options, &error)) {
        if (!error.empty())
            std::cerr << "cinderfairway-autoplay: " << error << "\n\n";
        std::cerr << kUsage;
        return error.empty() ? 0 : 2;
    }
    const auto start = std::chrono::steady_clock::now();
    GameRunner::Settings run;
    run.game = options.game.empty() ? (SelfDir() / "cinderfairway").string() : options.game;
    // Empty has to stay empty, because SpawnGame leaves out --assets for it.
    run.assets = options.assets.empty() ? "" : fs::absolute(options.assets).string();
    run.scene = options.scene;
    run.seed = options.seed;
    // The process id keeps apart the folders of autoplayers running at the same time, whose run
    // numbers all start at 0.
    run.workDir = fs::temp_directory_path() / ("cf_autoplay_" + std::to_string(::getpid()));
    fs::create_directories(run.workDir);
    GameRunner runner(run);
    // The pool keeps a reference to the runner, so the runner is declared first and destroyed
    // last.
    SimulationPool pool(runner, options.jobs > 0 ? options.jobs : UsableCores(), options.freshRuns);
    std::cout << "cinderfairway-autoplay: " << options.scene << " on " << pool.jobs() << " jobs" << std::endl;

    BeamSearch::Settings search;
    search.beamWidth = options.beam;
    search.maxStrokes = options.maxStrokes;
    search.angleStep = options.angleStep;
    search.climbWeight = options.climbWeight;
    search.powerStep = options.powerStep;
    BeamSearch beam(pool, search, [](const std::string& line) { std::cout << line << std::endl; });
    BeamSearch::Result result = beam.Run();
    // An error ends the program without a summary or a script, after the work folder is cleared.
    if (!result.error.empty()) {
        std::error_code ec;
        fs::remove_all(run.workDir, ec);
        std::cerr << "cinderfairway-autoplay: " << options.scene << " cannot be played: " << result.error << "\n";
        return 1;
    }
    LineMeasures measures(pool);
    LineMeasures::Windows windows;
    double share = 0.0;
    // HoleInOneShare needs a first shot, and the windows compare against a holed result. For a
    // line that is not holed the measures stay 0 in the summary.
    if (result.holed) {
        windows = measures.AimWindows(result.line, result.strokes);
        share = measures.HoleInOneShare(result.line.front());
    }
    std::error_code ec;
    // The measures above still play runs in this folder, so it is removed only after them.
    fs::remove_all(run.workDir, ec);

    // The best line is written even if it does not hole out; its comment then says so.
    if (!options.out.empty()) {
        std::ofstream out(options.out, std::ios::trunc);
        out << GameRunner::ShotsScript(result.line, options.seed,
                                       "Found by cinderfairway-autoplay: " + options.scene + " in " +
                                           std::to_string(result.strokes) + " strokes" +
                                           (result.holed ? "" : " (not holed)"));
        // Also true when the file could not be opened, in which case nothing was written.
        if (!out) {
            std::cerr << "cinderfairway-autoplay: cannot write " << options.out << "\n";
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The ordered variant keeps the keys as they are added here, where plain json would sort them
    // by name.
    nlohmann::ordered_json summary;
    summary["scene"] = options.scene;
    summary["holed"] = result.holed;
    summary["strokes"] = result.strokes;
    summary["shots"] = ShotsJson(result.line);
    // Includes the runs made for the measures, since they went through the same pool; the time
    // covers them too.
    summary["simulations"] = pool.simulations();
    // Rounds to hundredths: 12.3456 becomes 1235 and then 12.35.
    summary["seconds"] = std::round(seconds * 100.0) / 100.0;
    summary["jobs"] = pool.jobs();
    summary["aimWindowDegrees"] = windows.degrees;
    summary["aimWindowPower"] = windows.power;
    summary["holeInOneShare"] = share;
    std::cout << summary.dump() << std::endl;
    return result.holed ? 0 : 1;
}
