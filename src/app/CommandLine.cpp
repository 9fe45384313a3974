#include "app/CommandLine.h"

#include <charconv>

namespace {

bool ToInt(const std::string& text, int min, int* out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min) return false;
    *out = v;
    return true;
}

bool ToSize(const std::string& text, int* w, int* h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ToInt(text.substr(0, x), 64, w) && ToInt(text.substr(x + 1), 64, h);
}

}  // namespace

const char* CommandLine::Usage() {
    return "Usage: cinderfairway [options]\n"
           "  --help                 show this text\n"
           "  --headless             no window and no sound card; fixed frame time\n"
           "  --frames N             stop after N frames\n"
           "  --fps N                frame rate of the fixed frame time (default 60)\n"
           "  --scene NAME           start in this scene instead of the start-up scene\n"
           "  --level N              start at hole N of the level list (0 = first hole)\n"
           "  --seed N               seed the random generator (reproducible runs)\n"
           "  --size WxH             window size and logical resolution (default 1280x720)\n"
           "  --fullscreen           fullscreen window\n"
           "  --assets DIR           authored content (default: the installed or checkout assets/)\n"
           "  --data-dir DIR         saves and settings (default $XDG_DATA_HOME/cinderfairway)\n"
           "  --service-dir DIR      the local games-service account (default beside the data dir)\n"
           "  --input FILE           play a scripted input sequence (docs/input-script.md)\n"
           "  --record FILE          write the run's input as a script that --input plays back\n"
           "  --screenshot FILE      write a PNG of the window\n"
           "  --screenshot-at FRAME  frame of the screenshot (default: the last frame)\n"
           "  --report FILE          write a JSON report when the run ends (docs/report-format.md)\n"
           "  --log FILE             write the log to FILE (developer builds)\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
            fullscreenGiven = true;
        } else if (a == "--frames") {
            if (!number(0, &frames)) return false;
        } else if (a == "--fps") {
            if (!number(1, &fps)) return false;
            fpsGiven = true;
        } else if (a == "--level") {
            if (!number(0, &level)) return false;
        } else if (a == "--screenshot-at") {
            if (!number(0, &screenshotAt)) return false;
        } else if (a == "--seed") {
            int s = 0;
            if (!number(0, &s)) return false;
            seed = static_cast<unsigned>(s);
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
        } else {
            *error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}
