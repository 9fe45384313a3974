/*
 * Fills fields from a JSON node, one visitor call per field. A call looks its key up, checks type
 * and limits, and assigns the target after the checks pass; an absent key leaves the target as it
 * was. Lists and structs are read by child readers that share the parent's error string and list
 * of pending references, so an error at any depth stops the reading above it too. Lookup records
 * the claimed keys, and CheckUnknown has to run after the fields were read, since it reports
 * whatever was not claimed.
 */
#include "platform/engine/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& node, std::string where, std::vector<PendingRef>* refs, std::string* error)
    : node_(node), where_(std::move(where)), refs_(refs), error_(error) {}

// The child keeps a pointer to its parent and a view of the name, so both must outlive it. List
// and Struct meet this by making the child a local variable.
JsonFieldReader::JsonFieldReader(const json& node, const JsonFieldReader& parent, std::string_view name,
                                 std::optional<size_t> index)
    : node_(node),
      parent_(&parent),
      nameInParent_(name),
      indexInParent_(index),
      refs_(parent.refs_),
      error_(parent.error_) {}

// Walks up the parents to spell out the place. With where_ "A: B." at the root, element 2 of
// "points" gives "A: B.points[2]", and Where("x") on that element gives "A: B.points[2].x".
std::string JsonFieldReader::Base() const {
    if (!parent_) return where_;
    std::string base = parent_->Where(nameInParent_);
    if (indexInParent_) base += "[" + std::to_string(*indexInParent_) + "]";
    return base;
}

std::string JsonFieldReader::Where(std::string_view name) const {
    std::string base = Base();
    if (name.empty()) return base;
    // Adds a dot unless the base is empty or already ends in one, so a root place such as "A: B."
    // does not get two.
    return base + (base.empty() || base.back() == '.' ? "" : ".") + std::string(name);
}

void JsonFieldReader::Fail(std::string_view name, const std::string& problem) {
    if (!error_->empty()) return;
    *error_ = "field '" + Where(name) + "': " + problem;
}

// Null means "leave the field alone": the key is absent or skipped, the node is not an object, or
// an error was already reported. An empty name stands for the node itself, which is how a list
// element that is a plain value gets read.
const json* JsonFieldReader::Lookup(std::string_view name) {
    if (!error_->empty()) return nullptr;
    if (name.empty()) return &node_;
    if (!node_.is_object()) return nullptr;
    if (!skipped_.empty() && name == skipped_) return nullptr;
    auto it = node_.find(name);
    if (it == node_.end()) return nullptr;
    // Stores the address of the key instead of a copy; CheckUnknown compares addresses, which
    // works because the node is not changed while it is read.
    seen_.push_back(&it.key());
    return &*it;
}

// Holds for the latest declared name alone. A declaration without a range clears the one before
// it, so old limits do not leak into the next field.
void JsonFieldReader::Declare(std::string_view name, const FieldInfo& info) {
    declaredName_ = std::string(name);
    declaredRange_.reset();
    if (info.range) declaredRange_ = *info.range;
}

std::optional<FieldRange> JsonFieldReader::RangeFor(std::string_view name) const {
    if (declaredRange_ && declaredName_ == name) return declaredRange_;
    // A list element reads itself under the empty name and so gets the limits its list passed
    // down.
    if (name.empty()) return elementRange_;
    return std::nullopt;
}

bool JsonFieldReader::CheckNumbers(std::string_view name, std::initializer_list<float> values) {
    std::optional<FieldRange> range = RangeFor(name);
    for (float v : values) {
        // Tested even without a declared range: 1e40 is a valid JSON number but lies beyond the
        // largest float, about 3.4e38.
        if (!std::isfinite(v)) {
            Fail(name, "not a finite number (too large?)");
            return false;
        }
        if (range && !range->Contains(v)) {
            std::ostringstream text;
            text << v << " is out of range (" << range->Describe() << ")";
            Fail(name, text.str());
            return false;
        }
    }
    return true;
}

void JsonFieldReader::CheckUnknown(const std::vector<std::string>& reserved) {
    if (!error_->empty() || !node_.is_object()) return;
    // Stops at the first key that is neither claimed nor reserved. A key set with Skip is not
    // marked as claimed, so it is reported here unless the caller also lists it as reserved.
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(seen_.begin(), seen_.end(), &key) != seen_.end()) continue;
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        Fail(key, "unknown field");
        return;
    }
}

void JsonFieldReader::Value(std::string_view name, bool& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_boolean()) return Fail(name, "expected true or false");
    v = j->get<bool>();
}

void JsonFieldReader::Value(std::string_view name, int& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_number_integer()) {
        v = j->get<int>();
        return;
    }
    // Accepts a float without a fraction: 3.0 is read as 3, while 3.5 falls through to the error.
    if (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>()) {
        v = static_cast<int>(j->get<double>());
        return;
    }
    Fail(name, "expected a whole number");
}

void JsonFieldReader::Value(std::string_view name, float& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_number()) return Fail(name, "expected a number");
    float read = j->get<float>();
    // Checked on a local copy, so a refused number leaves the default in v.
    if (CheckNumbers(name, {read})) v = read;
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_string()) return Fail(name, "expected a string");
    v = j->get<std::string>();
}

void JsonFieldReader::Value(std::string_view name, Vector2& v) {
    const json* j = Lookup(name);
    if (!j) return;
    // Shares the three-component parser, so the form {"x": 1, "y": 2} works here as well; z is
    // dropped.
    Vector3 p;
    if (!ReadVector3(*j, p)) return Fail(name, "expected [x, y]");
    if (CheckNumbers(name, {p.x, p.y})) v = {p.x, p.y};
}

// Takes an array of two or three numbers or an object with x and y. A missing z becomes 0, so [1,
// 2] gives (1, 2, 0). When the result is false, out has not been written.
bool JsonFieldReader::ReadVector3(const json& j, Vector3& out) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        for (auto& e : j)
            if (!e.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        return true;
    }
    if (j.is_object() && j.contains("x") && j.contains("y")) {
        if (!j["x"].is_number() || !j["y"].is_number()) return false;
        out = {j["x"].get<float>(), j["y"].get<float>(), j.value("z", 0.0f)};
        return true;
    }
    return false;
}

void JsonFieldReader::Value(std::string_view name, Vector3& v) {
    const json* j = Lookup(name);
    if (!j) return;
    Vector3 p;
    if (!ReadVector3(*j, p)) return Fail(name, "expected [x, y] or [x, y, z]");
    if (CheckNumbers(name, {p.x, p.y, p.z})) v = p;
}

void JsonFieldReader::Value(std::string_view name, Color& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_string()) {
        auto c = Color::FromHex(j->get<std::string>());
        if (!c) return Fail(name, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        v = *c;
        return;
    }
    if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        for (auto& e : *j)
            if (!e.is_number()) return Fail(name, "colour components must be numbers 0..1");
        // Without a fourth number the colour is opaque: [1, 0, 0] gives (1, 0, 0, 1).
        v = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), j->size() == 4 ? (*j)[3].get<float>() : 1.0f};
        return;
    }
    Fail(name, "expected a colour \"#rrggbb[aa]\" or [r, g, b, a]");
}

void JsonFieldReader::Value(std::string_view name, AnimationCurve& v) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_string() && j->get<std::string>() == "easeInOut") {
        v = AnimationCurve::EaseInOut(0, 0, 1, 1);
        return;
    }
    if (j->is_string() && j->get<std::string>() == "linear") {
        v = AnimationCurve::Linear(0, 0, 1, 1);
        return;
    }
    if (!j->is_array()) return Fail(name, "expected \"easeInOut\", \"linear\" or a list of [time, value, inTangent, outTangent]");
    // Keys are gathered apart from v, so a bad key in the middle of the list leaves the old curve
    // whole.
    std::vector<Keyframe> keys;
    for (auto& k : *j) {
        if (!k.is_array() || k.size() < 2 || k.size() > 4) return Fail(name, "a key is [time, value, inTangent, outTangent]");
        for (auto& e : k)
            if (!e.is_number()) return Fail(name, "key values must be numbers");
        // Missing tangents become 0: the key [0.5, 1] has time 0.5, value 1 and two flat tangents.
        Keyframe key{k[0].get<float>(), k[1].get<float>(), k.size() > 2 ? k[2].get<float>() : 0.0f,
                     k.size() > 3 ? k[3].get<float>() : 0.0f};
        keys.push_back(key);
    }
    v = AnimationCurve(std::move(keys));
}

// Accepts a name or its index; the index is the form JsonFieldWriter produces. Null entries in
// names are gaps that neither form can select: with {"A", null, "B"}, 1 is refused and "B" gives
// 2.
void JsonFieldReader::Enum(std::string_view name, int& v, std::span<const char* const> names) {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_number_integer()) {
        int i = j->get<int>();
        if (i < 0 || i >= static_cast<int>(names.size()) || !names[static_cast<size_t>(i)]) return Fail(name, "no such value");
        v = i;
        return;
    }
    if (!j->is_string()) return Fail(name, "expected one of the names of the enumeration");
    std::string text = j->get<std::string>();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] && text == names[i]) {
            v = static_cast<int>(i);
            return;
        }
    }
    std::string list;
    for (auto* n : names)
        if (n) list += (list.empty() ? "" : ", ") + std::string(n);
    Fail(name, "unknown value \"" + text + "\" (one of: " + list + ")");
}

void JsonFieldReader::Reference(std::string_view name, const RefSlot& slot) {
    const json* j = Lookup(name);
    if (!j) return;
    // An explicit null queues nothing and leaves the slot as it is.
    if (j->is_null()) return;
    if (!j->is_string() && !j->is_object()) return Fail(name, "expected a reference (an object id or path)");
    // The target may not exist yet, so the slot is queued with a copy of its JSON value. The place
    // is spelled out now because a child reader is gone by the time the reference is resolved.
    refs_->push_back({slot, *j, Where(name)});
}

void JsonFieldReader::List(std::string_view name, const ListSlot& slot) {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_array()) return Fail(name, "expected a list");
    std::optional<FieldRange> range = RangeFor(name);
    // Sized before the loop so that every index handed to slot.element exists. An element that
    // fails ends the loop, leaving the elements after it as resize made them.
    slot.resize(j->size());
    for (size_t i = 0; i < j->size() && error_->empty(); ++i) {
        JsonFieldReader element((*j)[i], *this, name, i);
        // Passed on by hand, since the child has no declaration of its own; a list nested directly
        // in this one inherits the limits the same way.
        element.elementRange_ = range;
        slot.element(i, element);
    }
}

void JsonFieldReader::Struct(std::string_view name, const std::function<void(FieldVisitor&)>& fields) {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_object()) return Fail(name, "expected an object of fields");
    JsonFieldReader inner(*j, *this, name, std::nullopt);
    fields(inner);
    // Runs on the inner reader, which tracks its own claimed keys; the outer reader has only
    // claimed the struct's name.
    inner.CheckUnknown({});
}

}  // namespace platform
