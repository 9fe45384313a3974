#pragma once

#include <array>
#include <optional>
#include <string>

namespace platform {

// The steps of the games service that a test or `--service-faults` can break.
enum class GamesServiceStep { Init, SignIn, Open, Read, Commit, Report, List, Kv, Count };

// How a broken step answers: with a failure status, never, with no data at all
// or with empty data (what "no data" and "empty" mean per step: docs/services.md).
enum class GamesServiceFaultKind { None, Fail, Hang, NoData, Empty };

struct GamesServiceFault {
    GamesServiceFaultKind kind = GamesServiceFaultKind::None;
    // The status a failed step answers with.
    std::string status = "NetworkError";
    // How many calls are broken, from the first; -1: every call.
    int count = -1;
};

// The faults of every step, with the calls counted as they are made.
class GamesServiceFaults {
public:
    // "open=fail,read=nodata:2,commit=fail/Timeout:1" — step=kind[/status][:count];
    // an empty text breaks nothing. Nothing is parsed in part: on error
    // `error` says what was wrong and the result is empty.
    static std::optional<GamesServiceFaults> Parse(const std::string& text, std::string* error);
    static const char* StepName(GamesServiceStep step);

    void Set(GamesServiceStep step, GamesServiceFault fault);
    void Clear();
    // The fault that applies to the next call of `step`; counts the call.
    GamesServiceFault Take(GamesServiceStep step);

private:
    std::array<GamesServiceFault, static_cast<size_t>(GamesServiceStep::Count)> faults_{};
};

}  // namespace platform
