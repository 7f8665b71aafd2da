#include "shell/intro.h"

#include <allegro5/allegro_font.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "photos/own_pictures.h"
#include "shell/fades.h"
#include "shell/input.h"
#include "shell/keys_and_pad.h"
#include "shell/new_game_offer.h"
#include "shell/persistence.h"
#include "shell/resources.h"
#include "system/platform.h"
#include "view/drawing_resources.h"
#include "view/text_lookup.h"

namespace {

char next_note[512];

// The page is drawn once onto the background picture, which then serves as
// the canvas both fades draw from.
void draw_page() {
    al_set_target_bitmap(backdrop);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_scaled_bitmap(ui_sheet, 60, 530, 610, 277, 210, 100, 610, 277, 0);

    struct line {
        float y;
        ALLEGRO_FONT *font;
        const char *text;
    };
    const line lines[] = {
        {360, font_28, N_("Gra na wzór starych dobrych klocków z obrazkami")},
        {405, font_18, N_("Składa się z 12 klocków losowo 'oklejonych' przyciętymi obrazkami.")},
        {430, font_18, N_("Obrazków jest 18 i są podzielone na trzy grupy - miniaturki z lewej.")},
        {455, font_18,
         N_("Klocki są już na swoich miejscach, można okręcać je w dwóch osiach w dowolną "
            "stronę.")},
        {480, font_18,
         N_("Aby okręcić klocek wystarczy kliknąć na niego i przesunąć strzałkę w wybranym "
            "kierunku.")},
        {530, font_18, N_("Napisana w C++ z biblioteką Allegro 5")},
        {550, font_18, N_("Grafiki obrazków wykorzystana z zasobów internetowych")},
        {570, font_18, N_("Autorzy: zespół Picture Cubes")},
        {590, font_bold_14, N_("Warszawa, 2026")},
    };
    ALLEGRO_COLOR colour = al_map_rgb(99, 133, 122);
    for (const line &l : lines) {
        al_draw_text(l.font, colour, 510, l.y, ALLEGRO_ALIGN_CENTRE, _(l.text));
    }
    draw_new_game_offer();
    // Under the offer: why the player's pictures are not played, or what
    // became of pictures given while a game ran, a line of it at a time.
    const char *note = next_note[0] ? next_note : own_pictures_note();
    for (float y = 665; note && *note; y += 22) {
        const char *end = strchr(note, '\n');
        std::string line(note, end ? end - note : strlen(note));
        al_draw_text(font_18, colour, 510, y, ALLEGRO_ALIGN_CENTRE, line.c_str());
        note = end ? end + 1 : nullptr;
    }
    next_note[0] = 0;
    sys_target_screen();
}

}  // namespace

const char *own_pictures_note() {
    static char note[256];
    if (saved_own_pictures_changed()) {
        return _("Obrazki zapisanej gry zmieniły się lub zniknęły - zaczyna się nowa gra.");
    }
    int usable = too_few_own_pictures();
    if (usable < 0) return nullptr;
    const char *instead =
        saved_game_waiting
            ? _("Za mało obrazków gracza nadaje się do gry (%d z potrzebnych 6) - wraca zapisana "
                "gra.")
            : _("Za mało obrazków gracza nadaje się do gry (%d z potrzebnych 6) - gra na "
                "obrazkach wbudowanych.");
    snprintf(note, sizeof note, instead, usable);
    return note;
}

void set_intro_note(const char *note) {
    snprintf(next_note, sizeof next_note, "%s", note);
}

void show_intro() {
    draw_page();
    sys_pace_from_now();

    for (int i = 0; i < 55; i++) {
        leave_if_closed();
        al_draw_tinted_bitmap(backdrop, al_map_rgba(i, i, i, i), 0, 0, 0);
        sys_rest(0.05);
        sys_present();
    }

    // Up to ten seconds, or until the primary button alone (or Enter, Space,
    // the pad's face button) is down, or the player takes the offer of a new
    // game instead of the saved one.
    for (int poll = 0; poll < 1000; poll++) {
        leave_if_closed();
        hit_test();
        if (new_game_chosen() || pointer_buttons == 1 || key_ends_intro()) break;
        sys_rest(0.01);
    }

    for (int i = 128; i >= 1; i--) {
        leave_if_closed();
        // Each frame builds on the last, so every one is drawn; the window
        // may still leave some out when drawing is slow.
        sys_frame_shown(0.003);
        al_draw_tinted_bitmap(backdrop, al_map_rgba(i, i, i, 256 - i), 0, 0, 0);
        sys_rest(0.003);
        sys_present();
    }

    // The page was drawn over the background; composition needs it untouched.
    al_destroy_bitmap(backdrop);
    backdrop = reload_media_bitmap("t2.jpg");
}
