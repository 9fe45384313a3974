/*
 * Searches a route through a private copy of the nodes on a thread of its own. FindPathAsync looks
 * up both ends and starts the thread; there CalculatePath has FindPath fill in cameFrom and then
 * reads the route backwards from the goal. The owner gets it from path() once the job has been
 * collected. The result is the goal alone when an end is unknown, the search is stopped or no
 * route exists.
 */
#include "flight/AdvancePathFindingJob.h"

#include <algorithm>

#include "platform/log/Log.h"

using platform::Vector2;
using QuillonStudio::Debug::Log;

AdvancePathFindingJob::AdvancePathFindingJob(const std::vector<AdvanceNode>& nodes) : nodes_(nodes) {}

// The thread works on nodes_ and path_, so it has to end before these members are destroyed.
AdvancePathFindingJob::~AdvancePathFindingJob() {
    StopAndJoin();
}

void AdvancePathFindingJob::FindPathAsync(const AdvanceNode& startNode, const AdvanceNode& goalNode) {
    if (Started()) {
        Log::E("AdvancePathFindingJob.FindPathAsync: the search has already been started");
        return;
    }
    if (!PrepareSearch(startNode, goalNode)) {
        // Still finishes, so the owner's poll sees a result instead of waiting forever.
        SetIsDone(true);
        return;
    }
    Start();
}

bool AdvancePathFindingJob::PrepareSearch(const AdvanceNode& startNode, const AdvanceNode& goalNode) {
    path_.assign(1, RouteEntry(goalNode));
    startNode_ = IndexOf(startNode);
    goalNode_ = IndexOf(goalNode);
    if (startNode_ >= 0 && goalNode_ >= 0)
        return true;
    Log::Ef("AdvancePathFindingJob: node %d or %d is not in the searched graph of %d nodes",
            static_cast<int>(startNode.id), static_cast<int>(goalNode.id), static_cast<int>(nodes_.size()));
    return false;
}

const std::vector<AdvanceNode>& AdvancePathFindingJob::path() const {
    static const std::vector<AdvanceNode> kNotReady;
    // Until then the thread may still be writing path_, so a static empty list is returned
    // instead.
    if (Collected())
        return path_;
    Log::E("AdvancePathFindingJob.path: read before the search reported done");
    return kNotReady;
}

// A straight line is never longer than a chain of hops, which are measured the same way, so
// FindPath does not have to open a closed node again.
float AdvancePathFindingJob::EstimateHeuristicCost(const AdvanceNode& start, const AdvanceNode& goal) {
    return Vector2::Distance(start.position, goal.position);
}

void AdvancePathFindingJob::ThreadFunction() {
    CalculatePath();
}

void AdvancePathFindingJob::CalculatePath() {
    if (startNode_ < 0 || goalNode_ < 0)
        return;
    const AdvanceNode* start = &nodes_[static_cast<size_t>(startNode_)];
    const AdvanceNode* current = &nodes_[static_cast<size_t>(goalNode_)];
    FindPath(nodes_[static_cast<size_t>(startNode_)], *current);
    // An abandoned search keeps the [goal] it was seeded with.
    if (StopRequested())
        return;

    std::vector<AdvanceNode> route;
    // For a route 0, 2, 5 the loop adds 5 and stops at 2, since that came from the start; then 2
    // and 0 are added and the reversed list is [0, 2, 5]. A goal without cameFrom, unreached or
    // equal to the start, gives [goal].
    while (current->cameFrom && current->cameFrom != start) {
        route.push_back(RouteEntry(*current));
        current = current->cameFrom;
    }
    route.push_back(RouteEntry(*current));
    if (current->cameFrom)
        route.push_back(RouteEntry(*current->cameFrom));
    std::reverse(route.begin(), route.end());
    path_ = std::move(route);
}

// A* with a plain open list scanned in discovery order: among equal fScores
// the node found first is expanded first, which the authored routes rely on.
// Membership is kept in per-node flags of this copy (ids equal indices), which
// decides exactly what a search of the lists by id would.
void AdvancePathFindingJob::FindPath(AdvanceNode& start, const AdvanceNode& goal) {
    const size_t count = nodes_.size();
    std::vector<AdvanceNode*> open{&start};
    std::vector<char> inOpen(count, 0);
    std::vector<char> closed(count, 0);
    for (AdvanceNode& node : nodes_) node.ClearNodeForPathFinding();
    start.gScore = 0.0f;
    start.fScore = EstimateHeuristicCost(start, goal);
    inOpen[static_cast<size_t>(&start - nodes_.data())] = 1;

    while (!open.empty()) {
        if (StopRequested())
            return;
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i)
            if (open[i]->fScore < open[best]->fScore)
                best = i;
        AdvanceNode* current = open[best];
        // Tested when taken out, not when found, because a cheaper way to the goal may turn up
        // until then.
        if (*current == goal)
            return;
        // Erasing keeps the others in discovery order; swapping in the last would change which of
        // equal nodes comes first.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
        const size_t at = static_cast<size_t>(current - nodes_.data());
        inOpen[at] = 0;
        closed[at] = 1;

        for (int id : current->neighbours) {
            if (id < 0 || static_cast<size_t>(id) >= count)
                continue;
            const size_t n = static_cast<size_t>(id);
            AdvanceNode& next = nodes_[n];
            if (closed[n])
                continue;
            if (!inOpen[n]) {
                open.push_back(&next);
                inOpen[n] = 1;
            }
            float g = current->gScore + Vector2::Distance(current->position, next.position);
            // An equal cost keeps the earlier predecessor. A node found just now has an infinite
            // gScore and so passes.
            if (next.gScore <= g)
                continue;
            next.cameFrom = current;
            next.gScore = g;
            next.fScore = g + EstimateHeuristicCost(next, goal);
        }
    }
}

int AdvancePathFindingJob::IndexOf(const AdvanceNode& node) const {
    if (node.id < 0 || static_cast<size_t>(node.id) >= nodes_.size())
        return -1;
    return nodes_[static_cast<size_t>(node.id)] == node ? node.id : -1;
}

// cameFrom points into nodes_, so a copy that outlives the job must not keep it.
AdvanceNode AdvancePathFindingJob::RouteEntry(const AdvanceNode& node) {
    AdvanceNode entry = node;
    entry.ClearNodeForPathFinding();
    return entry;
}
