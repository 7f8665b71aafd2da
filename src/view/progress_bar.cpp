// The progress bar under the board.
#include "view/progress_bar.h"

#include <allegro5/allegro.h>

#include "view/drawing_resources.h"

// Restores the backdrop's 600 x 25 strip at (240, 660), which holds all twelve cells.
void erase_progress_bar() {
    al_draw_scaled_bitmap(backdrop, 240, 660, 600, 25, 240, 660, 600, 25, 0);
}

void draw_progress_bar(int best) {
    erase_progress_bar();
    // Lights cells 0 to best - 1; a best of 0 or less lights none.
    for (int i = 1; i <= best; i++) {
        al_draw_scaled_bitmap(ui_sheet, 530, 406, 40, 26, 320 + 40 * (i - 1), 666, 32, 13,
                              ALLEGRO_FLIP_HORIZONTAL | ALLEGRO_FLIP_VERTICAL);
    }
}
