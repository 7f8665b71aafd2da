// The handles the drawing and its sounds use, filled in by start_up.
#include "view/drawing_resources.h"

ALLEGRO_BITMAP *backdrop;
ALLEGRO_BITMAP *ui_sheet;
ALLEGRO_BITMAP *work_tile_1;
ALLEGRO_BITMAP *work_tile_2;
ALLEGRO_BITMAP *work_tile_3;
ALLEGRO_BITMAP *tile_strip;
ALLEGRO_FONT *font_bold_14;
ALLEGRO_FONT *font_18;
ALLEGRO_FONT *font_28;
ALLEGRO_SAMPLE *sample_s1;
ALLEGRO_SAMPLE *sample_s3;
ALLEGRO_SAMPLE *sample_s5;
ALLEGRO_SAMPLE *sample_s;
