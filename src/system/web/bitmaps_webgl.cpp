// Allegro's bitmaps, targets, blending and drawing calls for the web page,
// over WebGL 1: every bitmap the game draws on is a texture with a
// framebuffer; a memory bitmap is pixels that go up as a texture when drawn.
#include <GLES2/gl2.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "system/web/pace_log.h"
#include "system/web/webgl_drawing.h"

struct ALLEGRO_BITMAP {
    int w, h, flags;
    GLuint texture;
    GLuint framebuffer;
    // A memory bitmap's pixels, or a lock's: rows of R, G, B, A from the top.
    std::vector<unsigned char> pixels;
    bool texture_stale;
    // Every pixel's alpha is whole: drawn with the default blender it covers
    // what lies beneath exactly.
    bool opaque;
    bool locked;
    int lock_flags;
    ALLEGRO_LOCKED_REGION region;
    // What was drawn since it was last shown on the page, as a few
    // rectangles apart (a roll's cube and the counter above the board):
    // each columns x0 to x1 and rows y0 to y1, ends excluded.
    struct area {
        int x0, y0, x1, y1;
    } changed[4];
    int changed_count;
};

namespace {

struct blender {
    int op, source, dest;
};

int new_bitmap_flags;
ALLEGRO_BITMAP *target;
blender current_blender{ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA};
// What GL was last told, so that a draw changes only what differs.
GLuint bound_framebuffer = ~0u;
int viewport_w = -1, viewport_h = -1;
// Where the next draw lands: the bitmap (null: the page) and how its pixels
// map to GL's clip space (scale, then offset).
ALLEGRO_BITMAP *drawn_into;
float projection[4];
bool told_memory_target;

using area = ALLEGRO_BITMAP::area;

area joined(const area &a, const area &b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

long size_of(const area &a) {
    return static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0);
}

void mark_changed(ALLEGRO_BITMAP *bitmap, int x0, int y0, int x1, int y1) {
    area added{std::max(x0, 0), std::max(y0, 0), std::min(x1, bitmap->w), std::min(y1, bitmap->h)};
    if (added.x0 >= added.x1 || added.y0 >= added.y1) return;
    area *list = bitmap->changed;
    int &count = bitmap->changed_count;
    // Areas that meet become one; so does the pair that grows least when
    // there are too many.
    for (int i = 0; i < count;) {
        const area &a = list[i];
        if (a.x0 <= added.x1 && added.x0 <= a.x1 && a.y0 <= added.y1 && added.y0 <= a.y1) {
            added = joined(added, a);
            list[i] = list[--count];
            i = 0;
        } else {
            i++;
        }
    }
    const int most = sizeof bitmap->changed / sizeof bitmap->changed[0];
    if (count == most) {
        int best = 0;
        for (int i = 1; i < count; i++) {
            if (size_of(joined(list[i], added)) - size_of(list[i]) <
                size_of(joined(list[best], added)) - size_of(list[best])) {
                best = i;
            }
        }
        added = joined(added, list[best]);
        list[best] = list[--count];
    }
    list[count++] = added;
}

void mark_all_changed(ALLEGRO_BITMAP *bitmap) {
    mark_changed(bitmap, 0, 0, bitmap->w, bitmap->h);
}

// Two ways to draw: WebGL's own blending, where the result is exact anyway
// (an opaque picture copied, a plain colour), and the blend computed in the
// shader from a copy of the pixels beneath, truncated to whole levels as
// Allegro's own blender does. Rounding instead, a picture lightened by the
// same translucent draw frame after frame drifts away from the desktop's.
struct way {
    GLuint program;
    GLint scale_at, offset_at, tint_at, textured_at;
    GLint position_at, uv_at;
    GLint copy_origin_at, beneath_scale_at, tints_at;
    bool blends;
};
way plain;
way *in_use;
GLuint vertex_buffer;
// The pixels beneath a blended draw, copied from its target.
GLuint beneath;
const int beneath_size = 1024;

const char *vertex_shader_text = R"(
attribute vec2 position;
attribute vec2 uv;
uniform vec2 scale;
uniform vec2 offset;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(position * scale + offset, 0.0, 1.0);
    v_uv = uv;
}
)";
// Texture coordinates need the full float: a 1020-pixel bitmap sampled at
// medium precision lands half a texel off.
const char *fragment_precision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";
const char *fragment_shader_text = R"(
uniform sampler2D picture;
uniform vec4 tint;
uniform float textured;
varying vec2 v_uv;
void main() {
    gl_FragColor = textured > 0.5 ? texture2D(picture, v_uv) * tint : tint;
}
)";
// Up to `most_tints` draws of the same picture at the same place, one after
// another, each blended over the last as Allegro would, in one pass: a fade
// draws the whole screen tinted over itself many times between presents.
const int most_tints = 8;
// A software renderer runs a shader's loops and branches for every pixel, so
// each count of tints, pair of blend factors and textured or not gets a shader
// of its own, written out without either.
std::string blended_shader_text(int tint_count, int source_kind, int dest_kind, bool textured) {
    // Each factor: 0 zero, 1 one, 2 the source's alpha, 3 one less that.
    const char *factors[4] = {"0.0", "1.0", "source.a", "(1.0 - source.a)"};
    std::string text =
        "uniform sampler2D picture;\n"
        "uniform sampler2D beneath;\n"
        "uniform vec4 tints[" +
        std::to_string(tint_count) +
        "];\n"
        "uniform vec2 copy_origin;\n"
        "uniform vec2 beneath_scale;\n"
        "varying vec2 v_uv;\n"
        "void main() {\n";
    text += textured ? "    vec4 picture_colour = texture2D(picture, v_uv);\n"
                     : "    vec4 picture_colour = vec4(1.0);\n";
    text +=
        "    vec4 target = texture2D(beneath, (gl_FragCoord.xy - copy_origin) * beneath_scale);\n"
        "    vec4 source;\n";
    for (int i = 0; i < tint_count; i++) {
        text += "    source = picture_colour * tints[" + std::to_string(i) + "];\n";
        text += std::string("    target = floor(clamp(source * ") + factors[source_kind] +
                " + target * " + factors[dest_kind] + ", 0.0, 1.0) * 255.0 + 0.0001) / 255.0;\n";
    }
    return text + "    gl_FragColor = target;\n}\n";
}
// Made when first needed; by tints, the source's factor, the target's,
// textured.
way blended_ways[most_tints + 1][4][4][2];

// Many tints of an opaque picture or a plain colour, one after another: each
// channel's result depends only on the picture's level and the level beneath,
// so a table of the 256 x 256 results, made here, stands for every tint.
const int most_tabled_tints = 64, fewest_tabled_tints = 3;
const char *tabled_shader_text = R"(
uniform sampler2D picture;
uniform sampler2D beneath;
uniform sampler2D table;
uniform float textured;
uniform vec2 copy_origin;
uniform vec2 beneath_scale;
varying vec2 v_uv;
vec4 look_up(float level, float under) {
    return texture2D(table, (vec2(level, under) * 255.0 + 0.5) / 256.0);
}
void main() {
    vec4 picture_colour = textured > 0.5 ? texture2D(picture, v_uv) : vec4(1.0);
    vec4 under = texture2D(beneath, (gl_FragCoord.xy - copy_origin) * beneath_scale);
    gl_FragColor = vec4(look_up(picture_colour.r, under.r).r, look_up(picture_colour.g, under.g).g,
                        look_up(picture_colour.b, under.b).b, look_up(1.0, under.a).a);
}
)";
way tabled;
GLuint table;

// The table for `count` tints blended by the factors of the given kinds, as
// the shader above would blend them one by one: each level truncated.
void fill_table(const float *tints, int count, int source_kind, int dest_kind, bool textured) {
    static unsigned char results[256 * 256 * 4];
    auto factor = [](int kind, float alpha) {
        return kind == 0 ? 0.0f : kind == 1 ? 1.0f : kind == 2 ? alpha : 1.0f - alpha;
    };
    float source_factors[most_tabled_tints], dest_factors[most_tabled_tints];
    for (int i = 0; i < count; i++) {
        source_factors[i] = factor(source_kind, tints[4 * i + 3]);
        dest_factors[i] = factor(dest_kind, tints[4 * i + 3]);
    }
    // Every level beneath at once, tint after tint: the page works the
    // table out between two presents.
    float targets[256];
    for (int channel = 0; channel < 4; channel++) {
        // The picture is opaque: its alpha is 1 wherever it is looked up; a
        // plain colour is 1 in every channel.
        int first_level = channel == 3 || !textured ? 255 : 0;
        // A fade tints the three colours alike: one is worked out for all.
        bool as_red = channel > 0 && channel < 3;
        for (int i = 0; i < count && as_red; i++) as_red = tints[4 * i + channel] == tints[4 * i];
        for (int level = first_level; level < 256; level++) {
            unsigned char *column = &results[4 * level];
            if (as_red) {
                for (int under = 0; under < 256; under++)
                    column[1024 * under + channel] = column[1024 * under];
                continue;
            }
            float picture = level / 255.0f;
            for (int under = 0; under < 256; under++) targets[under] = under / 255.0f;
            for (int i = 0; i < count; i++) {
                float source = picture * tints[4 * i + channel] * source_factors[i];
                float kept = dest_factors[i];
                for (float &target : targets) {
                    float sum = source + target * kept;
                    sum = sum < 0.0f ? 0.0f : sum > 1.0f ? 1.0f : sum;
                    target = std::floor(sum * 255.0f + 0.0001f) / 255.0f;
                }
            }
            for (int under = 0; under < 256; under++) {
                column[1024 * under + channel] =
                    static_cast<unsigned char>(targets[under] * 255.0f + 0.5f);
            }
        }
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, table);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 256, GL_RGBA, GL_UNSIGNED_BYTE, results);
    glActiveTexture(GL_TEXTURE0);
}

GLuint compile(GLenum kind, const char *text) {
    GLuint shader = glCreateShader(kind);
    const char *parts[] = {kind == GL_FRAGMENT_SHADER ? fragment_precision : "", text};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        fprintf(stderr, "picture-cubes: a WebGL shader does not compile: %s\n", log);
    }
    return shader;
}

bool make_way(way &w, const char *fragment_text, bool blends) {
    w.blends = blends;
    w.program = glCreateProgram();
    glAttachShader(w.program, compile(GL_VERTEX_SHADER, vertex_shader_text));
    glAttachShader(w.program, compile(GL_FRAGMENT_SHADER, fragment_text));
    glLinkProgram(w.program);
    GLint linked = 0;
    glGetProgramiv(w.program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(w.program);
    w.scale_at = glGetUniformLocation(w.program, "scale");
    w.offset_at = glGetUniformLocation(w.program, "offset");
    w.tint_at = glGetUniformLocation(w.program, "tint");
    w.textured_at = glGetUniformLocation(w.program, "textured");
    w.copy_origin_at = glGetUniformLocation(w.program, "copy_origin");
    w.beneath_scale_at = glGetUniformLocation(w.program, "beneath_scale");
    w.tints_at = glGetUniformLocation(w.program, "tints");
    glUniform1i(glGetUniformLocation(w.program, "picture"), 0);
    glUniform1i(glGetUniformLocation(w.program, "beneath"), 1);
    glUniform1i(glGetUniformLocation(w.program, "table"), 2);
    w.position_at = glGetAttribLocation(w.program, "position");
    w.uv_at = glGetAttribLocation(w.program, "uv");
    return true;
}

GLenum gl_factor(int factor) {
    switch (factor) {
        case ALLEGRO_ZERO:
            return GL_ZERO;
        case ALLEGRO_ALPHA:
            return GL_SRC_ALPHA;
        case ALLEGRO_INVERSE_ALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        default:
            return GL_ONE;
    }
}

void apply_blender() {
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(gl_factor(current_blender.source), gl_factor(current_blender.dest));
}

void make_texture(ALLEGRO_BITMAP *bitmap, const void *pixels) {
    glGenTextures(1, &bitmap->texture);
    glBindTexture(GL_TEXTURE_2D, bitmap->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    bitmap->flags & ALLEGRO_MIN_LINEAR ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    bitmap->flags & ALLEGRO_MAG_LINEAR ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap->w, bitmap->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
}

// The texture a draw samples, brought up to date with a memory bitmap's pixels.
GLuint texture_of(ALLEGRO_BITMAP *bitmap) {
    if (!bitmap->texture) {
        make_texture(bitmap, bitmap->pixels.empty() ? nullptr : bitmap->pixels.data());
        bitmap->texture_stale = false;
    } else if (bitmap->texture_stale) {
        glBindTexture(GL_TEXTURE_2D, bitmap->texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bitmap->w, bitmap->h, GL_RGBA, GL_UNSIGNED_BYTE,
                        bitmap->pixels.data());
        bitmap->texture_stale = false;
    }
    return bitmap->texture;
}

// Draws into `bitmap` from here on, or into the page's drawing buffer (null).
// The bitmap's rows are kept top first, as its pixels are uploaded.
void bind_target(ALLEGRO_BITMAP *bitmap, int w, int h) {
    GLuint framebuffer = 0;
    if (bitmap) {
        if (!bitmap->framebuffer) {
            texture_of(bitmap);
            glGenFramebuffers(1, &bitmap->framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, bitmap->framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                   bitmap->texture, 0);
            bound_framebuffer = bitmap->framebuffer;
        }
        framebuffer = bitmap->framebuffer;
    }
    if (framebuffer != bound_framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        bound_framebuffer = framebuffer;
    }
    if (w != viewport_w || h != viewport_h) {
        glViewport(0, 0, w, h);
        viewport_w = w;
        viewport_h = h;
    }
    // A bitmap's row 0 is its top and lies at the bottom of GL's clip space;
    // the page's row 0 lies at the top.
    projection[0] = 2.0f / w;
    projection[1] = bitmap ? 2.0f / h : -2.0f / h;
    projection[2] = -1.0f;
    projection[3] = bitmap ? -1.0f : 1.0f;
    drawn_into = bitmap;
}

int factor_kind(int factor) {
    switch (factor) {
        case ALLEGRO_ZERO:
            return 0;
        case ALLEGRO_ALPHA:
            return 2;
        case ALLEGRO_INVERSE_ALPHA:
            return 3;
        default:
            return 1;
    }
}

void use_way(way &w) {
    if (in_use != &w) {
        glUseProgram(w.program);
        in_use = &w;
    }
    glUniform2f(w.scale_at, projection[0], projection[1]);
    glUniform2f(w.offset_at, projection[2], projection[3]);
}

bool is_white(ALLEGRO_COLOR c) {
    return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
}

// Whether draws can land on the target: a memory bitmap takes none.
bool drawable_target() {
    if (!target) return false;
    if (target->flags & ALLEGRO_MEMORY_BITMAP) {
        if (!told_memory_target) {
            fprintf(stderr, "picture-cubes: a draw into a memory bitmap is left out\n");
            told_memory_target = true;
        }
        return false;
    }
    bind_target(target, target->w, target->h);
    return true;
}

// Sends quads of four corners each (top-left, top-right, bottom-left,
// bottom-right) with their texture coordinates (or none) through the way in
// use, in the tints given (one for the plain way).
void send_quads(const float *corners, const float *uv, int count, GLuint texture,
                const float *tints, int tint_count) {
    way &w_used = *in_use;
    // Two triangles a quad.
    static std::vector<float> vertices;
    vertices.clear();
    for (int q = 0; q < count; q++) {
        for (int corner : {0, 1, 2, 1, 2, 3}) {
            int i = 4 * q + corner;
            vertices.insert(vertices.end(), {corners[2 * i], corners[2 * i + 1], uv ? uv[2 * i] : 0,
                                             uv ? uv[2 * i + 1] : 0});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(), GL_STREAM_DRAW);
    glVertexAttribPointer(w_used.position_at, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(w_used.position_at);
    // An untextured shape's shader may have no use for its coordinates.
    if (w_used.uv_at >= 0) {
        glVertexAttribPointer(w_used.uv_at, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void *>(8));
        glEnableVertexAttribArray(w_used.uv_at);
    }
    // WebGL refuses a draw while the target's own texture is bound, even one
    // that samples nothing: an untextured shape binds none.
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1f(w_used.textured_at, texture ? 1.0f : 0.0f);
    if (w_used.blends) {
        glUniform4fv(w_used.tints_at, tint_count, tints);
    } else {
        glUniform4f(w_used.tint_at, tints[0], tints[1], tints[2], tints[3]);
    }
    glDrawArrays(GL_TRIANGLES, 0, 6 * count);
}

// A translucent draw not sent yet, and the tints of the same draws after it,
// which land on it.
struct waiting_draw {
    ALLEGRO_BITMAP *into;  // null when none waits
    ALLEGRO_BITMAP *source;
    std::vector<float> corners, uv;
    int count;
    blender with;
    int x0, y0, w, h;
    float tints[4 * most_tabled_tints];
    int tint_count;
};
waiting_draw waiting;

// Whether a picture (null for a plain colour) is opaque throughout.
bool tabled_source(ALLEGRO_BITMAP *source) {
    return !source || source->opaque;
}

bool joins_waiting(const float *corners, const float *uv, int count, ALLEGRO_BITMAP *source) {
    return waiting.into == drawn_into && waiting.source == source && waiting.count == count &&
           waiting.tint_count < (tabled_source(source) ? most_tabled_tints : most_tints) &&
           waiting.with.op == current_blender.op && waiting.with.source == current_blender.source &&
           waiting.with.dest == current_blender.dest &&
           std::equal(corners, corners + 8 * count, waiting.corners.begin()) &&
           (uv ? waiting.uv.size() == 8u * count &&
                     std::equal(uv, uv + 8 * count, waiting.uv.begin())
               : waiting.uv.empty());
}

// A bitmap of the size of the last drawn over whole by a blended draw: that
// draw goes into it, reading the bitmap's own pixels, and the two then trade
// their textures, so a fade copies no screenful of pixels beneath.
ALLEGRO_BITMAP *twin;

bool covers_whole(const waiting_draw &draw) {
    const int w = draw.into->w, h = draw.into->h;
    const float whole[8] = {0, 0, float(w), 0, 0, float(h), float(w), float(h)};
    return draw.count == 1 && std::equal(whole, whole + 8, draw.corners.begin());
}

// Blends the waiting draw into its bitmap in the shader, from the pixels
// beneath.
void send_waiting() {
    if (!waiting.into) return;
    ALLEGRO_BITMAP *was_into = drawn_into;
    int was_w = viewport_w, was_h = viewport_h;
    ALLEGRO_BITMAP *into = waiting.into;
    bool whole = covers_whole(waiting);
    if (whole &&
        (!twin || twin->w != into->w || twin->h != into->h || twin->flags != into->flags)) {
        if (twin) {
            glDeleteFramebuffers(1, &twin->framebuffer);
            glDeleteTextures(1, &twin->texture);
            delete twin;
        }
        twin = new ALLEGRO_BITMAP();
        twin->w = into->w;
        twin->h = into->h;
        twin->flags = into->flags;
        make_texture(twin, nullptr);
    }
    bind_target(whole ? twin : into, into->w, into->h);
    glActiveTexture(GL_TEXTURE1);
    if (whole) {
        glBindTexture(GL_TEXTURE_2D, into->texture);
    } else {
        glBindTexture(GL_TEXTURE_2D, beneath);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, waiting.x0, waiting.y0, waiting.w, waiting.h);
    }
    glActiveTexture(GL_TEXTURE0);
    int source_kind = factor_kind(waiting.with.source), dest_kind = factor_kind(waiting.with.dest);
    bool by_table = waiting.tint_count >= fewest_tabled_tints && tabled_source(waiting.source);
    if (by_table) {
        fill_table(waiting.tints, waiting.tint_count, source_kind, dest_kind, waiting.source);
    }
    way &blended = by_table ? tabled
                            : blended_ways[std::min(waiting.tint_count, most_tints)][source_kind]
                                          [dest_kind][waiting.source ? 1 : 0];
    if (!blended.program) {
        std::string text =
            blended_shader_text(waiting.tint_count, source_kind, dest_kind, waiting.source);
        // Told once, by the shader's compiler; such draws are left out.
        if (!make_way(blended, text.c_str(), true)) blended.position_at = -1;
    }
    if (blended.position_at >= 0) {
        use_way(blended);
        glUniform2f(blended.copy_origin_at, waiting.x0, waiting.y0);
        if (whole) {
            glUniform2f(blended.beneath_scale_at, 1.0f / into->w, 1.0f / into->h);
        } else {
            glUniform2f(blended.beneath_scale_at, 1.0f / beneath_size, 1.0f / beneath_size);
        }
        glDisable(GL_BLEND);
        send_quads(waiting.corners.data(), waiting.uv.empty() ? nullptr : waiting.uv.data(),
                   waiting.count, waiting.source ? texture_of(waiting.source) : 0, waiting.tints,
                   waiting.tint_count);
        if (whole) {
            std::swap(into->texture, twin->texture);
            std::swap(into->framebuffer, twin->framebuffer);
        }
    }
    // The sampler of the pixels beneath lets go of the bitmap's texture,
    // which may be drawn into next.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, beneath);
    glActiveTexture(GL_TEXTURE0);
    waiting.into = nullptr;
    if (was_w > 0) bind_target(was_into, was_w, was_h);
}

// Quads of four corners each (top-left, top-right, bottom-left,
// bottom-right) with their texture coordinates, or none for an untextured
// shape, in the tint, from `source` (null for a shape). Quads that overlap
// blend as one layer.
void draw_quads(const float *corners, const float *uv, int count, ALLEGRO_BITMAP *source,
                ALLEGRO_COLOR tint) {
    bool copy = current_blender.dest == ALLEGRO_ZERO && current_blender.source == ALLEGRO_ONE;
    bool over =
        current_blender.dest == ALLEGRO_INVERSE_ALPHA && current_blender.source == ALLEGRO_ONE;
    // What WebGL's blending gets exactly right: a copy in white, an opaque
    // picture in white or a solid colour over what lies beneath.
    bool exact = (source && is_white(tint) && (copy || (over && source->opaque))) ||
                 (!source && tint.a == 1 && (copy || over));
    int x0 = 0, y0 = 0, w = 0, h = 0;
    if (drawn_into) {
        float left = corners[0], right = corners[0], top = corners[1], bottom = corners[1];
        for (int i = 1; i < 4 * count; i++) {
            left = std::min(left, corners[2 * i]);
            right = std::max(right, corners[2 * i]);
            top = std::min(top, corners[2 * i + 1]);
            bottom = std::max(bottom, corners[2 * i + 1]);
        }
        x0 = std::max(0, static_cast<int>(std::floor(left)));
        y0 = std::max(0, static_cast<int>(std::floor(top)));
        w = std::min(drawn_into->w, static_cast<int>(std::ceil(right)) + 1) - x0;
        h = std::min(drawn_into->h, static_cast<int>(std::ceil(bottom)) + 1) - y0;
        if (w <= 0 || h <= 0) return;
        mark_changed(drawn_into, x0, y0, x0 + w, y0 + h);
        if (copy && !(source ? source->opaque && tint.a == 1 : tint.a == 1)) {
            drawn_into->opaque = false;
        }
    }
    const float tints[4] = {tint.r, tint.g, tint.b, tint.a};
    if (!exact && drawn_into && w <= beneath_size && h <= beneath_size) {
        if (joins_waiting(corners, uv, count, source)) {
            memcpy(&waiting.tints[4 * waiting.tint_count++], tints, sizeof tints);
            return;
        }
        send_waiting();
        waiting.into = drawn_into;
        waiting.source = source;
        waiting.corners.assign(corners, corners + 8 * count);
        if (uv) {
            waiting.uv.assign(uv, uv + 8 * count);
        } else {
            waiting.uv.clear();
        }
        waiting.count = count;
        waiting.with = current_blender;
        waiting.x0 = x0;
        waiting.y0 = y0;
        waiting.w = w;
        waiting.h = h;
        memcpy(waiting.tints, tints, sizeof tints);
        waiting.tint_count = 1;
        return;
    }
    send_waiting();
    use_way(plain);
    // An exact draw's result is its source: nothing beneath needs reading.
    if (exact) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        apply_blender();
    }
    send_quads(corners, uv, count, source ? texture_of(source) : 0, tints, 1);
}

void draw_quad(const float corners[8], const float uv[8], ALLEGRO_BITMAP *source,
               ALLEGRO_COLOR tint) {
    draw_quads(corners, uv, 1, source, tint);
}

void draw_filled(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color) {
    const float corners[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    draw_quad(corners, nullptr, nullptr, color);
}

const ALLEGRO_COLOR white{1, 1, 1, 1};

}  // namespace

void draw_bitmap_quads(ALLEGRO_BITMAP *source, const float *corners, const float *uv, int count,
                       ALLEGRO_COLOR tint) {
    if (count > 0 && drawable_target()) draw_quads(corners, uv, count, source, tint);
}

bool start_webgl(const char *selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    // The page is only drawn when the game presents; between presents the
    // browser must show the last frame, screenshots included.
    attributes.preserveDrawingBuffer = true;
    attributes.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    if (!make_way(plain, fragment_shader_text, false) ||
        !make_way(tabled, tabled_shader_text, true)) {
        return false;
    }
    in_use = nullptr;
    for (GLuint *texture : {&table, &beneath}) {
        ALLEGRO_BITMAP scratch{};
        scratch.w = scratch.h = texture == &table ? 256 : beneath_size;
        make_texture(&scratch, nullptr);
        *texture = scratch.texture;
    }
    glGenBuffers(1, &vertex_buffer);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    bound_framebuffer = ~0u;
    viewport_w = viewport_h = -1;
    return true;
}

long show_bitmap_on_page(ALLEGRO_BITMAP *canvas, int width, int height, int x, int y, int w, int h,
                         bool page_kept) {
    send_waiting();
    // The page's drawing buffer keeps what was shown last: when it still
    // holds the canvas at this place, only what changed since is drawn
    // again. Software WebGL fills a whole page in tens of milliseconds.
    static int shown_place[6];
    const int place[6] = {width, height, x, y, w, h};
    bool whole = !page_kept || memcmp(place, shown_place, sizeof place) != 0;
    memcpy(shown_place, place, sizeof place);
    if (!whole && canvas->changed_count == 0) return 0;
    bind_target(nullptr, width, height);
    if (whole) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        canvas->changed_count = 1;
        canvas->changed[0] = {0, 0, canvas->w, canvas->h};
    }
    // A plain copy: the canvas replaces the page's pixels whatever its alpha.
    blender kept = current_blender;
    current_blender = {ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO};
    const float corners[8] = {float(x), float(y),     float(x + w), float(y),
                              float(x), float(y + h), float(x + w), float(y + h)};
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    // Shrunk it is smoothed; shown at its size or larger its pixels stay sharp.
    glBindTexture(GL_TEXTURE_2D, texture_of(canvas));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, w < canvas->w ? GL_LINEAR : GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    long drawn = 0;
    for (int i = 0; i < canvas->changed_count; i++) {
        const area &a = canvas->changed[i];
        // The page's pixels that a changed canvas pixel reaches, smoothed
        // from its neighbours when shrunk; GL counts rows from the bottom.
        int left = std::max(x + (a.x0 - 1) * w / canvas->w, x);
        int right = std::min(x + ((a.x1 + 1) * w + canvas->w - 1) / canvas->w, x + w);
        int top = std::max(y + (a.y0 - 1) * h / canvas->h, y);
        int bottom = std::min(y + ((a.y1 + 1) * h + canvas->h - 1) / canvas->h, y + h);
        glScissor(left, height - bottom, right - left, bottom - top);
        draw_quad(corners, uv, canvas, white);
        drawn += static_cast<long>(right - left) * (bottom - top);
    }
    glDisable(GL_SCISSOR_TEST);
    canvas->changed_count = 0;
    current_blender = kept;
    if (target) bind_target(target, target->w, target->h);
    return drawn;
}

bool al_install_system(int, int (*)(void (*)(void))) {
    return true;
}

ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b) {
    return al_map_rgba(r, g, b, 255);
}

ALLEGRO_COLOR al_map_rgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return ALLEGRO_COLOR{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void al_set_new_bitmap_flags(int flags) {
    new_bitmap_flags = flags;
}

int al_get_new_bitmap_flags() {
    return new_bitmap_flags;
}

ALLEGRO_BITMAP *al_create_bitmap(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    ALLEGRO_BITMAP *bitmap = new ALLEGRO_BITMAP();
    bitmap->w = w;
    bitmap->h = h;
    bitmap->flags = new_bitmap_flags;
    if (new_bitmap_flags & ALLEGRO_MEMORY_BITMAP) {
        bitmap->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    } else {
        make_texture(bitmap, nullptr);
        // Larger than WebGL allows: as Allegro, no bitmap.
        if (glGetError() != GL_NO_ERROR) {
            al_destroy_bitmap(bitmap);
            return nullptr;
        }
    }
    return bitmap;
}

void al_destroy_bitmap(ALLEGRO_BITMAP *bitmap) {
    if (!bitmap) return;
    send_waiting();
    if (target == bitmap) target = nullptr;
    if (bitmap->framebuffer) {
        if (bound_framebuffer == bitmap->framebuffer) bound_framebuffer = ~0u;
        glDeleteFramebuffers(1, &bitmap->framebuffer);
    }
    if (bitmap->texture) glDeleteTextures(1, &bitmap->texture);
    delete bitmap;
}

int al_get_bitmap_width(ALLEGRO_BITMAP *bitmap) {
    return bitmap->w;
}

int al_get_bitmap_height(ALLEGRO_BITMAP *bitmap) {
    return bitmap->h;
}

void al_set_target_bitmap(ALLEGRO_BITMAP *bitmap) {
    target = bitmap;
}

ALLEGRO_BITMAP *al_get_target_bitmap() {
    return target;
}

ALLEGRO_LOCKED_REGION *al_lock_bitmap(ALLEGRO_BITMAP *bitmap, int, int flags) {
    if (bitmap->locked) return nullptr;
    send_waiting();
    bool memory = bitmap->flags & ALLEGRO_MEMORY_BITMAP;
    if (!memory) {
        bitmap->pixels.resize(static_cast<size_t>(bitmap->w) * bitmap->h * 4);
        if (flags != ALLEGRO_LOCK_WRITEONLY) {
            bind_target(bitmap, bitmap->w, bitmap->h);
            glReadPixels(0, 0, bitmap->w, bitmap->h, GL_RGBA, GL_UNSIGNED_BYTE,
                         bitmap->pixels.data());
            if (target) bind_target(target, target->w, target->h);
        }
    }
    bitmap->locked = true;
    bitmap->lock_flags = flags;
    bitmap->region.data = bitmap->pixels.data();
    bitmap->region.format = ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
    bitmap->region.pitch = bitmap->w * 4;
    bitmap->region.pixel_size = 4;
    return &bitmap->region;
}

void al_unlock_bitmap(ALLEGRO_BITMAP *bitmap) {
    if (!bitmap->locked) return;
    bitmap->locked = false;
    if (bitmap->lock_flags == ALLEGRO_LOCK_READONLY) {
        if (!(bitmap->flags & ALLEGRO_MEMORY_BITMAP)) bitmap->pixels = {};
        return;
    }
    bitmap->texture_stale = true;
    mark_all_changed(bitmap);
    bitmap->opaque = true;
    for (size_t i = 3; i < bitmap->pixels.size() && bitmap->opaque; i += 4) {
        bitmap->opaque = bitmap->pixels[i] == 255;
    }
    if (!(bitmap->flags & ALLEGRO_MEMORY_BITMAP)) {
        texture_of(bitmap);
        bitmap->pixels = {};
    }
}

void al_clear_to_color(ALLEGRO_COLOR color) {
    send_waiting();
    if (target && (target->flags & ALLEGRO_MEMORY_BITMAP)) {
        unsigned char pixel[4] = {static_cast<unsigned char>(std::lround(color.r * 255)),
                                  static_cast<unsigned char>(std::lround(color.g * 255)),
                                  static_cast<unsigned char>(std::lround(color.b * 255)),
                                  static_cast<unsigned char>(std::lround(color.a * 255))};
        for (size_t i = 0; i < target->pixels.size(); i += 4) memcpy(&target->pixels[i], pixel, 4);
        target->opaque = pixel[3] == 255;
        target->texture_stale = true;
        return;
    }
    if (!drawable_target()) return;
    target->opaque = color.a == 1;
    mark_all_changed(target);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void al_draw_tinted_scaled_rotated_bitmap_region(ALLEGRO_BITMAP *bitmap, float sx, float sy,
                                                 float sw, float sh, ALLEGRO_COLOR tint, float cx,
                                                 float cy, float dx, float dy, float xscale,
                                                 float yscale, float angle, int flags) {
    if (!bitmap || !drawable_target()) return;
    float u0 = sx / bitmap->w, u1 = (sx + sw) / bitmap->w;
    float v0 = sy / bitmap->h, v1 = (sy + sh) / bitmap->h;
    if (flags & ALLEGRO_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (flags & ALLEGRO_FLIP_VERTICAL) std::swap(v0, v1);
    const float uv[8] = {u0, v0, u1, v0, u0, v1, u1, v1};
    // The region about its centre point, scaled, turned clockwise on the
    // screen by `angle`, and moved to (dx, dy).
    float c = std::cos(angle), s = std::sin(angle);
    const float local[8] = {0, 0, sw, 0, 0, sh, sw, sh};
    float corners[8];
    for (int i = 0; i < 4; i++) {
        float x = (local[2 * i] - cx) * xscale, y = (local[2 * i + 1] - cy) * yscale;
        corners[2 * i] = x * c - y * s + dx;
        corners[2 * i + 1] = x * s + y * c + dy;
    }
    draw_quad(corners, uv, bitmap, tint);
}

void al_draw_tinted_scaled_bitmap(ALLEGRO_BITMAP *bitmap, ALLEGRO_COLOR tint, float sx, float sy,
                                  float sw, float sh, float dx, float dy, float dw, float dh,
                                  int flags) {
    al_draw_tinted_scaled_rotated_bitmap_region(bitmap, sx, sy, sw, sh, tint, 0, 0, dx, dy, dw / sw,
                                                dh / sh, 0, flags);
}

void al_draw_scaled_bitmap(ALLEGRO_BITMAP *bitmap, float sx, float sy, float sw, float sh, float dx,
                           float dy, float dw, float dh, int flags) {
    al_draw_tinted_scaled_bitmap(bitmap, white, sx, sy, sw, sh, dx, dy, dw, dh, flags);
}

void al_draw_tinted_bitmap_region(ALLEGRO_BITMAP *bitmap, ALLEGRO_COLOR tint, float sx, float sy,
                                  float sw, float sh, float dx, float dy, int flags) {
    al_draw_tinted_scaled_rotated_bitmap_region(bitmap, sx, sy, sw, sh, tint, 0, 0, dx, dy, 1, 1, 0,
                                                flags);
}

void al_draw_bitmap_region(ALLEGRO_BITMAP *bitmap, float sx, float sy, float sw, float sh, float dx,
                           float dy, int flags) {
    al_draw_tinted_bitmap_region(bitmap, white, sx, sy, sw, sh, dx, dy, flags);
}

void al_draw_tinted_bitmap(ALLEGRO_BITMAP *bitmap, ALLEGRO_COLOR tint, float dx, float dy,
                           int flags) {
    // Only the intro's fades draw the whole page tinted.
    if (pace_logging) note_pace("tint", pace_clock(), pace_clock());
    al_draw_tinted_bitmap_region(bitmap, tint, 0, 0, bitmap->w, bitmap->h, dx, dy, flags);
}

void al_draw_bitmap(ALLEGRO_BITMAP *bitmap, float dx, float dy, int flags) {
    al_draw_tinted_bitmap(bitmap, white, dx, dy, flags);
}

void al_draw_rotated_bitmap(ALLEGRO_BITMAP *bitmap, float cx, float cy, float dx, float dy,
                            float angle, int flags) {
    // Once a playing frame for the selected cube's front, once more in a
    // frame that draws a roll step.
    if (pace_logging) note_pace("turn", pace_clock(), pace_clock());
    al_draw_tinted_scaled_rotated_bitmap_region(bitmap, 0, 0, bitmap->w, bitmap->h, white, cx, cy,
                                                dx, dy, 1, 1, angle, flags);
}

void al_set_blender(int op, int source, int dest) {
    current_blender = {op, source, dest};
}

namespace {
struct stored_state {
    int flags;
    ALLEGRO_BITMAP *target;
    blender kept_blender;
};
static_assert(sizeof(stored_state) <= sizeof(ALLEGRO_STATE), "the state fits Allegro's");
}  // namespace

void al_store_state(ALLEGRO_STATE *state, int flags) {
    stored_state stored{flags, target, current_blender};
    memcpy(state, &stored, sizeof stored);
}

void al_restore_state(const ALLEGRO_STATE *state) {
    stored_state stored;
    memcpy(&stored, state, sizeof stored);
    if (stored.flags & ALLEGRO_STATE_TARGET_BITMAP) target = stored.target;
    if (stored.flags & ALLEGRO_STATE_BLENDER) current_blender = stored.kept_blender;
}

bool al_init_primitives_addon() {
    return true;
}

void al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color) {
    // The roll's cube square and the darkening of a fade.
    if (pace_logging) note_pace("rect", pace_clock(), pace_clock());
    if (!drawable_target()) return;
    draw_filled(x1, y1, x2, y2, color);
}

void al_draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color,
                       float thickness) {
    if (!drawable_target()) return;
    if (thickness > 0) {
        float t = thickness / 2;
        draw_filled(x1 - t, y1 - t, x2 + t, y1 + t, color);
        draw_filled(x1 - t, y2 - t, x2 + t, y2 + t, color);
        draw_filled(x1 - t, y1 + t, x1 + t, y2 - t, color);
        draw_filled(x2 - t, y1 + t, x2 + t, y2 - t, color);
        return;
    }
    // A hairline: one pixel wide, through the pixels whose centres lie
    // nearest the coordinates (the lower one of two), both ends included.
    float left = std::floor(x1 - 0.5f), right = std::floor(x2 - 0.5f);
    float top = std::floor(y1 - 0.5f), bottom = std::floor(y2 - 0.5f);
    draw_filled(left, top, right + 1, top + 1, color);
    draw_filled(left, bottom, right + 1, bottom + 1, color);
    draw_filled(left, top + 1, left + 1, bottom, color);
    draw_filled(right, top + 1, right + 1, bottom, color);
}
