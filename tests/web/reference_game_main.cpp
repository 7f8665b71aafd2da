// The reference game in a web page: the game's own code on the scripted
// system layer, drawing through the page's Allegro calls into WebGL, judged
// by the reference frames; the console says how each frame and case went.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "support/scripted_platform.h"
#include "system/web/webgl_drawing.h"

int main() {
    char state[] = "/tmp/picture-cubes-test-state-XXXXXX";
    if (!mkdtemp(state) || setenv("XDG_STATE_HOME", state, 1) != 0) return 1;
    script::state_folder = std::string(state) + "/picture-cubes";
    if (!start_webgl("#canvas")) {
        printf("reference game: no WebGL\n");
        return 1;
    }
    return testing::run_all_tests() ? 1 : 0;
}
