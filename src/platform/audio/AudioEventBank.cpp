/*
 * Reads audio event descriptions from JSON and looks them up by path. LoadFile passes the file's
 * text to LoadText, which parses each event with its parameters and layers into a local list. The
 * readers report bad data by throwing; LoadText catches that, logs it and returns false. A load is
 * all or nothing: one bad event leaves the bank empty.
 */
#include "platform/audio/AudioEventBank.h"

#include "platform/engine/JsonText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"

namespace platform {

using nlohmann::json;
using QuillonStudio::Debug::Log;

namespace {

// Only an absent key gives the fallback; a key that is present but holds a string or null throws.
float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (!it->is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be a number");
    return it->get<float>();
}

EventParameterDescription ReadParameter(const json& j) {
    EventParameterDescription p;
    p.name = j.at("name").get<std::string>();
    p.min = Number(j, "min", 0.0f);
    p.max = Number(j, "max", 1.0f);
    p.defaultValue = Number(j, "default", p.min);
    p.discrete = j.value("discrete", false);
    // Checked after the defaults are filled in, so a min of 3 with no max fails against the
    // default max of 1. Equal bounds pass.
    if (p.max < p.min)
        throw std::runtime_error("parameter \"" + p.name + "\": max below min");
    return p;
}

EventLayerDescription ReadLayer(const json& j, const EventDescription& event) {
    EventLayerDescription layer;
    layer.clip = j.at("clip").get<std::string>();
    layer.volume = Number(j, "volume", 1.0f);
    layer.loop = j.value("loop", true);
    layer.parameter = j.value("parameter", std::string());
    if (!layer.parameter.empty()) {
        if (!event.Parameter(layer.parameter))
            throw std::runtime_error("layer " + layer.clip + " names unknown parameter \"" + layer.parameter +
                                     "\"");
        layer.from = Number(j, "from", 0.0f);
        // Without "to" the range shrinks to a single point: from 0.4 alone gives 0.4 to 0.4.
        layer.to = Number(j, "to", layer.from);
    }
    return layer;
}

EventDescription ReadEvent(const json& j) {
    EventDescription e;
    e.path = j.at("path").get<std::string>();
    e.fadeIn = Number(j, "fadeIn", 0.0f);
    e.fadeOut = Number(j, "fadeOut", 0.0f);
    e.crossfade = Number(j, "crossfade", 0.0f);
    // Parameters must be read before layers, because ReadLayer looks up each layer's parameter in
    // the event built so far. Parameters may be left out, but a missing "layers" throws.
    for (auto& p : j.value("parameters", json::array())) e.parameters.push_back(ReadParameter(p));
    for (auto& l : j.at("layers")) e.layers.push_back(ReadLayer(l, e));
    return e;
}

}  // namespace

bool AudioEventBank::LoadFile(const std::string& path) {
    // Set before the file is opened, so it records that a load was tried, even when it fails.
    loaded_ = true;
    events_.clear();
    std::ifstream in(path);
    if (!in) {
        Log::Ef("Audio events: cannot open %s", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool AudioEventBank::LoadText(const std::string& text, const std::string& origin) {
    loaded_ = true;
    events_.clear();
    std::vector<EventDescription> events;
    std::string where = "file";
    json root;
    if (std::string problem; !JsonText::Parse(text, origin, root, &problem)) {
        Log::E("Audio events: " + problem);
        return false;
    }
    try {
        // Until the first event is reached `where` still says "file", so a missing "events" list
        // is logged against the file as a whole.
        for (auto& e : root.at("events")) {
            where = e.value("path", std::string("(no path)"));
            events.push_back(ReadEvent(e));
        }
    } catch (const std::exception& ex) {
        Log::Ef("Audio events: %s: %s: %s", origin, where, ex.what());
        return false;
    }
    events_ = std::move(events);
    return true;
}

// The first match in file order wins when paths repeat. The pointer refers into events_, so it
// must not be kept across another load.
const EventDescription* AudioEventBank::Find(const std::string& path) const {
    for (auto& e : events_)
        if (e.path == path)
            return &e;
    return nullptr;
}

}  // namespace platform
