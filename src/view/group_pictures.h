#pragma once

// The six pictures of the set in play, which the drawing reads.

#include <allegro5/allegro.h>

// Picture number k is slot k; slot 0 unused.
extern ALLEGRO_BITMAP *group_pictures[7];
