#pragma once
// A small deflate compressor for the host's own PNG encoder: one block with the format's fixed
// Huffman codes, and matches found through a hash of the next three bytes. A screen of the
// programs (large runs of one colour, rows that repeat) shrinks to a few per cent of its bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

// The raw deflate stream (no zlib header) of size bytes.
std::vector<uint8_t> deflateFixed(const uint8_t* data, size_t size);
