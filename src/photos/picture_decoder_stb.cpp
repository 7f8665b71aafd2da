// Decoding JPEG and PNG bytes with stb_image, for the web page, which has no
// libjpeg or libpng: the picture whole, in one step, at its full size.
#include <stb_image.h>

#include <cstdio>

#include "photos/picture_decoder.h"

std::vector<unsigned char> decoded_rgb;
int decoded_width;
int decoded_height;

namespace {

const unsigned char *bytes;
long long length;
char failure[128];

}  // namespace

void start_decoding(int, const unsigned char *from, long long size, int) {
    bytes = from;
    length = size;
    failure[0] = 0;
}

int decode_more(long long) {
    int channels;
    unsigned char *rgba = length > 0 && length < (1ll << 31)
                              ? stbi_load_from_memory(bytes, static_cast<int>(length), &decoded_width,
                                                      &decoded_height, &channels, 4)
                              : nullptr;
    if (!rgba) {
        snprintf(failure, sizeof failure, "it cannot be decoded (%s)", stbi_failure_reason());
        return -1;
    }
    // A transparent picture is laid over white.
    size_t pixels = static_cast<size_t>(decoded_width) * decoded_height;
    decoded_rgb.resize(pixels * 3);
    for (size_t i = 0; i < pixels; i++) {
        unsigned a = rgba[4 * i + 3];
        for (int c = 0; c < 3; c++) {
            decoded_rgb[3 * i + c] =
                static_cast<unsigned char>((rgba[4 * i + c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    stbi_image_free(rgba);
    return 0;
}

const char *decoding_failure() {
    return failure;
}

void end_decoding() {
    bytes = nullptr;
}
