#pragma once

// Which of the page's kept sounds a sample is, for the layer that plays it.
#include <allegro5/allegro_audio.h>

int page_sample_id(ALLEGRO_SAMPLE *sample);
