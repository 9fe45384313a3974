/*
 * Grows lines of shots one stroke at a time until one of them holes the ball. Each kept position
 * is extended by a coarse grid, the best results are refined, and all the children are ranked by a
 * single ordering. If any child is holed, the most forgiving one is the answer and the search
 * ends; if not, the best children with distinct positions form the next beam. Candidates point to
 * their origin by an index into the current beam, so they are valid only together with that beam.
 */
#include "BeamSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Kept positions closer than this are one position to the beam.
constexpr double kSamePlace = 0.15;
// A ball this close to where its stroke began was put back (a hazard, out of bounds).
constexpr double kPutBack = 1e-3;
// Holed neighbours within this much of a holed candidate make it the safer pick.
constexpr double kNeighbourAngle = 2.5;
// The default refinement steps of 2 degrees and 0.02 fall within these limits; twice those steps
// do not.
constexpr double kNeighbourPower = 0.025;

double Tidy(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// Keeps refined shots in range: power 0.98 + 0.04 becomes 1.0. Rounding comes after the clamp and
// cannot leave the range, as its limits have fewer than four decimals.
Shot Clamp(double angle, double power) {
    return {Tidy(std::clamp(angle, 1.0, 179.0)), Tidy(std::clamp(power, 0.05, 1.0))};
}

}  // namespace

// A strict order, as std::sort needs. Failed candidates come last, so if the first of a sorted
// list is not ok, none is. The creation number settles what is left, which keeps the result the
// same from run to run.
bool BeamSearch::Better(const Candidate& a, const Candidate& b) {
    if (a.outcome.ok != b.outcome.ok)
        return a.outcome.ok;
    if (a.outcome.holed != b.outcome.holed)
        return a.outcome.holed;
    const double da = a.outcome.distance();
    const double db = b.outcome.distance();
    if (da != db)
        return da < db;
    if (a.reset != b.reset)
        return !a.reset;
    return a.order < b.order;
}

// Plays one batch and fills in what Better compares. Outcomes are matched to candidates by index,
// so the pool has to return them in the order of the lines. `order` runs on from batch to batch,
// which puts coarse candidates before refined ones in a tie.
std::vector<BeamSearch::Candidate> BeamSearch::PlayCandidates(const std::vector<Node>& beam,
                                                              std::vector<Candidate> todo, size_t* order) {
    std::vector<Line> lines;
    for (const Candidate& c : todo) lines.push_back(c.line);
    std::vector<Outcome> outcomes = pool_.PlayAll(lines);
    for (size_t i = 0; i < todo.size(); ++i) {
        Candidate& c = todo[i];
        c.outcome = outcomes[i];
        // Set before any comparison, so that all candidates are measured with the weight from the
        // settings.
        c.outcome.climbWeight = settings_.climbWeight;
        const Outcome& from = beam[static_cast<size_t>(c.parent)].outcome;
        c.reset = c.outcome.ok && !c.outcome.holed && std::hypot(c.outcome.x - from.x, c.outcome.y - from.y) < kPutBack;
        c.order = (*order)++;
    }
    return todo;
}

std::vector<BeamSearch::Candidate> BeamSearch::Expand(const std::vector<Node>& beam) {
    size_t order = 0;
    std::vector<Candidate> coarse;
    for (size_t p = 0; p < beam.size(); ++p) {
        // The small allowance keeps the last grid value when the running sum ends slightly above
        // it. By default there are 18 angles and 10 powers, so 180 candidates for each position.
        // Both steps must be above zero for the loops to end.
        for (double a = settings_.angleFirst; a <= settings_.angleLast + 1e-9; a += settings_.angleStep) {
            for (double w = settings_.powerFirst; w <= settings_.powerLast + 1e-9; w += settings_.powerStep) {
                Candidate c;
                c.line = beam[p].line;
                c.line.push_back(Clamp(a, w));
                c.parent = static_cast<int>(p);
                coarse.push_back(std::move(c));
            }
        }
    }
    // Played as a batch of its own, because the refinement needs these results to choose its
    // centres.
    std::vector<Candidate> played = PlayCandidates(beam, std::move(coarse), &order);

    // Around the best few of each position, on a finer grid.
    std::vector<Candidate> fine;
    for (size_t p = 0; p < beam.size(); ++p) {
        // These pointers lead into `played`, which must not grow while they are in use; the
        // refined candidates are appended only after this loop.
        std::vector<const Candidate*> mine;
        for (const Candidate& c : played)
            if (c.parent == static_cast<int>(p) && c.outcome.ok)
                mine.push_back(&c);
        std::sort(mine.begin(), mine.end(), [](const Candidate* a, const Candidate* b) { return Better(*a, *b); });
        const size_t count = std::min(mine.size(), static_cast<size_t>(settings_.refineCount));
        for (size_t k = 0; k < count; ++k) {
            const Shot centre = mine[k]->line.back();
            for (double da : settings_.refineAngles) {
                for (double dw : settings_.refinePowers) {
                    // This offset is the coarse shot itself, already played. By default that
                    // leaves 24 new shots around each centre, or 72 for each position.
                    if (da == 0.0 && dw == 0.0)
                        continue;
                    Candidate c;
                    c.line = beam[p].line;
                    c.line.push_back(Clamp(centre.angle + da, centre.power + dw));
                    c.parent = static_cast<int>(p);
                    fine.push_back(std::move(c));
                }
            }
        }
    }
    std::vector<Candidate> refined = PlayCandidates(beam, std::move(fine), &order);
    played.insert(played.end(), std::make_move_iterator(refined.begin()), std::make_move_iterator(refined.end()));
    return played;
}

// Returns at most beamWidth positions, and none if all the children failed, which ends the loop in
// Run.
std::vector<BeamSearch::Node> BeamSearch::NextBeam(std::vector<Candidate> children) const {
    std::sort(children.begin(), children.end(), Better);
    std::vector<Node> beam;
    for (const Candidate& c : children) {
        // Failures are sorted to the end, so the first one means that nothing usable follows.
        if (!c.outcome.ok || static_cast<int>(beam.size()) >= settings_.beamWidth)
            break;
        // Children come best first, so of two that ended in nearly the same place the better one
        // is kept.
        bool same = std::any_of(beam.begin(), beam.end(), [&](const Node& n) {
            return std::hypot(n.outcome.x - c.outcome.x, n.outcome.y - c.outcome.y) < kSamePlace;
        });
        if (!same)
            beam.push_back({c.line, c.outcome});
    }
    return beam;
}

// Of the holing candidates, the one with the most holing neighbours of the
// same position: a line a player can repeat, not a lucky needle.
const BeamSearch::Candidate& BeamSearch::MostForgiving(const std::vector<Candidate>& holed,
                                                       const std::vector<Candidate>& all) const {
    // `holed` must not be empty, since `best` is dereferenced at the end. The result refers into
    // `holed`, which has to stay alive while it is used.
    const Candidate* best = nullptr;
    // Starting at -1 makes the first candidate win even with a count of 0, so `*best` is not read
    // while it is still null.
    int bestCount = -1;
    for (const Candidate& h : holed) {
        int count = 0;
        for (const Candidate& c : all) {
            if (&c == &h || c.parent != h.parent || !c.outcome.holed)
                continue;
            const Shot& a = c.line.back();
            const Shot& b = h.line.back();
            if (std::fabs(a.angle - b.angle) <= kNeighbourAngle + 1e-9 &&
                std::fabs(a.power - b.power) <= kNeighbourPower + 1e-9)
                ++count;
        }
        // With equal counts the usual ordering decides.
        if (count > bestCount || (count == bestCount && Better(h, *best))) {
            best = &h;
            bestCount = count;
        }
    }
    return *best;
}

BeamSearch::Result BeamSearch::Run() {
    Result result;
    // The empty line gives the position before the first stroke. If even that fails there is
    // nothing to search from, and the error is passed on.
    Outcome tee = pool_.Play({});
    if (!tee.ok) {
        result.error = tee.error;
        return result;
    }
    std::vector<Node> beam = {{{}, tee}};
    // Replaced after each stroke that has a playable child, so it holds the best of the latest
    // such stroke, even if an earlier one came nearer.
    Candidate closest;
    bool haveClosest = false;
    for (int stroke = 1; stroke <= settings_.maxStrokes && !beam.empty(); ++stroke) {
        std::vector<Candidate> children = Expand(beam);
        std::vector<Candidate> holed;
        for (const Candidate& c : children)
            if (c.outcome.ok && c.outcome.holed)
                holed.push_back(c);
        std::sort(children.begin(), children.end(), Better);
        char line[160];
        // A distance of -1 in the message means that no candidate of this stroke could be played.
        std::snprintf(line, sizeof line, "stroke %d: %zu candidates from %zu positions, %zu holed, nearest %.3f",
                      stroke, children.size(), beam.size(), holed.size(),
                      children.empty() || !children.front().outcome.ok ? -1.0 : children.front().outcome.distance());
        if (progress_)
            progress_(line);
        // The first stroke with a holed candidate ends the search, so longer lines are not tried.
        if (!holed.empty()) {
            const Candidate& best = MostForgiving(holed, children);
            result.holed = true;
            result.strokes = best.outcome.strokes;
            result.line = best.line;
            result.outcome = best.outcome;
            return result;
        }
        if (!children.empty() && children.front().outcome.ok) {
            // Copied before the children are moved into NextBeam.
            closest = children.front();
            haveClosest = true;
        }
        beam = NextBeam(std::move(children));
    }
    // Without a holed line the result still carries the last best one, with `holed` left false and
    // `error` empty.
    if (haveClosest) {
        result.strokes = closest.outcome.strokes;
        result.line = closest.line;
        result.outcome = closest.outcome;
    }
    return result;
}
