#pragma once

#include <map>
#include <string>

// Serves the input script's "branch" step to the autoplayer (--branch-fd).
// The run has played a line of shots up to the branch; every candidate the
// autoplayer then sends plays on in a forked copy of this process, which
// starts in the very frame and state of the branch (the fork is the snapshot,
// copy-on-write), while this process stays at the branch and waits for the
// next. A copy plays the candidate's steps as a fresh run of the whole line
// would play them from there, and ends without tearing anything down.
//
// Messages on the socket (SOCK_SEQPACKET, one per packet):
//   to the autoplayer:   "ready"                 the branch is reached
//                        "done ID STATUS"        copy ID has ended (its exit status)
//   from the autoplayer: "play ID STEPS"         fork copy ID, which plays STEPS (a JSON list)
// The autoplayer closing the socket ends this process and its copies.
class BranchServer {
public:
    // `folder`: where copies keep their error text and games-service files.
    BranchServer(int fd, std::string folder) : fd_(fd), folder_(std::move(folder)) {}

    // The branch handler: never returns in this process; returns in each copy
    // with the candidate's steps.
    bool Serve(std::string* steps, std::string* error);
    // This process is a copy made at the branch.
    bool isCopy() const { return copy_; }

private:
    void WaitForQuietThreads() const;
    bool Send(const std::string& message) const;
    void ReapCopies();
    // True in the copy.
    bool Fork(long id, const std::string& steps);
    void BecomeCopy(long id);
    [[noreturn]] void End();

    int fd_;
    std::string folder_;
    bool copy_ = false;
    int wake_[2] = {-1, -1};  // written by the SIGCHLD handler
    std::map<int, long> running_;  // pid -> candidate
};
