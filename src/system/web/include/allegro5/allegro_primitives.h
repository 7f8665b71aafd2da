#pragma once

// The rectangles of Allegro 5's primitives add-on that the game draws, for
// the web page.
#include <allegro5/allegro.h>

bool al_init_primitives_addon(void);
void al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color);
void al_draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color,
                       float thickness);
