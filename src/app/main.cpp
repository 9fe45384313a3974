/*
 * Parses the arguments and hands the options to Program, whose result becomes the exit code; bad
 * arguments and help end before a Program is built.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!options.Parse(args, &error)) {
        std::cerr << "cinderfairway: " << error << "\n\n" << CommandLine::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    Program program(std::move(options));
    return program.Run();
}
