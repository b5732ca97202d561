// talvoran-calc: the building sizes of garrisons, from the command line.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/exit_status.h"
#include "cli/run.h"

int main(int argc, char** argv) {
    // The C library's reasons for a file error in the user's language; numbers
    // stay in the C locale's form.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = cli::ParseArguments(arguments);
    if (const auto* error = std::get_if<cli::UsageError>(&parsed)) {
        std::fprintf(stderr, "talvoran-calc: %s\n", error->message.c_str());
        return cli::kUsageError;
    }
    return cli::Run(std::get<cli::Request>(parsed), {STDIN_FILENO, stdout, stderr});
}
