// Pictures the player gives the page: its button and drops. The page's own
// script writes the files into a folder of the page's file system and lists
// their paths; the game takes them from there a batch at a time.
#include <emscripten.h>

#include <string>
#include <vector>

#include "system/platform.h"
#include "system/web/given_pictures.h"

namespace {

EM_JS(void, offer_on_page, (const char *label), {
    if (Module.offer_pictures) Module.offer_pictures(UTF8ToString(label));
});

// The bytes the paths given take, joined by newlines, with the closing zero.
EM_JS(int, given_bytes, (), {
    var given = Module.pictures_given;
    return given && given.length ? lengthBytesUTF8(given.join("\n")) + 1 : 0;
});

EM_JS(void, take_given, (char *buffer, int size), {
    stringToUTF8(Module.pictures_given.join("\n"), buffer, size);
    Module.pictures_given = [];
});

}  // namespace

void sys_offer_pictures(const char *label) {
    offer_on_page(label);
}

std::vector<std::string> sys_pictures_given() {
    std::vector<std::string> paths;
    int size = given_bytes();
    if (size == 0) return paths;
    std::string joined(static_cast<size_t>(size), '\0');
    take_given(&joined[0], size);
    joined.resize(joined.find('\0'));
    for (size_t start = 0, end; start <= joined.size(); start = end + 1) {
        end = joined.find('\n', start);
        if (end == std::string::npos) end = joined.size();
        if (end > start) paths.push_back(joined.substr(start, end - start));
    }
    return paths;
}

bool pictures_waiting() {
    return given_bytes() > 0;
}
