/*
 * Compares what the tests drew with files under tests/reference. expect_reference checks one area
 * of a bitmap, byte for byte as RGBA, against a PNG. expect_sequence records one line per
 * presented frame, a hash of the screen followed by the sounds asked for, and checks those lines
 * against a .frames list. When PICTURE_CUBES_REGENERATE is set, both write the reference instead
 * of comparing. On a mismatch the actual image and a difference image, or the first differing
 * frame, is saved in the mismatch folder, and the failure message names the files.
 */
#include "support/reference_frames.h"

#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/scripted_platform.h"
#include "view/drawing_resources.h"

namespace {

bool regenerating() {
    const char *value = getenv("PICTURE_CUBES_REGENERATE");
    // An unset or empty variable, or "0", means compare.
    return value && *value && strcmp(value, "0") != 0;
}

std::string reference_path(const std::string &file) {
    return std::string(PICTURE_CUBES_SOURCE_DIR) + "/tests/reference/" + file;
}

std::string mismatch_path(const std::string &file) {
    // The folder is created on each call, so the first mismatch of a run still has somewhere to
    // go.
    std::filesystem::create_directories(PICTURE_CUBES_MISMATCH_DIR);
    return std::string(PICTURE_CUBES_MISMATCH_DIR) + "/" + file;
}

const char *regenerate_hint = "after an intended change run tools/regenerate-references";

// An exact copy of an area as 8-bit RGBA, byte for byte (no blending).
ALLEGRO_BITMAP *copy_area(ALLEGRO_BITMAP *bitmap, area a) {
    // The new-bitmap flags and format are saved and restored, so the copy is a memory bitmap in
    // fixed byte order without changing what later al_create_bitmap calls make.
    int flags = al_get_new_bitmap_flags();
    int format = al_get_new_bitmap_format();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP *copy = al_create_bitmap(a.w, a.h);
    al_set_new_bitmap_flags(flags);
    al_set_new_bitmap_format(format);
    ALLEGRO_LOCKED_REGION *from = al_lock_bitmap_region(
        bitmap, a.x, a.y, a.w, a.h, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION *to =
        al_lock_bitmap(copy, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < a.h; y++) {
        // Rows are copied one at a time because the two locks can have different pitches; each row
        // is 4 * a.w bytes. The area must lie inside the bitmap, since nothing here clips it.
        memcpy(static_cast<char *>(to->data) + y * to->pitch,
               static_cast<const char *>(from->data) + y * from->pitch, 4 * a.w);
    }
    al_unlock_bitmap(copy);
    al_unlock_bitmap(bitmap);
    return copy;
}

const unsigned char *row_of(ALLEGRO_LOCKED_REGION *region, int y) {
    return static_cast<const unsigned char *>(region->data) + y * region->pitch;
}

// FNV-1a over the screen's pixels, a word at a time, read in the canvas's own
// format so that no frame is converted.
std::uint64_t digest_of(ALLEGRO_BITMAP *bitmap) {
    ALLEGRO_LOCKED_REGION *region =
        al_lock_bitmap(bitmap, al_get_bitmap_format(bitmap), ALLEGRO_LOCK_READONLY);
    // These are the 64-bit FNV offset basis and prime.
    std::uint64_t hash = 14695981039346656037ull;
    int bytes = region->pixel_size * al_get_bitmap_width(bitmap);
    for (int y = 0; y < al_get_bitmap_height(bitmap); y++) {
        const unsigned char *row = row_of(region, y);
        // Only whole 4-byte words are hashed, so the last bytes of a row not filling a word are
        // skipped. Row padding is never read. The digests depend on the canvas's pixel format.
        for (int i = 0; i + 4 <= bytes; i += 4) {
            std::uint32_t word;
            memcpy(&word, row + i, 4);
            hash = (hash ^ word) * 1099511628211ull;
        }
    }
    al_unlock_bitmap(bitmap);
    return hash;
}

const char *sample_name(ALLEGRO_SAMPLE *sample) {
    // Samples are matched by pointer. When two globals hold the same pointer, the first match
    // names it, and any other sample is "?".
    if (sample == sample_s1) return "s1";
    if (sample == sample_s3) return "s3";
    if (sample == sample_s5) return "s5";
    if (sample == sample_s) return "s";
    return "?";
}

// One line per frame: the screen's digest, then every sound asked for since
// the frame before (after `presents_before` presents), with its gain, pan and
// speed. Sounds of frames left out are passed over.
std::string frame_line(std::size_t &sounds_seen, int presents_before) {
    char text[160];
    snprintf(text, sizeof text, "%016" PRIx64, digest_of(script::canvas()));
    std::string line = text;
    for (; sounds_seen < script::samples.size(); sounds_seen++) {
        const script::played_sample &s = script::samples[sounds_seen];
        // Sounds with presents_before below the given count belong to earlier frames and are
        // skipped, though sounds_seen still moves past them. A kept sound adds, for example, " s1
        // gain 1.00 pan none speed 1.00".
        if (s.presents_before < presents_before) continue;
        char pan[16];
        if (s.pan == ALLEGRO_AUDIO_PAN_NONE) {
            snprintf(pan, sizeof pan, "none");
        } else {
            snprintf(pan, sizeof pan, "%.2f", s.pan);
        }
        snprintf(text, sizeof text, " %s gain %.2f pan %s speed %.2f", sample_name(s.sample),
                 s.gain, pan, s.speed);
        line += text;
    }
    return line;
}

}  // namespace

void expect_reference(const std::string &name, ALLEGRO_BITMAP *bitmap, area a) {
    ALLEGRO_BITMAP *actual = copy_area(bitmap, a);
    std::string path = reference_path(name + ".png");
    // When regenerating, the actual area becomes the reference and nothing is compared.
    if (regenerating()) {
        EXPECT_TRUE(al_save_bitmap(path.c_str(), actual)) << path;
        al_destroy_bitmap(actual);
        return;
    }
    int flags = al_get_new_bitmap_flags();
    // The reference is loaded without premultiplied alpha, so its bytes match copy_area's
    // unblended ones.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    ALLEGRO_BITMAP *expected = al_load_bitmap(path.c_str());
    al_set_new_bitmap_flags(flags);
    // A missing reference, or one of another size, fails with the regeneration hint and no
    // comparison.
    if (!expected || al_get_bitmap_width(expected) != a.w ||
        al_get_bitmap_height(expected) != a.h) {
        ADD_FAILURE() << "no reference " << path << " of " << a.w << " x " << a.h << "; "
                      << regenerate_hint;
        if (expected) al_destroy_bitmap(expected);
        al_destroy_bitmap(actual);
        return;
    }

    // The difference image: the actual frame at a third of its brightness,
    // every differing pixel pure red.
    ALLEGRO_BITMAP *difference = copy_area(actual, {0, 0, a.w, a.h});
    ALLEGRO_LOCKED_REGION *e =
        al_lock_bitmap(expected, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION *d =
        al_lock_bitmap(difference, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
    // The box starts inverted (left = w, right = -1), so the first differing pixel sets all four
    // edges.
    int differing = 0, left = a.w, top = a.h, right = -1, bottom = -1;
    for (int y = 0; y < a.h; y++) {
        const unsigned char *want = row_of(e, y);
        auto *got = static_cast<unsigned char *>(d->data) + y * d->pitch;
        for (int x = 0; x < a.w; x++, want += 4, got += 4) {
            bool same = memcmp(want, got, 4) == 0;
            // All four bytes, alpha included, decide sameness. A same pixel's colour bytes drop to
            // a third (150 becomes 50), and a differing one becomes 255, 0, 0, which is red in
            // ABGR_8888_LE's R, G, B, A byte order. Alpha is then set to 255.
            for (int c = 0; c < 3; c++) got[c] = same ? got[c] / 3 : (c == 0 ? 255 : 0);
            got[3] = 255;
            if (same) continue;
            differing++;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    al_unlock_bitmap(difference);
    al_unlock_bitmap(expected);
    if (differing > 0) {
        std::string actual_path = mismatch_path(name + ".actual.png");
        std::string difference_path = mismatch_path(name + ".difference.png");
        al_save_bitmap(actual_path.c_str(), actual);
        al_save_bitmap(difference_path.c_str(), difference);
        // The box is reported in screen coordinates by adding the area's a.x and a.y.
        ADD_FAILURE() << name << ": " << differing << " pixels differ from " << path
                      << ", within x " << a.x + left << ".." << a.x + right << ", y " << a.y + top
                      << ".." << a.y + bottom << " of the screen\n  actual: " << actual_path
                      << "\n  difference: " << difference_path << "\n  " << regenerate_hint;
    }
    al_destroy_bitmap(difference);
    al_destroy_bitmap(expected);
    al_destroy_bitmap(actual);
}

void expect_sequence(const std::string &name, const std::function<void()> &action,
                     const std::function<void(int)> &look) {
    std::string path = reference_path(name + ".frames");
    std::vector<std::string> expected;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    // A missing file reads as an empty list, which fails unless regenerating.
    if (!regenerating() && expected.empty()) {
        ADD_FAILURE() << "no frame list " << path << "; " << regenerate_hint;
    }

    // Frames are numbered by their presents, shown or not; only those shown
    // are compared.
    std::vector<std::string> seen;
    // Counting starts from the sounds and presents already made, so anything asked for before the
    // action is left out.
    std::size_t sounds_seen = script::samples.size();
    int first = script::presents;
    // Only the first differing frame is saved and reported. With no list there is nothing to
    // compare, so reporting starts switched off.
    bool reported = regenerating() || expected.empty();
    script::on_present = [&] {
        std::size_t n = script::presents - first;
        seen.resize(n);
        seen.back() = frame_line(sounds_seen, script::presents - 1);
        // A frame beyond the end of the list counts as differing too.
        if (!reported && (n > expected.size() || seen.back() != expected[n - 1])) {
            reported = true;
            std::string frame_path = mismatch_path(name + ".frame-" + std::to_string(n) + ".png");
            ALLEGRO_BITMAP *frame = copy_area(script::canvas(), {0, 0, 1020, 710});
            al_save_bitmap(frame_path.c_str(), frame);
            al_destroy_bitmap(frame);
            ADD_FAILURE() << name << ": frame " << n << " differs from line " << n << " of " << path
                          << "\n  expected: "
                          << (n <= expected.size() ? expected[n - 1] : "no more frames")
                          << "\n  actual:   " << seen.back() << "\n  frame written to "
                          << frame_path << "\n  " << regenerate_hint;
        }
        // look gets each frame's number after the check, also when regenerating.
        if (look) look(static_cast<int>(n));
    };
    action();
    // The hook captures locals by reference, so it is cleared before they go out of scope.
    script::on_present = nullptr;

    if (regenerating()) {
        std::ofstream out(path);
        for (const std::string &line : seen) out << line << '\n';
        return;
    }
    // The count catches a run with fewer frames than listed, which the per-frame check cannot see.
    EXPECT_EQ(static_cast<std::size_t>(script::presents - first), expected.size())
        << name << ": frames presented";
}
