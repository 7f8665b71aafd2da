// Writes the six test scenes into a folder, as stored by cameras and editors
// (the first a CMYK JPEG as Adobe's programs store it, the last a phone's
// motion photo, its video after it), and their upright middles into another,
// for the window scripts to compare.
// Usage: make_pictures FOLDER UPRIGHT_FOLDER
#include <cstdio>
#include <string>

#include "support/picture_files.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: make_pictures FOLDER UPRIGHT_FOLDER\n");
        return 2;
    }
    for (int k = 1; k <= 6; k++) {
        for (bool upright : {false, true}) {
            std::string path =
                std::string(argv[upright ? 2 : 1]) + "/" + scene_file_name(k, upright);
            picture_file picture = scene_file(k, upright);
            if (!upright && k == 1) picture.cmyk = adobe_cmyk;
            if (!write_picture(path, picture)) {
                fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
                return 1;
            }
            if (!upright && k == 6) add_motion_video(path);
        }
    }
    return 0;
}
