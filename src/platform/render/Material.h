#pragma once

#include <map>
#include <string>

namespace platform {

// A full-screen pass with named float parameters. The one shader is the film
// grain: "_GrainPosition" shifts the noise (any value; the game uses [0, 0.5))
// and "_GrainAlpha" is its opacity (0 hides it).
class Material {
public:
    explicit Material(std::string shader = "Grain") : shader_(std::move(shader)) {}
    const std::string& shader() const { return shader_; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // 0 when never set.
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasProperty(const std::string& name) const { return floats_.count(name) != 0; }

private:
    std::string shader_;
    std::map<std::string, float> floats_;
};

}  // namespace platform
