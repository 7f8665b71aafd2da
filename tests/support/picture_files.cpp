// Test pictures stored turned by their EXIF orientation, and the check that a fitted one came out
// upright and centred.
#include "support/picture_files.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The order matches the quarter index that upright_colour works out: 0 top left, 1 top right, 2
// bottom right, 3 bottom left.
const quarter_colour quarters[4] = {{220, 40, 40}, {40, 220, 40}, {220, 220, 40}, {40, 40, 220}};

namespace {

const quarter_colour magenta = {255, 0, 255};

// Scene k at (x, y), each from 0 to 1 across the middle 4:3.
quarter_colour scene_colour(int k, double x, double y) {
    const quarter_colour tops[6] = {{40, 90, 200},  {230, 140, 40}, {30, 160, 90},
                                    {170, 60, 150}, {90, 190, 220}, {200, 200, 60}};
    const quarter_colour bottoms[6] = {{20, 60, 30},   {60, 30, 90},  {200, 210, 120},
                                       {240, 200, 80}, {30, 50, 120}, {110, 40, 30}};
    // The disc is centred at (0.3, 0.35) with radius 0.12. y is scaled by 0.75 because the cut is
    // 4:3, so a step in y covers three quarters of the pixels of the same step in x, and this
    // keeps the disc round.
    if (std::hypot(x - 0.3, (y - 0.35) * 0.75) < 0.12) return {245, 240, 225};
    if (x > 0.6 && x < 0.85 && y > 0.6 && y < 0.85) return {25, 25, 35};
    const quarter_colour &a = tops[k - 1], &b = bottoms[k - 1];
    // This blends top to bottom by y and brightens by up to 20 from left to right, capped at 255.
    // For scene 1 at x = 0, y = 0.5 the red is 40 + (20 - 40) * 0.5 = 30.
    auto mix = [&](int top, int bottom) {
        return std::min(255, static_cast<int>(top + (bottom - top) * y + 20 * x));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Upright pixel (u, v) of the picture, with its alpha.
void upright_colour(const picture_file &p, int u, int v, unsigned char rgba[4]) {
    // The middle cut is the largest centred 4:3 area. A 3000 x 1000 picture gives a cut of 1333.33
    // x 1000 starting at x0 = 833.33, and 1600 x 1200 is cut whole from (0, 0).
    double cut_width = std::min<double>(p.width, p.height * 4.0 / 3.0);
    double cut_height = cut_width * 3 / 4;
    double x0 = (p.width - cut_width) / 2, y0 = (p.height - cut_height) / 2;
    quarter_colour colour = magenta;
    rgba[3] = 255;
    bool inside = u >= x0 && u < x0 + cut_width && v >= y0 && v < y0 + cut_height;
    if (inside && p.scene) {
        // Scene coordinates are taken at pixel centres, hence the + 0.5, and run from 0 to 1
        // across the cut.
        colour = scene_colour(p.scene, (u - x0 + 0.5) / cut_width, (v - y0 + 0.5) / cut_height);
    } else if (inside) {
        bool right = u >= x0 + cut_width / 2, bottom = v >= y0 + cut_height / 2;
        int quarter = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
        colour = quarters[quarter];
        // Only the top-left quarter turns transparent. Everywhere else, magenta included, alpha
        // stays 255.
        if (quarter == 0 && p.see_through_corner) rgba[3] = 0;
    }
    rgba[0] = static_cast<unsigned char>(colour.r);
    rgba[1] = static_cast<unsigned char>(colour.g);
    rgba[2] = static_cast<unsigned char>(colour.b);
}

// The stored pixels, as the EXIF orientation describes them: which upright
// pixel stored pixel (x, y) of a W x H file shows.
std::vector<unsigned char> stored_pixels(const picture_file &p, int &w, int &h, int channels) {
    // Orientations 5 to 8 swap the axes, so the file is stored height x width. Orientations 0 and
    // 1 fall through the switch unchanged.
    bool across = p.orientation >= 5;
    w = across ? p.height : p.width;
    h = across ? p.width : p.height;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            int u = x, v = y;
            switch (p.orientation) {
                case 2:
                    u = w - 1 - x;
                    break;
                case 3:
                    u = w - 1 - x, v = h - 1 - y;
                    break;
                case 4:
                    v = h - 1 - y;
                    break;
                case 5:
                    u = y, v = x;
                    break;
                case 6:
                    // For example, scene 2 is 900 x 1600 upright with orientation 6, so it is
                    // stored 1600 x 900. Stored pixel (0, 0) then shows upright pixel (899, 0),
                    // the top-right corner.
                    u = h - 1 - y, v = x;
                    break;
                case 7:
                    u = h - 1 - y, v = w - 1 - x;
                    break;
                case 8:
                    u = y, v = w - 1 - x;
                    break;
            }
            unsigned char rgba[4];
            upright_colour(p, u, v, rgba);
            // Only `channels` bytes are copied, so with 3 channels the alpha from upright_colour
            // is dropped.
            std::copy(rgba, rgba + channels, &pixels[(static_cast<size_t>(y) * w + x) * channels]);
        }
    }
    return pixels;
}

// An EXIF block holding only the orientation, in either byte order.
std::vector<unsigned char> exif_block(int orientation) {
    // Odd orientations are written little-endian ("II") and even ones big-endian ("MM"), so both
    // byte orders get read.
    bool little = orientation % 2;
    std::vector<unsigned char> block = {'E', 'x', 'i', 'f', 0, 0};
    auto put = [&](unsigned value, int bytes) {
        for (int i = 0; i < bytes; i++) {
            // When little-endian, the least significant byte is written first; otherwise the most
            // significant byte comes first.
            int shift = 8 * (little ? i : bytes - 1 - i);
            block.push_back(static_cast<unsigned char>(value >> shift));
        }
    };
    block.push_back(little ? 'I' : 'M');
    block.push_back(little ? 'I' : 'M');
    // This is a TIFF header with magic 42 and its first directory at offset 8, followed by that
    // directory's single entry.
    put(42, 2), put(8, 4), put(1, 2);
    // The entry is tag 0x0112, type 3 (SHORT) with count 1. Its 2-byte value is padded with 0 to
    // fill the 4-byte field, so it sits at the field's start in either byte order. put(0, 4) then
    // ends the chain of directories.
    put(0x0112, 2), put(3, 2), put(1, 4), put(orientation, 2), put(0, 2);
    put(0, 4);
    return block;
}

}  // namespace

void start_jpeg(jpeg_compress_struct &jpeg, jpeg_error_mgr &errors, FILE *file, int width,
                int height, int quality, bool full_colour, bool progressive, int orientation,
                int cmyk) {
    // The error manager must be in place before jpeg_create_compress.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = cmyk ? 4 : 3;
    jpeg.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // CMYK is stored as YCCK with Adobe's marker; plain CMYK has no marker.
    jpeg_set_defaults(&jpeg);
    if (cmyk == plain_cmyk) {
        jpeg_set_colorspace(&jpeg, JCS_CMYK);
        jpeg.write_Adobe_marker = FALSE;
    }
    jpeg_set_quality(&jpeg, quality, TRUE);
    // Sampling factors are set after jpeg_set_colorspace, which rewrites the per-component
    // settings. With full_colour every component is 1x1; otherwise the defaults halve the colour
    // components each way.
    for (int i = 0; full_colour && i < jpeg.num_components; i++) {
        jpeg.comp_info[i].h_samp_factor = jpeg.comp_info[i].v_samp_factor = 1;
    }
    if (progressive) jpeg_simple_progression(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    // The APP1 marker goes after jpeg_start_compress and before the first scanline, which is where
    // libjpeg accepts extra markers.
    if (orientation) {
        std::vector<unsigned char> exif = exif_block(orientation);
        jpeg_write_marker(&jpeg, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
}

namespace {

// RGB pixels as inks: the black the brightest channel leaves, and each ink
// what its channel lacks of the brightest; Adobe's inverted.
std::vector<unsigned char> as_cmyk(const std::vector<unsigned char> &rgb, bool inverted) {
    std::vector<unsigned char> cmyk;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        // The brightest channel is at least 1, so black does not divide by zero. For (200, 100, 0)
        // the inks are 0, 128, 255 and black is 55; Adobe stores each as 255 minus that.
        int most = std::max({rgb[i], rgb[i + 1], rgb[i + 2], static_cast<unsigned char>(1)});
        for (int c = 0; c < 3; c++) cmyk.push_back(static_cast<unsigned char>(255 - 255 * rgb[i + c] / most));
        cmyk.push_back(static_cast<unsigned char>(255 - most));
    }
    if (inverted) {
        for (unsigned char &ink : cmyk) ink = static_cast<unsigned char>(255 - ink);
    }
    return cmyk;
}

bool write_jpeg(FILE *file, const picture_file &p) {
    int w, h;
    std::vector<unsigned char> pixels = stored_pixels(p, w, h, 3);
    // JPEG pixels are built with 3 channels, so see_through_corner has no effect here.
    if (p.cmyk) pixels = as_cmyk(pixels, p.cmyk == adobe_cmyk);
    int channels = p.cmyk ? 4 : 3;
    jpeg_compress_struct jpeg;
    jpeg_error_mgr errors;
    // Colour kept at full resolution, so the quarters' edges stay sharp.
    start_jpeg(jpeg, errors, file, w, h, 95, true, p.progressive, p.orientation, p.cmyk);
    while (jpeg.next_scanline < jpeg.image_height) {
        // jpeg_write_scanlines advances next_scanline, so each pass writes the next stored row.
        JSAMPROW row = &pixels[static_cast<size_t>(jpeg.next_scanline) * w * channels];
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return true;
}

bool write_png(FILE *file, const picture_file &p) {
    // An alpha channel is stored only when the picture has a see-through corner.
    int channels = p.see_through_corner ? 4 : 3;
    int w, h;
    std::vector<unsigned char> pixels = stored_pixels(p, w, h, channels);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<unsigned char> exif = exif_block(p.orientation);
    if (p.orientation)
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(exif.size() - 6), &exif[6]);
    // Metadata as editors pile it up, all of it before the image.
    std::string text(65536, 'm');
    std::vector<png_text> texts(p.text_chunks);
    for (png_text &t : texts) {
        t = {};
        t.compression = PNG_TEXT_COMPRESSION_NONE;
        t.key = const_cast<char *>("Comment");
        // Every chunk points at the same 64 KB buffer of 'm'. `text` and `texts` must stay alive
        // until png_write_png has run.
        t.text = text.data();
        t.text_length = text.size();
    }
    if (p.text_chunks) png_set_text(png, info, texts.data(), p.text_chunks);
    std::vector<png_bytep> rows(h);
    // Row pointers point into `pixels`, which must outlive png_write_png.
    for (int y = 0; y < h; y++) rows[y] = &pixels[static_cast<size_t>(y) * w * channels];
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

picture_file scene_file(int k, bool upright) {
    // The columns are upright width, upright height and EXIF orientation. Scene 4 is the PNG and
    // scene 6 the progressive JPEG.
    const int sizes[6][3] = {{1600, 1200, 1}, {900, 1600, 6}, {3000, 1000, 3},
                             {1000, 1000, 0}, {320, 240, 0},  {1200, 900, 8}};
    picture_file picture;
    picture.scene = k;
    picture.width = sizes[k - 1][0];
    picture.height = sizes[k - 1][1];
    picture.orientation = sizes[k - 1][2];
    picture.png = k == 4;
    picture.progressive = k == 6;
    if (upright) {
        // Integer arithmetic can lose a row. Scene 3, 3000 x 1000, becomes 1333 x 999, and scene 2
        // becomes 900 x 675.
        picture.width = std::min(picture.width, picture.height * 4 / 3);
        picture.height = picture.width * 3 / 4;
        picture.orientation = 0;
        picture.png = true;
    }
    return picture;
}

std::string scene_file_name(int k, bool upright) {
    // A picture is built only to choose between .png and .jpg.
    return "scene-" + std::to_string(k) + (scene_file(k, upright).png ? ".png" : ".jpg");
}

bool write_picture(const std::string &path, const picture_file &picture) {
    FILE *file = fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = picture.png ? write_png(file, picture) : write_jpeg(file, picture);
    // The fclose result counts too, because buffered bytes are written out at close.
    return fclose(file) == 0 && written;
}

// The XMP names the items after the photo, as newer phones write it.
void add_motion_video(const std::string &path, size_t video_bytes) {
    // The video starts with the 24 bytes of this literal, then filler bytes i * 7 % 128 until it
    // reaches video_bytes.
    std::string video = std::string("\0\0\0\x18" "ftypmp42\0\0\0\0mp42isom", 24);
    for (int i = 0; video.size() < video_bytes; i++) video += static_cast<char>(i * 7 % 128);
    // The namespace literal is 28 characters plus the terminating NUL, 29 bytes in all, and the
    // NUL is kept in the segment.
    std::string xmp = std::string("http://ns.adobe.com/xap/1.0/", 29) +
                      "<x:xmpmeta><rdf:Description GCamera:MotionPhoto=\"1\"><Container:Directory>"
                      "<Container:Item Item:Semantic=\"Primary\" Item:Length=\"0\"/>"
                      "<Container:Item Item:Semantic=\"MotionPhoto\" Item:Length=\"" +
                      std::to_string(video.size()) +
                      "\"/></Container:Directory></rdf:Description></x:xmpmeta>";
    // An APP1 length counts its own two bytes. It is written in two bytes, so the XMP must stay
    // under 65534 bytes.
    size_t length = xmp.size() + 2;
    std::ifstream in(path, std::ios::binary);
    std::string jpeg((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // The new segment goes straight after the first 2 bytes of the file, and the video follows the
    // JPEG's end.
    std::ofstream(path, std::ios::binary)
        << jpeg.substr(0, 2) << "\xFF\xE1" << static_cast<char>(length >> 8)
        << static_cast<char>(length & 255) << xmp << jpeg.substr(2) << video;
}
