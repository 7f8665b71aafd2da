// Decoding JPEG and PNG bytes with the browser's own decoder, for the web
// page, which has no libjpeg or libpng: off the game's turn, so the page
// draws and answers while a photo decodes; the picture whole, at full size.
#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "photos/picture_decoder.h"

std::vector<unsigned char> decoded_rgb;
int decoded_width;
int decoded_height;

namespace {

char failure[160];
// The bytes handed to the browser, until it has decoded them.
std::vector<unsigned char> copy;

unsigned long be(const unsigned char *at, int bytes) {
    unsigned long value = 0;
    for (int i = 0; i < bytes; i++) value = value << 8 | at[i];
    return value;
}

// Where the EXIF block (a TIFF header and its IFDs) of the JPEG or PNG
// bytes starts, and its length; for a PNG also its chunk. 0 when none.
size_t exif_block(const std::vector<unsigned char> &b, size_t &length, size_t &chunk) {
    size_t n = b.size();
    chunk = 0;
    if (n > 8 && b[0] == 0x89) {
        for (size_t p = 8; p + 12 <= n; p += 12 + be(&b[p], 4)) {
            if (!memcmp(&b[p + 4], "IDAT", 4)) break;
            length = be(&b[p], 4);
            if (!memcmp(&b[p + 4], "eXIf", 4) && p + 12 + length <= n) return (chunk = p) + 8;
        }
        return 0;
    }
    // A JPEG's segments up to its first scan; stray bytes between them passed over.
    for (size_t p = 2; p + 4 <= n;) {
        if (b[p] != 0xFF || b[p + 1] == 0xFF) {
            p++;
            continue;
        }
        int marker = b[p + 1];
        if (marker == 0xDA || marker == 0xD9) break;
        length = be(&b[p + 2], 2);
        if (marker == 0xE1 && length >= 16 && p + 2 + length <= n && !memcmp(&b[p + 4], "Exif\0\0", 6)) {
            length -= 8;
            return p + 10;
        }
        p += 2 + be(&b[p + 2], 2);
    }
    return 0;
}

// The bytes with their EXIF orientation set to 1 (upright as stored): the
// browser turns a picture by its tag whatever it is asked (Chromium takes
// imageOrientation "none" as "from-image"), and turning it is the game's
// own work, done after the decoding.
void leave_unturned(std::vector<unsigned char> &b) {
    size_t length, chunk, tiff = exif_block(b, length, chunk);
    if (!tiff || length < 8) return;
    unsigned char *t = &b[tiff];
    bool little = t[0] == 'I';
    auto u16 = [&](size_t at) { return little ? t[at] | t[at + 1] << 8 : t[at] << 8 | t[at + 1]; };
    size_t ifd = little ? u16(4) | static_cast<size_t>(u16(6)) << 16 : static_cast<size_t>(u16(4)) << 16 | u16(6);
    if (ifd < 8 || ifd + 2 > length) return;
    for (size_t i = 0, e; i < static_cast<size_t>(u16(ifd)) && (e = ifd + 2 + 12 * i) + 12 <= length; i++) {
        if (u16(e) != 0x0112) continue;
        t[e + 8] = little ? 1 : 0;
        t[e + 9] = little ? 0 : 1;
    }
    if (!chunk) return;
    // A PNG chunk's CRC covers its type and data.
    unsigned long crc = 0xFFFFFFFF;
    for (size_t i = chunk + 4; i < tiff + length; i++) {
        crc ^= b[i];
        for (int k = 0; k < 8; k++) crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFF;
    for (int k = 0; k < 4; k++) b[tiff + length + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
}

// The browser decodes a copy of the bytes; the result waits in
// Module.decoding. Colours stay as stored, as the desktop's decoders leave
// them.
EM_JS(void, start_page_decoding, (const unsigned char *bytes, double length), {
    var decoding = Module.decoding = {done : false};
    var options = {premultiplyAlpha : "none", colorSpaceConversion : "none"};
    createImageBitmap(new Blob([HEAPU8.slice(bytes, bytes + length)]), options)
        .then(function(bitmap) {
            var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            var context = canvas.getContext("2d", {willReadFrequently : true});
            context.drawImage(bitmap, 0, 0);
            bitmap.close();
            decoding.pixels = context.getImageData(0, 0, canvas.width, canvas.height);
        })
        .catch(function(error) { decoding.error = String((error && error.message) || error); })
        .then(function() { decoding.done = true; });
});

// The browser's turn, up to a frame's time, unless the decoding is done.
// Then 1 while it goes on, else the picture's size (width in the low half),
// or 0 when it failed, its reason in `why`.
EM_ASYNC_JS(double, poll_page_decoding, (char *why, int size), {
    var decoding = Module.decoding;
    if (!decoding.done) {
        await new Promise(function(done) { setTimeout(done, 16); });
        if (!decoding.done) return -1;
    }
    if (decoding.error) {
        stringToUTF8(decoding.error, why, size);
        return 0;
    }
    return decoding.pixels.height * 1048576 + decoding.pixels.width;
});

// The decoded pixels into `rgb`, a transparent pixel laid over white as
// the desktop's decoders lay it.
EM_JS(void, take_page_pixels, (unsigned char *rgb), {
    var data = Module.decoding.pixels.data;
    Module.decoding = null;
    for (var i = 0, o = rgb; i < data.length; i += 4, o += 3) {
        var a = data[i + 3];
        for (var c = 0; c < 3; c++) {
            HEAPU8[o + c] = a == 255 ? data[i + c] : Math.floor((data[i + c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
});

}  // namespace

void start_decoding(int, const unsigned char *bytes, long long length, int) {
    failure[0] = 0;
    copy.assign(bytes, bytes + length);
    leave_unturned(copy);
    start_page_decoding(copy.data(), static_cast<double>(copy.size()));
}

int decode_more(long long) {
    char why[120] = "";
    double size = poll_page_decoding(why, sizeof why);
    if (size < 0) return 1;
    if (size == 0) {
        snprintf(failure, sizeof failure, "it cannot be decoded (%s)", why);
        return -1;
    }
    long long both = static_cast<long long>(size);
    decoded_width = static_cast<int>(both % 1048576);
    decoded_height = static_cast<int>(both / 1048576);
    decoded_rgb.resize(static_cast<size_t>(decoded_width) * decoded_height * 3);
    take_page_pixels(decoded_rgb.data());
    end_decoding();
    return 0;
}

const char *decoding_failure() {
    return failure;
}

void end_decoding() {
    copy = std::vector<unsigned char>();
}
