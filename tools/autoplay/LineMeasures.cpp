/*
 * Measures how forgiving a line is by replaying it with small changes. Both methods first collect
 * all the changed lines, hand them to the pool as one batch so that they can run in parallel, and
 * then judge the outcomes by index. The order in which lines are added therefore has to match the
 * order in which outcomes are read.
 */
#include "LineMeasures.h"

#include <algorithm>
#include <limits>

namespace {

// The steps must rise: AimWindows stops at the first miss and takes the last good offset as the
// reach.
const std::vector<double> kAngleSteps = {0.1, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
const std::vector<double> kPowerSteps = {0.0025, 0.005, 0.01, 0.02, 0.04, 0.08};

struct Probe {
    size_t shot;
    bool angle;
    int sign;
    double offset;
};

}  // namespace

LineMeasures::Windows LineMeasures::AimWindows(const Line& line, int strokes) {
    std::vector<Probe> probes;
    std::vector<Line> lines;
    for (size_t i = 0; i < line.size(); ++i) {
        for (bool angle : {true, false}) {
            for (int sign : {-1, 1}) {
                for (double offset : angle ? kAngleSteps : kPowerSteps) {
                    Line probe = line;
                    double& value = angle ? probe[i].angle : probe[i].power;
                    value += sign * offset;
                    // Shots outside the game's range are not played, which caps the reach. At
                    // power 0.97 the step 0.02 is tried (0.99) but 0.04 is not (1.01).
                    if (angle ? (value < 0.0 || value > 180.0) : (value <= 0.0 || value > 1.0))
                        continue;
                    // probes and lines grow together, so probe k describes the line behind outcome
                    // k.
                    probes.push_back({i, angle, sign, offset});
                    lines.push_back(std::move(probe));
                }
            }
        }
    }
    std::vector<Outcome> outcomes = pool_.PlayAll(lines);
    // Per shot, dimension and side: the widest offset reached without a miss.
    Windows narrowest{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (size_t i = 0; i < line.size(); ++i) {
        double width[2] = {0.0, 0.0};
        for (bool angle : {true, false}) {
            for (int sign : {-1, 1}) {
                double reach = 0.0;
                for (double offset : angle ? kAngleSteps : kPowerSteps) {
                    auto it = std::find_if(probes.begin(), probes.end(), [&](const Probe& p) {
                        // Comparing the doubles exactly works because both offsets are copies from
                        // the same table.
                        return p.shot == i && p.angle == angle && p.sign == sign && p.offset == offset;
                    });
                    if (it == probes.end())
                        break;
                    const Outcome& o = outcomes[static_cast<size_t>(it - probes.begin())];
                    // Holing out in fewer strokes than the line ends the window too.
                    if (!o.ok || !o.holed || o.strokes != strokes)
                        break;
                    reach = offset;
                }
                // The two sides add up: good down to 1.0 degree and up to 0.25 gives a window of
                // 1.25.
                width[angle ? 0 : 1] += reach;
            }
        }
        narrowest.degrees = std::min(narrowest.degrees, width[0]);
        narrowest.power = std::min(narrowest.power, width[1]);
    }
    if (line.empty())
        return {};
    return narrowest;
}

double LineMeasures::HoleInOneShare(const Shot& first) {
    std::vector<Line> lines;
    for (int a = -3; a <= 3; ++a) {
        for (int w = -3; w <= 3; ++w) {
            const double power = first.power + 0.02 * w;
            // Dropped powers leave the total as well. At power 0.97 the two highest columns go, so
            // 35 lines remain, and 7 holed make 0.2.
            if (power <= 0.0 || power > 1.0)
                continue;
            lines.push_back({{first.angle + 2.0 * a, power}});
        }
    }
    std::vector<Outcome> outcomes = pool_.PlayAll(lines);
    const auto holed = std::count_if(outcomes.begin(), outcomes.end(),
                                     [](const Outcome& o) { return o.ok && o.holed && o.strokes == 1; });
    return lines.empty() ? 0.0 : static_cast<double>(holed) / static_cast<double>(lines.size());
}
