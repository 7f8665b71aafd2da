#pragma once

// One of the player's pictures loaded as a puzzle picture: read, decoded,
// turned upright, cut and scaled to 600 x 450, in short steps with the
// window repainted between them.

#include <allegro5/allegro.h>

#include <string>
#include <vector>

#include "puzzle/picture_header.h"

// Why a file of this size is refused before it is read, or null: its size
// bounds the memory it takes.
const char *file_refused(long long file_size);

// Why a picture with this header is refused before it is decoded, or null:
// the megapixels that bound its memory, and the smallest size worth a
// board. Checked when a folder is looked through and again when the picture
// is loaded, as the file may have been replaced in between.
const char *picture_refused(const picture_header &header);

// The picture at `path` fitted: 600 x 450 RGBA rows in `rgba`; false when
// it cannot be played, and `wrong` then says why, or when the window's close
// button was clicked meanwhile.
bool fit_own_picture(const std::string &path, const char *&wrong, std::vector<unsigned char> &rgba);

// A 600 x 450 bitmap of such rows; null when there is no room for it.
ALLEGRO_BITMAP *picture_bitmap(const unsigned char *rgba);

// The 600 x 450 bitmap of the picture at `path`; null when it cannot be
// played, and `wrong` then says why, or when the window's close button was
// clicked meanwhile.
ALLEGRO_BITMAP *load_own_picture(const std::string &path, const char *&wrong);
