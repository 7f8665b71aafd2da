// Loading one of the player's pictures in steps between presents.
#include "photos/own_picture_loading.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "photos/picture_decoder.h"
#include "puzzle/picture_fit.h"
#include "puzzle/picture_header.h"
#include "system/platform.h"

namespace {

// Refused before decoding, to bound the memory a picture may take.
const long long largest_file = 100000000;
const long long most_pixels = 100000000;
// The smallest picture worth cutting a board from: half the board each way.
const int least_width = 300, least_height = 225;

// A step reads or decodes about this much of the file: some 10 ms of work.
const long long step_bytes = 1 << 20;

// The canvas is shown again between steps, so the window keeps repainting
// while a picture loads; false once its close button was clicked, which ends
// the loading for the shell to leave.
bool between_steps() {
    sys_present();
    return !sys_close_requested();
}

// The whole file, read a piece at a time.
bool read_whole(const std::string &path, long long size, std::vector<unsigned char> &bytes) {
    bytes.resize(static_cast<size_t>(size));
    for (long long at = 0; at < size; at += 4 * step_bytes) {
        long long piece = std::min(4 * step_bytes, size - at);
        if (sys_read_file(path.c_str(), at, bytes.data() + at, piece) != piece) return false;
        if (!between_steps()) return false;
    }
    return true;
}

// The scale a JPEG is decoded at: the fewest eighths that still leave its
// middle 4:3 at least 600 pixels wide.
int eighths_for(const picture_header &header) {
    double w = upright_width(header), h = upright_height(header);
    double cut_width = std::min(w, h * 4 / 3);
    return std::clamp(static_cast<int>(std::ceil(8 * 600 / cut_width)), 1, 8);
}

}  // namespace

ALLEGRO_BITMAP *picture_bitmap(const unsigned char *rgba) {
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(600, 450);
    if (!bitmap) return nullptr;
    ALLEGRO_LOCKED_REGION *region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < 450; y++) {
        memcpy(static_cast<unsigned char *>(region->data) + y * region->pitch, rgba + y * 2400,
               2400);
    }
    al_unlock_bitmap(bitmap);
    return bitmap;
}

const char *file_refused(long long file_size) {
    return file_size > largest_file ? "its file is larger than 100 MB" : nullptr;
}

const char *picture_refused(const picture_header &header) {
    if (static_cast<long long>(header.width) * header.height > most_pixels)
        return "it has more than 100 megapixels";
    if (upright_width(header) < least_width || upright_height(header) < least_height)
        return "it is smaller than 300 x 225 pixels, turned upright";
    return nullptr;
}

bool fit_own_picture(const std::string &path, const char *&wrong, std::vector<unsigned char> &rgba) {
    path_facts facts;
    sys_path_facts(path.c_str(), &facts);
    if (facts.kind == path_file && (wrong = file_refused(facts.size))) return false;
    std::vector<unsigned char> bytes;
    if (facts.kind != path_file || !read_whole(path, facts.size, bytes)) {
        wrong = "it can no longer be read";
        return false;
    }
    picture_header header = picture_header_of(bytes.data(), facts.size);
    if (header.wrong || (wrong = picture_refused(header))) {
        if (header.wrong) wrong = header.wrong;
        return false;
    }

    start_decoding(header.kind, bytes.data(), facts.size, eighths_for(header));
    int more;
    while ((more = decode_more(step_bytes)) > 0) {
        if (!between_steps()) {
            end_decoding();
            return false;
        }
    }
    if (more < 0) {
        wrong = decoding_failure();
        return false;
    }
    bytes = std::vector<unsigned char>();

    rgba.resize(600 * 450 * 4);
    start_fit({decoded_rgb.data(), decoded_width, decoded_height}, header.orientation);
    for (int row = 0; row < 450; row += fit_rows_per_step()) {
        fit_rows(row, fit_rows_per_step(), rgba.data());
        if (!between_steps()) return false;
    }
    decoded_rgb = std::vector<unsigned char>();
    return true;
}

ALLEGRO_BITMAP *load_own_picture(const std::string &path, const char *&wrong) {
    std::vector<unsigned char> rgba;
    if (!fit_own_picture(path, wrong, rgba)) return nullptr;
    ALLEGRO_BITMAP *bitmap = picture_bitmap(rgba.data());
    if (!bitmap) wrong = "there is no room for it";
    return bitmap;
}
