/*
 * Turns a rig's JSON text into a RigData, or into one error message naming the file and the
 * element. LoadFile reads the file and hands its text to Parse, which checks the syntax and then
 * lets one reader per section fill the rig. Bones are read before chains, shapes and clips, since
 * those name bones in the file but store their indices. The first problem throws out of whichever
 * reader is running; Parse catches it, drops the half-filled rig and returns null, so callers get
 * a complete rig or none.
 */
#include "platform/anim/RigLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/anim/ShapeTessellator.h"
#include "platform/engine/JsonText.h"

namespace platform {

namespace {

using nlohmann::json;

// Thrown inside the loader only; Parse turns it into the error message.
struct RigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// An empty `where` stands for the rig as a whole. Parse puts the file label in front, so a failure
// reads like: crab.json: bone "claw": is defined twice.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw RigError(where.empty() ? problem : where + ": " + problem);
}

// A misspelt field fails here instead of silently taking its default: "rotaton" in a bone is
// reported, not read as no rotation. The object check matters too, because json::find on a
// non-object gives end() and the field readers below would return their fallbacks.
void CheckKeys(const json& node, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!node.is_object())
        Fail(where, "expected an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known)
            Fail(where, "unknown field " + Quote(it.key()));
    }
}

float Number(const json& node, const char* key, float fallback, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end())
        return fallback;
    if (!it->is_number())
        Fail(where, std::string("field \"") + key + "\" must be a number");
    // The finite check comes after the narrowing to float: 1e39 is a valid double in the JSON but
    // lies beyond the float range of about 3.4e38.
    float v = it->get<float>();
    if (!std::isfinite(v))
        Fail(where, std::string("field \"") + key + "\" must be finite");
    return v;
}

// An absent field gives the fallback, but a present one of the wrong type, null included, is an
// error. Callers that pass "" as the fallback treat an absent field and an empty string alike.
std::string Text(const json& node, const char* key, const std::string& fallback, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end())
        return fallback;
    if (!it->is_string())
        Fail(where, std::string("field \"") + key + "\" must be a string");
    return it->get<std::string>();
}

bool Flag(const json& node, const char* key, bool fallback, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end())
        return fallback;
    if (!it->is_boolean())
        Fail(where, std::string("field \"") + key + "\" must be true or false");
    return it->get<bool>();
}

Vector2 Point(const json& v, const std::string& where, const std::string& what) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(where, what + " must be a pair of numbers [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

Vector2 PointField(const json& node, const char* key, Vector2 fallback, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end())
        return fallback;
    return Point(*it, where, std::string("field \"") + key + "\"");
}

// A number (both axes) or a pair.
Vector2 PairOrNumber(const json& node, const char* key, Vector2 fallback, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end())
        return fallback;
    if (it->is_number())
        return {it->get<float>(), it->get<float>()};
    return Point(*it, where, std::string("field \"") + key + "\"");
}

Color ColorField(const json& node, const char* key, Color fallback, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end())
        return fallback;
    if (!it->is_string())
        Fail(where, std::string("field \"") + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    auto c = Color::FromHex(it->get<std::string>());
    if (!c)
        Fail(where, "bad colour " + Quote(it->get<std::string>()) + " (expected #rrggbb or #rrggbbaa)");
    return *c;
}

// Unlike the readers with a fallback, this one requires its field. An empty list passes, so the
// caller has to judge whether there are enough points.
std::vector<Vector2> Points(const json& node, const char* key, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array())
        Fail(where, std::string("field \"") + key + "\" must be a list of [x, y] points");
    std::vector<Vector2> out;
    for (size_t i = 0; i < it->size(); ++i)
        out.push_back(Point((*it)[i], where, "point " + std::to_string(i)));
    return out;
}

KeyCurve CurveField(const json& key, const std::string& where) {
    std::string name = Text(key, "curve", "linear", where);
    if (name == "linear")
        return KeyCurve::Linear;
    if (name == "stepped")
        return KeyCurve::Stepped;
    if (name == "ease")
        return KeyCurve::Ease;
    if (name == "easeIn")
        return KeyCurve::EaseIn;
    if (name == "easeOut")
        return KeyCurve::EaseOut;
    Fail(where, "unknown curve " + Quote(name) + " (linear, stepped, ease, easeIn, easeOut)");
}

void ReadBones(const json& root, RigData& rig) {
    auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty())
        Fail("", "\"bones\" must be a list with at least one bone");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& node = (*it)[i];
        std::string where = "bone " + std::to_string(i);
        // Checked before the name is read, since a non-object would otherwise be reported as
        // having no name. Until the name is known, messages use the index.
        if (!node.is_object())
            Fail(where, "expected an object");
        BoneData b;
        b.name = Text(node, "name", "", where);
        if (b.name.empty())
            Fail(where, "has no name");
        where = "bone " + Quote(b.name);
        CheckKeys(node, where,
                  {"name", "parent", "x", "y", "rotation", "scale", "scaleX", "scaleY", "length"});
        // The bone joins the rig only at the end of the loop, so FindBone sees just the earlier
        // ones. That finds duplicates here and enforces parent-first order below: a bone naming
        // itself or a later bone as parent is refused. An absent or empty parent leaves -1, a
        // root, and there may be several roots.
        if (rig.FindBone(b.name) >= 0)
            Fail(where, "is defined twice");
        std::string parent = Text(node, "parent", "", where);
        if (!parent.empty()) {
            b.parent = rig.FindBone(parent);
            if (b.parent < 0)
                Fail(where, "parent " + Quote(parent) + " is not a bone defined before it");
        }
        b.x = Number(node, "x", 0.0f, where);
        b.y = Number(node, "y", 0.0f, where);
        b.rotation = Number(node, "rotation", 0.0f, where);
        // The common scale serves as the default for the single-axis fields, which win. With
        // "scale": 2 and "scaleX": -1 the pair is {2, 2}, and the bone ends with scaleX -1 and
        // scaleY 2.
        Vector2 scale = PairOrNumber(node, "scale", {1.0f, 1.0f}, where);
        b.scaleX = Number(node, "scaleX", scale.x, where);
        b.scaleY = Number(node, "scaleY", scale.y, where);
        b.length = Number(node, "length", 0.0f, where);
        rig.bones.push_back(std::move(b));
    }
}

void ReadShapeGeometry(const json& node, ShapeData& s, const std::string& where) {
    std::string type = Text(node, "type", "", where);
    std::string problem;
    if (type == "polygon") {
        CheckKeys(node, where, {"name", "bone", "type", "color", "order", "rim", "points"});
        s.type = ShapeType::Polygon;
        if (!ShapeTessellator::Polygon(Points(node, "points", where), s.vertices, s.triangles, &problem))
            Fail(where, problem);
    } else if (type == "circle") {
        CheckKeys(node, where,
                  {"name", "bone", "type", "color", "order", "rim", "center", "radius", "segments"});
        s.type = ShapeType::Circle;
        Vector2 radii = PairOrNumber(node, "radius", {0.0f, 0.0f}, where);
        if (radii.x <= 0.0f || radii.y <= 0.0f)
            Fail(where, "a circle needs a positive \"radius\"");
        // Without "segments" the count follows the larger radius: for radii {4, 10} it is
        // SegmentsFor(10). A fractional count in the file is cut to a whole one, 12.9 to 12.
        int segments = static_cast<int>(
            Number(node, "segments",
                   static_cast<float>(ShapeTessellator::SegmentsFor(std::max(radii.x, radii.y))), where));
        ShapeTessellator::Ellipse(PointField(node, "center", {}, where), radii, segments, s.vertices,
                                  s.triangles);
    } else if (type == "box") {
        CheckKeys(node, where,
                  {"name", "bone", "type", "color", "order", "rim", "center", "size", "rotation", "radius"});
        s.type = ShapeType::Box;
        Vector2 size = PointField(node, "size", {0.0f, 0.0f}, where);
        if (size.x <= 0.0f || size.y <= 0.0f)
            Fail(where, "a box needs a positive \"size\" [w, h]");
        ShapeTessellator::Box(PointField(node, "center", {}, where), size,
                              Number(node, "rotation", 0.0f, where), Number(node, "radius", 0.0f, where),
                              s.vertices, s.triangles);
    } else if (type == "line") {
        CheckKeys(node, where, {"name", "bone", "type", "color", "order", "rim", "points", "width", "caps"});
        s.type = ShapeType::Line;
        std::vector<Vector2> points = Points(node, "points", where);
        if (points.size() < 2)
            Fail(where, "a line needs at least 2 points");
        float width = Number(node, "width", 0.0f, where);
        if (width <= 0.0f)
            Fail(where, "a line needs a positive \"width\"");
        std::string caps = Text(node, "caps", "round", where);
        if (caps != "round" && caps != "butt")
            Fail(where, "unknown caps " + Quote(caps) + " (round, butt)");
        ShapeTessellator::Line(points, width, caps == "round", s.vertices, s.triangles);
    } else {
        Fail(where, "unknown type " + Quote(type) + " (polygon, circle, box, line)");
    }
}

std::shared_ptr<const Mesh> MakeMesh(const ShapeData& s, Color color) {
    auto mesh = std::make_shared<Mesh>();
    for (Vector2 v : s.vertices) mesh->AddVertex(v, color);
    mesh->indices = s.triangles;
    return mesh;
}

void ReadShapes(const json& root, RigData& rig) {
    auto it = root.find("shapes");
    if (it == root.end())
        return;
    if (!it->is_array())
        Fail("", "\"shapes\" must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& node = (*it)[i];
        std::string where = "shape " + std::to_string(i);
        if (!node.is_object())
            Fail(where, "expected an object");
        ShapeData s;
        s.name = Text(node, "name", "", where);
        if (!s.name.empty())
            where += " (" + Quote(s.name) + ")";
        std::string bone = Text(node, "bone", "", where);
        // An absent bone is looked up as "", which matches nothing because ReadBones refuses empty
        // names, so both mistakes meet in the one check.
        s.bone = rig.FindBone(bone);
        if (s.bone < 0)
            Fail(where, bone.empty() ? "has no bone" : "unknown bone " + Quote(bone));
        s.color = ColorField(node, "color", Color::black(), where);
        // The list position is the default order, so shapes without one draw as written. The sort
        // below is stable: if only the third of three shapes sets an order, and sets it to 0, the
        // orders are 0, 1, 0 and the drawing runs first, third, second.
        s.order = static_cast<int>(Number(node, "order", static_cast<float>(i), where));
        s.rim = Flag(node, "rim", true, where);
        ReadShapeGeometry(node, s, where);
        s.fillMesh = MakeMesh(s, s.color);
        // The white copy is made even for a shape whose rim flag is false.
        s.rimMesh = MakeMesh(s, Color::white());
        rig.shapes.push_back(std::move(s));
    }
    std::stable_sort(rig.shapes.begin(), rig.shapes.end(),
                     [](const ShapeData& a, const ShapeData& b) { return a.order < b.order; });
}

// An absent channel gives an empty list, while one written as [] is an error. Times must not go
// down but may repeat, so two keys at 0.5 pass and keep their order.
std::vector<BoneKey> ReadKeys(const json& node, const char* channel, const std::string& where) {
    std::vector<BoneKey> keys;
    auto it = node.find(channel);
    if (it == node.end())
        return keys;
    if (!it->is_array() || it->empty())
        Fail(where, std::string("\"") + channel + "\" must be a list of keys");
    const bool rotate = std::string(channel) == "rotate";
    // The value for an axis the key leaves out: 1 for scale, so a key with only x = 2 gives {2, 1}
    // instead of flattening the bone, and 0 for translate.
    const float neutral = std::string(channel) == "scale" ? 1.0f : 0.0f;
    for (size_t i = 0; i < it->size(); ++i) {
        const json& k = (*it)[i];
        std::string kw = where + ": " + channel + " key " + std::to_string(i);
        if (rotate) {
            CheckKeys(k, kw, {"time", "angle", "curve"});
        } else {
            CheckKeys(k, kw, {"time", "x", "y", "curve"});
        }
        BoneKey key;
        key.time = Number(k, "time", 0.0f, kw);
        if (key.time < 0.0f)
            Fail(kw, "time must not be negative");
        if (!keys.empty() && key.time < keys.back().time)
            Fail(kw, "keys must be in time order");
        // A rotation key carries its angle in x, so one key type serves all three channels.
        key.x = rotate ? Number(k, "angle", 0.0f, kw) : Number(k, "x", neutral, kw);
        key.y = rotate ? 0.0f : Number(k, "y", neutral, kw);
        key.curve = CurveField(k, kw);
        keys.push_back(key);
    }
    return keys;
}

// Relies on ReadKeys having refused falling times, which makes the last key of a channel its
// latest. With no keys at all it gives 0.
float LastKeyTime(const BoneTimeline& tl) {
    float t = 0.0f;
    for (auto* ch : {&tl.rotate, &tl.translate, &tl.scale})
        if (!ch->empty())
            t = std::max(t, ch->back().time);
    return t;
}

AnimationClip ReadClip(const std::string& name, const json& node, const RigData& rig) {
    const std::string where = "clip " + Quote(name);
    CheckKeys(node, where, {"duration", "bones", "events"});
    AnimationClip clip;
    clip.name = name;
    float lastTime = 0.0f;
    if (auto bones = node.find("bones"); bones != node.end()) {
        if (!bones->is_object())
            Fail(where, "\"bones\" must map bone names to channels");
        for (auto b = bones->begin(); b != bones->end(); ++b) {
            std::string bw = where + ": bone " + Quote(b.key());
            BoneTimeline tl;
            tl.bone = rig.FindBone(b.key());
            if (tl.bone < 0)
                Fail(bw, "is not a bone of the rig");
            CheckKeys(b.value(), bw, {"rotate", "translate", "scale"});
            tl.rotate = ReadKeys(b.value(), "rotate", bw);
            tl.translate = ReadKeys(b.value(), "translate", bw);
            tl.scale = ReadKeys(b.value(), "scale", bw);
            lastTime = std::max(lastTime, LastKeyTime(tl));
            clip.timelines.push_back(std::move(tl));
        }
    }
    if (auto events = node.find("events"); events != node.end()) {
        if (!events->is_array())
            Fail(where, "\"events\" must be a list");
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            std::string ew = where + ": event " + std::to_string(i);
            CheckKeys(e, ew, {"time", "name", "string"});
            AnimationEvent ev;
            ev.time = Number(e, "time", 0.0f, ew);
            ev.name = Text(e, "name", "", ew);
            ev.stringValue = Text(e, "string", "", ew);
            if (ev.name.empty())
                Fail(ew, "has no name");
            if (ev.time < 0.0f)
                Fail(ew, "time must not be negative");
            lastTime = std::max(lastTime, ev.time);
            clip.events.push_back(std::move(ev));
        }
        // Events may be written in any order, unlike keys. Those at the same time keep their order
        // from the file.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Left out, the duration is the time of the latest key or event: keys up to 0.8 and an event
    // at 1.2 give 1.2. A given duration may be longer, but shorter only by the 0.0001 s allowed
    // for rounding: with 1.0, a key at 1.00005 passes and one at 1.01 fails. A clip with neither
    // keys nor events defaults to 0.
    clip.duration = Number(node, "duration", lastTime, where);
    if (clip.duration < 0.0f)
        Fail(where, "duration must not be negative");
    if (lastTime > clip.duration + 1e-4f)
        Fail(where, "a key or event lies after the clip's duration " + std::to_string(clip.duration) + " s");
    return clip;
}

void ReadClips(const json& root, RigData& rig) {
    auto it = root.find("clips");
    if (it == root.end())
        return;
    if (!it->is_object())
        Fail("", "\"clips\" must map clip names to clips");
    for (auto c = it->begin(); c != it->end(); ++c)
        rig.clips.emplace(c.key(), ReadClip(c.key(), c.value(), rig));
}

// Chains of bones reaching for a target bone (docs/rig-format.md, "IK chains").
void ReadIkChains(const json& root, RigData& rig) {
    auto it = root.find("ik");
    if (it == root.end())
        return;
    if (!it->is_array())
        Fail("", "\"ik\" must be a list of chains");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& node = (*it)[i];
        std::string where = "ik chain " + std::to_string(i);
        CheckKeys(node, where, {"name", "bones", "target"});
        IkChainData chain;
        chain.name = Text(node, "name", "", where);
        if (!chain.name.empty())
            where = "ik chain " + Quote(chain.name);
        auto bones = node.find("bones");
        if (bones == node.end() || !bones->is_array() || bones->empty())
            Fail(where, "\"bones\" must list at least one bone");
        for (const json& b : *bones) {
            if (!b.is_string())
                Fail(where, "\"bones\" must list bone names");
            int index = rig.FindBone(b.get<std::string>());
            if (index < 0)
                Fail(where, "unknown bone " + Quote(b.get<std::string>()));
            // Each bone must be the direct child of the one listed before it. With A, B and C
            // hanging in a row, the list [A, C] fails because C's parent is B. No bone can appear
            // twice either, since a child's index is higher than its parent's.
            if (!chain.bones.empty() && rig.bones[static_cast<size_t>(index)].parent != chain.bones.back())
                Fail(where, "bone " + Quote(b.get<std::string>()) + " is not a child of the bone before it");
            chain.bones.push_back(index);
        }
        // IkChain takes the tip at this length along the bone's x axis; at 0 it would fall on the
        // bone's own origin and the last segment would have no direction. The other bones need no
        // length, as their segments end at the next bone's origin.
        if (rig.bones[static_cast<size_t>(chain.bones.back())].length <= 0.0f)
            Fail(where, "the last bone needs a length (its tip is what reaches)");
        // The walk below climbs from the target through its parents and ends because a parent's
        // index is lower than its child's. Comparing with the first chain bone is enough: whatever
        // hangs from a later one hangs from the first too. A target that is itself in the chain is
        // refused the same way.
        std::string target = Text(node, "target", "", where);
        chain.target = rig.FindBone(target);
        if (chain.target < 0)
            Fail(where, "unknown target bone " + Quote(target));
        // A target that hangs from the chain would move away as the chain reaches for it.
        for (int b = chain.target; b >= 0; b = rig.bones[static_cast<size_t>(b)].parent)
            if (b == chain.bones.front())
                Fail(where, "target " + Quote(target) + " hangs from the chain");
        rig.ikChains.push_back(std::move(chain));
    }
}

void ReadRim(const json& root, RigData& rig) {
    auto it = root.find("rim");
    if (it == root.end())
        return;
    CheckKeys(*it, "rim", {"color", "offset"});
    // The section's presence turns the light on; an empty object is enough and gives a white one.
    rig.rim.enabled = true;
    rig.rim.color = ColorField(*it, "color", Color::white(), "rim");
    rig.rim.offset = PointField(*it, "offset", {}, "rim");
}

// For "assets/rigs/crab.json" the part after the last slash is "crab.json", and cutting at its
// last dot gives "crab". A label with neither passes through whole.
std::string BaseName(const std::string& label) {
    size_t slash = label.find_last_of('/');
    std::string base = slash == std::string::npos ? label : label.substr(slash + 1);
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

std::shared_ptr<const RigData> RigLoader::Parse(const std::string& text, const std::string& fileLabel,
                                                std::string* error) {
    auto rig = std::make_shared<RigData>();
    rig->file = fileLabel;
    json root;
    if (std::string problem; !JsonText::Parse(text, fileLabel, root, &problem)) {
        if (error)
            *error = problem;
        return nullptr;
    }
    // The readers throw RigError and the JSON library may throw its own types; both derive from
    // std::exception, so one catch covers them. Sections missing from the file are skipped, except
    // for the bones, which are required.
    try {
        CheckKeys(root, "", {"name", "defaultMix", "rim", "bones", "ik", "shapes", "clips"});
        rig->name = Text(root, "name", BaseName(fileLabel), "");
        // A negative value becomes 0, which means no fade, instead of being refused.
        rig->defaultMix = std::max(0.0f, Number(root, "defaultMix", 0.0f, ""));
        ReadRim(root, *rig);
        ReadBones(root, *rig);
        ReadIkChains(root, *rig);
        ReadShapes(root, *rig);
        ReadClips(root, *rig);
    } catch (const std::exception& e) {
        if (error)
            *error = fileLabel + ": " + e.what();
        return nullptr;
    }
    return rig;
}

// Binary mode hands Parse the bytes as they are, without newline translation. The path serves as
// the label, so it starts the messages and gives the rig its name when the file has none.
std::shared_ptr<const RigData> RigLoader::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = path + ": cannot open the rig file";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

}  // namespace platform
