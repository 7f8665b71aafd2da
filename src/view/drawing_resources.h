#pragma once

// The handles the drawing and its sounds use: bitmaps, scratch surfaces, fonts
// and samples, made once by start_up (shell/resources) and kept for the run.

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

extern ALLEGRO_BITMAP *backdrop;  // the composed background of the game screen
extern ALLEGRO_BITMAP *ui_sheet;  // the sheet of interface elements
extern ALLEGRO_BITMAP *work_tile_1;
extern ALLEGRO_BITMAP *work_tile_2;
extern ALLEGRO_BITMAP *work_tile_3;
extern ALLEGRO_BITMAP *tile_strip;  // framed thumbnails, one 710-row band per group
extern ALLEGRO_FONT *font_bold_14;
extern ALLEGRO_FONT *font_18;
extern ALLEGRO_FONT *font_28;
extern ALLEGRO_SAMPLE *sample_s1;
extern ALLEGRO_SAMPLE *sample_s3;
extern ALLEGRO_SAMPLE *sample_s5;
extern ALLEGRO_SAMPLE *sample_s;
