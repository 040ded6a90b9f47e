// Filled areas: rectangles, patterns, the whole page, polygons, circles and run-length pictures.
// gfxFillRect and gfxFillPage are cut only to the page; everything else here also to the clip.

#include "gfx/gfx.h"
#include "gfx/kitState.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

void fillBounded(int minX, int maxX, int minY, int maxY, int boundMinX, int boundMaxX,
                 int boundMinY, int boundMaxY) {
    minX = std::max(minX, boundMinX);
    maxX = std::min(maxX, boundMaxX);
    minY = std::max(minY, boundMinY);
    maxY = std::min(maxY, boundMaxY);
    if (minX > maxX || minY > maxY) return;
    if (minX == 0 && maxX == pageWidth - 1 && kit().writeMode == 0) {
        // Whole rows lie next to each other in video memory: one block.
        Host::get().video.markRows(kit().activePage, minY, maxY);
        std::memset(activeRow(minY), kit().color, size_t(maxY - minY + 1) * pageWidth);
        return;
    }
    for (int y = minY; y <= maxY; ++y)
        writeSpan(activeRow(y), minX, maxX);
}

void fillClipped(int minX, int maxX, int minY, int maxY) {
    const KitState& k = kit();
    fillBounded(minX, maxX, minY, maxY, k.clipMinX, k.clipMaxX, k.clipMinY, k.clipMaxY);
}

void gfxFillRect(int minX, int maxX, int minY, int maxY) {
    fillBounded(minX, maxX, minY, maxY, 0, pageWidth - 1, 0, pageHeight - 1);
}

void gfxFillRectClipped(int minX, int maxX, int minY, int maxY) {
    fillClipped(minX, maxX, minY, maxY);
}

void gfxFillPage() {
    gfxFillRect(0, pageWidth - 1, 0, pageHeight - 1);
}

void gfxFillPattern(int minX, int maxX, int minY, int maxY, const uint8_t* pattern) {
    if (pattern == nullptr) return;
    const KitState& k = kit();
    minX = std::max(minX, k.clipMinX);
    maxX = std::min(maxX, k.clipMaxX);
    minY = std::max(minY, k.clipMinY);
    maxY = std::min(maxY, k.clipMaxY);
    for (int y = minY; y <= maxY; ++y) {
        uint8_t* row = activeRow(y);
        const uint8_t bits = pattern[y & 3];
        for (int x = minX; x <= maxX; ++x) {
            if ((bits >> (7 - (x & 7))) & 1) writePixel(row, x);
        }
    }
}

namespace {

// Pixels of one shape collected before they are written, so that a pixel the outline and the
// interior share is written once (which matters in exclusive-or mode).
class ShapeMask {
public:
    ShapeMask(int minX, int maxX, int minY, int maxY) {
        const KitState& k = kit();
        x0 = std::max(minX, k.clipMinX);
        x1 = std::min(maxX, k.clipMaxX);
        y0 = std::max(minY, k.clipMinY);
        y1 = std::min(maxY, k.clipMaxY);
        if (x0 <= x1 && y0 <= y1) cells.assign(size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1), 0);
    }
    bool empty() const { return cells.empty(); }
    void set(int x, int y) {
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1) cells[index(x, y)] = 1;
    }
    void setSpan(int y, int from, int to) {
        if (y < y0 || y > y1) return;
        from = std::max(from, x0);
        to = std::min(to, x1);
        for (int x = from; x <= to; ++x)
            cells[index(x, y)] = 1;
    }
    void line(int ax, int ay, int bx, int by) {
        const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
        const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            set(ax, ay);
            if (ax == bx && ay == by) break;
            const int twice = 2 * error;
            if (twice >= dy) error += dy, ax += sx;
            if (twice <= dx) error += dx, ay += sy;
        }
    }
    void write() const {
        if (cells.empty()) return;
        for (int y = y0; y <= y1; ++y) {
            uint8_t* row = activeRow(y);
            for (int x = x0; x <= x1; ++x) {
                if (cells[index(x, y)]) writePixel(row, x);
            }
        }
    }

private:
    size_t index(int x, int y) const {
        return size_t(y - y0) * size_t(x1 - x0 + 1) + size_t(x - x0);
    }
    int x0, x1, y0, y1;
    std::vector<uint8_t> cells;
};

// The interior of a polygon on one row, by the even-odd rule on pixel centres: each edge counts
// for the rows from its upper end up to, not including, its lower end.
void polygonRow(ShapeMask& mask, const std::vector<std::pair<int, int>>& pts, int y,
                std::vector<double>& crossings) {
    crossings.clear();
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        auto [ax, ay] = pts[i];
        auto [bx, by] = pts[(i + 1) % n];
        if (ay == by) continue;
        if (ay > by) std::swap(ax, bx), std::swap(ay, by);
        if (y < ay || y >= by) continue;
        crossings.push_back(ax + double(y - ay) * (bx - ax) / (by - ay));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        mask.setSpan(y, int(std::ceil(crossings[i])), int(std::floor(crossings[i + 1])));
    }
}

} // namespace

void gfxFillPolygon(const int16_t* points, int count) {
    if (points == nullptr || count < 1) return;
    std::vector<std::pair<int, int>> pts;
    pts.reserve(size_t(count));
    int minX = points[0], maxX = points[0], minY = points[1], maxY = points[1];
    for (int i = 0; i < count; ++i) {
        const int x = points[2 * i], y = points[2 * i + 1];
        pts.emplace_back(x, y);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    ShapeMask mask(minX, maxX, minY, maxY);
    if (mask.empty()) return;
    // The outline belongs to the polygon too, so a polygon covers its corner pixels and a thin
    // one still shows.
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        mask.line(a.first, a.second, b.first, b.second);
    }
    std::vector<double> crossings;
    for (int y = std::max(minY, kit().clipMinY); y <= std::min(maxY, kit().clipMaxY); ++y) {
        polygonRow(mask, pts, y, crossings);
    }
    mask.write();
}

void gfxCircle(int radius) {
    if (radius < 0) return;
    const KitState& k = kit();
    radius = std::min(radius, 32767);
    // Mode 18 has square pixels, so the height needs no scaling and the outline is round.
    const long cx = k.x, cy = k.y;
    ShapeMask mask(clampCoord(cx - radius), clampCoord(cx + radius), clampCoord(cy - radius),
                   clampCoord(cy + radius));
    if (mask.empty()) return;
    int x = 0, y = radius;
    int decision = 1 - radius;
    while (x <= y) {
        const int px[8] = {x, -x, x, -x, y, -y, y, -y};
        const int py[8] = {y, y, -y, -y, x, x, -x, -x};
        for (int i = 0; i < 8; ++i)
            mask.set(int(cx + px[i]), int(cy + py[i]));
        ++x;
        if (decision < 0) {
            decision += 2 * x + 1;
        } else {
            --y;
            decision += 2 * (x - y) + 1;
        }
    }
    mask.write();
}

void gfxDisplayRuns(const uint8_t* runs, int count, int width) {
    if (runs == nullptr || count < 1 || width < 1) return;
    const KitState& k = kit();
    const int saved = k.color;
    const int left = k.x;
    int column = 0;
    int y = k.y;
    for (int i = 0; i < count; ++i) {
        kit().color = runs[2 * i] & 15;
        for (int n = runs[2 * i + 1]; n > 0; --n) {
            plotClipped(left + column, y);
            if (++column == width) {
                column = 0;
                if (--y < k.clipMinY) {
                    kit().color = saved;
                    return; // every row still to come lies above the clip
                }
            }
        }
    }
    kit().color = saved;
}
