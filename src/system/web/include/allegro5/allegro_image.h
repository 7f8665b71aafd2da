#pragma once

// The media's PNG and JPEG files read into bitmaps with stb_image, for the
// web page, premultiplied by alpha as Allegro loads them.
#include <allegro5/allegro.h>

bool al_init_image_addon(void);
ALLEGRO_BITMAP *al_load_bitmap(const char *filename);
