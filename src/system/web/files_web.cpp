// Allegro's file and folder calls that start-up makes, for the web page:
// over the C library, on the page's file system, where the media lie.
#include <allegro5/allegro.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "system/web/file_bytes.h"

// Wraps a C library stream; al_fopen allocates it and al_fclose deletes it.
struct ALLEGRO_FILE {
    FILE *file;
};

struct ALLEGRO_FS_ENTRY {
    std::string path;
    // Null until al_open_directory; closed again by al_close_directory or al_destroy_fs_entry.
    DIR *folder;
};

// Reads 64 KiB blocks until fread returns zero; a read error returns false with the partial bytes
// kept.
bool read_file_bytes(const char *path, std::vector<unsigned char> &bytes) {
    FILE *file = fopen(path, "rb");
    if (!file) return false;
    bytes.clear();
    unsigned char block[65536];
    for (size_t got; (got = fread(block, 1, sizeof block, file)) > 0;) {
        bytes.insert(bytes.end(), block, block + got);
    }
    bool whole = !ferror(file);
    fclose(file);
    return whole;
}

ALLEGRO_FILE *al_fopen(const char *path, const char *mode) {
    FILE *file = fopen(path, mode);
    return file ? new ALLEGRO_FILE{file} : nullptr;
}

bool al_fclose(ALLEGRO_FILE *f) {
    // A null file counts as closed; the wrapper is deleted even if fclose fails.
    if (!f) return true;
    bool closed = fclose(f->file) == 0;
    delete f;
    return closed;
}

size_t al_fread(ALLEGRO_FILE *f, void *ptr, size_t size) {
    return fread(ptr, 1, size, f->file);
}

bool al_fseek(ALLEGRO_FILE *f, int64_t offset, int whence) {
    // Any other whence seeks from the start.
    int from = whence == ALLEGRO_SEEK_END ? SEEK_END : whence == ALLEGRO_SEEK_CUR ? SEEK_CUR : SEEK_SET;
    return fseek(f->file, static_cast<long>(offset), from) == 0;
}

// Records the path only; the disk is first touched by a query or open.
ALLEGRO_FS_ENTRY *al_create_fs_entry(const char *path) {
    return new ALLEGRO_FS_ENTRY{path, nullptr};
}

void al_destroy_fs_entry(ALLEGRO_FS_ENTRY *e) {
    if (!e) return;
    al_close_directory(e);
    delete e;
}

bool al_fs_entry_exists(ALLEGRO_FS_ENTRY *e) {
    struct stat facts;
    return stat(e->path.c_str(), &facts) == 0;
}

off_t al_get_fs_entry_size(ALLEGRO_FS_ENTRY *e) {
    struct stat facts;
    // A missing entry reports size zero, like an empty file.
    return stat(e->path.c_str(), &facts) == 0 ? facts.st_size : 0;
}

bool al_open_directory(ALLEGRO_FS_ENTRY *e) {
    // A second call reuses the open handle instead of opening another.
    if (!e->folder) e->folder = opendir(e->path.c_str());
    return e->folder != nullptr;
}

bool al_close_directory(ALLEGRO_FS_ENTRY *e) {
    if (e->folder) closedir(e->folder);
    e->folder = nullptr;
    return true;
}
