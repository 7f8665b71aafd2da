/*
 * Sets up each game test on the scripted platform. SetUp opens the screen, fills the drawing
 * globals with generated bitmaps whose pixels tell where they came from, lays the board out with
 * gap 5, deals the faces from a fixed seed, and clears the loop, group and input state. TearDown
 * destroys those bitmaps and resets the script. frame and frames pass a pointer position to the
 * script and then run game frames. pixel_at and the rgb operators let tests compare screen colours
 * and print them when they differ.
 */
#include "support/game_fixture.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdlib>

#include <ostream>

#include "puzzle/board.h"
#include "puzzle/progress.h"
#include "shell/game.h"
#include "shell/input.h"
#include "support/scripted_platform.h"
#include "system/platform.h"
#include "view/drawing_resources.h"
#include "view/group_pictures.h"

namespace {

// A backdrop whose every pixel tells where it came from, so a repaint from
// the wrong rectangle shows.
ALLEGRO_BITMAP *patterned_bitmap(int width, int height, int seed) {
    // Each pixel's first byte is (x + seed) mod 256 and its second is y mod 256. Its third is (x /
    // 3 + y / 5 + seed) & 0x7f, and alpha is 255. For example, x = 300, y = 10 and seed 90 give
    // 134, 10 and (100 + 2 + 90) & 127 = 64.
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(width, height);
    ALLEGRO_LOCKED_REGION *region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < height; y++) {
        auto *row = static_cast<unsigned char *>(region->data) + y * region->pitch;
        for (int x = 0; x < width; x++) {
            row[4 * x + 0] = static_cast<unsigned char>(x + seed);
            row[4 * x + 1] = static_cast<unsigned char>(y);
            row[4 * x + 2] = static_cast<unsigned char>((x / 3 + y / 5 + seed) & 0x7f);
            row[4 * x + 3] = 255;
        }
    }
    al_unlock_bitmap(bitmap);
    return bitmap;
}

ALLEGRO_BITMAP *clear_bitmap(int width, int height) {
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(width, height);
    // This leaves the new bitmap as the drawing target. SetUp therefore calls sys_target_screen
    // before it clears the screen.
    al_set_target_bitmap(bitmap);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    return bitmap;
}

void destroy(ALLEGRO_BITMAP *&bitmap) {
    // The pointer is passed by reference and nulled, so calling destroy again on the same global
    // does nothing.
    if (bitmap) al_destroy_bitmap(bitmap);
    bitmap = nullptr;
}

}  // namespace

ALLEGRO_COLOR picture_colour(int picture) {
    static const unsigned char levels[7][3] = {{0, 0, 0},     {220, 40, 40},  {40, 220, 40},
                                               {40, 40, 220}, {220, 220, 40}, {220, 40, 220},
                                               {40, 220, 220}};
    // The table has no range check, so picture must be 0 to 6: index 0 is black and 1 to 6 are the
    // picture colours.
    return al_map_rgb(levels[picture][0], levels[picture][1], levels[picture][2]);
}

namespace {

// Picture k is one flat colour, with its top-left quarter of every square
// white, so both the picture and its quarter-turn can be read off the screen.
ALLEGRO_BITMAP *marked_picture(int picture) {
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(600, 450);
    al_set_target_bitmap(bitmap);
    al_clear_to_color(picture_colour(picture));
    // The 600 x 450 picture splits into 4 x 3 squares of 150 pixels, and each square gets a white
    // 75 x 75 top-left quarter.
    for (int x = 0; x < 600; x += 150) {
        for (int y = 0; y < 450; y += 150) {
            al_draw_filled_rectangle(x, y, x + 75, y + 75, al_map_rgb(255, 255, 255));
        }
    }
    return bitmap;
}

}  // namespace

void game_fixture::SetUp() {
    script::reset();
    ASSERT_TRUE(sys_open_screen("", ""));
    backdrop = patterned_bitmap(1020, 710, 0);
    ui_sheet = patterned_bitmap(672, 807, 90);
    work_tile_1 = clear_bitmap(150, 150);
    work_tile_2 = clear_bitmap(150, 150);
    work_tile_3 = clear_bitmap(150, 150);
    tile_strip = clear_bitmap(150, 2160);
    for (int k = 1; k <= 6; k++) {
        // The picture a previous case left in each slot is destroyed before the new one replaces
        // it.
        destroy(group_pictures[k]);
        group_pictures[k] = marked_picture(k);
    }
    // One built-in font is created on the first SetUp and shared by all three font globals in
    // every case, so TearDown never destroys it.
    static ALLEGRO_FONT *builtin = al_create_builtin_font();
    font_bold_14 = font_18 = font_28 = builtin;
    sys_target_screen();
    // The screen gets the same start-up colour, 0, 22, 22, that the start-up test expects start_up
    // to leave.
    al_clear_to_color(al_map_rgb(0, 22, 22));

    lay_out_cubes(5);
    // A fixed seed before deal_faces gives every case the same deal.
    srand(5);
    deal_faces();
    reset_loop_state();
    current_group = 0;
    group_loaded = 1;
    for (int &moves : group_moves) moves = 0;
    // Value-initialised states hold no pressed button and no pressed key.
    mouse_state = ALLEGRO_MOUSE_STATE();
    keyboard_state = ALLEGRO_KEYBOARD_STATE();
}

void game_fixture::TearDown() {
    for (ALLEGRO_BITMAP **bitmap :
         {&backdrop, &ui_sheet, &work_tile_1, &work_tile_2, &work_tile_3, &tile_strip}) {
        destroy(*bitmap);
    }
    script::reset();
}

bool game_fixture::frame(int x, int y, int buttons) {
    script::set_pointer(x, y, buttons);
    return run_frame();
}

bool game_fixture::frames(int n, int x, int y, int buttons) {
    // Stops at the first frame that returns false and reports false. With n of zero or less it
    // runs no frame and returns true.
    for (int i = 0; i < n; i++) {
        if (!frame(x, y, buttons)) return false;
    }
    return true;
}

int game_fixture::centre_x(int cube) {
    // The cube's left edge plus 75, half of its 150-pixel tile.
    return cube_x[cube] + 75;
}
int game_fixture::centre_y(int cube) {
    return cube_y[cube] + 75;
}

rgb pixel_at(ALLEGRO_BITMAP *bitmap, int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    return {r, g, b};
}

bool operator==(const rgb &a, const rgb &b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool operator!=(const rgb &a, const rgb &b) {
    return !(a == b);
}

std::ostream &operator<<(std::ostream &out, const rgb &c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}
