#include "app/BranchServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/GamesService.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxMessage = 1 << 20;
// How long a worker thread (a route search) may still run at the branch
// before serving goes on without waiting for it.
constexpr auto kQuietLimit = std::chrono::seconds(30);

int g_wakeWrite = -1;

void OnChild(int) {
    const int saved = errno;
    const char byte = 1;
    (void)!write(g_wakeWrite, &byte, 1);
    errno = saved;
}

// Whether another thread of this process is running (not asleep): a route
// search still at work. Idle workers (the saves writer, the games service)
// sleep and are never needed by a copy.
bool OtherThreadRunning() {
    const std::string self = std::to_string(gettid());
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/self/task", ec)) {
        if (task.path().filename() == self)
            continue;
        std::ifstream in(task.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t close = text.rfind(')');
        if (close == std::string::npos || close + 2 >= text.size())
            continue;
        const char state = text[close + 2];
        if (state == 'R' || state == 'D')
            return true;
    }
    return false;
}

}  // namespace

bool BranchServer::Send(const std::string& message) const {
    return send(fd_, message.data(), message.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
}

// A copy has only the thread that forked. Disk work of the games service is
// finished first, so the account file a copy takes over holds it; a route
// search at work is waited out (its thread could not be joined in a copy).
void BranchServer::WaitForQuietThreads() const {
    platform::GamesService::PrepareFork();
    platform::PlayerPrefs::Flush(5000);
    const auto until = std::chrono::steady_clock::now() + kQuietLimit;
    while (OtherThreadRunning() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

bool BranchServer::Serve(std::string* steps, std::string* error) {
    if (copy_) {
        *error = "a copy made at a branch does not branch again";
        return false;
    }
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        *error = "cannot make the branch's wake-up pipe";
        return false;
    }
    g_wakeWrite = wake_[1];
    struct sigaction action = {};
    action.sa_handler = OnChild;
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    WaitForQuietThreads();
    if (!Send("ready"))
        End();
    std::vector<char> buffer(kMaxMessage);
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            End();
        }
        if (fds[1].revents & POLLIN)
            ReapCopies();
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = recv(fd_, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            End();
        std::istringstream in(std::string(buffer.data(), static_cast<size_t>(n)));
        std::string word;
        long id = -1;
        in >> word >> id;
        if (word != "play" || id < 0)
            End();
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (Fork(id, rest)) {
            *steps = rest;
            return true;
        }
    }
}

void BranchServer::ReapCopies() {
    char drain[64];
    while (read(wake_[0], drain, sizeof drain) > 0) {
    }
    int status = 0;
    pid_t pid = 0;
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
        auto it = running_.find(pid);
        if (it == running_.end())
            continue;
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        const long id = it->second;
        running_.erase(it);
        if (!Send("done " + std::to_string(id) + " " + std::to_string(code)))
            End();
    }
}

bool BranchServer::Fork(long id, const std::string& steps) {
    (void)steps;
    const pid_t pid = fork();
    if (pid == 0) {
        BecomeCopy(id);
        return true;
    }
    if (pid < 0) {
        Send("done " + std::to_string(id) + " 127");
        return false;
    }
    running_[pid] = id;
    return false;
}

void BranchServer::BecomeCopy(long id) {
    copy_ = true;
    signal(SIGCHLD, SIG_DFL);
    close(fd_);
    close(wake_[0]);
    close(wake_[1]);
    const std::string name = "c" + std::to_string(id);
    const int err = open((fs::path(folder_) / (name + ".err")).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (err >= 0) {
        dup2(err, STDERR_FILENO);
        close(err);
    }
    // The saves writer stayed behind: this copy keeps its changes in memory.
    platform::PlayerPrefs::ForgetWriterAfterFork();
    // The games service gets its own copy of the account, so copies never
    // write each other's file.
    const fs::path service = fs::path(folder_) / (name + ".service");
    std::error_code ec;
    fs::remove_all(service, ec);
    if (fs::is_directory(platform::Application::serviceDir(), ec))
        fs::copy(platform::Application::serviceDir(), service, fs::copy_options::recursive, ec);
    platform::Application::SetServiceDir(service.string());
    platform::GamesService::AfterFork(service.string());
    // Once its report is written the copy is done: nothing to save, nothing to join.
    platform::InputScript::SetQuitHandler([] { _exit(0); });
}

void BranchServer::End() {
    for (const auto& [pid, id] : running_) kill(pid, SIGKILL);
    _exit(0);
}
