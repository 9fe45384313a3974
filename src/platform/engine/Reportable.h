#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// A component that adds named values to the run report (`--report FILE`).
// The program asks every live component that implements it when the run ends.
class Reportable {
public:
    virtual ~Reportable() = default;
    virtual void Report(nlohmann::json& state) const = 0;
};

}  // namespace platform
