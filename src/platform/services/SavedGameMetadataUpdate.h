#pragma once

#include <optional>
#include <string>

namespace platform {

// The metadata change that goes with a commit; a field left unset keeps the
// value of the version the handle was opened at.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<double> totalTimePlayed;
};

}  // namespace platform
