#pragma once

// Start-up: the window opened and the media loaded and checked, into the
// drawing's handles (view/drawing_resources.h).

#include <allegro5/allegro.h>
#include <string>

// Every letter of the texts in every catalog: start-up checks that the fonts
// draw each of them.
extern const char font_letters[];

// Opens the window and loads every resource. On failure prints one message on
// stderr naming what failed and returns false; the caller then exits 1.
bool start_up();

// Loads a bitmap from the media folder after start-up, e.g. "t2.jpg". Start-up
// read every image, so a failure means the file went away while the game ran:
// drawing it would crash, so the game says which file and exits 1.
ALLEGRO_BITMAP *reload_media_bitmap(const std::string &name);
