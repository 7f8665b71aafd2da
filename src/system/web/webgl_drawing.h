#pragma once

// What the web page's layer needs of the WebGL drawing beneath its Allegro
// calls: the context, and the canvas bitmap shown on the page.
#include <allegro5/allegro.h>

// Makes a WebGL context on the page's canvas element (`selector`, such as
// "#canvas") current. False when the browser gives none.
bool start_webgl(const char *selector);

// Draws `canvas` onto the page's drawing buffer of `width` x `height` pixels at
// the given place, black around it, whatever the target and the blender.
// `page_kept`: the buffer still holds the last canvas shown, unless the place
// changed; then only what was drawn into the canvas since is drawn again.
// Gives the number of the page's pixels drawn.
long show_bitmap_on_page(ALLEGRO_BITMAP *canvas, int width, int height, int x, int y, int w, int h,
                         bool page_kept);

// Draws `count` quads of `source` into the target in one go, tinted: four
// corners each (top-left, top-right, bottom-left, bottom-right) and their
// texture coordinates. Quads that overlap blend as one layer, so a caller
// gives only quads apart, such as the letters of a line.
void draw_bitmap_quads(ALLEGRO_BITMAP *source, const float *corners, const float *uv, int count,
                       ALLEGRO_COLOR tint);
