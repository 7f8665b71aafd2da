// The reference frames as the browser's drawing is judged by them: another
// renderer draws the same frames, so each is compared within 16 levels and
// its closeness printed; a sequence must present as many frames as its list.
#include <allegro5/allegro.h>
#include <emscripten.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/reference_frames.h"
#include "support/scripted_platform.h"

namespace {

// At least this share of a frame's pixels within 16 levels of the desktop's.
// The page's letters are another rasteriser's: the exit button's frame is
// all its bold 14-pixel label, lightened 1.24 times by hovering, which lifts
// the letters' edges past 16 levels (95.2 %).
double least_close(const std::string &name) {
    return name == "exit-hover" ? 0.95 : 0.97;
}

std::string reference_path(const std::string &file) {
    return "/reference/" + file;
}

// The page keeps the area as it drew it, as a PNG the browser test writes
// beside the build (build-web/reference-mismatches).
void keep_mismatch(const std::string &name, const ALLEGRO_LOCKED_REGION *region, area a) {
    std::vector<unsigned char> pixels(static_cast<size_t>(a.w) * a.h * 4);
    for (int y = 0; y < a.h; y++) {
        const unsigned char *row =
            static_cast<const unsigned char *>(region->data) + (a.y + y) * region->pitch + a.x * 4;
        std::copy(row, row + a.w * 4, &pixels[static_cast<size_t>(y) * a.w * 4]);
        for (int x = 0; x < a.w; x++) pixels[(static_cast<size_t>(y) * a.w + x) * 4 + 3] = 255;
    }
    EM_ASM(
        {
            var canvas = new OffscreenCanvas($2, $3);
            var pixels = new Uint8ClampedArray(HEAPU8.buffer, $1, $2 * $3 * 4).slice();
            canvas.getContext("2d").putImageData(new ImageData(pixels, $2, $3), 0, 0);
            Module.mismatches = Module.mismatches || {};
            Module.mismatches[UTF8ToString($0)] = canvas.convertToBlob().then(function(blob) {
                return blob.arrayBuffer();
            });
        },
        name.c_str(), pixels.data(), a.w, a.h);
}

}  // namespace

void expect_reference(const std::string &name, ALLEGRO_BITMAP *bitmap, area a) {
    std::ifstream file(reference_path(name + ".png"), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    int width, height, channels;
    unsigned char *expected = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                    &width, &height, &channels, 4);
    ASSERT_TRUE(expected != nullptr) << "no reference frame " << name;
    ASSERT_TRUE(width == a.w && height == a.h) << name << ": the reference frame is " << width
                                                << " x " << height;
    ALLEGRO_LOCKED_REGION *region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    long close = 0;
    for (int y = 0; y < a.h; y++) {
        const unsigned char *got =
            static_cast<unsigned char *>(region->data) + (a.y + y) * region->pitch + a.x * 4;
        const unsigned char *want = expected + y * a.w * 4;
        for (int x = 0; x < a.w; x++) {
            bool near = true;
            for (int c = 0; c < 3; c++) near = near && abs(got[4 * x + c] - want[4 * x + c]) <= 16;
            close += near;
        }
    }
    double share = static_cast<double>(close) / (a.w * a.h);
    if (share < least_close(name)) keep_mismatch(name, region, a);
    al_unlock_bitmap(bitmap);
    stbi_image_free(expected);
    printf("frame %s: %.2f %% of its pixels within 16 levels\n", name.c_str(), 100 * share);
    EXPECT_GE(share, least_close(name)) << name;
}

void expect_sequence(const std::string &name, const std::function<void()> &action,
                     const std::function<void(int)> &look) {
    std::ifstream in(reference_path(name + ".frames"));
    std::size_t expected = 0;
    for (std::string line; std::getline(in, line);) expected++;
    int first = script::presents;
    script::on_present = [&] {
        if (look) look(script::presents - first);
    };
    action();
    script::on_present = nullptr;
    EXPECT_EQ(static_cast<std::size_t>(script::presents - first), expected)
        << name << ": frames presented";
}
