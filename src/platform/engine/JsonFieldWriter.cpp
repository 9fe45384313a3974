/*
 * Builds the nested parts of the JSON output. Lists and structs are written by child writers into
 * a local value, which Put then stores in the parent; the children share one object list, so
 * reference indices count across the whole tree.
 */
#include "platform/engine/JsonFieldWriter.h"

namespace platform {

using nlohmann::json;

void JsonFieldWriter::Put(std::string_view name, json value) {
    if (name.empty()) {
        out_ = std::move(value);
    } else {
        out_[std::string(name)] = std::move(value);
    }
}

void JsonFieldWriter::Value(std::string_view name, AnimationCurve& v) {
    json keys = json::array();
    for (auto& k : v.keys()) keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
    Put(name, keys);
}

void JsonFieldWriter::Enum(std::string_view name, int& v, std::span<const char* const>) { Put(name, v); }

void JsonFieldWriter::Reference(std::string_view name, const RefSlot& slot) {
    Object* o = slot.get();
    if (!o) {
        Put(name, nullptr);
        return;
    }
    objects_->push_back(o);
    // The index of the entry just added: the first reference gets 0. An object referenced twice is
    // listed twice, under two indices.
    Put(name, json{{"$obj", objects_->size() - 1}});
}

void JsonFieldWriter::List(std::string_view name, const ListSlot& slot) {
    json list = json::array();
    for (size_t i = 0; i < slot.size(); ++i) {
        json element;
        JsonFieldWriter w(element, objects_);
        slot.element(i, w);
        list.push_back(std::move(element));
    }
    Put(name, std::move(list));
}

void JsonFieldWriter::Struct(std::string_view name, const std::function<void(FieldVisitor&)>& fields) {
    // Starts as an object, so a struct without fields becomes {} and not null, which
    // JsonFieldReader would refuse.
    json inner = json::object();
    JsonFieldWriter w(inner, objects_);
    fields(w);
    Put(name, std::move(inner));
}

}  // namespace platform
