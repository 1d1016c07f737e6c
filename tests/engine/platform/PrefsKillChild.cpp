// Writes to a preference store until killed. After each round it prints the value of "k"
// that has just been acknowledged, so the parent knows what must survive a kill.
//   prefs_kill_child <db file> [grouped]
// Per round i: "last" = i as text, a padding key, then "k" = i; with "grouped", the three writes
// of a round are one transaction. Lines starting with '!' are notices from opening the store,
// which the parent treats as failures.
#include "engine/platform/Prefs.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

bool WriteLine(const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool grouped = argc == 3 && std::string_view(argv[2]) == "grouped";
    if (argc != 2 && !grouped) {
        std::fprintf(stderr, "usage: prefs_kill_child <db file> [grouped]\n");
        return 2;
    }
    std::string notice;
    auto prefs = engine::Prefs::Open(argv[1], &notice);
    if (!notice.empty() && !WriteLine("!" + notice + "\n")) {
        return 1;
    }
    if (!prefs) {
        return 3;
    }
    const std::string padding(300, 'x');
    for (int i = prefs->GetInt("k") + 1;; ++i) {
        const auto round = [&] {
            prefs->SetString("last", std::to_string(i));
            prefs->SetString("pad" + std::to_string(i % 64), padding + std::to_string(i));
            prefs->SetInt("k", i);
        };
        if (grouped) {
            prefs->Transaction(round);
        } else {
            round();
        }
        if (!WriteLine(std::to_string(i) + "\n")) {
            return 1;
        }
    }
}
