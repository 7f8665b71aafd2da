#pragma once

// What the first bytes of a JPEG or PNG file tell before anything is decoded:
// its kind, its stored size and how it must be turned to stand upright.

enum { not_a_picture = 0, jpeg_picture = 1, png_picture = 2 };

struct picture_header {
    int kind;   // jpeg_picture, png_picture, or not_a_picture
    int width;  // as stored, before turning
    int height;
    int orientation;  // the EXIF orientation, 1 to 8; 1 when the file has none
    // Where the compressed pixels begin (the first JPEG scan, the first PNG
    // IDAT chunk); nothing before it can be the file's end.
    long long data_start;
    // Bytes at the file's end that are not the picture, as its metadata tells
    // (the video a phone's motion photo carries after its JPEG); 0 otherwise.
    long long trailer;
    // Where the reader stands in the file, and how many bytes from there it
    // needs to go on: read them and ask again. needs is 0 once the answer is
    // complete.
    long long at;
    long long needs;
    const char *wrong;  // null, or why the file cannot be played
};

// A header of which nothing is read yet: it needs the file's first bytes.
picture_header unread_picture_header();

// Reads on from header.at over `bytes`, the file's `length` bytes from there
// (a file of `file_size`), as far as they go. Each byte of the file is given
// at most once, however large the chunks it skips.
void read_picture_header(picture_header &header, const unsigned char *bytes, long long length,
                         long long file_size);

// The whole header of a file held in memory.
picture_header picture_header_of(const unsigned char *bytes, long long file_size);

// The orientation tag of an EXIF block (a TIFF header and its first IFD):
// 1 to 8, or 1 when it holds none or holds nonsense.
int exif_orientation(const unsigned char *tiff, long long length);

// Whether the last `length` bytes before the picture's own end (the file's
// end less its trailer) hold that end (the JPEG end-of-image marker, the PNG
// IEND chunk): a file without it was cut short.
bool picture_ends_whole(int kind, const unsigned char *tail, long long length);

// Follows a picture's data from file offset `at` towards its own end (the
// JPEG end-of-image marker, past the segments and scans before it; the PNG
// IEND chunk, past the chunks before it). `bytes` are the file's `length`
// bytes from offset `from`. Returns the offset just past the end; -1 when it
// lies beyond the bytes given, `at` then saying where to go on; -2 when the
// data cannot lead to one.
long long find_picture_end(int kind, const unsigned char *bytes, long long from, long long length,
                           long long &at);

// The size a picture of this stored size has once turned upright.
int upright_width(const picture_header &header);
int upright_height(const picture_header &header);
