// The player's pictures looked through, checked before decoding, chosen into sets and loaded.
#include "photos/own_pictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "photos/own_picture_loading.h"
#include "puzzle/own_sets.h"
#include "puzzle/picture_header.h"
#include "puzzle/progress.h"
#include "puzzle/saved_game.h"
#include "system/platform.h"

namespace {

enum { not_tried, usable, refused, named_again };
struct candidate {
    std::string path;  // as named, for messages
    std::string real;  // absolute, links resolved: what is saved, and who it is
    int verdict;
    long long size, modified;
};
std::vector<candidate> candidates;
// The candidates in the order they are tried, and the next one not tried.
std::vector<int> order;
size_t next_in_order;
// Usable candidates found beyond those the sets took.
std::vector<int> spares;
std::string folder_name;
int usable_count = -1;  // -1: no pictures were named
bool saved_pictures_changed;

// The length of the UTF-8 character at text[i], or 0 when no valid one
// starts there (overlong forms, surrogates and code points past Unicode's
// last are not valid).
size_t utf8_length_at(const std::string &text, size_t i) {
    unsigned char c = text[i];
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (extra > 3 || i + extra >= text.size()) return 0;
    unsigned long code = extra == 0 ? c : c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; k++) {
        unsigned char next = text[i + k];
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    const unsigned long least[] = {0, 0x80, 0x800, 0x10000};
    bool good = code >= least[extra] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return good ? extra + 1 : 0;
}

bool valid_utf8(const std::string &text) {
    for (size_t i = 0, n; i < text.size(); i += n) {
        if ((n = utf8_length_at(text, i)) == 0) return false;
    }
    return true;
}

// The text with each byte that is not UTF-8 written by `format` (given the byte).
std::string shown_as_utf8(const std::string &text, const char *format) {
    std::string shown;
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8_length_at(text, i);
        if (n == 0) {
            char bad[8];
            snprintf(bad, sizeof bad, format, static_cast<unsigned char>(text[i]));
            shown += bad;
            i++;
        } else {
            shown += text.substr(i, n);
            i += n;
        }
    }
    return shown;
}

// A name that is not UTF-8 is shown with its stray bytes as \xNN.
void tell_left_out(const std::string &path, const char *why) {
    fprintf(stderr, "picture-cubes: left out %s: %s\n", shown_as_utf8(path, "\\x%02X").c_str(),
            why);
}

// Reads `size` bytes from `offset`; a file that holds fewer has shrunk
// since it was looked at.
const char *read_part(const std::string &path, std::vector<unsigned char> &bytes, long long offset,
                      long long size) {
    bytes.resize(static_cast<size_t>(size));
    long long got = sys_read_file(path.c_str(), offset, bytes.data(), size);
    if (got < 0) {
        static char why[96];
        snprintf(why, sizeof why, "it cannot be read (%s)", strerror(static_cast<int>(-got)));
        return why;
    }
    return got < size ? "it is cut short" : nullptr;
}

// Everything about a picture that can be known without decoding it, from
// its name, its size and as few of its bytes as tell.
const char *check_picture(candidate &c) {
    if (!valid_utf8(c.path)) return "its name is not valid UTF-8";
    path_facts facts;
    sys_path_facts(c.path.c_str(), &facts);
    if (facts.kind == path_loops) return "it is a link that loops";
    if (facts.kind == path_missing) return "there is no such file";
    if (facts.kind == path_unreadable) {
        static char why[96];
        snprintf(why, sizeof why, "it cannot be read (%s)", strerror(facts.error));
        return why;
    }
    if (facts.kind != path_file) return "it is not a plain file";
    if (facts.size == 0) return "it is empty";
    if (const char *why = file_refused(facts.size)) return why;
    c.size = facts.size;
    c.modified = facts.modified;

    // The header in one pass: each piece read from where the last one ended,
    // the chunks it passes over never read.
    std::vector<unsigned char> bytes;
    picture_header header = unread_picture_header();
    long long wanted = std::min(facts.size, 65536LL);
    for (;;) {
        if (const char *why = read_part(c.path, bytes, header.at, wanted)) return why;
        long long from = header.at;
        read_picture_header(header, bytes.data(), wanted, facts.size);
        if (header.wrong || !header.needs) break;
        // Only forward, or for more than was read: a reader that did neither would read forever.
        if (header.at == from && header.needs <= wanted) return "its header cannot be read";
        wanted = std::min(facts.size - header.at, std::max(header.needs, 4096LL));
    }
    if (header.wrong) return header.wrong;
    if (const char *why = picture_refused(header)) return why;

    // Its end, found first where it should be: in the last bytes of its own,
    // before whatever its metadata says follows it (a motion photo's video).
    long long own_end = facts.size - header.trailer;
    if (own_end <= header.data_start) own_end = facts.size;
    long long tail = std::min(4096LL, own_end - header.data_start);
    if (const char *why = read_part(c.path, bytes, own_end - tail, tail)) return why;
    if (!picture_ends_whole(header.kind, bytes.data(), tail)) {
        // Else followed from its data a piece at a time, whatever comes after it.
        long long at = header.data_start, found = -1;
        while (found == -1 && at < facts.size && !sys_close_requested()) {
            long long from = at, piece = std::min(facts.size - at, 1LL << 20);
            if (const char *why = read_part(c.path, bytes, from, piece)) return why;
            found = find_picture_end(header.kind, bytes.data(), from, piece, at);
            // No step forward: the bytes left are too few to go on.
            if (found == -1 && at <= from) break;
        }
        if (found < 0) return "it is cut short";
    }
    // Saved by it, so that a game begun from a relative path resumes from anywhere.
    c.real = sys_real_path(c.path.c_str());
    if (c.real.empty()) return "there is no such file";
    return nullptr;
}

bool try_candidate(int index) {
    candidate &c = candidates[index];
    if (c.verdict == not_tried) {
        const char *why = check_picture(c);
        c.verdict = why ? refused : usable;
        if (why) tell_left_out(c.path, why);
        // Named twice, by a folder and by name, or through a link: still one
        // picture, which no set shows twice.
        for (const candidate &other : candidates) {
            if (!why && &other != &c && other.verdict == usable && other.real == c.real) {
                c.verdict = named_again;
            }
        }
    }
    return c.verdict == usable;
}

// The next usable candidate not in the sets, or -1.
int next_usable() {
    if (!spares.empty()) {
        int spare = spares.back();
        spares.pop_back();
        return spare;
    }
    while (next_in_order < order.size()) {
        int index = order[next_in_order++];
        if (try_candidate(index)) return index;
    }
    return -1;
}

std::vector<std::string> failed_paths;

bool has_failed(const std::string &path) {
    return std::find(failed_paths.begin(), failed_paths.end(), path) != failed_paths.end();
}

// A picture of an earlier set to play again in place of picture `number`:
// not one of its own set, nor one that failed; 0 when there is none.
int earlier_picture_for(int number) {
    int set_start = (number - 1) / 6 * 6;
    for (int earlier = 1; earlier <= set_start; earlier++) {
        const std::string &path = own_pictures[earlier].path;
        bool in_set = false;
        for (int k = set_start + 1; k <= set_start + 6; k++) {
            in_set = in_set || (k != number && own_pictures[k].path == path);
        }
        if (!in_set && !has_failed(path)) return earlier;
    }
    return 0;
}

void place(int number, int index) {
    const candidate &c = candidates[index];
    own_pictures[number] = {c.real, c.size, c.modified};
}

bool is_picture_name(const std::string &name) {
    if (name.empty() || name[0] == '.') return false;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ending = name.substr(dot + 1);
    for (char &c : ending) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return ending == "jpg" || ending == "jpeg" || ending == "jpe" || ending == "png";
}

// The folder's own name, as the player knows it; "." and the like resolved.
std::string name_of_folder(const std::string &folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..") {
        std::string real = sys_real_path(path.empty() ? "." : path.c_str());
        name = real.substr(real.rfind('/') + 1);
    }
    if (name.empty()) name = "/";
    // Bytes that are not UTF-8 would draw as nothing.
    return shown_as_utf8(name, "?");
}

void add_folder(const std::string &folder) {
    std::vector<std::string> names;
    if (int error = sys_folder_names(folder.c_str(), &names)) {
        fprintf(stderr, "picture-cubes: cannot read the folder %s (%s)\n", folder.c_str(),
                strerror(error));
        return;
    }
    // Listed in a fixed order, so a seed deals the same sets on any system.
    std::sort(names.begin(), names.end());
    for (const std::string &name : names) {
        if (is_picture_name(name)) candidates.push_back({folder + "/" + name, "", not_tried, 0, 0});
    }
}

}  // namespace

void use_own_pictures(const std::vector<std::string> &paths) {
    forget_own_sets();
    candidates.clear();
    failed_paths.clear();
    usable_count = -1;
    saved_pictures_changed = false;
    if (paths.empty()) return;
    for (const std::string &path : paths) {
        path_facts facts;
        sys_path_facts(path.c_str(), &facts);
        if (facts.kind == path_folder) {
            add_folder(path);
        } else {
            candidates.push_back({path, "", not_tried, 0, 0});
        }
    }
    // The sets are called by the folder named, or the first file's folder.
    path_facts first;
    sys_path_facts(paths[0].c_str(), &first);
    size_t slash = paths[0].rfind('/');
    folder_name = name_of_folder(first.kind == path_folder    ? paths[0]
                                 : slash == std::string::npos ? "."
                                                              : paths[0].substr(0, slash + 1));
    choose_own_sets();
    if (own_picture_count == 0 && !sys_close_requested()) {
        fprintf(stderr,
                "picture-cubes: %d of the pictures named can be played, and a set needs 6; they "
                "are not played\n",
                usable_count);
    }
}

void choose_own_sets() {
    // A game resumed from the state folder offers its own pictures anew.
    if (candidates.empty()) {
        for (int i = 1; i <= own_picture_count; i++) {
            candidates.push_back({own_pictures[i].path, "", not_tried, 0, 0});
        }
        folder_name = own_sets_name;
    }
    order.resize(candidates.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = static_cast<int>(i);
    for (size_t i = order.size(); i > 1; i--) std::swap(order[i - 1], order[rand() % i]);
    next_in_order = 0;
    spares.clear();

    // Only as many are looked at as three sets take.
    std::vector<int> found;
    // The window's close button is heard between pictures; the shell leaves.
    while (found.size() < 18 && next_in_order < order.size() && !sys_close_requested()) {
        int index = order[next_in_order++];
        if (try_candidate(index)) found.push_back(index);
    }
    usable_count = static_cast<int>(found.size());
    forget_own_sets();
    int sets = std::min(3, usable_count / 6);
    if (sets == 0) return;
    sets_in_game = sets;
    own_picture_count = 6 * sets;
    own_sets_name = folder_name;
    for (int number = 1; number <= own_picture_count; number++) place(number, found[number - 1]);
    spares.assign(found.begin() + own_picture_count, found.end());
}

namespace {

// Picture `number` fitted into `rgba`, another taking its place when it
// fails, as own_set_picture tells.
bool fit_set_picture(int number, std::vector<unsigned char> &rgba) {
    for (;;) {
        const char *wrong = nullptr;
        if (fit_own_picture(own_pictures[number].path, wrong, rgba)) return true;
        if (sys_close_requested()) return false;
        tell_left_out(own_pictures[number].path, wrong);
        // Never tried again in this game, nor dealt again by a new one.
        failed_paths.push_back(own_pictures[number].path);
        for (candidate &c : candidates) {
            if (c.real == own_pictures[number].path) c.verdict = refused;
        }
        int index = next_usable();
        int earlier = index >= 0 ? 0 : earlier_picture_for(number);
        if (index >= 0) {
            place(number, index);
        } else if (earlier) {
            own_pictures[number] = own_pictures[earlier];
            fprintf(stderr, "picture-cubes: %s plays again in its place\n",
                    own_pictures[number].path.c_str());
        } else {
            return false;
        }
    }
}

// Everything use_own_pictures sets, to put back when given pictures are too few.
struct own_game {
    std::vector<candidate> candidates;
    std::vector<int> order, spares;
    size_t next_in_order;
    std::string folder_name, sets_name;
    std::vector<std::string> failed_paths;
    own_picture pictures[19];
    int count, sets;
};

}  // namespace

ALLEGRO_BITMAP *own_set_picture(int number) {
    std::vector<unsigned char> rgba;
    if (!fit_set_picture(number, rgba)) return nullptr;
    ALLEGRO_BITMAP *bitmap = picture_bitmap(rgba.data());
    if (!bitmap) tell_left_out(own_pictures[number].path, "there is no room for it");
    return bitmap;
}

int use_given_pictures(const std::vector<std::string> &paths) {
    own_game before{candidates,  order,          spares,         next_in_order, folder_name,
                    own_sets_name, failed_paths, {},             own_picture_count, sets_in_game};
    std::copy(own_pictures, own_pictures + 19, before.pictures);
    use_own_pictures(paths);
    int usable = usable_count;
    if (own_picture_count) return usable;
    candidates = before.candidates;
    order = before.order;
    spares = before.spares;
    next_in_order = before.next_in_order;
    folder_name = before.folder_name;
    own_sets_name = before.sets_name;
    failed_paths = before.failed_paths;
    std::copy(before.pictures, before.pictures + 19, own_pictures);
    own_picture_count = before.count;
    sets_in_game = before.sets;
    return usable;
}

bool keep_own_pictures() {
    if (!sys_keeps_picture_copies() || !own_picture_count) return true;
    std::vector<unsigned char> rgba;
    own_picture copies[19];
    for (int number = 1; number <= own_picture_count; number++) {
        // One that cannot be fitted fails again when its set is dealt, which handles it.
        std::string path = fit_set_picture(number, rgba) ? sys_copy_picture(number, rgba.data()) : "";
        path_facts facts;
        sys_path_facts(path.c_str(), &facts);
        if (path.empty() || facts.kind != path_file) break;
        copies[number] = {path, facts.size, facts.modified};
    }
    if (copies[own_picture_count].path.empty() || !sys_store_picture_copies()) {
        sys_forget_picture_copies();
        fprintf(stderr, "picture-cubes: the pictures cannot be kept beside the saved game; this "
                        "game is not kept\n");
        return false;
    }
    // The game plays the copies, so that what a reload brings back is what
    // was played, and a new game deals them again, as the files they stand for.
    for (int number = 1; number <= own_picture_count; number++) {
        for (candidate &c : candidates) {
            if (c.real != own_pictures[number].path) continue;
            c.real = c.path = copies[number].path;
            c.size = copies[number].size;
            c.modified = copies[number].modified;
        }
    }
    std::copy(copies + 1, copies + own_picture_count + 1, own_pictures + 1);
    return true;
}

void give_up_own_pictures() {
    fprintf(stderr,
            "picture-cubes: too few of the player's pictures are left to make the set; a new "
            "game of the game's own pictures begins\n");
    forget_own_sets();
}

bool saved_game_can_resume() {
    if (own_picture_count) return false;
    const own_picture *pictures;
    int count = saved_own_pictures(pictures);
    for (int i = 1; i <= count; i++) {
        path_facts facts;
        sys_path_facts(pictures[i].path.c_str(), &facts);
        bool same = facts.kind == path_file && facts.size == pictures[i].size &&
                    facts.modified == pictures[i].modified;
        if (same) continue;
        fprintf(stderr, "picture-cubes: the saved game's picture %s is %s; a new game begins\n",
                pictures[i].path.c_str(), facts.kind == path_file ? "changed" : "gone");
        saved_pictures_changed = true;
        return false;
    }
    return true;
}

bool saved_own_pictures_changed() {
    return saved_pictures_changed;
}

int too_few_own_pictures() {
    return usable_count < 0 || own_picture_count ? -1 : usable_count;
}
