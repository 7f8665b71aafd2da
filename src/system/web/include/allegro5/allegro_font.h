#pragma once

// The part of Allegro 5's font API that the game calls, for the web page:
// TrueType text drawn with stb_truetype's glyphs.
#include <allegro5/allegro.h>

typedef struct ALLEGRO_FONT ALLEGRO_FONT;

enum { ALLEGRO_ALIGN_LEFT = 0, ALLEGRO_ALIGN_CENTRE = 1, ALLEGRO_ALIGN_RIGHT = 2 };

bool al_init_font_addon(void);
void al_draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int flags,
                  const char *text);
void al_draw_textf(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int flags,
                   const char *format, ...) __attribute__((format(printf, 6, 7)));
int al_get_text_width(const ALLEGRO_FONT *f, const char *str);
int al_get_font_line_height(const ALLEGRO_FONT *f);
bool al_get_glyph_dimensions(const ALLEGRO_FONT *f, int codepoint, int *bbx, int *bby, int *bbw,
                             int *bbh);
