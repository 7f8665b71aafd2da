// Pictures given while the game runs: a new game of them, or a word why not.
#include "shell/given_pictures.h"

#include <cstdio>
#include <string>

#include "photos/own_pictures.h"
#include "puzzle/board.h"
#include "puzzle/own_sets.h"
#include "puzzle/progress.h"
#include "shell/fades.h"
#include "shell/game.h"
#include "shell/intro.h"
#include "shell/keys_and_pad.h"
#include "shell/loop_state.h"
#include "shell/picture_set.h"
#include "system/platform.h"
#include "view/backdrop.h"
#include "view/text_lookup.h"

void offer_given_pictures() {
    // Also the name of the sets of pictures given without a folder.
    sys_offer_pictures(_("Twoje zdjęcia"));
}

void take_given_pictures() {
    std::vector<std::string> paths = sys_pictures_given();
    if (paths.empty()) return;
    bool under_way = current_group <= 2 && (current_group > 0 || move_counter > 0);
    fade_to_black();
    int usable = use_given_pictures(paths);
    bool taken = usable >= 6;
    // From the summary a new game begins whatever came, as its button begins one.
    if (!taken && current_group > 2 && own_picture_count) choose_own_sets();
    bool kept = (!taken && current_group <= 2) || keep_own_pictures();
    char note[512];
    if (!taken) {
        // A count refused before anything else was looked at reads as 0.
        snprintf(note, sizeof note,
                 own_picture_count || under_way
                     ? _("Za mało obrazków gracza nadaje się do gry (%d z potrzebnych 6) - gra "
                         "toczy się dalej.")
                     : _("Za mało obrazków gracza nadaje się do gry (%d z potrzebnych 6) - gra na "
                         "obrazkach wbudowanych."),
                 usable);
    } else {
        snprintf(note, sizeof note, "%s%s%s",
                 under_way ? _("Twoje zdjęcia zastępują grę w toku.") : "",
                 under_way && !kept ? "\n" : "",
                 kept ? ""
                      : _("Przeglądarka nie ma miejsca na te zdjęcia - ta gra nie przetrwa "
                          "ponownego wczytania strony."));
    }
    set_intro_note(note);
    show_intro();
    compose_backdrop(cube_gap);
    lay_out_cubes(cube_gap);
    if (taken || current_group > 2) {
        current_group = 0;
        reset_loop_state();
    } else {
        // The board as it was left, as a resumed game brings it back.
        dragging = roll_right = roll_left = roll_up = roll_down = roll_step = 0;
        bulge = 0.0f;
        resume_picture_set();
    }
    forget_held_keys();
}
