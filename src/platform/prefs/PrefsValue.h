#pragma once

#include <string>
#include <variant>

namespace platform {

// One stored preference. The variant's index is the `type` column of the file
// (0 int, 1 float, 2 string), so the order of the alternatives is part of the
// file format.
using PrefsValue = std::variant<int, float, std::string>;

}  // namespace platform
