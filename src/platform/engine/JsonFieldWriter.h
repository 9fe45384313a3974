/*
 * Visitor that turns field values into JSON in the shapes JsonFieldReader accepts. Plain values go
 * straight to Put, vectors and colours become arrays of their components, and the compound kinds
 * are built in the source file. Referenced objects are collected in a list beside the JSON, which
 * a reader of the output needs to resolve the indices.
 */
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldVisitor.h"

namespace platform {

// Writes scene fields to JSON (Instantiate copies through it). References are
// written as {"$obj": n}, an index into `objects`.
class JsonFieldWriter : public FieldVisitor {
public:
    // Keeps a reference and a pointer to the caller's data, so both must outlive the writer.
    JsonFieldWriter(nlohmann::json& out, std::vector<Object*>* objects) : out_(out), objects_(objects) {}

    void Value(std::string_view name, bool& v) override { Put(name, v); }
    void Value(std::string_view name, int& v) override { Put(name, v); }
    void Value(std::string_view name, float& v) override { Put(name, v); }
    void Value(std::string_view name, std::string& v) override { Put(name, v); }
    void Value(std::string_view name, Vector2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
    void Value(std::string_view name, Vector3& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z})); }
    void Value(std::string_view name, Color& v) override { Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a})); }
    void Value(std::string_view name, AnimationCurve& v) override;
    void Enum(std::string_view name, int& v, std::span<const char* const> names) override;
    void Reference(std::string_view name, const RefSlot& slot) override;
    void List(std::string_view name, const ListSlot& slot) override;
    void Struct(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override;

private:
    // Stores under the key name, or replaces the whole output when the name is empty, as for a
    // list element that is a plain value.
    void Put(std::string_view name, nlohmann::json value);

    nlohmann::json& out_;
    std::vector<Object*>* objects_;
};

}  // namespace platform
