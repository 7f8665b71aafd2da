// Writes the pictures the browser test gives the page (given/: good ones
// stored as cameras store them, and two bad files) and the desktop's fitted
// 600 x 450 result of each good one (fitted/NAME.png), which the page's own
// fitting is compared with.
// Usage: web_pictures FOLDER
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "photos/own_picture_loading.h"
#include "support/picture_files.h"
#include "system/platform.h"

// The desktop's loading, without a window to repaint between its steps.
void sys_present() {}
bool sys_close_requested() {
    return false;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: web_pictures FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    std::vector<std::pair<std::string, picture_file>> good;
    // The scenes: a landscape, a portrait turned by its EXIF tag, a panorama
    // upside down, a square PNG, a small one, a progressive JPEG turned.
    for (int k = 1; k <= 6; k++) good.push_back({scene_file_name(k), scene_file(k)});
    // The quarters, which show a wrong turn or cut at once.
    picture_file quarters_jpeg, turned, png, wide, cmyk, mirrored;
    turned.orientation = 6;
    png.png = true;
    png.orientation = 3;
    wide.width = 2400, wide.height = 500, wide.orientation = 8;
    cmyk.cmyk = adobe_cmyk;
    mirrored.orientation = 2;
    for (auto &[name, p] : std::vector<std::pair<std::string, picture_file>>{
             {"quarters.jpg", quarters_jpeg}, {"turned.jpg", turned}, {"quarters.png", png},
             {"wide.jpg", wide}, {"cmyk.jpg", cmyk}, {"mirrored.jpg", mirrored}}) {
        good.push_back({name, p});
    }
    int failures = 0;
    for (auto &[name, picture] : good) {
        std::string given = folder + "/given/" + name;
        const char *wrong = nullptr;
        std::vector<unsigned char> rgba;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 600;
        image.height = 450;
        image.format = PNG_FORMAT_RGBA;
        std::string fitted = folder + "/fitted/" + name + ".png";
        if (!write_picture(given, picture) || !fit_own_picture(given, wrong, rgba) ||
            !png_image_write_to_file(&image, fitted.c_str(), 0, rgba.data(), 0, nullptr)) {
            fprintf(stderr, "web_pictures: %s: %s\n", name.c_str(), wrong ? wrong : "not written");
            failures++;
        }
    }
    // Not a picture, and a JPEG cut short: both named in the console.
    std::ofstream(folder + "/given/not-a-picture.jpg") << "a note, not a picture\n";
    std::ifstream whole(folder + "/given/quarters.jpg", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(whole)), {});
    std::ofstream(folder + "/given/cut-short.jpg", std::ios::binary).write(bytes.data(), bytes.size() / 2);
    return failures ? 1 : 0;
}
