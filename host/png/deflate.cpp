/*
 * Turns bytes into one deflate block in a single greedy pass. At each position the finder is asked
 * for the longest earlier copy; a match goes out as a length and distance pair, anything else as a
 * literal byte, and both pass through the bit writer, which packs them into the output. The
 * positions covered are entered in the finder only after that search, so a search sees earlier
 * data alone.
 */
#include "host/png/deflate.h"

#include <algorithm>

namespace {

constexpr size_t windowBytes = 32768; // the farthest a match may reach back
constexpr int hashBits = 15;
constexpr size_t minMatch = 3, maxMatch = 258;
// Candidates tried for each position: enough for a screen's repeats, cheap in time.
constexpr int maxChain = 16;

// Entry i belongs to symbol 257 + i: the base plus the value of its extra bits. Length 258 has an
// entry of its own, with no extra bits.
constexpr int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int distanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                  33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate's bit order: values from their lowest bit, Huffman codes from their highest.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out(out) {}

    // Fewer than 8 bits stay pending between calls. The value must have no bits set at or above
    // count, or they would spill into what follows.
    void bits(uint32_t value, int count) {
        pending |= uint64_t(value) << used;
        used += count;
        for (; used >= 8; used -= 8, pending >>= 8)
            out.push_back(uint8_t(pending));
    }
    void code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i, code >>= 1)
            reversed = (reversed << 1) | (code & 1);
        bits(reversed, length);
    }
    void finish() {
        if (used > 0) out.push_back(uint8_t(pending));
        pending = 0;
        used = 0;
    }

private:
    std::vector<uint8_t>& out;
    uint64_t pending = 0;
    int used = 0;
};

// A literal/length symbol (0-287) in the fixed code.
void putSymbol(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.code(uint32_t(0x30 + symbol), 8);
    else if (symbol < 256)
        w.code(uint32_t(0x190 + symbol - 144), 9);
    else if (symbol < 280)
        w.code(uint32_t(symbol - 256), 7);
    else
        w.code(uint32_t(0xC0 + symbol - 280), 8);
}

// Both searches walk down to the largest base that fits, so length must be 3 to 258 and distance 1
// to 32768. Length 20 takes base 19, symbol 269, with extra value 1 in 2 bits; distance 100 takes
// base 97, code 13, with 3 in 5 bits.
void putMatch(BitWriter& w, int length, int distance) {
    int l = 28;
    while (lengthBase[l] > length)
        --l;
    putSymbol(w, 257 + l);
    w.bits(uint32_t(length - lengthBase[l]), lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance)
        --d;
    w.code(uint32_t(d), 5);
    w.bits(uint32_t(distance - distanceBase[d]), distanceExtra[d]);
}

// The positions seen so far by the hash of their next three bytes, newest first.
class MatchFinder {
public:
    MatchFinder(const uint8_t* data, size_t size)
        : data(data), size(size), head(size_t(1) << hashBits, -1), previous(windowBytes, -1) {}

    // The longest earlier copy of the bytes at pos: its length (0 when under minMatch) and
    // distance.
    std::pair<size_t, size_t> longest(size_t pos) const {
        size_t bestLength = 0, bestDistance = 0;
        if (pos + minMatch > size) return {0, 0};
        const size_t limit = std::min(maxMatch, size - pos);
        int chain = maxChain;
        // A position keeps the slot pos % windowBytes until the one 32768 later takes it, so links
        // within the window are still their own; the distance test stops the walk before a reused
        // slot is followed.
        for (long candidate = head[hash(pos)];
             candidate >= 0 && pos - size_t(candidate) <= windowBytes && chain-- > 0;
             candidate = previous[size_t(candidate) % windowBytes]) {
            const uint8_t* from = data + candidate;
            size_t length = 0;
            // The copy may run on past pos into the bytes it produces: ten equal bytes become one
            // literal and a match of length 9 at distance 1.
            while (length < limit && from[length] == data[pos + length])
                ++length;
            if (length > bestLength) {
                bestLength = length;
                bestDistance = pos - size_t(candidate);
                if (length == limit) break;
            }
        }
        // Different triples can share a hash, so a candidate may agree in fewer than three bytes.
        if (bestLength < minMatch) return {0, 0};
        return {bestLength, bestDistance};
    }
    void insert(size_t pos) {
        if (pos + minMatch > size) return;
        const size_t h = hash(pos);
        previous[pos % windowBytes] = head[h];
        head[h] = long(pos);
    }

private:
    size_t hash(size_t pos) const {
        return ((size_t(data[pos]) << 10) ^ (size_t(data[pos + 1]) << 5) ^ data[pos + 2]) &
               ((size_t(1) << hashBits) - 1);
    }

    const uint8_t* data;
    size_t size;
    std::vector<long> head;
    std::vector<long> previous;
};

} // namespace

std::vector<uint8_t> deflateFixed(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    BitWriter w(out);
    w.bits(1, 1); // the last block
    w.bits(1, 2); // with the fixed codes
    MatchFinder finder(data, size);
    for (size_t pos = 0; pos < size;) {
        const auto [length, distance] = finder.longest(pos);
        if (length == 0) {
            putSymbol(w, data[pos]);
            finder.insert(pos++);
            continue;
        }
        putMatch(w, int(length), int(distance));
        // Positions inside the match are entered too, so later matches can start there.
        for (size_t end = pos + length; pos < end; ++pos)
            finder.insert(pos);
    }
    putSymbol(w, 256); // end of block
    w.finish();
    return out;
}
