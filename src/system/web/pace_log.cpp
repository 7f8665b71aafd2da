// The page's pace log, for the benchmark.
#include "system/web/pace_log.h"

#include <emscripten.h>

namespace {
// Read only once, when pace_logging is initialised at start-up, so a Module.pace_log the page adds
// later is never used.
bool page_asks() {
    return EM_ASM_INT({ return Module.pace_log ? 1 : 0; }) != 0;
}
}  // namespace

bool pace_logging = page_asks();

double pace_clock() {
    return emscripten_get_now() / 1000;
}

void note_pace(const char *what, double start, double end, const char *detail) {
    if (!pace_logging) return;
    EM_ASM({ Module.pace_log.push([ UTF8ToString($0), $1, $2, UTF8ToString($3) ]); }, what, start,
           end, detail);
}
