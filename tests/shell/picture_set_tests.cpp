// Starting a set: choice and loading of six pictures, the change-over on the
// screen, and the twelve fronts.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "puzzle/board.h"
#include "puzzle/progress.h"
#include "puzzle/set_choice.h"
#include "shell/media_folder.h"
#include "shell/picture_set.h"
#include "support/game_fixture.h"
#include "support/scripted_platform.h"
#include "view/drawing_resources.h"
#include "view/group_pictures.h"
#include "view/screen_reading.h"

namespace {

// A point of the board margin that only the darkening touches.
constexpr int probe_x = 327, probe_y = 117;

class view_picture_set : public game_fixture {
   protected:
    void SetUp() override {
        game_fixture::SetUp();
        tag_samples();
        // A see-through thumbnail frame, so each thumbnail shows its own picture.
        paint(ui_sheet, {460, 200, 150, 110}, al_map_rgba(0, 0, 0, 0));
        log.clear();
        probe_levels.clear();
        script::on_rest = [this] {
            log += "r" + std::to_string(std::lround(script::rests.back() * 1000)) + " ";
        };
    }
    void TearDown() override {
        clear_sample_tags();
        game_fixture::TearDown();
    }
    ALLEGRO_BITMAP *screen() { return script::canvas(); }

    // The expected run of presents ("P") and rests ("r" and milliseconds).
    static std::string repeat(const std::string &piece, int n) {
        std::string out;
        for (int i = 0; i < n; i++) out += piece;
        return out;
    }

    // Each scroll frame's darkening, read from a white probe repainted after
    // every frame: 255 where nothing darkened, 255 - alpha where it did.
    void watch_probe(int scroll_from) {
        paint(screen(), {probe_x, probe_y, 1, 1}, al_map_rgb(255, 255, 255));
        script::on_present = [this, scroll_from] {
            log += "P ";
            int f = script::presents - 1 - scroll_from;
            if (f >= 0 && f < 710) probe_levels.push_back(pixel_at(screen(), probe_x, probe_y).r);
            paint(screen(), {probe_x, probe_y, 1, 1}, al_map_rgb(255, 255, 255));
        };
    }

    // Each front shows its picture's square turned by its quarter-turn about
    // the cube's centre, at grey 200: of every picture and turn, the one the
    // model holds fits the screen best, and fits it closely.
    void expect_fronts_match_the_model() {
        for (int c = 1; c <= 12; c++) {
            int column = (cube_x[c] - 330) / 155, row = (cube_y[c] - 120) / 155;
            double best = 1e9;
            int best_picture = 0, best_turn = -1;
            for (int k = 1; k <= 6; k++) {
                for (int turn = 0; turn < 4; turn++) {
                    double error = front_error(c, group_pictures[k], column, row, turn);
                    if (error < best) best = error, best_picture = k, best_turn = turn;
                }
            }
            EXPECT_EQ(best_picture, faces[c][1][1]) << "cube " << c;
            EXPECT_EQ(best_turn, turns[c][1][1]) << "cube " << c;
            turns_seen.insert(turns[c][1][1]);
            EXPECT_LT(best, 6.0) << "cube " << c;
        }
    }

    double front_error(int c, ALLEGRO_BITMAP *picture, int column, int row, int turn) {
        double error = 0;
        int n = 0;
        for (int dy = 12; dy < 150; dy += 25) {
            for (int dx = 12; dx < 150; dx += 25) {
                // Undo a clockwise turn of the point about the centre.
                double a = dx + 0.5 - 75, b = dy + 0.5 - 75, u = a, v = b;
                for (int i = 0; i < turn; i++) {
                    double t = u;
                    u = v;
                    v = -t;
                }
                rgb source = pixel_at(picture, 150 * column + static_cast<int>(75 + u),
                                      150 * row + static_cast<int>(75 + v));
                rgb shown = pixel_at(screen(), cube_x[c] + dx, cube_y[c] + dy);
                error += std::abs(shown.r - source.r * 200 / 255) +
                         std::abs(shown.g - source.g * 200 / 255) +
                         std::abs(shown.b - source.b * 200 / 255);
                n += 3;
            }
        }
        return error / n;
    }

    // On the last scroll frame the group's band stands with its thumbnails at
    // y = 26 + 110 (k - 1).
    void expect_new_thumbnails_in_place(ALLEGRO_BITMAP *last_scroll_frame, int g) {
        for (int k = 1; k <= 6; k++) {
            for (int x : {3, 70, 136}) {
                for (int y : {0, 50, 99}) {
                    EXPECT_EQ(pixel_at(last_scroll_frame, 70 + x, 26 + 110 * (k - 1) + y),
                              pixel_at(tile_strip, x, 710 * g + 25 + 110 * (k - 1) + y))
                        << "thumbnail " << k << " at " << x << "," << y;
                }
            }
        }
    }

    // Slot k of the group's band holds picture k: its average colour is
    // closest to that of picture k.
    void expect_band_in_slot_order(int g) {
        for (int k = 1; k <= 6; k++) {
            rgb thumbnail = mean_colour(tile_strip, {0, 710 * g + 25 + 110 * (k - 1), 140, 100});
            int closest = 0, distance = 1 << 30;
            for (int j = 1; j <= 6; j++) {
                rgb m = mean_colour(group_pictures[j], {0, 0, 600, 450});
                int d = std::abs(m.r - thumbnail.r) + std::abs(m.g - thumbnail.g) +
                        std::abs(m.b - thumbnail.b);
                if (d < distance) distance = d, closest = j;
            }
            EXPECT_EQ(closest, k);
            EXPECT_LT(distance, 12) << "slot " << k;
        }
    }

    void expect_strips_under_the_board_restored() {
        for (auto [x, y] :
             {std::pair{300, 610}, {899, 657}, {600, 630}, {240, 660}, {839, 684}, {600, 670}}) {
            EXPECT_EQ(pixel_at(screen(), x, y), pixel_at(backdrop, x, y)) << x << "," << y;
        }
    }

    void expect_scroll_sound(int fade_frames) {
        ASSERT_EQ(script::samples.size(), 710u);
        for (int f = 0; f < 710; f++) {
            const script::played_sample &s = script::samples[f];
            EXPECT_EQ(s.sample, sample_s1);
            EXPECT_EQ(s.gain, 0.7f);
            EXPECT_EQ(s.speed, 1.0f);
            EXPECT_EQ(s.pan, ALLEGRO_AUDIO_PAN_NONE);
            EXPECT_EQ(s.presents_before, fade_frames + f) << f;
        }
    }

    std::string log;
    std::vector<int> probe_levels;
    std::set<int> turns_seen;
};

// A seed whose set holds file 10, so the two-digit name is exercised.
unsigned seed_with_file_10() {
    for (unsigned seed = 1;; seed++) {
        srand(seed);
        int numbers[7];
        choose_set(numbers);
        for (int k = 1; k <= 6; k++) {
            if (numbers[k] == 10) return seed;
        }
    }
}

TEST(view_set_choice, a_set_is_six_different_files_of_the_ten) {
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 300; seed++) {
        srand(seed);
        int numbers[7];
        choose_set(numbers);
        std::set<int> set(numbers + 1, numbers + 7);
        EXPECT_EQ(set.size(), 6u) << "seed " << seed;
        EXPECT_GE(*set.begin(), 1);
        EXPECT_LE(*set.rbegin(), 10);
        seen.insert(set.begin(), set.end());
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(picture_file_name(0, 10), "b10.jpg");
    EXPECT_EQ(picture_file_name(1, 1), "p1.jpg");
    EXPECT_EQ(picture_file_name(2, 7), "w7.jpg");
}

TEST_F(view_picture_set, the_first_group_fades_in_from_black_then_scrolls_without_darkening) {
    unsigned seed = seed_with_file_10();
    srand(seed);
    int numbers[7];
    choose_set(numbers);
    srand(seed);

    bool first_frame_black = false;
    rgb last_fade_frame{-1, -1, -1};
    ALLEGRO_BITMAP *last_scroll_frame = nullptr;
    watch_probe(255);
    auto probe = script::on_present;
    script::on_present = [&] {
        if (script::presents == 1) {
            first_frame_black = count_colour(screen(), {0, 0, 1020, 710}, {0, 0, 0}) == 1020 * 710;
        }
        if (script::presents == 255) last_fade_frame = pixel_at(screen(), 700, 400);
        if (script::presents == 255 + 710) last_scroll_frame = al_clone_bitmap(screen());
        probe();
    };
    load_picture_set();

    EXPECT_EQ(log, repeat("r3 P ", 255) + repeat("P r1 ", 710) + "P P " + repeat("P r50 ", 12));
    EXPECT_TRUE(first_frame_black);
    // The last veil is 1/255: the game screen all but at full strength.
    EXPECT_TRUE(near(last_fade_frame, pixel_at(backdrop, 700, 400), 1)) << last_fade_frame;
    expect_scroll_sound(255);
    ASSERT_EQ(probe_levels.size(), 710u);
    EXPECT_EQ(std::set<int>(probe_levels.begin(), probe_levels.end()), std::set<int>{255});

    // Every picture is its file, the two-digit one included.
    for (int k = 1; k <= 6; k++) {
        std::string name = media_path(picture_file_name(0, numbers[k]));
        ALLEGRO_BITMAP *file = al_load_bitmap(name.c_str());
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(count_changed(file, group_pictures[k], {0, 0, 600, 450}), 0) << name;
        al_destroy_bitmap(file);
    }

    ASSERT_NE(last_scroll_frame, nullptr);
    expect_new_thumbnails_in_place(last_scroll_frame, 0);
    al_destroy_bitmap(last_scroll_frame);
    expect_band_in_slot_order(0);
    expect_strips_under_the_board_restored();
    expect_fronts_match_the_model();
}

TEST_F(view_picture_set, later_groups_darken_the_old_board_and_veil_the_outgoing_thumbnails) {
    std::set<int> turns;
    for (int g : {1, 2}) {
        SCOPED_TRACE(g);
        TearDown();
        SetUp();
        current_group = g;
        // The previous group's band, opaque light grey.
        paint(tile_strip, {0, 710 * (g - 1), 150, 710}, al_map_rgb(200, 200, 200));
        ALLEGRO_BITMAP *mid_scroll = nullptr, *last_scroll_frame = nullptr;
        watch_probe(0);
        auto probe = script::on_present;
        script::on_present = [&] {
            if (script::presents == 301) mid_scroll = al_clone_bitmap(screen());
            if (script::presents == 710) last_scroll_frame = al_clone_bitmap(screen());
            probe();
        };
        srand(11 + g);
        load_picture_set();

        EXPECT_EQ(log, repeat("P r1 ", 710) + "P P " + repeat("P r50 ", 12));
        expect_scroll_sound(0);
        // 48 darkenings, on frames 0, 15, ..., 705, with alpha 1 to 48.
        ASSERT_EQ(probe_levels.size(), 710u);
        for (int f = 0; f < 710; f++) {
            int expected = f % 15 == 0 ? 255 - (f / 15 + 1) : 255;
            EXPECT_EQ(probe_levels[f], expected) << "frame " << f;
        }

        // Frame 300: the old band is at the top, its thumbnails veiled, the gaps
        // between them not; the new band rises below, unveiled.
        ASSERT_NE(mid_scroll, nullptr);
        for (int x : {75, 140, 205}) {
            rgb veiled = pixel_at(mid_scroll, x, 100);
            EXPECT_GT(veiled.r, 80) << x;
            EXPECT_LT(veiled.r, 100) << x;
            EXPECT_EQ(pixel_at(mid_scroll, x, 160), (rgb{200, 200, 200})) << x;
            for (int y : {450, 600}) {
                EXPECT_EQ(pixel_at(mid_scroll, x, y),
                          pixel_at(tile_strip, x - 70, y + 710 * (g - 1) + 300))
                    << x << "," << y;
            }
        }
        al_destroy_bitmap(mid_scroll);

        ASSERT_NE(last_scroll_frame, nullptr);
        expect_new_thumbnails_in_place(last_scroll_frame, g);
        al_destroy_bitmap(last_scroll_frame);
        expect_band_in_slot_order(g);
        expect_strips_under_the_board_restored();
        expect_fronts_match_the_model();
        turns.insert(turns_seen.begin(), turns_seen.end());
    }
    // Twenty-four fronts, never at three quarter-turns.
    EXPECT_EQ(turns, (std::set<int>{0, 1, 2}));
}

}  // namespace
