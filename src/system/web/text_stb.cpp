// Allegro's TrueType text for the web page: glyphs rendered by stb_truetype
// into a bitmap of the font's own, drawn as Allegro's TTF add-on draws them
// (white coverage, premultiplied, tinted by the text's colour); and the
// UTF-8 strings the text is read through.
#define STB_TRUETYPE_IMPLEMENTATION
#include <allegro5/allegro_ttf.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "system/web/file_bytes.h"
#include "system/web/webgl_drawing.h"

namespace {

struct glyph {
    int index;  // in the font file; 0 when the font has no such letter
    int x, y, w, h;  // where it lies in the font's bitmap
    int left, top;  // from the pen on the baseline to its bitmap's corner
    int advance;
};

// The glyphs' bitmap: rows of them, one pixel apart.
const int sheet_size = 512;

}  // namespace

struct ALLEGRO_FONT {
    std::vector<unsigned char> file;
    stbtt_fontinfo info;
    int size;
    float scale;
    // Heights of the outlines, in font units, and where hinting puts them.
    float heights[6], hinted_heights[6];
    int ascent;
    int line_height;
    std::map<int, glyph> glyphs;
    std::vector<unsigned char> sheet_pixels;
    ALLEGRO_BITMAP *sheet;
    bool sheet_stale;
    int next_x, next_y, row_height;
};

namespace {

// A height of the outline, in font units, as FreeType's light hinting moves
// it: the baseline, the x-height and the capitals' height on whole pixels,
// the round letters' overshoots beyond them kept only where they reach half
// a pixel, and what lies between stretched to follow.
float hinted_height(const ALLEGRO_FONT *font, float y) {
    const float *from = font->heights, *to = font->hinted_heights;
    if (y <= from[0]) return y + to[0] - from[0];
    for (int k = 1; k < 6; k++) {
        if (y <= from[k]) return to[k - 1] + (y - from[k - 1]) * (to[k] - to[k - 1]) / (from[k] - from[k - 1]);
    }
    return y + to[5] - from[5];
}

// An overshoot, in font units, as the hinting keeps it: none under half a
// pixel, half a pixel under three quarters, else one.
float hinted_overshoot(float scale, float units) {
    float pixels = std::fabs(units) * scale;
    float kept = pixels < 0.5f ? 0 : pixels < 0.75f ? 0.5f : 1;
    return (units < 0 ? -kept : kept) / scale;
}

// The heights hinting puts in place, from the font's own letters: the bottom
// of "o", the baseline, the tops of "x", "o", "H" and "O". A font without
// them keeps its outlines as drawn.
void find_hinted_heights(ALLEGRO_FONT *font) {
    int box[4][4];
    const char letters[] = "xoHO";
    for (int i = 0; i < 4; i++) {
        stbtt_GetCodepointBox(&font->info, letters[i], &box[i][0], &box[i][1], &box[i][2], &box[i][3]);
    }
    float x_height = box[0][3], cap_height = box[2][3], scale = font->scale;
    float heights[6] = {static_cast<float>(box[1][1]), 0, x_height, static_cast<float>(box[1][3]),
                        cap_height, static_cast<float>(box[3][3])};
    bool usable = true;
    for (int k = 1; k < 6; k++) usable = usable && heights[k] > heights[k - 1];
    if (!usable) {
        for (int k = 0; k < 6; k++) font->heights[k] = font->hinted_heights[k] = k - 6.0f;
        return;
    }
    float x_fit = std::round(x_height * scale) / scale;
    float cap_fit = std::round(cap_height * scale) / scale;
    float hinted[6] = {hinted_overshoot(scale, heights[0]), 0, x_fit,
                       x_fit + hinted_overshoot(scale, heights[3] - x_height), cap_fit,
                       cap_fit + hinted_overshoot(scale, heights[5] - cap_height)};
    for (int k = 0; k < 6; k++) {
        font->heights[k] = heights[k];
        font->hinted_heights[k] = hinted[k];
    }
}

const glyph &glyph_of(ALLEGRO_FONT *font, int codepoint) {
    auto found = font->glyphs.find(codepoint);
    if (found != font->glyphs.end()) return found->second;
    glyph g{};
    g.index = stbtt_FindGlyphIndex(&font->info, codepoint);
    int advance, bearing;
    stbtt_GetGlyphHMetrics(&font->info, g.index, &advance, &bearing);
    // Whole pixels between letters, as a hinted font advances.
    g.advance = static_cast<int>(std::lround(advance * font->scale));
    // The outline with its heights on whole pixels, as FreeType's light
    // hinting draws the desktop's letters: crisp tops of lower-case letters
    // and capitals, the same size as the desktop's.
    stbtt_vertex *outline;
    int points = stbtt_GetGlyphShape(&font->info, g.index, &outline);
    float top = -1e9f, bottom = 1e9f;
    for (int i = 0; i < points; i++) {
        outline[i].y = static_cast<short>(std::lround(hinted_height(font, outline[i].y)));
        outline[i].cy = static_cast<short>(std::lround(hinted_height(font, outline[i].cy)));
        top = std::max(top, static_cast<float>(outline[i].y));
        bottom = std::min(bottom, static_cast<float>(outline[i].y));
    }
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&font->info, g.index, font->scale, font->scale, &x0, &y0, &x1, &y1);
    if (points > 0) {
        y0 = static_cast<int>(std::floor(-top * font->scale));
        y1 = static_cast<int>(std::ceil(-bottom * font->scale));
    }
    g.left = x0;
    g.top = y0;
    g.w = x1 - x0;
    g.h = y1 - y0;
    if (g.w > 0 && g.h > 0) {
        if (font->next_x + g.w + 1 > sheet_size) {
            font->next_x = 1;
            font->next_y += font->row_height + 1;
            font->row_height = 0;
        }
        if (font->next_y + g.h + 1 > sheet_size) {
            // The sheet is full: the letter draws as nothing.
            g.w = g.h = 0;
        } else {
            g.x = font->next_x;
            g.y = font->next_y;
            std::vector<unsigned char> coverage(static_cast<size_t>(g.w) * g.h);
            stbtt__bitmap bitmap{g.w, g.h, g.w, coverage.data()};
            stbtt_Rasterize(&bitmap, 0.35f, outline, points, font->scale, font->scale, 0, 0, x0, y0,
                            1, nullptr);
            for (int row = 0; row < g.h; row++) {
                for (int column = 0; column < g.w; column++) {
                    unsigned char c = coverage[row * g.w + column];
                    unsigned char *pixel =
                        &font->sheet_pixels[((g.y + row) * sheet_size + g.x + column) * 4];
                    pixel[0] = pixel[1] = pixel[2] = pixel[3] = c;
                }
            }
            font->next_x += g.w + 1;
            if (g.h > font->row_height) font->row_height = g.h;
            font->sheet_stale = true;
        }
    }
    stbtt_FreeShape(&font->info, outline);
    return font->glyphs[codepoint] = g;
}

// The kerning between two letters in whole pixels, as FreeType gives it to
// the desktop: in 64ths, lessened at small sizes so that letters do not
// collide, then rounded.
int kerning(const ALLEGRO_FONT *font, int previous, int index) {
    if (!previous) return 0;
    int units = stbtt_GetGlyphKernAdvance(&font->info, previous, index);
    double sixty_fourths = std::round(units * 64.0 * font->scale);
    if (font->size < 25) sixty_fourths = std::round(sixty_fourths * font->size / 25);
    return static_cast<int>(std::floor((sixty_fourths + 32) / 64));
}

void bring_sheet_up(ALLEGRO_FONT *font) {
    if (!font->sheet_stale) return;
    ALLEGRO_LOCKED_REGION *region =
        al_lock_bitmap(font->sheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    memcpy(region->data, font->sheet_pixels.data(), font->sheet_pixels.size());
    al_unlock_bitmap(font->sheet);
    font->sheet_stale = false;
}

int text_width(ALLEGRO_FONT *font, const char *text) {
    ALLEGRO_USTR_INFO info;
    const ALLEGRO_USTR *letters = al_ref_cstr(&info, text);
    int width = 0, position = 0, previous = 0;
    for (int letter; (letter = al_ustr_get_next(letters, &position)) != -1;) {
        if (letter < 0) continue;
        const glyph &g = glyph_of(font, letter);
        width += kerning(font, previous, g.index) + g.advance;
        previous = g.index;
    }
    return width;
}

}  // namespace

bool al_init_font_addon() {
    return true;
}

bool al_init_ttf_addon() {
    return true;
}

ALLEGRO_FONT *al_load_ttf_font(const char *filename, int size, int) {
    ALLEGRO_FONT *font = new ALLEGRO_FONT();
    if (!read_file_bytes(filename, font->file) || font->file.empty() ||
        !stbtt_InitFont(&font->info, font->file.data(),
                        stbtt_GetFontOffsetForIndex(font->file.data(), 0))) {
        delete font;
        return nullptr;
    }
    // A positive size is the em in pixels, as FreeType's pixel size.
    font->size = size;
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(size));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    font->ascent = static_cast<int>(std::ceil(ascent * font->scale));
    find_hinted_heights(font);
    font->sheet_pixels.assign(sheet_size * sheet_size * 4, 0);
    int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(0);
    font->sheet = al_create_bitmap(sheet_size, sheet_size);
    al_set_new_bitmap_flags(flags);
    font->next_x = font->next_y = 1;
    return font;
}

void al_draw_text(const ALLEGRO_FONT *constant_font, ALLEGRO_COLOR color, float x, float y, int flags,
                  const char *text) {
    ALLEGRO_FONT *font = const_cast<ALLEGRO_FONT *>(constant_font);
    // Integer halves, so that a whole x stays whole.
    if (flags & ALLEGRO_ALIGN_CENTRE) x -= text_width(font, text) / 2;
    if (flags & ALLEGRO_ALIGN_RIGHT) x -= text_width(font, text);
    ALLEGRO_USTR_INFO info;
    const ALLEGRO_USTR *letters = al_ref_cstr(&info, text);
    int position = 0, previous = 0;
    float pen = x, baseline = y + font->ascent;
    // The letters go out together, a run at a time: each blend reads the
    // pixels beneath it once, so letters whose boxes touch go in the next run.
    static std::vector<float> corners, uv;
    corners.clear();
    uv.clear();
    float run_right = -1e9f;
    auto send_run = [&] {
        bring_sheet_up(font);
        draw_bitmap_quads(font->sheet, corners.data(), uv.data(),
                          static_cast<int>(corners.size() / 8), color);
        corners.clear();
        uv.clear();
    };
    for (int letter; (letter = al_ustr_get_next(letters, &position)) != -1;) {
        if (letter < 0) continue;
        const glyph &g = glyph_of(font, letter);
        pen += kerning(font, previous, g.index);
        if (g.w > 0) {
            float left = pen + g.left, top = baseline + g.top;
            if (left < run_right) send_run();
            corners.insert(corners.end(), {left, top, left + g.w, top, left, top + g.h, left + g.w,
                                           top + g.h});
            float u0 = static_cast<float>(g.x) / sheet_size, v0 = static_cast<float>(g.y) / sheet_size;
            float u1 = static_cast<float>(g.x + g.w) / sheet_size;
            float v1 = static_cast<float>(g.y + g.h) / sheet_size;
            uv.insert(uv.end(), {u0, v0, u1, v0, u0, v1, u1, v1});
            run_right = left + g.w;
        }
        pen += g.advance;
        previous = g.index;
    }
    send_run();
}

void al_draw_textf(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int flags,
                   const char *format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    al_draw_text(font, color, x, y, flags, text);
}

int al_get_text_width(const ALLEGRO_FONT *font, const char *str) {
    return text_width(const_cast<ALLEGRO_FONT *>(font), str);
}

int al_get_font_line_height(const ALLEGRO_FONT *f) {
    return f->line_height;
}

bool al_get_glyph_dimensions(const ALLEGRO_FONT *f, int codepoint, int *bbx, int *bby, int *bbw,
                             int *bbh) {
    const glyph &g = glyph_of(const_cast<ALLEGRO_FONT *>(f), codepoint);
    if (!g.index) return false;
    *bbx = g.left;
    *bby = f->ascent + g.top;
    *bbw = g.w;
    *bbh = g.h;
    return true;
}

const ALLEGRO_USTR *al_ref_cstr(ALLEGRO_USTR_INFO *info, const char *s) {
    info->mlen = -1;
    info->slen = static_cast<int>(strlen(s));
    info->data = reinterpret_cast<unsigned char *>(const_cast<char *>(s));
    return info;
}

int32_t al_ustr_get_next(const ALLEGRO_USTR *us, int *pos) {
    // -1 at the end; -2 for a byte that starts no letter, which is passed over.
    if (*pos >= us->slen) return -1;
    const unsigned char *bytes = us->data;
    unsigned char first = bytes[*pos];
    int length = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3
                                  : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || *pos + length > us->slen) {
        (*pos)++;
        return -2;
    }
    int32_t letter = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; i++) {
        unsigned char next = bytes[*pos + i];
        if ((next & 0xC0) != 0x80) {
            (*pos)++;
            return -2;
        }
        letter = (letter << 6) | (next & 0x3F);
    }
    *pos += length;
    return letter;
}
