#pragma once

// WAV files are read by al_load_sample itself on the web page: there is no
// codec add-on to start.
#include <allegro5/allegro_audio.h>
