// Allegro's image loading for the web page: the media's PNG and JPEG files
// decoded by stb_image into bitmaps, premultiplied by alpha as Allegro loads.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <allegro5/allegro_image.h>
#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "system/web/file_bytes.h"
#include "system/web/pace_log.h"

// The stb_image decoders are compiled into this file, so there is nothing to set up.
bool al_init_image_addon() {
    return true;
}

ALLEGRO_BITMAP *al_load_bitmap(const char *filename) {
    if (pace_logging) note_pace("load", pace_clock(), pace_clock(), filename);
    std::vector<unsigned char> bytes;
    if (!read_file_bytes(filename, bytes)) return nullptr;
    int w, h, channels;
    // The last argument asks for four channels whatever the file holds, so a grey or RGB image
    // also arrives as RGBA.
    unsigned char *rgba =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) return nullptr;
    // Premultiplies each pixel with rounding: alpha 128 turns red 255 into (255*128+127)/255 =
    // 128, while opaque pixels are left as they are.
    for (size_t i = 0; i < static_cast<size_t>(w) * h * 4; i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; c++) rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * a + 127) / 255);
    }
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(w, h);
    if (bitmap) {
        ALLEGRO_LOCKED_REGION *region =
            al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
        memcpy(region->data, rgba, static_cast<size_t>(w) * h * 4);
        al_unlock_bitmap(bitmap);
    }
    // The decoded pixels are freed whether or not the bitmap was made; if al_create_bitmap fails,
    // null is returned.
    stbi_image_free(rgba);
    return bitmap;
}
