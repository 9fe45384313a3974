/*
 * Walks a component's field list once, in the constructor, and files what it meets under dotted
 * paths. Component::Fields() calls back into this visitor: Declare() announces what kind of name a
 * string field holds, Value() records it, and List() and Struct() extend prefix_ while their
 * contents are visited, so that Path() yields the full path.
 */
#include "app/FieldCensus.h"

#include "platform/engine/Component.h"

using platform::NameKind;

FieldCensus::FieldCensus(platform::Component& component) : type_(component.TypeName()) {
    component.Fields(*this);
}

std::string FieldCensus::Path(std::string_view name) const {
    if (name.empty()) return prefix_;
    return prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name);
}

void FieldCensus::Declare(std::string_view name, const platform::FieldInfo& info) {
    declaredName_ = std::string(name);
    declared_ = info;
}

void FieldCensus::Mention(NameKind kind, std::string_view value, std::string_view rigFrom) {
    names_.push_back({kind, std::string(value), std::string(rigFrom), type_});
}

void FieldCensus::MentionInClip(std::string_view event, std::string_view clipField, std::string_view rigFrom) {
    // The last entry has the same "Type.path" form that Value() gives a clip's own field, so the
    // two can be matched.
    names_.push_back(
        {NameKind::AnimationEvent, std::string(event), std::string(rigFrom), type_, type_ + "." + Path(clipField)});
}

// Acts only on the field Declare() last announced. The name is cleared before the empty check, so
// an empty value uses up its declaration too.
void FieldCensus::Value(std::string_view name, std::string& v) {
    if (declaredName_ != name || declared_.kind == NameKind::None) return;
    declaredName_.clear();
    if (v.empty()) return;
    // Inside "clips[1]", a rigFrom of "rig" becomes "clips[1].rig".
    std::string rigFrom(declared_.rigFrom);
    // A rig field beside a clip field belongs to the same record.
    if (!rigFrom.empty() && !prefix_.empty()) rigFrom = prefix_ + "." + rigFrom;
    names_.push_back({declared_.kind, v, rigFrom, type_ + "." + Path(name)});
}

void FieldCensus::Reference(std::string_view name, const platform::RefSlot& slot) {
    references_[Path(name)] = slot.get();
}

// An empty list is still recorded, with size 0. In a list "rows", the field "target" of the second
// element is filed as "rows[1].target".
void FieldCensus::List(std::string_view name, const platform::ListSlot& slot) {
    std::string path = Path(name);
    size_t n = slot.size();
    lists_[path] = n;
    std::string saved = prefix_;
    for (size_t i = 0; i < n; ++i) {
        prefix_ = path + "[" + std::to_string(i) + "]";
        slot.element(i, *this);
    }
    prefix_ = saved;
}

void FieldCensus::Struct(std::string_view name, const std::function<void(FieldVisitor&)>& fields) {
    std::string saved = prefix_;
    prefix_ = Path(name);
    fields(*this);
    prefix_ = saved;
}

void FieldCensus::Value(std::string_view, bool&) {}
void FieldCensus::Value(std::string_view, int&) {}
void FieldCensus::Value(std::string_view, float&) {}
void FieldCensus::Value(std::string_view, platform::Vector2&) {}
void FieldCensus::Value(std::string_view, platform::Vector3&) {}
void FieldCensus::Value(std::string_view, platform::Color&) {}
void FieldCensus::Value(std::string_view, platform::AnimationCurve&) {}
void FieldCensus::Enum(std::string_view, int&, std::span<const char* const>) {}
