// A page that draws rectangles into the canvas just after each present and
// tells the console how many of them landed, then draws tints that the web
// layer folds into one pass and the same tints one by one, and tells how
// many pixels differ.
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <functional>

#include "system/platform.h"

namespace {

// A bitmap whose levels run through 0 to 255 across (or down), each channel
// from its own start, opaque or with every alpha (premultiplied): a picture
// across over a ground down meets every pair of levels.
ALLEGRO_BITMAP *levels(int seed, bool opaque, bool across) {
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(256, 256);
    ALLEGRO_LOCKED_REGION *region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < 256; y++) {
        unsigned char *row = static_cast<unsigned char *>(region->data) + y * region->pitch;
        for (int x = 0; x < 256; x++) {
            int alpha = opaque ? 255 : (x * 7 + y * 3 + seed) % 256;
            for (int c = 0; c < 3; c++)
                row[4 * x + c] = ((across ? x : y) + seed * c) % 256 * alpha / 255;
            row[4 * x + 3] = alpha;
        }
    }
    al_unlock_bitmap(bitmap);
    return bitmap;
}

// Pixels that differ between what `draws` makes of the same start when its
// draws come one after another and when another draw parts each from the next.
int differing(const std::function<void(int)> &draw, int count) {
    ALLEGRO_BITMAP *ground = levels(11, true, false);
    ALLEGRO_BITMAP *folded = al_create_bitmap(256, 256), *apart = al_create_bitmap(256, 256);
    ALLEGRO_BITMAP *elsewhere = al_create_bitmap(4, 4);
    for (ALLEGRO_BITMAP *bitmap : {folded, apart}) {
        al_set_target_bitmap(bitmap);
        al_draw_bitmap(ground, 0, 0, 0);
        for (int i = 1; i <= count; i++) {
            al_set_target_bitmap(bitmap);
            draw(i);
            if (bitmap != apart) continue;
            al_set_target_bitmap(elsewhere);
            al_draw_filled_rectangle(0, 0, 1, 1, al_map_rgb(i, 0, 0));
        }
    }
    int different = 0;
    ALLEGRO_LOCKED_REGION *one =
        al_lock_bitmap(folded, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION *other =
        al_lock_bitmap(apart, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < 256; y++) {
        for (int x = 0; x < 4 * 256; x++) {
            different += static_cast<unsigned char *>(one->data)[y * one->pitch + x] !=
                         static_cast<unsigned char *>(other->data)[y * other->pitch + x];
        }
    }
    al_unlock_bitmap(folded);
    al_unlock_bitmap(apart);
    for (ALLEGRO_BITMAP *bitmap : {ground, folded, apart, elsewhere}) al_destroy_bitmap(bitmap);
    return different;
}

}  // namespace

int main() {
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr) || !al_init_primitives_addon() ||
        !sys_install_input() || !sys_open_screen("primitives", "")) {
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

    // A fade of an opaque picture, a darkening rectangle, and a translucent
    // picture lightened and added: each as many times as a fade folds.
    ALLEGRO_BITMAP *opaque = levels(85, true, true), *translucent = levels(3, false, true);
    int different = differing(
        [&](int i) {
            al_draw_tinted_bitmap(opaque, al_map_rgba(i * 4, i * 4, i * 3, 256 - i * 4), 0, 0, 0);
        },
        40);
    different += differing(
        [](int i) { al_draw_filled_rectangle(0, 0, 256, 256, al_map_rgba(0, i, 0, i * 6)); }, 40);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_ONE);
    different += differing(
        [&](int i) {
            al_draw_tinted_bitmap(translucent, al_map_rgba(40 * i, 20 * i, 38, 25 * i), 0, 0, 0);
        },
        6);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    printf("fold check: %d bytes differ\n", different);
    return 0;
}
