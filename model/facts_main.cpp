// talvoran-facts VERSION FILE: writes FactsJson(VERSION) and a newline to FILE, for
// what the build makes from the tables (the page, the manual pages).

#include <cstdio>

#include "model/facts.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: talvoran-facts VERSION FILE\n", stderr);
        return 2;
    }
    const std::string json = model::FactsJson(argv[1]) + "\n";
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
