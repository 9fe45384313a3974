// The sound bank generator: renders every clip of the game from the recipes
// of this folder into 16-bit WAV files and writes manifest.json beside them.
//
//   synth --out DIR [--only NAME,NAME...] [--stats] [--jobs N]

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Analysis.h"
#include "Bank.h"
#include "OggWriter.h"

namespace {

// An empty `only` selects the whole bank, and `jobs` at 0 leaves the thread count to main.
struct Options {
    std::string out;
    std::vector<std::string> only;
    bool stats = false;
    unsigned jobs = 0;
};

// Fails on an unknown argument, on a missing --out, and on an option whose value is absent: with
// --jobs as the last argument, hasValue is false and the chain falls through to the final else.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--only" && hasValue) {
            std::stringstream list(argv[++i]);
            // Appends, so a repeated --only adds to the earlier names.
            for (std::string name; std::getline(list, name, ',');) o.only.push_back(name);
        } else if (a == "--jobs" && hasValue) {
            // atoi yields 0 for text that is not a number, so "--jobs 0" and "--jobs x" both mean
            // one thread, not the automatic choice.
            o.jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (a == "--stats") {
            o.stats = true;
        } else {
            return false;
        }
    }
    return !o.out.empty();
}

// `recipe` is borrowed from what synth::Bank() returns, which must outlive the results. An empty
// `error` means success.
struct Result {
    const synth::Recipe* recipe;
    synth::Sound sound;
    std::string error;
};

std::string FileName(const synth::Recipe& r) {
    return r.name + ".ogg";
}

// Clips keep the order of `results`. soundType counts only the "sound" group: groups sound, music,
// sound get 0, no key, 1. Reordering sound recipes in the bank therefore renumbers them.
nlohmann::ordered_json Manifest(const std::vector<Result>& results) {
    nlohmann::ordered_json clips = nlohmann::ordered_json::array();
    int soundType = 0;
    for (const Result& r : results) {
        nlohmann::ordered_json c;
        c["name"] = r.recipe->name;
        c["file"] = FileName(*r.recipe);
        c["group"] = r.recipe->group;
        if (r.recipe->group == "sound")
            c["soundType"] = soundType++;
        c["description"] = r.recipe->description;
        c["loop"] = r.recipe->loop;
        // Rounds to milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
        c["seconds"] = std::round(r.sound.seconds() * 1000.0) / 1000.0;
        c["channels"] = r.sound.stereo() ? 2 : 1;
        c["rate"] = r.sound.rate;
        clips.push_back(c);
    }
    nlohmann::ordered_json root;
    root["format"] = "Ogg Vorbis";
    root["clips"] = clips;
    return root;
}

// The column widths of the header and the row format must change together. The seam is shown as 0
// for clips that don't loop.
void PrintStats(const std::vector<Result>& results) {
    std::printf("%-26s %7s %7s %7s %7s %6s %7s %5s %5s %5s %5s %6s\n", "clip", "sec", "rms", "peak", "zcr/s",
                "flat", "cent", "<250", "<2k", "<6k", ">6k", "seam");
    for (const Result& r : results) {
        synth::ClipStats s = synth::Analyse(r.sound);
        std::printf("%-26s %7.2f %7.1f %7.1f %7.0f %6.3f %7.0f %5.2f %5.2f %5.2f %5.2f %6.2f\n",
                    r.recipe->name.c_str(), s.seconds, s.rmsDb, s.peakDb, s.zeroCrossings, s.flatness,
                    s.centroidHz, s.bands[0], s.bands[1], s.bands[2], s.bands[3],
                    r.recipe->loop ? s.seam : 0.0f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::fprintf(stderr, "usage: synth --out DIR [--only NAME,NAME...] [--stats] [--jobs N]\n");
        return 2;
    }
    std::vector<const synth::Recipe*> todo;
    // The selection follows bank order, whatever the order of names in --only.
    for (const synth::Recipe& r : synth::Bank())
        if (options.only.empty() ||
            std::find(options.only.begin(), options.only.end(), r.name) != options.only.end())
            todo.push_back(&r);
    // Three names with two matches give 2 < 3 and stop here. Without --only the minimum of 1
    // rejects an empty bank.
    if (todo.size() < std::max<size_t>(options.only.size(), 1)) {
        std::fprintf(stderr, "synth: unknown clip name in --only\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    if (!std::filesystem::is_directory(options.out)) {
        std::fprintf(stderr, "synth: cannot create %s\n", options.out.c_str());
        return 1;
    }

    // Sized before the threads start, so each worker fills its own slots without a lock and no
    // element moves.
    std::vector<Result> results(todo.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to one thread. With 5 clips and 2 threads, 0 to 4
        // are rendered, and 5 and 6 end the loops.
        for (size_t i = next++; i < todo.size(); i = next++) {
            results[i].recipe = todo[i];
            results[i].sound = synth::Render(*todo[i]);
            std::string path = (std::filesystem::path(options.out) / FileName(*todo[i])).string();
            // A failure is kept in the slot's `error`, and the worker goes on to the next clip;
            // main checks after the join.
            synth::OggWriter::Write(path, todo[i]->name, results[i].sound, results[i].error);
            // A bank written by an older generator kept WAVs; leave no stale copy beside the new clip.
            std::error_code ignored;
            std::filesystem::remove(std::filesystem::path(options.out) / (todo[i]->name + ".wav"), ignored);
        }
    };
    // hardware_concurrency may return 0, which becomes 1; 16 cores are capped at 8. An explicit
    // --jobs is not capped.
    unsigned jobs =
        options.jobs ? options.jobs : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(worker);
    // The workers use main's locals by reference, and the results may be read only once all have
    // finished.
    for (auto& t : threads) t.join();

    // Reports just the first failure in bank order and returns before the manifest is written.
    for (const Result& r : results) {
        if (r.error.empty())
            continue;
        std::fprintf(stderr, "synth: %s\n", r.error.c_str());
        return 1;
    }
    // The manifest goes last: its presence means the bank is complete.
    std::ofstream manifest(std::filesystem::path(options.out) / "manifest.json", std::ios::trunc);
    manifest << Manifest(results).dump(2) << '\n';
    // A failed open leaves the stream in a failed state too, so this check also covers it.
    if (!manifest) {
        std::fprintf(stderr, "synth: cannot write the manifest\n");
        return 1;
    }
    if (options.stats)
        PrintStats(results);
    return 0;
}
