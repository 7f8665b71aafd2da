// A page that draws rectangles into the canvas just after each present and
// tells the console how many of them landed.
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>

#include "system/platform.h"

int main() {
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr) || !al_init_primitives_addon() || !sys_install_input() ||
        !sys_open_screen("primitives", "")) {
        printf("primitives check: no screen\n");
        return 1;
    }
    al_clear_to_color(al_map_rgb(0, 0, 80));
    const int count = 30;
    for (int i = 1; i <= count; i++) {
        // Showing the canvas draws it into the window: its texture stays bound.
        sys_present();
        sys_rest(0.02);
        sys_target_screen();
        al_draw_filled_rectangle(i * 33, 100, i * 33 + 30, 200, al_map_rgb(255, 200, 0));
    }
    ALLEGRO_BITMAP *canvas = al_get_target_bitmap();
    ALLEGRO_LOCKED_REGION *region =
        al_lock_bitmap(canvas, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    int landed = 0;
    for (int i = 1; i <= count; i++) {
        const unsigned char *pixel =
            static_cast<unsigned char *>(region->data) + 150 * region->pitch + (i * 33 + 15) * 4;
        if (pixel[0] > 200 && pixel[1] > 150) landed++;
    }
    al_unlock_bitmap(canvas);
    printf("primitives check: %d of %d rectangles landed\n", landed, count);
    return 0;
}
