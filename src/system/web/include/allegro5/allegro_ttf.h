#pragma once

// TrueType fonts for the web page (see allegro_font.h).
#include <allegro5/allegro_font.h>

bool al_init_ttf_addon(void);
ALLEGRO_FONT *al_load_ttf_font(const char *filename, int size, int flags);
