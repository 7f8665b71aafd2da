// Playing without the pointer: the focus, its frame, key rolls and presses,
// the pad, and keys and pointer side by side.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/progress.h"
#include "puzzle/rotation.h"
#include "shell/game.h"
#include "shell/intro.h"
#include "shell/keys_and_pad.h"
#include "shell/loop_state.h"
#include "shell/persistence.h"
#include "support/game_fixture.h"
#include "support/key_play.h"
#include "support/reference_frames.h"
#include "support/scripted_platform.h"
#include "support/solver.h"

namespace {

using keys = game_fixture;

// The cube's state once rolled that way; the board is left as it was.
uint64_t rolled(int cube, int direction) {
    uint64_t before = cube_state(cube);
    rotate_cube(cube, direction);
    uint64_t after = cube_state(cube);
    set_cube_state(cube, before);
    return after;
}

TEST_F(keys, a_held_key_rolls_once_and_neither_way_in_cuts_the_others_roll) {
    ASSERT_TRUE(frames(2, 10, centre_y(6), 0));
    tap_keys({ALLEGRO_KEY_LEFT});
    uint64_t turned = rolled(1, direction_right);

    // Shift+Right held for 200 frames; the pointer presses and drags over
    // cube 6 while the key's roll runs, and lets go before it ends.
    script::set_key(ALLEGRO_KEY_LSHIFT, true);
    script::set_key(ALLEGRO_KEY_RIGHT, true);
    for (int n = 0; n < 200; n++) {
        int x = n >= 3 && n < 20 ? centre_x(6) + 2 * n : 10;
        ASSERT_TRUE(frame(x, centre_y(6), n < 40 ? 1 : 0));
    }
    EXPECT_EQ(move_counter, 1);
    EXPECT_EQ(cube_state(1), turned);

    // A pointer roll of cube 6 ignores a Shift+arrow that comes while it runs.
    turned = rolled(6, direction_down);
    script::set_key(ALLEGRO_KEY_RIGHT, false);
    ASSERT_TRUE(frames(2, centre_x(6), centre_y(6), 1));
    ASSERT_TRUE(frames(2, centre_x(6), centre_y(6) + 30, 1));
    ASSERT_TRUE(frame(centre_x(6), centre_y(6) + 30, 0));
    tap_keys({ALLEGRO_KEY_DOWN});  // shows the focus again
    script::set_key(ALLEGRO_KEY_LEFT, true);
    ASSERT_TRUE(frames(150, centre_x(6), centre_y(6) + 30, 0));
    EXPECT_EQ(move_counter, 2);
    EXPECT_EQ(cube_state(6), turned);
}

TEST_F(keys, the_pad_moves_and_rolls_and_keys_held_through_the_summary_do_not_act) {
    auto pad = [](int x, int y, bool face, bool back) {
        script::set_pad(x, y, face, back);
        return run_frame();
    };
    pad(1, 0, false, false);  // shows the focus on cube 1
    pad(0, 0, false, false);
    pad(1, 0, false, false);
    pad(0, 0, true, false);
    pad(0, 1, true, false);  // the face button held: cube 2 rolls down
    for (int n = 0; n < 80; n++) pad(0, 0, false, false);
    EXPECT_EQ(move_counter, 1);
    EXPECT_EQ(selected_cube, 2);

    // Tab and the face button pressed while the summary is shown and held.
    current_group = 2;
    for (int k = 1; k <= 6; k++) assembled[k] = 1;
    script::on_present = [] {
        script::set_key(ALLEGRO_KEY_TAB, true);
        script::set_pad(0, 0, true, false);
    };
    ASSERT_TRUE(run_frame());
    script::on_present = nullptr;
    for (int n = 0; n < 5; n++) ASSERT_TRUE(run_frame());
    EXPECT_EQ(focus_button, 21);  // the restart button, as the summary came
    EXPECT_EQ(current_group, 4);
    script::set_key(ALLEGRO_KEY_TAB, false);
    ASSERT_TRUE(run_frame());
    for (int stop : {20, 21}) {
        tap_keys({ALLEGRO_KEY_TAB});
        EXPECT_EQ(focus_button, stop);
    }

    // A new press restarts; Back leaves.
    pad(0, 0, false, false);
    ASSERT_TRUE(pad(0, 0, true, false)) << "the face button on the restart button left";
    EXPECT_EQ(current_group, 0);
    current_group = 4;
    EXPECT_TRUE(pad(0, 0, false, true));
    EXPECT_FALSE(pad(0, 0, false, false));
}

TEST_F(keys, the_focus_frame_lifts_without_a_trace) {
    // Cube 6 rolled by keys shows a front; then the pointer hides the focus.
    ASSERT_EQ(roll_by_keys(6, direction_left), 76);
    ASSERT_TRUE(frames(2, 10, 10, 0));
    ALLEGRO_BITMAP *before = al_clone_bitmap(script::canvas());
    tap_keys({ALLEGRO_KEY_DOWN});
    EXPECT_EQ(focus_cube, 6);
    expect_reference("focus-cube", script::canvas(), {475, 265, 170, 170});
    tap_keys({ALLEGRO_KEY_TAB});
    expect_reference("focus-exit", script::canvas(), {850, 645, 140, 60});
    ASSERT_TRUE(frames(2, 11, 10, 0));  // the pointer moves: the frame goes
    EXPECT_FALSE(focus_shown);
    EXPECT_EQ(count_changed(before, script::canvas(), {0, 0, 1020, 710}), 0);

    // Shown on the cube again and gone, it leaves the cube's next front alone.
    tap_keys({ALLEGRO_KEY_TAB});
    ASSERT_TRUE(frames(2, 12, 10, 0));
    ASSERT_TRUE(frames(2, centre_x(6), centre_y(6), 1));
    ASSERT_TRUE(frames(2, centre_x(6) + 30, centre_y(6), 1));
    ASSERT_TRUE(frames(90, centre_x(6) + 30, centre_y(6), 0));
    EXPECT_GT(count_changed(before, script::canvas(), {475, 265, 170, 170}), 10000);
    al_destroy_bitmap(before);

    // The focus stops at the board's edge.
    ASSERT_TRUE(focus_by_keys(4));
    tap_keys({ALLEGRO_KEY_RIGHT});
    EXPECT_EQ(focus_cube, 4);
}

// Each key and pad button of the README's table pressed alone (Shift and the
// face button with their direction) does its act: a key that is one of two
// for the same act is as easily lost as one that is the only way.
TEST_F(keys, every_key_and_pad_button_of_the_table_does_its_act) {
    // On the board and the summary the focus is shown, unless hidden: on cube
    // 6 (cube 1 pressed last), the exit button or the restart button.
    enum stage { intro, hidden, board, exit_button, summary, summary_exit };
    const char *stage_names[] = {
        "intro, a saved game waiting", "board, the focus hidden", "board", "exit button", "summary",
        "summary's exit button"};
    enum act { ends_intro, new_game, focus_to, rolls, presses, focus_on, restarts, leaves, none };
    struct row {
        std::string what;
        stage where;
        std::vector<int> keys;
        pad_state pad;
        act does;
        int which;  // the cube or button the focus goes to, the way it rolls
    };
    std::vector<row> rows = {
        {"N", intro, {ALLEGRO_KEY_N}, {}, new_game, 0},
        // The first press only shows the focus, on the cube pressed last.
        {"Right", hidden, {ALLEGRO_KEY_RIGHT}, {}, focus_to, 1},
        {"Enter", hidden, {ALLEGRO_KEY_ENTER}, {}, focus_to, 1},
        {"Tab", board, {ALLEGRO_KEY_TAB}, {}, focus_on, 20},
        {"Tab", exit_button, {ALLEGRO_KEY_TAB}, {}, focus_on, 0},
        {"Tab", summary, {ALLEGRO_KEY_TAB}, {}, focus_on, 20},
        {"Tab", summary_exit, {ALLEGRO_KEY_TAB}, {}, focus_on, 21},
        {"Enter", summary, {ALLEGRO_KEY_ENTER}, {}, restarts, 0},
        {"Space", exit_button, {ALLEGRO_KEY_SPACE}, {}, leaves, 0},
        {"Escape", board, {ALLEGRO_KEY_ESCAPE}, {}, leaves, 0},
        {"pad's Back", board, {}, {0, 0, false, true}, leaves, 0},
        {"F11 (the window's own)", board, {ALLEGRO_KEY_F11}, {}, none, 0},
    };
    // Each of these ends the intro and presses the focused cube.
    row enter_or_space[] = {{"Enter", intro, {ALLEGRO_KEY_ENTER}, {}, ends_intro, 0},
                            {"keypad Enter", intro, {ALLEGRO_KEY_PAD_ENTER}, {}, ends_intro, 0},
                            {"Space", intro, {ALLEGRO_KEY_SPACE}, {}, ends_intro, 0},
                            {"pad's face button", intro, {}, {0, 0, true, false}, ends_intro, 0}};
    for (row &r : enter_or_space) {
        rows.push_back(r);
        r.where = board;
        r.does = presses;
        rows.push_back(r);
    }
    // Each way from cube 6: an arrow or the pad moves the focus, each Shift
    // with the arrow or the face button with the pad rolls.
    struct way {
        std::string name;
        int key, x, y, cube, direction;
    };
    const way ways[] = {{"Right", ALLEGRO_KEY_RIGHT, 1, 0, 7, direction_right},
                        {"Left", ALLEGRO_KEY_LEFT, -1, 0, 5, direction_left},
                        {"Up", ALLEGRO_KEY_UP, 0, -1, 2, direction_up},
                        {"Down", ALLEGRO_KEY_DOWN, 0, 1, 10, direction_down}};
    for (const way &w : ways) {
        rows.push_back({w.name, board, {w.key}, {}, focus_to, w.cube});
        rows.push_back({"pad " + w.name, board, {}, {w.x, w.y, false, false}, focus_to, w.cube});
        rows.push_back(
            {"left Shift+" + w.name, board, {ALLEGRO_KEY_LSHIFT, w.key}, {}, rolls, w.direction});
        rows.push_back(
            {"right Shift+" + w.name, board, {ALLEGRO_KEY_RSHIFT, w.key}, {}, rolls, w.direction});
        rows.push_back(
            {"face button+pad " + w.name, board, {}, {w.x, w.y, true, false}, rolls, w.direction});
    }
    for (const row &r : rows) {
        SCOPED_TRACE(r.what + " on the " + stage_names[r.where]);
        TearDown();
        SetUp();
        for (int key : r.keys) script::set_key(key, true);
        script::set_pad(r.pad.x, r.pad.y, r.pad.face, r.pad.back);
        if (r.where == intro) {
            saved_game_waiting = true;
            show_intro();
            EXPECT_EQ(script::mouse_polls, 1) << "the intro's wait did not end at once";
            EXPECT_EQ(saved_game_waiting, r.does != new_game) << "the offer of a new game";
            saved_game_waiting = false;
            continue;
        }
        int group = r.where >= summary ? 4 : 0;
        bool on_exit = r.where == exit_button || r.where == summary_exit;
        int button = r.where == summary ? 21 : on_exit ? 20 : 0;
        current_group = group;
        focus_shown = r.where != hidden;
        focus_cube = 6;
        focus_button = button;
        selected_cube = 1;
        // Escape and Back are read in one frame and leave at the top of the next.
        bool stayed = run_frame() && (r.does != leaves || run_frame());
        EXPECT_EQ(stayed, r.does != leaves) << "the game left, or did not";
        if (!stayed) continue;
        const int latches[] = {0, roll_right, roll_left, roll_up, roll_down};
        int latched = 0;
        for (int d = 1; d <= 4; d++) latched += latches[d] * d;
        EXPECT_EQ(latched, r.does == rolls ? r.which : 0) << "the roll latched";
        if (r.does == rolls) {
            EXPECT_EQ(roll_step, 2) << "the roll's first step waits a frame";
        }
        EXPECT_EQ(dragging, r.does == rolls || r.does == presses) << "cube 6 pressed";
        EXPECT_EQ(selected_cube, dragging ? 6 : 1) << "the cube pressed last";
        EXPECT_EQ(focus_cube, r.does == focus_to ? r.which : 6) << "the focus's cube";
        if (r.does != restarts) {
            EXPECT_EQ(focus_button, r.does == focus_on ? r.which : button) << "the focus's button";
        }
        EXPECT_EQ(current_group, r.does == restarts ? 0 : group) << "the game restarted, or not";
    }
}

}  // namespace
