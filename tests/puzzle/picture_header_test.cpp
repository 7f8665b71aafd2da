// The JPEG and PNG header readers fed crafted and hostile files, whole and in
// pieces of every size: the same answer either way, never a read past them.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/picture_header.h"

namespace {

// Writes the value high byte first, as JPEG and PNG store numbers: 600 becomes the bytes 0x02
// 0x58.
std::string be16(unsigned v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 255)};
}
// Writes the value as two big-endian halves, high half first, giving four bytes.
std::string be32(unsigned long v) {
    return be16(static_cast<unsigned>(v >> 16)) + be16(static_cast<unsigned>(v & 0xFFFF));
}
// Builds a JPEG segment: 0xFF, the marker, then a length that counts its own two bytes plus the
// data, so 8 data bytes get the length 10.
std::string segment(int marker, const std::string &data) {
    return std::string("\xFF") + static_cast<char>(marker) +
           be16(static_cast<unsigned>(data.size() + 2)) + data;
}
// The stated length is written as given rather than taken from data.size(), so a row can claim a
// chunk longer than the bytes that follow it.
std::string chunk(const char *type, const std::string &data, unsigned long length) {
    return be32(length) + type + data + "CRC!";
}
const std::string soi = "\xFF\xD8";
// A baseline frame header with precision 8, height 600, then width 800, and one component; every
// row that reads successfully is expected to give 800 by 600.
const std::string frame = segment(
    0xC0, std::string("\x08", 1) + be16(600) + be16(800) + std::string("\x01\x01\x11\x00", 4));
// A scan header, 100 bytes of image data and the end-of-image marker, so the picture's end falls
// right after FF D9.
const std::string scan =
    segment(0xDA, std::string(8, '\x01')) + std::string(100, '\x2A') + "\xFF\xD9";
std::string exif(const std::string &tiff) {
    return segment(0xE1, std::string("Exif\0\0", 6) + tiff);
}
// The PNG signature and an IHDR chunk giving width 800, then height 600, matching the JPEG rows.
const std::string png_start = std::string("\x89PNG\r\n\x1a\n", 8) +
                              chunk("IHDR", be32(800) + be32(600) + std::string(5, '\x08'), 13);
const std::string idat = chunk("IDAT", "pixels", 6) + chunk("IEND", "", 0);

struct header_case {
    const char *name;
    std::string file;
    // A non-null value is a fragment expected inside the reader's message; the remaining fields
    // are checked only when it is null.
    const char *wrong;  // null: read, with this size, orientation and trailer
    int orientation;
    // The count of bytes after the picture's end. The motion-photo row appends 42 bytes and
    // expects a trailer of 42.
    long long trailer;
};

const header_case header_cases[] = {
    {"jpeg", soi + frame + scan, nullptr, 1, 0},
    {"jpeg_turned",
     soi + exif(std::string("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 22)) +
         frame + scan,
     nullptr, 6, 0},
    {"exif_offset_far_past_it", soi + exif(std::string("MM\0*\xFF\xFF\xFF\xF0", 8)) + frame + scan,
     nullptr, 1, 0},
    {"exif_counting_more_entries_than_it_holds",
     soi + exif(std::string("II*\0\x08\0\0\0\xFF\xFF", 10)) + frame + scan, nullptr, 1, 0},
    {"motion_photo_xmp",
     soi +
         segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/", 29) +
                           "<Item:Length>12</Item:Length> Item:Length=\"30\"") +
         frame + scan + std::string(42, 'v'),
     nullptr, 1, 42},
    {"stray_bytes_and_fill_before_markers",
     soi + std::string("\x00\x13\xFF\x00", 4) + frame + "\xFF\xFF" + scan, nullptr, 1, 0},
    {"segment_length_below_two", soi + std::string("\xFF\xE0\x00\x01", 4) + frame + scan, "garbled",
     1, 0},
    {"segment_past_the_end", soi + std::string("\xFF\xE1\xFF\xFF", 4) + "Exif", "cut short", 1, 0},
    {"skipped_segment_past_the_end", soi + std::string("\xFF\xE2\xFF\xF0", 4) + "ICC", "cut short",
     1, 0},
    {"jpeg_of_three_bytes", "\xFF\xD8\xFF", "cut short", 1, 0},
    {"jpeg_without_a_frame", soi + scan, "gives no size", 1, 0},
    {"png", png_start + chunk("tEXt", std::string(300, 't'), 300) + idat, nullptr, 1, 0},
    {"png_chunk_longer_than_any", png_start + chunk("tEXt", "", 0xFFFFFFFF) + idat, "garbled", 1,
     0},
    {"png_exif_past_the_end", png_start + chunk("eXIf", "MM", 5000), "cut short", 1, 0},
    {"png_exif_too_large_to_read", png_start + chunk("eXIf", "MM", 0x7FFFFFF0), "cut short", 1, 0},
    {"not_a_picture", "GIF89a, a picture of another kind", "not a JPEG or PNG", 1, 0},
};

// Lets the test framework name a failing row instead of dumping its bytes.
void PrintTo(const header_case &row, std::ostream *out) {
    *out << row.name;
}

// Read as the player's folder is looked through: `piece` bytes at a time,
// or as many as the reader asks for.
picture_header read_in_pieces(const std::string &file, long long piece) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(file.data());
    long long size = static_cast<long long>(file.size());
    picture_header header = unread_picture_header();
    long long wanted = std::min(size, piece);
    for (int step = 0; step < 100000; step++) {
        // `header.at` is where the reader wants its next bytes to start. The full file size is
        // passed every time, so the reader can tell a short file from a short piece.
        read_picture_header(header, bytes + header.at, wanted, size);
        if (header.wrong || !header.needs) return header;
        // The reader must never ask for bytes past the file's end.
        EXPECT_LE(header.at + header.needs, size) << "asked for bytes past the file";
        // Gives at least what the reader asked for, but never more than remains: with pieces of 1
        // and a request for 4 bytes, the next call gets 4.
        wanted = std::min(size - header.at, std::max(header.needs, piece));
    }
    // A reader that keeps asking without finishing or failing ends the loop here instead of
    // hanging the test.
    ADD_FAILURE() << "the reader asked for more 100000 times";
    return header;
}

class picture_header_read : public testing::TestWithParam<header_case> {};

TEST_P(picture_header_read, tells_the_same_whole_and_in_pieces) {
    const header_case &row = GetParam();
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(row.file.data());
    long long size = static_cast<long long>(row.file.size());
    picture_header whole = picture_header_of(bytes, size);
    std::string wrong = whole.wrong ? whole.wrong : "";
    if (row.wrong) {
        EXPECT_NE(wrong.find(row.wrong), std::string::npos) << wrong;
    } else {
        EXPECT_EQ(wrong, "");
        // Width and height are folded into one number so a single check covers both: 800 * 10000 +
        // 600 is 8000600.
        EXPECT_EQ(whole.width * 10000 + whole.height, 800 * 10000 + 600);
        EXPECT_EQ(whole.orientation, row.orientation);
        EXPECT_EQ(whole.trailer, row.trailer);
        long long at = whole.data_start;
        // The scan for the end starts at the picture data and must stop before any trailer.
        EXPECT_EQ(find_picture_end(whole.kind, bytes, 0, size, at), size - row.trailer);
    }
    // Piece sizes from one byte up, including sizes that split markers and lengths at odd offsets.
    for (long long piece : {1, 2, 3, 7, 64}) {
        picture_header step = read_in_pieces(row.file, piece);
        EXPECT_EQ(std::string(step.wrong ? step.wrong : ""), wrong) << piece << " at a time";
        EXPECT_EQ(step.data_start, whole.data_start) << piece << " at a time";
        EXPECT_EQ(step.orientation, whole.orientation) << piece << " at a time";
        EXPECT_EQ(step.trailer, whole.trailer) << piece << " at a time";
    }
}

// Each instance is named after its row, so a failure names the crafted file.
INSTANTIATE_TEST_SUITE_P(crafted, picture_header_read, testing::ValuesIn(header_cases),
                         [](const testing::TestParamInfo<header_case> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
