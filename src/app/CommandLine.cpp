/*
 * Turns the argument list into option fields in one pass from left to right, stopping at the first
 * argument it cannot accept. Parse() matches each flag by name and fetches values through two
 * local lambdas, which move the loop index past what they take; the helpers in the unnamed
 * namespace check and convert the text. Fields set before a failure keep their new values, so the
 * object is complete only when Parse() returns true.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "platform/services/GamesServiceFaults.h"

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" ends early and is refused, as are an empty text, a leading space or plus sign, and a
// number too large for int. *out is written only on success, so a refused value leaves the
// caller's default in place.
bool ToInt(const std::string& text, int min, int* out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min) return false;
    *out = v;
    return true;
}

// Parsing into an unsigned type makes from_chars refuse a minus sign, so "-1" fails instead of
// wrapping round to 2^64-1; 2^64 itself fails as out of range.
bool ToSeed(const std::string& text, uint64_t* out) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    *out = v;
    return true;
}

bool ToSeconds(const std::string& text, float* out) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The test is !(v >= 0) because from_chars accepts "nan", which v < 0 would let through. "inf"
    // is stopped by the upper limit.
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0.0f) || v > 3600.0f) return false;
    *out = v;
    return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because its
// second part is "720x2". A good width is already stored when the height is refused, as with
// "800x10".
bool ToSize(const std::string& text, int* w, int* h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ToInt(text.substr(0, x), 64, w) && ToInt(text.substr(x + 1), 64, h);
}

}  // namespace

// The defaults quoted here for the frame rate, window size and service latency repeat the field
// initialisers in the header by hand, so change both together.
const char* CommandLine::Usage() {
    return "Usage: cinderfairway [options]\n"
           "  --help                 show this text\n"
           "  --headless             no window and no sound card; fixed frame time\n"
           "  --frames N             stop after N frames\n"
           "  --fps N                frame rate of the fixed frame time (default 60)\n"
           "  --scene NAME           start in this scene instead of the start-up scene\n"
           "  --level N              start at hole N of the level list (0 = first hole)\n"
           "  --seed N               seed the random generator (reproducible runs; 0 to 2^64-1)\n"
           "  --check [SCENE...]     load every scene (or the ones named) without running it and\n"
           "                         list every fault in the content; exit 1 when there is one\n"
           "  --size WxH             window size and logical resolution (default 1280x720)\n"
           "  --fullscreen           fullscreen window\n"
           "  --assets DIR           authored content (default: the installed or checkout assets/)\n"
           "  --data-dir DIR         saves and settings (default $XDG_DATA_HOME/cinderfairway)\n"
           "  --service-dir DIR      the local games-service account (default beside the data dir)\n"
           "  --cache-dir DIR        where the in-game screenshot goes (default $XDG_CACHE_HOME/cinderfairway)\n"
           "  --service-latency S    seconds before a games-service answer arrives (default 0.3)\n"
           "  --service-faults LIST  break games-service steps, e.g. open=fail,read=nodata:2 (docs/services.md)\n"
           "  --games-service on|off off: the games service cannot be set up (default on)\n"
           "  --input FILE           play a scripted input sequence (docs/input-script.md)\n"
           "  --record FILE          write the run's input as a script that --input plays back\n"
           "  --screenshot FILE      write a PNG of the window\n"
           "  --screenshot-at FRAME  frame of the screenshot (default: the last frame)\n"
           "  --audio-out FILE       write the mixed sound to a WAV file (runs at real-time speed)\n"
           "  --report FILE          write a JSON report when the run ends (docs/report-format.md)\n"
           "  --branch-fd FD         serve the script's branch step to the autoplayer on socket FD\n"
           "  --log FILE             write the log to FILE (developer builds)\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--scene --headless" asks for a scene
        // named "--headless". Advancing i here keeps the loop from reading the value as a flag of
        // its own.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        auto number = [&](int min, int* out) {
            std::string text;
            if (!value(&text)) return false;
            if (!ToInt(text, min, out)) {
                *error = a + ": '" + text + "' is not a whole number of at least " + std::to_string(min);
                return false;
            }
            return true;
        };
        // Parsing goes on after this flag, so a bad argument later in the list still makes Parse()
        // fail.
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
            fullscreenGiven = true;
        } else if (a == "--frames") {
            // The minimum of 0 keeps -1, the mark for no frame limit, out of reach of the command
            // line. The same holds for the unset values of --level, --branch-fd and
            // --screenshot-at.
            if (!number(0, &frames)) return false;
        } else if (a == "--fps") {
            // At least 1, since Program::Run() divides by it to get the frame time.
            if (!number(1, &fps)) return false;
            fpsGiven = true;
        } else if (a == "--level") {
            if (!number(0, &level)) return false;
        } else if (a == "--branch-fd") {
            if (!number(0, &branchFd)) return false;
        } else if (a == "--screenshot-at") {
            if (!number(0, &screenshotAt)) return false;
        } else if (a == "--seed") {
            std::string text;
            // The number goes through a plain local because seed is an optional: "--seed 0" then
            // counts as a given seed, distinct from none.
            uint64_t s = 0;
            if (!value(&text)) return false;
            if (!ToSeed(text, &s)) {
                *error = "--seed: '" + text + "' is not a whole number from 0 to 18446744073709551615";
                return false;
            }
            seed = s;
        } else if (a == "--check") {
            check = true;
        } else if (check && !a.starts_with("-")) {
            // Bare words count as scene names once --check has been seen, even with other flags in
            // between; before it they are unknown options.
            checkScenes.push_back(a);
        } else if (a == "--size") {
            std::string text;
            if (!value(&text)) return false;
            if (!ToSize(text, &width, &height)) {
                *error = "--size: '" + text + "' is not WIDTHxHEIGHT (at least 64x64)";
                return false;
            }
            sizeGiven = true;
        } else if (a == "--scene") {
            if (!value(&scene)) return false;
        } else if (a == "--assets") {
            if (!value(&assetsDir)) return false;
        } else if (a == "--data-dir") {
            if (!value(&dataDir)) return false;
        } else if (a == "--service-dir") {
            if (!value(&serviceDir)) return false;
        } else if (a == "--cache-dir") {
            if (!value(&cacheDir)) return false;
        } else if (a == "--service-latency") {
            std::string text;
            if (!value(&text)) return false;
            if (!ToSeconds(text, &serviceLatency)) {
                *error = "--service-latency: '" + text + "' is not a number of seconds from 0 to 3600";
                return false;
            }
        } else if (a == "--service-faults") {
            if (!value(&serviceFaults)) return false;
            std::string why;
            // Parsed here only to report mistakes early: the text is what is kept, and
            // Program::SetUpPaths() parses it again.
            if (!platform::GamesServiceFaults::Parse(serviceFaults, &why)) {
                *error = "--service-faults: " + why;
                return false;
            }
        } else if (a == "--games-service") {
            std::string text;
            if (!value(&text)) return false;
            if (text != "on" && text != "off") {
                *error = "--games-service: '" + text + "' is not on or off";
                return false;
            }
            gamesService = text == "on";
        } else if (a == "--report") {
            if (!value(&reportFile)) return false;
        } else if (a == "--log") {
            if (!value(&logFile)) return false;
        } else if (a == "--input") {
            if (!value(&inputFile)) return false;
        } else if (a == "--record") {
            if (!value(&recordFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(&screenshotFile)) return false;
        } else if (a == "--audio-out") {
            if (!value(&audioOutFile)) return false;
        } else {
            *error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}
