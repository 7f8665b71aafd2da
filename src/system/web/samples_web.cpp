// Allegro's samples for the web page: the media's WAV files read here and
// handed to the page's script, which plays them through Web Audio.
#include <allegro5/allegro_audio.h>
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "system/web/file_bytes.h"
#include "system/web/page_audio.h"

// id indexes the page's Module.samples array. length counts frames per channel. depth and channels
// record the WAV's own format, although the page holds the frames as floats.
struct ALLEGRO_SAMPLE {
    int id;
    unsigned length;
    ALLEGRO_AUDIO_DEPTH depth;
    ALLEGRO_CHANNEL_CONF channels;
};

namespace {

// The page keeps each sample's frames as floats, channel after channel, for
// the audio buffers it makes once the player's first click or key lets it
// start sound.
EM_JS(int, keep_sample, (const float *frames, int length, int channels, int rate), {
    if (!Module.samples) Module.samples = [];
    var data = [];
    for (var c = 0; c < channels; c++) {
        // frames >> 2 turns the byte address into an index of 4-byte floats in HEAPF32. slice
        // copies channel c's block, so the page keeps its data after the C++ vector is freed.
        data.push(HEAPF32.slice((frames >> 2) + c * length, (frames >> 2) + (c + 1) * length));
    }
    Module.samples.push({rate : rate, data : data, buffer : null});
    return Module.samples.length - 1;
});

// The slot is emptied rather than removed, so the other samples' ids, which are array indices,
// still point at their own entries.
EM_JS(void, forget_sample, (int id), {
    if (Module.samples) Module.samples[id] = null;
});

// Reads count bytes as little-endian, last byte first. For example, bytes 0x44 0xAC 0x00 0x00 give
// 0xAC44, which is 44100.
unsigned little(const unsigned char *bytes, int count) {
    unsigned value = 0;
    for (int i = count - 1; i >= 0; i--) value = value << 8 | bytes[i];
    return value;
}

}  // namespace

int page_sample_id(ALLEGRO_SAMPLE *sample) {
    return sample->id;
}

ALLEGRO_SAMPLE *al_load_sample(const char *filename) {
    std::vector<unsigned char> bytes;
    // At least the 12-byte RIFF header must be present: "RIFF", a size, then "WAVE".
    if (!read_file_bytes(filename, bytes) || bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) ||
        memcmp(bytes.data() + 8, "WAVE", 4)) {
        return nullptr;
    }
    unsigned channels = 0, rate = 0, bits = 0, format = 0;
    const unsigned char *data = nullptr;
    size_t data_size = 0;
    // Each chunk is a 4-byte tag and a 4-byte size, then its body. at + 8 <= size keeps that
    // header inside the file.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        size_t size = little(&bytes[at + 4], 4);
        size_t body = at + 8;
        // A size larger than what remains is cut to the end of the file. body never exceeds
        // bytes.size(), so the subtraction cannot wrap.
        if (size > bytes.size() - body) size = bytes.size() - body;
        // size >= 16 keeps every field read here, up to offset 15, inside the chunk. A later fmt
        // or data chunk overrides an earlier one.
        if (!memcmp(&bytes[at], "fmt ", 4) && size >= 16) {
            format = little(&bytes[body], 2);
            channels = little(&bytes[body + 2], 2);
            rate = little(&bytes[body + 4], 4);
            bits = little(&bytes[body + 14], 2);
        } else if (!memcmp(&bytes[at], "data", 4)) {
            data = &bytes[body];
            data_size = size;
        }
        // Odd-sized chunks carry one pad byte. For example, size 5 puts the next chunk at body +
        // 6.
        at = body + size + (size & 1);
    }
    // Plain PCM of 8 or 16 bits, mono or stereo: what the media hold.
    if (format != 1 || !data || (bits != 8 && bits != 16) || (channels != 1 && channels != 2) ||
        rate == 0) {
        return nullptr;
    }
    unsigned width = bits / 8;
    // Bytes of a trailing partial frame are dropped. For example, 1001 bytes of 16-bit stereo give
    // 250 frames.
    unsigned length = static_cast<unsigned>(data_size / (width * channels));
    std::vector<float> frames(static_cast<size_t>(length) * channels);
    for (unsigned i = 0; i < length; i++) {
        for (unsigned c = 0; c < channels; c++) {
            const unsigned char *at = data + (static_cast<size_t>(i) * channels + c) * width;
            // 8-bit samples are unsigned around 128, and 16-bit samples are signed little-endian.
            // Both scale into [-1, 1).
            float value = width == 1 ? (at[0] - 128) / 128.0f
                                     : static_cast<int16_t>(at[0] | at[1] << 8) / 32768.0f;
            // Planar layout: each channel's frames form one contiguous block of length floats, as
            // keep_sample slices them.
            frames[static_cast<size_t>(c) * length + i] = value;
        }
    }
    ALLEGRO_SAMPLE *sample = new ALLEGRO_SAMPLE();
    sample->id = keep_sample(frames.data(), static_cast<int>(length), static_cast<int>(channels),
                             static_cast<int>(rate));
    sample->length = length;
    sample->depth = width == 1 ? ALLEGRO_AUDIO_DEPTH_UINT8 : ALLEGRO_AUDIO_DEPTH_INT16;
    sample->channels = channels == 1 ? ALLEGRO_CHANNEL_CONF_1 : ALLEGRO_CHANNEL_CONF_2;
    return sample;
}

void al_destroy_sample(ALLEGRO_SAMPLE *sample) {
    if (!sample) return;
    forget_sample(sample->id);
    delete sample;
}

unsigned int al_get_sample_length(const ALLEGRO_SAMPLE *sample) {
    return sample->length;
}

ALLEGRO_AUDIO_DEPTH al_get_sample_depth(const ALLEGRO_SAMPLE *sample) {
    return sample->depth;
}

ALLEGRO_CHANNEL_CONF al_get_sample_channels(const ALLEGRO_SAMPLE *sample) {
    return sample->channels;
}

size_t al_get_channel_count(ALLEGRO_CHANNEL_CONF conf) {
    // Adds the configuration value's high nibble to its low nibble.
    return (conf >> 4) + (conf & 0xF);
}

size_t al_get_audio_depth_size(ALLEGRO_AUDIO_DEPTH depth) {
    // The unsigned flag is cleared first, so ALLEGRO_AUDIO_DEPTH_UINT16 also gives 2.
    return (depth & ~ALLEGRO_AUDIO_DEPTH_UNSIGNED) == ALLEGRO_AUDIO_DEPTH_INT16 ? 2 : 1;
}
