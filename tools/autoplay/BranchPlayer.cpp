/*
 * Plays many lines at once by letting those with equal first shots share one game process, which
 * forks a copy for each line. Lines are grouped by length and prefix, and each group gets a server
 * process, a socket and a run directory. A single poll loop hands out lines up to the job limit
 * and collects the replies, while the report files carry the outcomes. The loop ends when all
 * lines have an outcome; only then are the processes waited for and the directories removed.
 */
#include "BranchPlayer.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// One game that has played a prefix and forks a copy per line at the next shot.
struct Server {
    // Together with `lineShots` this identifies the server: a line joins it only if both match.
    Line prefix;
    size_t lineShots = 0;  // the lines it serves are this long
    fs::path dir;
    // This side's end of the socket pair, valid only while `open` is true.
    int fd = -1;
    pid_t pid = -1;
    // Set by the server's own message; no line is sent to it before that.
    bool ready = false;
    bool open = false;
    std::vector<size_t> lines;  // indices into the lines played
    size_t sent = 0;            // lines[0..sent) have been handed over
    // Lines handed over and not yet answered. They also count in the total that is held against
    // the job limit.
    int running = 0;
    std::string error;
};

// Compares the doubles exactly, so the shots have to be copies or rounded alike. A count of 0
// matches any two lines, which is how lines that branch at the tee come together.
bool SameShots(const Line& a, size_t count, const Line& b) {
    if (a.size() < count || b.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (a[i].angle != b[i].angle || a[i].power != b[i].power)
            return false;
    return true;
}

// Where each line branches: after all its shots but the last, unless no other
// line of its length shares those; then after fewer, until it shares a
// prefix with another or branches at the tee. (Moving an early shot of a line,
// as the aim windows do, gives every probe a prefix of its own: they all
// branch earlier, from one server, and each copy plays several shots.)
std::vector<size_t> BranchPoints(const std::vector<Line>& lines) {
    std::vector<size_t> cut(lines.size());
    // A line needs at least one shot for this to be a valid count.
    for (size_t i = 0; i < lines.size(); ++i) cut[i] = lines[i].size() - 1;
    // Repeats until a pass changes nothing, which must happen because cuts only shrink and stop at
    // 0. For the lines ABC, ABD and AEF the first two keep cut 2, as they share AB. The third
    // drops to 1, finds no other line with that cut, and ends at 0.
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (cut[i] == 0)
                continue;
            bool shared = false;
            for (size_t j = 0; j < lines.size() && !shared; ++j)
                shared = j != i && cut[j] == cut[i] && lines[j].size() == lines[i].size() &&
                         SameShots(lines[i], cut[i], lines[j]);
            if (!shared) {
                --cut[i];
                moved = true;
            }
        }
    }
    return cut;
}

// A file that cannot be opened gives an empty text, which the caller replaces with a general
// message.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number is the line's index in the whole call, so names do not clash between lines.
std::string ReportName(size_t line) {
    return "c" + std::to_string(line) + ".json";
}

}  // namespace

// Outcomes come back in the order of `lines`. Each line is settled once, by its report or by the
// failure of its server.
std::vector<Outcome> BranchPlayer::PlayAll(const std::vector<Line>& lines) {
    std::vector<Outcome> outcomes(lines.size());
    std::vector<bool> finished(lines.size(), false);
    std::vector<Server> servers;
    const std::vector<size_t> cut = BranchPoints(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        Line prefix(lines[i].begin(), lines[i].begin() + static_cast<std::ptrdiff_t>(cut[i]));
        auto it = std::find_if(servers.begin(), servers.end(), [&](const Server& s) {
            return s.lineShots == lines[i].size() && s.prefix.size() == prefix.size() &&
                   SameShots(s.prefix, prefix.size(), prefix);
        });
        if (it == servers.end()) {
            servers.push_back({});
            servers.back().prefix = prefix;
            servers.back().lineShots = lines[i].size();
            // Adding a server may move the vector's storage, so the iterator has to be taken
            // again.
            it = servers.end() - 1;
        }
        it->lines.push_back(i);
    }
    size_t remaining = lines.size();
    // The first outcome of a line stands and later ones are ignored. This keeps `remaining` exact
    // and lets a whole server be failed after some of its lines are done.
    auto finish = [&](size_t line, Outcome outcome) {
        if (finished[line])
            return;
        finished[line] = true;
        outcomes[line] = std::move(outcome);
        --remaining;
    };
    auto fail = [&](Server& s, const std::string& why) {
        for (size_t line : s.lines) {
            Outcome o;
            o.error = why;
            finish(line, o);
        }
        s.running = 0;
        // Marks all lines as handed over, so the sending loop passes this server by.
        s.sent = s.lines.size();
    };
    auto close = [&](Server& s) {
        // Guards against a second close, which could hit a descriptor that has since been given to
        // something else.
        if (!s.open)
            return;
        ::close(s.fd);
        s.open = false;
    };

    for (Server& s : servers) {
        s.dir = runner_.NewRunDir();
        int pair[2];
        // This socket type keeps message boundaries, so one recv returns one whole message and
        // nothing has to be split or joined. The close-on-exec flag keeps the descriptors from
        // leaking into other programs that are started.
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
            fail(s, "cannot make a socket for a branch server");
            continue;
        }
        std::string error;
        // The server gets the other end. This process closes its own copy straight afterwards, or
        // recv would not report the end of the connection when the server exits.
        s.pid = runner_.StartBranchServer(s.dir, s.prefix, s.lineShots, pair[1], &error);
        ::close(pair[1]);
        s.fd = pair[0];
        s.open = true;
        if (s.pid < 0) {
            close(s);
            fail(s, error);
        }
    }

    int running = 0;
    std::vector<char> buffer(4096);
    while (remaining > 0) {
        // Hand lines to the servers that are ready, taking turns, up to the jobs.
        for (bool gave = true; gave && running < jobs_;) {
            gave = false;
            // One line for each ready server per round: with 4 free jobs and two ready servers,
            // each gets two.
            for (Server& s : servers) {
                if (running >= jobs_ || !s.open || !s.ready || s.sent >= s.lines.size())
                    continue;
                const size_t line = s.lines[s.sent];
                // The server has already played the prefix, so only the shots after it are sent. A
                // line of three shots with a prefix of two sends one.
                const Line rest(lines[line].begin() + static_cast<std::ptrdiff_t>(s.prefix.size()), lines[line].end());
                const std::string message = "play " + std::to_string(line) + " " +
                                            GameRunner::BranchSteps(rest, ReportName(line));
                // With MSG_NOSIGNAL, writing to a server that has ended returns an error; the
                // default is a SIGPIPE, which would end this process.
                if (send(s.fd, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size())) {
                    close(s);
                    continue;
                }
                ++s.sent;
                ++s.running;
                ++running;
                gave = true;
            }
        }
        // Rebuilt each time round, because servers drop out. The two vectors run in parallel:
        // fds[k] belongs to owners[k].
        std::vector<pollfd> fds;
        std::vector<Server*> owners;
        for (Server& s : servers) {
            if (!s.open)
                continue;
            fds.push_back({s.fd, POLLIN, 0});
            owners.push_back(&s);
        }
        // With no socket left no reply can come, and a poll without descriptors or timeout would
        // wait for good.
        if (fds.empty()) {
            for (Server& s : servers) fail(s, "the branch server stopped");
            break;
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            for (Server& s : servers) fail(s, "lost the branch servers");
            break;
        }
        for (size_t k = 0; k < fds.size(); ++k) {
            // Hang-ups and errors go on to recv as well, where the end of a server is recognised.
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Server& s = *owners[k];
            const ssize_t n = recv(s.fd, buffer.data(), buffer.size(), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // The server ended before its lines did: its prefix could not be
                // played (the game says why), or it broke.
                running -= s.running;
                close(s);
                std::string text = ReadText(s.dir / "stderr.txt");
                // Lines that already have an outcome keep it; the others all get the same text.
                fail(s, text.empty() ? "the branch server stopped" : text);
                continue;
            }
            std::istringstream in(std::string(buffer.data(), static_cast<size_t>(n)));
            std::string word;
            in >> word;
            if (word == "ready") {
                s.ready = true;
                continue;
            }
            size_t line = 0;
            int status = 0;
            // The index comes from the message, so it is checked before it is used. Anything but a
            // complete "done" message is skipped and leaves the counters alone.
            if (word != "done" || !(in >> line >> status) || line >= lines.size())
                continue;
            // Frees a job, so the next round can hand out another line.
            --s.running;
            --running;
            const std::string name = ReportName(line);
            // The files are read now, while the server's directory still exists.
            finish(line, GameRunner::ReadOutcome(status, s.dir / name, s.dir / ("c" + std::to_string(line) + ".err")));
        }
    }

    // Closed before the wait, so that a server still reading from its socket sees the end of it
    // and can exit.
    for (Server& s : servers) close(s);
    std::error_code ec;
    for (Server& s : servers) {
        if (s.pid > 0) {
            int status = 0;
            // Tries again when a signal interrupts the wait, so the process is reaped and its
            // directory is not removed while it is still running.
            while (waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        // Taking an error code makes a failed removal return quietly instead of throwing away the
        // outcomes with an exception.
        fs::remove_all(s.dir, ec);
    }
    return outcomes;
}
