#pragma once

// The part of Allegro 5's audio API that the game calls, for the web page:
// samples loaded from the media's WAV files; the page's layer plays them
// through the browser's audio.
#include <allegro5/allegro.h>

#define ALLEGRO_AUDIO_PAN_NONE (-1000.0f)

typedef struct ALLEGRO_SAMPLE ALLEGRO_SAMPLE;

typedef enum ALLEGRO_AUDIO_DEPTH {
    ALLEGRO_AUDIO_DEPTH_INT8 = 0x00,
    ALLEGRO_AUDIO_DEPTH_INT16 = 0x01,
    ALLEGRO_AUDIO_DEPTH_UNSIGNED = 0x08,
    ALLEGRO_AUDIO_DEPTH_UINT8 = ALLEGRO_AUDIO_DEPTH_INT8 | ALLEGRO_AUDIO_DEPTH_UNSIGNED,
} ALLEGRO_AUDIO_DEPTH;

typedef enum ALLEGRO_CHANNEL_CONF {
    ALLEGRO_CHANNEL_CONF_1 = 0x10,
    ALLEGRO_CHANNEL_CONF_2 = 0x20,
} ALLEGRO_CHANNEL_CONF;

ALLEGRO_SAMPLE *al_load_sample(const char *filename);
void al_destroy_sample(ALLEGRO_SAMPLE *sample);
unsigned int al_get_sample_length(const ALLEGRO_SAMPLE *sample);
ALLEGRO_AUDIO_DEPTH al_get_sample_depth(const ALLEGRO_SAMPLE *sample);
ALLEGRO_CHANNEL_CONF al_get_sample_channels(const ALLEGRO_SAMPLE *sample);
size_t al_get_channel_count(ALLEGRO_CHANNEL_CONF conf);
size_t al_get_audio_depth_size(ALLEGRO_AUDIO_DEPTH depth);
