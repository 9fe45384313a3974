/*
 * Turns a fault text into a table with one fault per service step, and hands those faults out as
 * calls are made. Parse splits the text at commas, lets ParseEntry check each entry and stores the
 * result through Set. Take then looks up the fault for a call and counts it down, so asking
 * changes the table.
 */
#include "platform/services/GamesServiceFaults.h"

#include <charconv>
#include <sstream>

namespace platform {

namespace {

// Indexed by the enum's value, so the order must match GamesServiceStep and each step before Count
// needs a name here.
constexpr const char* kStepNames[] = {"init", "signin", "open", "read", "commit", "report", "list", "kv"};

std::optional<GamesServiceStep> StepByName(const std::string& name) {
    for (size_t i = 0; i < static_cast<size_t>(GamesServiceStep::Count); ++i)
        if (name == kStepNames[i]) return static_cast<GamesServiceStep>(i);
    return std::nullopt;
}

std::optional<GamesServiceFaultKind> KindByName(const std::string& name) {
    if (name == "fail") return GamesServiceFaultKind::Fail;
    if (name == "hang") return GamesServiceFaultKind::Hang;
    if (name == "nodata") return GamesServiceFaultKind::NoData;
    if (name == "empty") return GamesServiceFaultKind::Empty;
    return std::nullopt;
}

// Cuts the entry from the right: "commit=fail/Timeout:1" first loses count 1, then status
// "Timeout", leaving "fail" as the kind. Cutting the status first would give "Timeout:1". `step`
// is set only on success, but `fault` may be partly filled on failure.
bool ParseEntry(const std::string& entry, GamesServiceStep* step, GamesServiceFault* fault, std::string* error) {
    size_t eq = entry.find('=');
    if (eq == std::string::npos) {
        *error = "'" + entry + "' is not step=kind";
        return false;
    }
    auto s = StepByName(entry.substr(0, eq));
    if (!s) {
        *error = "unknown step '" + entry.substr(0, eq) + "' (init, signin, open, read, commit, report, list, kv)";
        return false;
    }
    std::string rest = entry.substr(eq + 1);
    size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        std::string count = rest.substr(colon + 1);
        int n = 0;
        auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
        // The end check refuses trailing text such as "2x"; -1 is refused too, so leaving the
        // count out is how an entry breaks every call.
        if (ec != std::errc() || end != count.data() + count.size() || n < 1) {
            *error = "'" + count + "' in '" + entry + "' is not a count of at least 1";
            return false;
        }
        fault->count = n;
        rest = rest.substr(0, colon);
    }
    size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        fault->status = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
        if (fault->status.empty() || fault->status == "success") {
            *error = "'" + entry + "' needs a failure status after '/'";
            return false;
        }
    }
    auto kind = KindByName(rest);
    if (!kind) {
        *error = "unknown fault '" + rest + "' in '" + entry + "' (fail, hang, nodata, empty)";
        return false;
    }
    if (slash != std::string::npos && *kind != GamesServiceFaultKind::Fail) {
        *error = "only 'fail' takes a status ('" + entry + "')";
        return false;
    }
    fault->kind = *kind;
    *step = *s;
    return true;
}

}  // namespace

const char* GamesServiceFaults::StepName(GamesServiceStep step) {
    size_t i = static_cast<size_t>(step);
    return i < static_cast<size_t>(GamesServiceStep::Count) ? kStepNames[i] : "?";
}

// A later entry for the same step replaces the earlier one. Spaces are not trimmed, so " open" is
// an unknown step.
std::optional<GamesServiceFaults> GamesServiceFaults::Parse(const std::string& text, std::string* error) {
    GamesServiceFaults faults;
    std::stringstream in(text);
    for (std::string entry; std::getline(in, entry, ',');) {
        if (entry.empty()) continue;
        GamesServiceStep step{};
        GamesServiceFault fault;
        if (!ParseEntry(entry, &step, &fault, error)) return std::nullopt;
        faults.Set(step, fault);
    }
    return faults;
}

void GamesServiceFaults::Set(GamesServiceStep step, GamesServiceFault fault) {
    faults_[static_cast<size_t>(step)] = std::move(fault);
}

void GamesServiceFaults::Clear() {
    faults_.fill(GamesServiceFault{});
}

GamesServiceFault GamesServiceFaults::Take(GamesServiceStep step) {
    GamesServiceFault& f = faults_[static_cast<size_t>(step)];
    if (f.kind == GamesServiceFaultKind::None || f.count == 0) return GamesServiceFault{};
    // Copied before counting down, so the last counted call still gets its fault. With count 2,
    // two calls are broken and the third gets None; -1 is never decremented.
    GamesServiceFault taken = f;
    if (f.count > 0 && --f.count == 0) f.kind = GamesServiceFaultKind::None;
    return taken;
}

}  // namespace platform
