// The JPEG and PNG headers read from a file's first bytes, and its EXIF orientation.
#include "puzzle/picture_header.h"

#include <cstring>

namespace {

unsigned be16(const unsigned char *p) {
    return static_cast<unsigned>(p[0]) << 8 | p[1];
}

unsigned long be32(const unsigned char *p) {
    return static_cast<unsigned long>(be16(p)) << 16 | be16(p + 2);
}

// The header needs `count` bytes from `offset` on; past the file's end it
// was cut short.
void needs_from(picture_header &header, long long offset, long long count, long long file_size) {
    header.at = offset;
    if (offset + count > file_size) {
        header.wrong = "it is cut short";
    } else {
        header.needs = count;
    }
}

// The whole number written after `name` in XMP, as an attribute (name="12")
// or an element (<name>12<): the sum of every one, or -1 when there is none.
long long xmp_number(const unsigned char *xmp, long long length, const char *name) {
    long long name_length = static_cast<long long>(strlen(name)), sum = -1;
    for (long long at = 0; at + name_length < length; at++) {
        if (memcmp(xmp + at, name, name_length) != 0) continue;
        long long p = at + name_length;
        if (p < length && xmp[p] == '=') p++;
        if (p < length && (xmp[p] == '"' || xmp[p] == '\'' || xmp[p] == '>')) p++;
        long long value = 0;
        int digits = 0;
        for (; p < length && xmp[p] >= '0' && xmp[p] <= '9' && digits < 15; p++, digits++) {
            value = 10 * value + (xmp[p] - '0');
        }
        if (digits > 0) sum = (sum < 0 ? 0 : sum) + value;
    }
    return sum;
}

// A phone's motion photo says in its XMP how long the video after the JPEG
// is: an older one as MicroVideoOffset, a newer one as the lengths of the
// items its container directory lists after the picture.
void read_xmp(picture_header &header, const unsigned char *xmp, long long length) {
    long long offset = xmp_number(xmp, length, "MicroVideoOffset");
    long long items = xmp_number(xmp, length, "Item:Length");
    long long trailer = offset > items ? offset : items;
    if (trailer > header.trailer) header.trailer = trailer;
}

// The segment of `marker` (its bytes after the length) read for what it tells.
void read_jpeg_segment(picture_header &header, int marker, const unsigned char *data,
                       long long data_length) {
    const char xmp_name[] = "http://ns.adobe.com/xap/1.0/";
    if (marker == 0xE1 && data_length >= 6 && memcmp(data, "Exif\0\0", 6) == 0) {
        header.orientation = exif_orientation(data + 6, data_length - 6);
    }
    if (marker == 0xE1 && data_length >= static_cast<long long>(sizeof xmp_name) &&
        memcmp(data, xmp_name, sizeof xmp_name) == 0) {
        read_xmp(header, data + sizeof xmp_name,
                 data_length - static_cast<long long>(sizeof xmp_name));
    }
    bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (!frame) return;
    // Baseline, extended and progressive, Huffman or arithmetic coded;
    // lossless and hierarchical files are not read.
    bool readable =
        marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
    if (!readable) {
        header.wrong = "it is a kind of JPEG the game cannot read";
    } else if (data_length < 6) {
        header.wrong = "its JPEG header is garbled";
    } else {
        header.height = static_cast<int>(be16(data + 1));
        header.width = static_cast<int>(be16(data + 3));
        if (header.width == 0 || header.height == 0) header.wrong = "its JPEG header gives no size";
    }
}

// The segments from header.at on; `bytes` start there.
void read_jpeg(picture_header &header, const unsigned char *bytes, long long length,
               long long file_size) {
    const long long start = header.at;
    long long p = 0;
    for (;;) {
        // Bytes before a marker, and 0xFF 0x00 pairs, are stray: the decoder
        // passes over them, and so does the header.
        while (p < length && bytes[p] != 0xFF) p++;
        long long q = p;
        while (q < length && bytes[q] == 0xFF) q++;
        if (q + 2 >= length) return needs_from(header, start + p, q - p + 3, file_size);
        int marker = bytes[q];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            p = q + 1;
            continue;
        }
        if (marker == 0xD9) {
            header.wrong = "it holds no picture";
            return;
        }
        if (marker == 0xDA) {
            if (header.width == 0) header.wrong = "its JPEG header gives no size";
            header.at = header.data_start = start + q - 1;
            return;
        }
        long long end = q + 1 + be16(bytes + q + 1);
        if (end < q + 3) {
            header.wrong = "its JPEG header is garbled";
            return;
        }
        bool told = marker == 0xE1 || (marker >= 0xC0 && marker <= 0xCF);
        if (told && end > length) return needs_from(header, start + q - 1, end - q + 1, file_size);
        if (told) read_jpeg_segment(header, marker, bytes + q + 3, end - q - 3);
        if (header.wrong) return;
        p = end;
    }
}

// The IHDR chunk at the file's start, then the chunks from header.at on.
void read_png(picture_header &header, const unsigned char *bytes, long long length,
              long long file_size) {
    if (header.at == 0) {
        if (length < 33) return needs_from(header, 0, 33, file_size);
        if (be32(bytes + 8) != 13 || memcmp(bytes + 12, "IHDR", 4) != 0) {
            header.wrong = "its PNG header is garbled";
            return;
        }
        unsigned long width = be32(bytes + 16), height = be32(bytes + 20);
        if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
            header.wrong = "its PNG header gives no size";
            return;
        }
        // Kept as ints, the megapixel limit is checked on their product later.
        header.width = width > 1000000000 ? 1000000000 : static_cast<int>(width);
        header.height = height > 1000000000 ? 1000000000 : static_cast<int>(height);
        header.at = 33;
        bytes += 33;
        length -= 33;
    }
    // An EXIF chunk larger than this holds more than an orientation: passed over.
    const long long largest_exif = 1 << 20;
    const long long start = header.at;
    long long p = 0;
    for (;;) {
        if (p + 8 > length) return needs_from(header, start + p, 8, file_size);
        long long chunk_length = static_cast<long long>(be32(bytes + p));
        const unsigned char *type = bytes + p + 4;
        if (chunk_length > 0x7FFFFFFF) {
            header.wrong = "its PNG header is garbled";
            return;
        }
        if (memcmp(type, "IDAT", 4) == 0) {
            header.at = header.data_start = start + p;
            return;
        }
        if (memcmp(type, "IEND", 4) == 0) {
            header.wrong = "it holds no picture";
            return;
        }
        long long end = p + 12 + chunk_length;
        if (memcmp(type, "eXIf", 4) == 0 && chunk_length <= largest_exif) {
            if (end > length) return needs_from(header, start + p, end - p, file_size);
            header.orientation = exif_orientation(bytes + p + 8, chunk_length);
        }
        p = end;
    }
}

}  // namespace

int exif_orientation(const unsigned char *tiff, long long length) {
    if (length < 8) return 1;
    bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    auto u16 = [&](long long at) {
        return little ? static_cast<unsigned>(tiff[at]) | static_cast<unsigned>(tiff[at + 1]) << 8
                      : be16(tiff + at);
    };
    auto u32 = [&](long long at) {
        return little ? static_cast<unsigned long>(u16(at)) |
                            static_cast<unsigned long>(u16(at + 2)) << 16
                      : be32(tiff + at);
    };
    if (u16(2) != 42) return 1;
    long long ifd = u32(4);
    if (ifd < 8 || ifd + 2 > length) return 1;
    int entries = static_cast<int>(u16(ifd));
    for (int i = 0; i < entries; i++) {
        long long entry = ifd + 2 + 12LL * i;
        if (entry + 12 > length) return 1;
        // The tag is a SHORT, its value in the entry's first two value bytes.
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {
            unsigned value = u16(entry + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

picture_header unread_picture_header() {
    return {not_a_picture, 0, 0, 1, 0, 0, 0, 0, nullptr};
}

void read_picture_header(picture_header &header, const unsigned char *bytes, long long length,
                         long long file_size) {
    header.needs = 0;
    if (header.kind == not_a_picture) {
        // Enough to tell the kind, where the file holds it.
        if (length < 8 && length < file_size) return needs_from(header, 0, 8, file_size);
        if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
            header.kind = jpeg_picture;
            header.at = 2;
            bytes += 2;
            length -= 2;
        } else if (length >= 8 && memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0) {
            header.kind = png_picture;
        } else {
            header.wrong = "it is not a JPEG or PNG picture";
            return;
        }
    }
    if (header.kind == jpeg_picture) {
        read_jpeg(header, bytes, length, file_size);
    } else {
        read_png(header, bytes, length, file_size);
    }
}

picture_header picture_header_of(const unsigned char *bytes, long long file_size) {
    picture_header header = unread_picture_header();
    read_picture_header(header, bytes, file_size, file_size);
    // The whole file was given: whatever more it needs lies past its end.
    if (header.needs) header.wrong = "it is cut short";
    return header;
}

bool picture_ends_whole(int kind, const unsigned char *tail, long long length) {
    // The end marker may be followed by a few bytes of padding.
    const unsigned char jpeg_end[] = {0xFF, 0xD9};
    const unsigned char png_end[] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    const unsigned char *end = kind == jpeg_picture ? jpeg_end : png_end;
    long long end_length = kind == jpeg_picture ? 2 : 8;
    for (long long at = length - end_length; at >= 0; at--) {
        if (memcmp(tail + at, end, end_length) == 0) return true;
    }
    return false;
}

long long find_picture_end(int kind, const unsigned char *bytes, long long from, long long length,
                           long long &at) {
    for (;;) {
        long long i = at - from;
        if (kind == png_picture) {
            if (i + 8 > length) return -1;
            long long chunk_length = static_cast<long long>(be32(bytes + i));
            if (chunk_length > 0x7FFFFFFF) return -2;
            at += 12 + chunk_length;
            if (memcmp(bytes + i + 4, "IEND", 4) == 0) return at;
            continue;
        }
        // Compressed data holds 0xFF only before 0x00 or a restart marker.
        while (i < length && bytes[i] != 0xFF) i++;
        at = from + i;
        if (i + 1 >= length) return -1;
        int marker = bytes[i + 1];
        if (marker == 0xD9) return at + 2;
        if (marker == 0x00 || marker == 0x01 || marker == 0xFF ||
            (marker >= 0xD0 && marker <= 0xD7)) {
            at++;
            continue;
        }
        // A segment (tables, the next scan's header): passed over by its length.
        if (i + 3 >= length) return -1;
        long long segment = be16(bytes + i + 2);
        if (segment < 2) return -2;
        at += 2 + segment;
    }
}

int upright_width(const picture_header &header) {
    return header.orientation >= 5 ? header.height : header.width;
}

int upright_height(const picture_header &header) {
    return header.orientation >= 5 ? header.width : header.height;
}
