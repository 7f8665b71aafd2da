#pragma once

// A whole file read into memory, for the web layer's loaders.
#include <vector>

// False when it cannot be read.
bool read_file_bytes(const char *path, std::vector<unsigned char> &bytes);
