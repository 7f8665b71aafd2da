// Copies of the player's pictures as played, as PNG files in the browser's
// storage beside the saved game (/kept), since a page cannot read the
// player's files again after a reload.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <dirent.h>
#include <emscripten.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "system/platform.h"
#include "system/web/browser_storage.h"

namespace {

const char *const folder = "/kept";
// Copies written for the game beginning, not yet stored.
std::vector<std::string> written;
int games;

// Sends the folders to the browser's storage and waits for its answer: 1
// when it took them. A quota met fails here.
EM_ASYNC_JS(int, store_and_wait, (), {
    return await new Promise(function(done) {
        try {
            FS.syncfs(false, function(error) {
                if (error) console.warn("picture-cubes: the browser's storage refused the pictures (" + (error.message || error) + ")");
                done(error ? 0 : 1);
            });
        } catch (error) {
            done(0);
        }
    });
});

// Removes the copies of the folder but those of `kept`.
void remove_copies(const std::vector<std::string> &kept) {
    DIR *listing = opendir(folder);
    if (!listing) return;
    std::vector<std::string> names;
    while (dirent *entry = readdir(listing)) names.push_back(entry->d_name);
    closedir(listing);
    for (const std::string &name : names) {
        std::string path = std::string(folder) + "/" + name;
        bool keep = name == "." || name == "..";
        for (const std::string &k : kept) keep = keep || k == path;
        if (!keep) unlink(path.c_str());
    }
}

}  // namespace

bool sys_keeps_picture_copies() {
    return true;
}

std::string sys_copy_picture(int number, const unsigned char *rgba) {
    load_browser_storage();
    if (number == 1) {
        written.clear();
        games++;
    }
    // Named apart from the copies a game may still be playing from.
    char path[64];
    snprintf(path, sizeof path, "%s/%u-%d-%d.png", folder, sys_clock_seconds(), games, number);
    if (!stbi_write_png(path, 600, 450, 4, rgba, 600 * 4)) return "";
    written.push_back(path);
    return path;
}

bool sys_store_picture_copies() {
    remove_copies(written);
    bool stored = !browser_storage_failed() && store_and_wait();
    if (!stored) sys_forget_picture_copies();
    written.clear();
    return stored;
}

void sys_forget_picture_copies() {
    load_browser_storage();
    remove_copies({});
    flush_browser_storage();
}
