#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wms {

// The start-up probe: with WMS_STARTUP_PROBE set the program ends as soon as
// its sign-on dialog is up (scripts/bench times the start against a bare
// window with a dialog, bench/bench_bare_dialog.cpp, which ends the same
// way). With the value "memory" it first writes the process's resident and
// proportional set sizes at that moment ("Rss:" and "Pss:" lines in kB, from
// /proc/self/smaps_rollup) on standard output. Header only: the bare window
// includes it without the program's libraries.
inline bool startupProbeWanted()
{
    return std::getenv("WMS_STARTUP_PROBE") != nullptr;
}

[[noreturn]] inline void endStartupProbe()
{
    const char *probe = std::getenv("WMS_STARTUP_PROBE");
    if (probe && std::strcmp(probe, "memory") == 0) {
        if (std::FILE *f = std::fopen("/proc/self/smaps_rollup", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, "Rss:", 4) == 0 || std::strncmp(line, "Pss:", 4) == 0)
                    std::fputs(line, stdout);
            std::fclose(f);
        }
        std::fflush(stdout);
    }
    std::_Exit(0);
}

} // namespace wms
