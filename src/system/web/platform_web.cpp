// The system layer in a web page: the canvas element and its WebGL context,
// input from the page (keys, mouse, touch, pads), rests and waits that hand
// the browser its turn, sound through Web Audio, the browser's language and
// the page after leaving.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "system/canvas_fit.h"
#include "system/pad_reading.h"
#include "system/platform.h"
#include "system/present_pacing.h"
#include "system/rest_pacing.h"
#include "system/shown_frames.h"
#include "system/web/given_pictures.h"
#include "system/web/pace_log.h"
#include "system/web/page_audio.h"
#include "system/web/webgl_drawing.h"

namespace {

const char *const canvas_element = "#canvas";

ALLEGRO_BITMAP *canvas;
// The page's drawing buffer, in device pixels.
int page_width = 1020;
int page_height = 710;
bool page_resized;
bool audio_ready;
// The canvas holds a frame the page does not show yet.
bool present_pending;
// The frame being drawn will not be shown: its present shows nothing.
bool frame_hidden;
double last_shown;
// When the browser last had its turn, and whether a frame was shown since.
double last_turn;
bool shown_since_turn;
// Input came since the keyboard was last read.
bool input_seen;

ALLEGRO_KEYBOARD_STATE keys;
// The pointer in the page's device pixels, and its buttons as Allegro's.
int pointer_x, pointer_y, pointer_buttons;
// The finger that acts as the pointer, while one is down.
long finger = -1;
// What the game last read of the pads.
pad_state pads_read;

double now() {
    return emscripten_get_now() / 1000;
}

// The browser draws the page, and delivers input, only while the game gives
// it its turn. A turn of at least `ms` milliseconds; a timer's turn comes 4 ms
// late at best, so a shorter one is a message the page sends itself.
// With `wake`, any input or a new window size ends it early, once the
// layer's own handlers have taken the event in.
EM_ASYNC_JS(void, browser_turn, (double ms, int wake), {
    if (!Module.turns) {
        var turns = Module.turns = {channel : new MessageChannel(), waiting : [], wake : null};
        turns.channel.port1.onmessage = function() {
            turns.waiting.shift()();
        };
        var woken = function() {
            if (turns.wake) setTimeout(turns.wake, 0);
            turns.wake = null;
        };
        [
            "keydown", "keyup", "pointerdown", "pointerup", "pointermove", "touchstart",
            "touchmove", "touchend", "resize", "gamepadconnected", "gamepaddisconnected"
        ]
            .forEach(function(name) { window.addEventListener(name, woken, true); });
    }
    var turns = Module.turns;
    await new Promise(function(done) {
        if (ms < 4 && !wake) {
            turns.waiting.push(done);
            turns.channel.port2.postMessage(0);
            return;
        }
        var timer = setTimeout(
            function() {
                turns.wake = null;
                done();
            },
            ms);
        if (wake) turns.wake = function() {
                clearTimeout(timer);
                done();
            };
    });
});

// The language the browser is asked to show pages in, as a locale name
// ("pl_PL.UTF-8"): the game reads it as the desktop reads LANG.
EM_JS(void, browser_language, (char *buffer, int size), {
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    stringToUTF8(language.replace("-", "_") + ".UTF-8", buffer, size);
});

// The page's size in device pixels, for its drawing buffer.
EM_JS(void, page_size, (int *size), {
    var ratio = window.devicePixelRatio || 1;
    HEAP32[size >> 2] = Math.max(1, Math.round(window.innerWidth * ratio));
    HEAP32[(size >> 2) + 1] = Math.max(1, Math.round(window.innerHeight * ratio));
});

EM_JS(double, device_pixel_ratio, (), { return window.devicePixelRatio || 1; });

// Browsers start sound only after the player's first click or key; the
// context is made then, and each sample's buffer at its first play.
EM_JS(int, start_page_audio, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var start = function() {
        if (!Module.audio) Module.audio = new Context();
        if (Module.audio.state === "suspended") Module.audio.resume();
    };
    ["pointerdown", "keydown", "touchend"].forEach(function(name) {
        window.addEventListener(name, start, true);
    });
    return 1;
});

EM_JS(void, play_page_sample, (int id, float gain, float speed), {
    var audio = Module.audio;
    var sample = Module.samples && Module.samples[id];
    if (!audio || audio.state !== "running" || !sample) return;
    if (!sample.buffer) {
        sample.buffer = audio.createBuffer(sample.data.length, sample.data[0].length, sample.rate);
        sample.data.forEach(function(channel, c) { sample.buffer.getChannelData(c).set(channel); });
    }
    var source = audio.createBufferSource();
    source.buffer = sample.buffer;
    source.playbackRate.value = speed;
    var volume = audio.createGain();
    volume.gain.value = gain;
    source.connect(volume);
    volume.connect(audio.destination);
    source.start();
});

void set_key(int keycode, bool down) {
    unsigned &word = keys.__key_down__internal__[keycode / 32];
    unsigned bit = 1u << (keycode % 32);
    word = down ? word | bit : word & ~bit;
}

// The page's key names (KeyboardEvent.code) of the keys the game reads.
int keycode_of(const char *code) {
    static const struct {
        const char *code;
        int keycode;
    } names[] = {{"Enter", ALLEGRO_KEY_ENTER},       {"NumpadEnter", ALLEGRO_KEY_PAD_ENTER},
                 {"Space", ALLEGRO_KEY_SPACE},       {"Escape", ALLEGRO_KEY_ESCAPE},
                 {"Tab", ALLEGRO_KEY_TAB},           {"ArrowLeft", ALLEGRO_KEY_LEFT},
                 {"ArrowRight", ALLEGRO_KEY_RIGHT},  {"ArrowUp", ALLEGRO_KEY_UP},
                 {"ArrowDown", ALLEGRO_KEY_DOWN},    {"ShiftLeft", ALLEGRO_KEY_LSHIFT},
                 {"ShiftRight", ALLEGRO_KEY_RSHIFT}, {"KeyN", ALLEGRO_KEY_N},
                 {"F11", ALLEGRO_KEY_F11}};
    for (const auto &name : names) {
        if (!strcmp(code, name.code)) return name.keycode;
    }
    return 0;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent *event, void *) {
    int keycode = keycode_of(event->code);
    if (!keycode) return false;
    set_key(keycode, type == EMSCRIPTEN_EVENT_KEYDOWN);
    input_seen = true;
    // The page must not scroll, move its focus or leave on the game's keys;
    // F11 stays the browser's full screen.
    return keycode != ALLEGRO_KEY_F11;
}

// A page left for another window keeps no key held.
EM_BOOL on_blur(int, const EmscriptenFocusEvent *, void *) {
    keys = ALLEGRO_KEYBOARD_STATE();
    pointer_buttons = 0;
    return false;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent *event, void *) {
    // A finger's own events stand for the pointer; the mouse events a
    // browser makes up after them would repeat it.
    if (finger >= 0) return false;
    double ratio = device_pixel_ratio();
    pointer_x = static_cast<int>(event->clientX * ratio);
    pointer_y = static_cast<int>(event->clientY * ratio);
    pointer_buttons = event->buttons & 7;
    input_seen = true;
    // A press on the canvas selects nothing and opens no menu.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

// The first finger down drags as the primary button does; others do nothing.
EM_BOOL on_touch(int type, const EmscriptenTouchEvent *event, void *) {
    double ratio = device_pixel_ratio();
    for (int i = 0; i < event->numTouches; i++) {
        const EmscriptenTouchPoint &touch = event->touches[i];
        if (!touch.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && finger < 0) finger = touch.identifier;
        if (touch.identifier != finger) continue;
        pointer_x = static_cast<int>(touch.clientX * ratio);
        pointer_y = static_cast<int>(touch.clientY * ratio);
        bool ended = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        pointer_buttons = ended ? 0 : 1;
        if (ended) finger = -1;
        input_seen = true;
    }
    // No scroll, zoom or selection, and no mouse events made up after it.
    return true;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent *, void *) {
    page_resized = true;
    return false;
}

bool page_blank = true;

void fit_page() {
    int size[2];
    page_size(size);
    page_width = size[0];
    page_height = size[1];
    emscripten_set_canvas_element_size(canvas_element, page_width, page_height);
    // Sized anew, the page's drawing buffer starts blank.
    page_blank = true;
    // The element just as large as the window it was measured by: a phone's
    // 100vh also counts the address bar, and the picture's foot would hide
    // under it, squeezed, while a finger's place on it read wrong.
    double ratio = device_pixel_ratio();
    emscripten_set_element_css_size(canvas_element, page_width / ratio, page_height / ratio);
}

// A software renderer draws a present's pixels only when the browser next
// draws the page, and the game's turn waits for them then: a present that
// goes out before that pays again for a page the browser will never show.
// So after a present of most of the page the next waits for the page to be
// drawn, a tenth of a second at most (a hidden page draws nothing).
bool large_present;

bool page_drawn_since_shown(double time) {
    const double longest_wait = 0.1;
    return !large_present || time - last_shown > longest_wait ||
           EM_ASM_INT({ return Module.page_drawn ? 1 : 0; });
}

double web_present_time(double time) {
    double next = next_present_time(time);
    return page_drawn_since_shown(time) ? next : std::max(next, time + 1.0 / 60);
}

void show_canvas() {
    double start = now();
    canvas_place place = fit_canvas(page_width, page_height);
    long drawn = show_bitmap_on_page(canvas, page_width, page_height, place.x, place.y,
                                     place.width, place.height, !page_blank);
    large_present = drawn > static_cast<long>(place.width) * place.height / 4;
    page_blank = false;
    double end = now();
    note_present(start, end);
    note_pace("swap", start, end);
    last_shown = end;
    present_pending = false;
    shown_since_turn = true;
    // One callback for every present: nothing is made anew each time.
    EM_ASM({
        if (!Module.note_page_drawn) Module.note_page_drawn = function() { Module.page_drawn = 1; };
        Module.page_drawn = 0;
        requestAnimationFrame(Module.note_page_drawn);
    });
}

// A new page size clears the page's drawing buffer, so the last frame is
// shown again at once, whatever the game is doing.
void take_page_changes() {
    if (!page_resized || !canvas) return;
    page_resized = false;
    fit_page();
    show_canvas();
}

// The pads as the game reads them, from the browser's pads of the standard
// mapping: the d-pad is buttons 12 to 15 (up, down, left, right), Back 8.
pad_state sample_pads(int before_x, int before_y) {
    pad_state state{};
    float x = 0, y = 0;
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        for (int i = 0; i < emscripten_get_num_gamepads(); i++) {
            EmscriptenGamepadEvent pad;
            if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS ||
                !pad.connected || strcmp(pad.mapping, "standard") != 0 || pad.numButtons < 16) {
                continue;
            }
            float stick_x = pad.numAxes >= 2 ? static_cast<float>(pad.axis[0]) : 0;
            float stick_y = pad.numAxes >= 2 ? static_cast<float>(pad.axis[1]) : 0;
            float dpad_x = (pad.digitalButton[15] ? 1.0f : 0.0f) - (pad.digitalButton[14] ? 1.0f : 0.0f);
            float dpad_y = (pad.digitalButton[13] ? 1.0f : 0.0f) - (pad.digitalButton[12] ? 1.0f : 0.0f);
            // The strongest push on any pad wins.
            for (float value : {stick_x, dpad_x}) {
                if (std::abs(value) > std::abs(x)) x = value;
            }
            for (float value : {stick_y, dpad_y}) {
                if (std::abs(value) > std::abs(y)) y = value;
            }
            if (pad.digitalButton[0]) state.face = true;
            if (pad.digitalButton[8]) state.back = true;
        }
    }
    state.x = stick_direction(x, before_x);
    state.y = stick_direction(y, before_y);
    return state;
}

bool same_pads(const pad_state &a, const pad_state &b) {
    return a.x == b.x && a.y == b.y && a.face == b.face && a.back == b.back;
}

}  // namespace

bool sys_install_input() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, on_key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, on_blur);
    emscripten_set_mousedown_callback(canvas_element, nullptr, true, on_mouse);
    // A button let go, or a pointer moved, off the canvas still counts.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, on_mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, on_mouse);
    emscripten_set_touchstart_callback(canvas_element, nullptr, true, on_touch);
    emscripten_set_touchmove_callback(canvas_element, nullptr, true, on_touch);
    emscripten_set_touchend_callback(canvas_element, nullptr, true, on_touch);
    emscripten_set_touchcancel_callback(canvas_element, nullptr, true, on_touch);
    return true;
}

bool sys_install_audio() {
    audio_ready = start_page_audio();
    return audio_ready;
}

bool sys_open_screen(const char *title, const char *) {
    emscripten_set_window_title(title);
    if (!start_webgl(canvas_element)) return false;
    fit_page();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, on_resize);
    // The game draws incrementally into a canvas of its own, which keeps its
    // image; shrunk below its size on the page it is smoothed.
    int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MIN_LINEAR);
    canvas = al_create_bitmap(1020, 710);
    al_set_new_bitmap_flags(flags);
    if (!canvas) return false;
    present_pending = false;
    frame_hidden = false;
    start_rest_pacing(now());
    start_present_pacing(1.0 / 60);
    al_set_target_bitmap(canvas);
    return true;
}

void sys_close_screen() {
    al_destroy_bitmap(canvas);
    canvas = nullptr;
    present_pending = false;
    EM_ASM({
        if (Module.on_left) Module.on_left();
    });
}

void sys_target_screen() {
    al_set_target_bitmap(canvas);
}

void sys_present() {
    take_page_changes();
    if (frame_hidden) {
        frame_hidden = false;
        return;
    }
    present_pending = true;
    double time = now();
    if (web_present_time(time) <= time) show_canvas();
}

void sys_pace_from_now() {
    start_rest_pacing(now());
}

bool sys_frame_shown(double seconds) {
    // The canvas is about to change: a frame still waiting is overtaken.
    present_pending = false;
    double time = now();
    if (!canvas || frame_reaches_window(seconds, time, planned_rest_end(time, seconds),
                                        web_present_time(time), last_shown)) {
        return true;
    }
    frame_hidden = true;
    return false;
}

void sys_rest(double seconds) {
    double time = now();
    if (pace_logging) {
        char detail[32];
        snprintf(detail, sizeof detail, "%.4f", seconds);
        note_pace("rest", time, time, detail);
    }
    double end = pace_rest(time, seconds);
    double length = seconds >= 0.01 ? seconds : end - time;
    double show_at = present_pending ? deferred_present_time(time, length) : -1;
    // After a large present, a deferred one also waits for the page to be drawn.
    const double long_rest = 0.01;
    if (show_at >= 0 && length < long_rest) {
        double due = web_present_time(time);
        show_at = due < time + length ? due : -1;
    }
    // The browser shows what was drawn, and delivers input, only in its own
    // turns, and a turn costs a millisecond or more: the game gives it one
    // after each present and at least once a refresh, and waits out the short
    // rests between them itself, so a roll's 151 rests of 1 ms keep their pace.
    const double short_rest = 0.004, refresh = 1.0 / 60;
    for (;;) {
        take_page_changes();
        time = now();
        if (show_at >= 0 && time >= show_at) {
            show_canvas();
            show_at = -1;
        }
        bool turn_due = shown_since_turn || time - last_turn >= refresh;
        if (time >= end && !turn_due) return;
        double wake = show_at >= 0 ? std::min(end, show_at) : end;
        if (!turn_due && wake - time < short_rest) {
            while (now() < wake) {
            }
            continue;
        }
        browser_turn(std::max(0.0, std::min(wake - time, 0.05)) * 1000, 0);
        last_turn = now();
        shown_since_turn = false;
    }
}

void sys_wait_for_input() {
    take_page_changes();
    // A pad sends the page no events: the pads are looked at every tenth of
    // a second, and a change the game would read ends the wait.
    const double pad_look = 0.1;
    while (!input_seen) {
        double time = now();
        double until = time + pad_look;
        if (present_pending) {
            // The last frame still goes out, at its time.
            until = web_present_time(time);
            if (until <= time) {
                show_canvas();
                continue;
            }
        }
        browser_turn((until - time) * 1000, 1);
        take_page_changes();
        if (!same_pads(sample_pads(pads_read.x, pads_read.y), pads_read)) input_seen = true;
        // Pictures given are taken at once, as input is.
        if (pictures_waiting()) input_seen = true;
    }
    start_rest_pacing(now());
}

const char *sys_environment(const char *name) {
    static char language[64];
    if (strcmp(name, "LANG") != 0) return getenv(name);
    browser_language(language, sizeof language);
    return language;
}

void sys_set_environment(const char *name, const char *value) {
    setenv(name, value, 1);
}

bool sys_set_message_locale(const char *locale) {
    return setlocale(LC_MESSAGES, locale) != nullptr;
}

bool sys_file_exists(const char *path) {
    struct stat facts;
    return stat(path, &facts) == 0;
}

const char *sys_executable_folder() {
    // The page's files lie at the root of the browser's file system.
    return "/";
}

void sys_exit_now(int code) {
    fflush(nullptr);
    emscripten_force_exit(code);
    abort();
}

unsigned sys_clock_seconds() {
    return static_cast<unsigned>(time(nullptr));
}

void sys_get_keyboard_state(ALLEGRO_KEYBOARD_STATE *state) {
    // Read first in every frame: input from here on ends the next wait.
    input_seen = false;
    *state = keys;
    note_pace("frame", now(), now());
}

void sys_get_mouse_state(ALLEGRO_MOUSE_STATE *state) {
    note_pace("poll", now(), now());
    *state = ALLEGRO_MOUSE_STATE();
    state->x = pointer_x;
    state->y = pointer_y;
    state->buttons = pointer_buttons;
    window_to_canvas(page_width, page_height, state->x, state->y);
}

// A page is closed by the browser, not by the game: no close button.
bool sys_close_requested() {
    take_page_changes();
    return false;
}

void sys_show_failure(const char *message) {
    EM_ASM(
        {
            if (Module.on_failure) Module.on_failure(UTF8ToString($0));
        },
        message);
}

void sys_play_sample(ALLEGRO_SAMPLE *sample, float gain, float, float speed) {
    if (!audio_ready || !sample) return;
    play_page_sample(page_sample_id(sample), gain, speed);
}

void sys_get_pad_state(pad_state *state) {
    pads_read = sample_pads(pads_read.x, pads_read.y);
    *state = pads_read;
}
