#pragma once

#include <vector>

#include "flight/AdvanceNode.h"
#include "flight/ThreadedJob.h"

// One A* route search over a flying grid, run on a worker thread. The job
// copies the grid's nodes when it is made and keeps every working value in
// that copy, so neither a newer search nor a later DisableNode/EnableNode can
// disturb it, and it never touches the grid (or the scene) again.
class AdvancePathFindingJob : public ThreadedJob {
public:
    // Copies `nodes` (the grid's list); the job holds no reference to it.
    explicit AdvancePathFindingJob(const std::vector<AdvanceNode>& nodes);
    ~AdvancePathFindingJob() override;

    // Searches from `startNode` to `goalNode` (nodes of the list given at
    // construction, matched by id) on a worker thread. Once per job.
    void FindPathAsync(const AdvanceNode& startNode, const AdvanceNode& goalNode);

    // The route, start node first and goal node last; [goal] when the goal is
    // unreachable or equals the start. Never empty. Entries are copies of the
    // grid's nodes as they were when the job was made (working values cleared).
    // Read only after Update() returned true; before that it logs an error and
    // gives an empty list.
    const std::vector<AdvanceNode>& path() const;

    // Straight-line distance between the two nodes' local positions.
    static float EstimateHeuristicCost(const AdvanceNode& start, const AdvanceNode& goal);

protected:
    void ThreadFunction() override;
    void OnFinished() override {}

    // Chooses the two end nodes and seeds `path` with [goal]; false (and an
    // error logged) when either is not in the job's graph.
    bool PrepareSearch(const AdvanceNode& startNode, const AdvanceNode& goalNode);
    // Search and route on the calling thread: the worker's body.
    void CalculatePath();

private:
    void FindPath(AdvanceNode& start, const AdvanceNode& goal);
    int IndexOf(const AdvanceNode& node) const;
    static AdvanceNode RouteEntry(const AdvanceNode& node);

    std::vector<AdvanceNode> nodes_;
    int startNode_ = -1;
    int goalNode_ = -1;
    std::vector<AdvanceNode> path_;
};
