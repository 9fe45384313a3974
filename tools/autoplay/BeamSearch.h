#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Shot.h"
#include "SimulationPool.h"

// The fewest strokes for a hole: each stroke tries a grid of angles and
// powers from every position of the beam, refines around the best few, and
// keeps the best few positions for the next stroke (holed first, then nearer
// the cup, then not sent back by a hazard). Candidates are simulated by
// replaying their whole line in a fresh game, so nothing but the shots carries
// over from one simulation to the next.
class BeamSearch {
public:
    struct Settings {
        int beamWidth = 3;
        int maxStrokes = 8;
        // The coarse grid: angles from angleFirst to angleLast in angleStep
        // degrees, powers from powerFirst to powerLast in powerStep.
        double angleFirst = 5.0;
        double angleLast = 175.0;
        double angleStep = 10.0;
        double powerFirst = 0.1;
        double powerLast = 1.0;
        double powerStep = 0.1;
        // Refinement around the best `refineCount` coarse candidates of each position.
        int refineCount = 3;
        // See Outcome::climbWeight.
        double climbWeight = 1.0;
        std::vector<double> refineAngles = {-4.0, -2.0, 0.0, 2.0, 4.0};
        std::vector<double> refinePowers = {-0.04, -0.02, 0.0, 0.02, 0.04};
    };

    struct Result {
        bool holed = false;
        int strokes = 0;
        Line line;
        Outcome outcome;
        std::string error;  // set when the hole could not be played at all
    };

    using Progress = std::function<void(const std::string&)>;

    BeamSearch(SimulationPool& pool, Settings settings, Progress progress)
        : pool_(pool), settings_(std::move(settings)), progress_(std::move(progress)) {}

    Result Run();

    // Best first: holed, nearer the cup, not back where the stroke began, then
    // the order the candidates were made in.
    struct Candidate {
        Line line;
        Outcome outcome;
        int parent = 0;  // index into the beam it grew from
        bool reset = false;
        size_t order = 0;
    };
    static bool Better(const Candidate& a, const Candidate& b);

private:
    struct Node {
        Line line;
        Outcome outcome;
    };

    std::vector<Candidate> Expand(const std::vector<Node>& beam);
    std::vector<Candidate> PlayCandidates(const std::vector<Node>& beam, std::vector<Candidate> todo, size_t* order);
    std::vector<Node> NextBeam(std::vector<Candidate> children) const;
    const Candidate& MostForgiving(const std::vector<Candidate>& holed, const std::vector<Candidate>& all) const;

    SimulationPool& pool_;
    Settings settings_;
    Progress progress_;
};
