/*
 * Runs the game through the shell in a fresh temporary folder, which holds its data and both
 * output files, then reads the files back and removes the folder. Calls therefore share no saved
 * data.
 */
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

// Runs the real game binary with `args` (and extra environment variables) and
// gives back its exit status, stdout and stderr.
struct GameRun {
    // Stays -1 when the shell itself did not exit normally.
    int status = -1;
    std::string out;
    std::string err;

    static GameRun Of(const std::string& args, const std::map<std::string, std::string>& env = {}) {
        namespace fs = std::filesystem;
        static int runs = 0;
        fs::path dir = fs::temp_directory_path() / ("cf_gamerun_" + std::to_string(::getpid()) + "_" +
                                                    std::to_string(++runs));
        fs::create_directories(dir);
        std::string prefix;
        // Written as NAME='value' before the command, so the variables reach only that run; a
        // value must not contain a single quote.
        for (auto& [name, value] : env) prefix += name + "='" + value + "' ";
        std::string cmd = prefix + std::string(CF_GAME_BINARY) + " " + args + " --data-dir " + (dir / "data").string() +
                          " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        int raw = std::system(cmd.c_str());
        GameRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Both files have to be read before the folder is removed.
        r.out = Read(dir / "out.txt");
        r.err = Read(dir / "err.txt");
        std::error_code ec;
        fs::remove_all(dir, ec);
        return r;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};
