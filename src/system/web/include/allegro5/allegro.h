/*
 * Declares, for the web build, the part of Allegro 5's core API that the game compiles against, so
 * its drawing, input and start-up code builds without the desktop library. Handles the game only
 * passes around, such as bitmaps, displays and files, stay incomplete types, while the structs it
 * fills or reads are laid out in full. A bitmap becomes the drawing target through
 * al_set_target_bitmap, and al_store_state with al_restore_state bracket changes to that target or
 * to the blender. The keyboard state is a bit array that platform_web.cpp's set_key writes and
 * keys_web.cpp's al_key_down reads, so both must index it the same way.
 */
#pragma once

// The part of Allegro 5's core API that the game calls, for the web page:
// bitmaps drawn with WebGL, the keyboard's and the pointer's state as the
// page's layer fills them, UTF-8 strings and the few file calls of start-up.
// Each call behaves as Allegro's reference manual documents it.
#include <stdint.h>
#include <stdio.h>
#include <sys/types.h>

// Packs major, minor and revision one byte each above a zero low byte: 5<<24 | 2<<16 | 8<<8 is
// 0x05020800.
#define ALLEGRO_VERSION_INT ((5 << 24) | (2 << 16) | (8 << 8))

typedef struct ALLEGRO_BITMAP ALLEGRO_BITMAP;
typedef struct ALLEGRO_DISPLAY ALLEGRO_DISPLAY;
typedef struct ALLEGRO_FILE ALLEGRO_FILE;
typedef struct ALLEGRO_FS_ENTRY ALLEGRO_FS_ENTRY;

// Components from 0 to 1; the game's colours are premultiplied by alpha.
typedef struct ALLEGRO_COLOR {
    float r, g, b, a;
} ALLEGRO_COLOR;

bool al_install_system(int version, int (*atexit_ptr)(void (*)(void)));

ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b);
ALLEGRO_COLOR al_map_rgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a);

// --- Bitmaps ---
enum {
    // Bit flags combined with | and passed to al_set_new_bitmap_flags; platform_web.cpp sets
    // ALLEGRO_MIN_LINEAR alone for its canvas and then puts the earlier flags back.
    ALLEGRO_MEMORY_BITMAP = 0x0001,
    ALLEGRO_NO_PRESERVE_TEXTURE = 0x0008,
    ALLEGRO_MIN_LINEAR = 0x0040,
    ALLEGRO_MAG_LINEAR = 0x0080,
};
enum { ALLEGRO_FLIP_HORIZONTAL = 0x00001, ALLEGRO_FLIP_VERTICAL = 0x00002 };

void al_set_new_bitmap_flags(int flags);
int al_get_new_bitmap_flags(void);
ALLEGRO_BITMAP *al_create_bitmap(int w, int h);
void al_destroy_bitmap(ALLEGRO_BITMAP *bitmap);
int al_get_bitmap_width(ALLEGRO_BITMAP *bitmap);
int al_get_bitmap_height(ALLEGRO_BITMAP *bitmap);
void al_set_target_bitmap(ALLEGRO_BITMAP *bitmap);
ALLEGRO_BITMAP *al_get_target_bitmap(void);

// Bytes R, G, B, A in that order, whatever the platform: the only format.
typedef enum ALLEGRO_PIXEL_FORMAT {
    ALLEGRO_PIXEL_FORMAT_ABGR_8888 = 17,
    ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE = 25,
} ALLEGRO_PIXEL_FORMAT;
enum { ALLEGRO_LOCK_READWRITE = 0, ALLEGRO_LOCK_READONLY = 1, ALLEGRO_LOCK_WRITEONLY = 2 };
// What al_lock_bitmap hands back: data points at the first row, pitch is the bytes from one row to
// the next, and pixel_size is the bytes per pixel.
typedef struct ALLEGRO_LOCKED_REGION {
    void *data;
    int format;
    int pitch;
    int pixel_size;
} ALLEGRO_LOCKED_REGION;
ALLEGRO_LOCKED_REGION *al_lock_bitmap(ALLEGRO_BITMAP *bitmap, int format, int flags);
void al_unlock_bitmap(ALLEGRO_BITMAP *bitmap);

void al_clear_to_color(ALLEGRO_COLOR color);
void al_draw_bitmap(ALLEGRO_BITMAP *bitmap, float dx, float dy, int flags);
void al_draw_bitmap_region(ALLEGRO_BITMAP *bitmap, float sx, float sy, float sw, float sh, float dx,
                           float dy, int flags);
void al_draw_scaled_bitmap(ALLEGRO_BITMAP *bitmap, float sx, float sy, float sw, float sh, float dx,
                           float dy, float dw, float dh, int flags);
void al_draw_rotated_bitmap(ALLEGRO_BITMAP *bitmap, float cx, float cy, float dx, float dy,
                            float angle, int flags);
void al_draw_tinted_bitmap(ALLEGRO_BITMAP *bitmap, ALLEGRO_COLOR tint, float dx, float dy,
                           int flags);
void al_draw_tinted_bitmap_region(ALLEGRO_BITMAP *bitmap, ALLEGRO_COLOR tint, float sx, float sy,
                                  float sw, float sh, float dx, float dy, int flags);
void al_draw_tinted_scaled_bitmap(ALLEGRO_BITMAP *bitmap, ALLEGRO_COLOR tint, float sx, float sy,
                                  float sw, float sh, float dx, float dy, float dw, float dh,
                                  int flags);
void al_draw_tinted_scaled_rotated_bitmap_region(ALLEGRO_BITMAP *bitmap, float sx, float sy,
                                                 float sw, float sh, ALLEGRO_COLOR tint, float cx,
                                                 float cy, float dx, float dy, float xscale,
                                                 float yscale, float angle, int flags);

// --- Blending and the drawing state ---
enum ALLEGRO_BLEND_MODE { ALLEGRO_ZERO = 0, ALLEGRO_ONE = 1, ALLEGRO_ALPHA = 2, ALLEGRO_INVERSE_ALPHA = 3 };
enum ALLEGRO_BLEND_OPERATIONS { ALLEGRO_ADD = 0 };
void al_set_blender(int op, int source, int dest);

// Masks OR'ed into al_store_state's flags to choose what it saves; al_restore_state brings back
// only what was saved.
enum { ALLEGRO_STATE_TARGET_BITMAP = 0x0008, ALLEGRO_STATE_BLENDER = 0x0010 };
typedef struct ALLEGRO_STATE {
    char tls[1024];
} ALLEGRO_STATE;
void al_store_state(ALLEGRO_STATE *state, int flags);
void al_restore_state(const ALLEGRO_STATE *state);

// --- Keyboard and pointer, as state ---
enum {
    ALLEGRO_KEY_A = 1,
    ALLEGRO_KEY_N = 14,
    ALLEGRO_KEY_ESCAPE = 59,
    ALLEGRO_KEY_TAB = 64,
    ALLEGRO_KEY_ENTER = 67,
    ALLEGRO_KEY_SPACE = 75,
    ALLEGRO_KEY_LEFT = 82,
    ALLEGRO_KEY_RIGHT = 83,
    ALLEGRO_KEY_UP = 84,
    ALLEGRO_KEY_DOWN = 85,
    ALLEGRO_KEY_PAD_ENTER = 91,
    ALLEGRO_KEY_F11 = 57,
    ALLEGRO_KEY_LSHIFT = 215,
    ALLEGRO_KEY_RSHIFT = 216,
    ALLEGRO_KEY_MAX = 227
};
typedef struct ALLEGRO_KEYBOARD_STATE {
    ALLEGRO_DISPLAY *display;
    // One bit per keycode in 32-bit words: (227 + 31) / 32 gives 8 words, room for keycodes 0 to
    // 255. Keycode k is bit k % 32 of word k / 32, so ALLEGRO_KEY_LSHIFT, 215, is bit 23 of word
    // 6.
    unsigned int __key_down__internal__[(ALLEGRO_KEY_MAX + 31) / 32];
} ALLEGRO_KEYBOARD_STATE;
// keycode must stay below 256, or the word index runs past the array.
bool al_key_down(const ALLEGRO_KEYBOARD_STATE *state, int keycode);

// On the web page sys_get_mouse_state zeroes the whole struct and fills only x, y and buttons; a
// finger held down shows as buttons == 1, like the primary mouse button.
typedef struct ALLEGRO_MOUSE_STATE {
    int x, y, z, w;
    int more_axes[4];
    int buttons;
    float pressure;
    ALLEGRO_DISPLAY *display;
} ALLEGRO_MOUSE_STATE;

// --- UTF-8 strings ---
typedef struct _al_tagbstring {
    int mlen;
    int slen;
    unsigned char *data;
} ALLEGRO_USTR, ALLEGRO_USTR_INFO;
const ALLEGRO_USTR *al_ref_cstr(ALLEGRO_USTR_INFO *info, const char *s);
// Decodes the code point that starts at byte *pos and moves *pos on to the next one.
int32_t al_ustr_get_next(const ALLEGRO_USTR *us, int *pos);

// --- Files and folders ---
enum { ALLEGRO_SEEK_SET = 0, ALLEGRO_SEEK_CUR, ALLEGRO_SEEK_END };
ALLEGRO_FILE *al_fopen(const char *path, const char *mode);
bool al_fclose(ALLEGRO_FILE *f);
size_t al_fread(ALLEGRO_FILE *f, void *ptr, size_t size);
// whence is one of the ALLEGRO_SEEK values, numbered 0, 1 and 2 in the enum's order.
bool al_fseek(ALLEGRO_FILE *f, int64_t offset, int whence);

ALLEGRO_FS_ENTRY *al_create_fs_entry(const char *path);
void al_destroy_fs_entry(ALLEGRO_FS_ENTRY *e);
bool al_fs_entry_exists(ALLEGRO_FS_ENTRY *e);
// off_t is the reason sys/types.h is included.
off_t al_get_fs_entry_size(ALLEGRO_FS_ENTRY *e);
bool al_open_directory(ALLEGRO_FS_ENTRY *e);
bool al_close_directory(ALLEGRO_FS_ENTRY *e);
