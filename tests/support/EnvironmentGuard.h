#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets locale variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
public:
    EnvironmentGuard() {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        for (auto& [name, value] : saved_) Set(name.c_str(), value ? value->c_str() : nullptr);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    // Null removes the variable.
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Only LC_ALL set: the device language every reader sees.
    static void SetLocale(const char* locale) {
        Set("LC_ALL", locale);
        Set("LC_MESSAGES", nullptr);
        Set("LANG", nullptr);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
