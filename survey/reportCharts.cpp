#include "survey/reportCharts.h"

#include "survey/scoring.h"

#include <cstring>
#include <new>

namespace {

// The chart's strings; entries past the null that ends the table may still hold the strings of
// a longer chart loaded earlier, which are kept for reuse until the buffer is freed.
char* chartBuffer[chartBufferEntries] = {};

// Where the marks go.
constexpr int scaleLabelLine = 0;
constexpr int scaleMarkerLines[] = {1, 2};
constexpr int scaleArrowLine = 3;
constexpr int scaleLeftLabelColumn = 5;
constexpr int scaleCentreColumn = 33;
constexpr int scaleRightLabelEnd = 62; // one past the right label's last column
constexpr int nolanLastChartRow = 20;
constexpr int nolanShaftEndRow = 21;
constexpr int nolanArrowTail = 3;  // "--" in columns 3 and 4
constexpr int nolanArrowStart = 5; // ">" from here up to the mark

void replaceEntry(int index, char* text) {
    delete[] chartBuffer[index];
    chartBuffer[index] = text;
}

char* copyOf(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

int loadedLines() {
    int count = 0;
    while (count < chartBufferEntries && chartBuffer[count])
        ++count;
    return count;
}

// Writes c at column of line row, when the loaded chart has that place.
void putChar(int row, int column, char c) {
    if (row < 0 || row >= loadedLines() || column < 0) return;
    char* line = chartBuffer[row];
    if (size_t(column) < std::strlen(line)) line[column] = c;
}

void putText(int row, int column, const char* text) {
    for (int i = 0; text[i]; ++i)
        putChar(row, column + i, text[i]);
}

} // namespace

bool loadChart(const char* const* chartTemplate) {
    int index = 0;
    for (; chartTemplate && chartTemplate[index] && index < chartBufferEntries - 1; ++index) {
        char* copy = copyOf(chartTemplate[index]);
        replaceEntry(index, copy);
        if (!copy) return false;
    }
    replaceEntry(index, nullptr);
    return true;
}

const char* const* chartLines() {
    return chartBuffer;
}

void markScaleChart(const ScaleLabels& labels, int16_t value) {
    putText(scaleLabelLine, scaleLeftLabelColumn, labels.left);
    putText(scaleLabelLine, scaleCentreColumn - int(std::strlen(labels.centre)) / 2, labels.centre);
    putText(scaleLabelLine, scaleRightLabelEnd - int(std::strlen(labels.right)), labels.right);
    const int column = reportColumn(value);
    for (int line : scaleMarkerLines)
        putChar(line, column, '*');
    putChar(scaleArrowLine, column - 1, '/');
    putChar(scaleArrowLine, column, '|');
    putChar(scaleArrowLine, column + 1, '\\');
}

void markNolanChart(int16_t economic, int16_t personal) {
    const int row = reportRow(personal);
    const int column = reportColumn(economic);
    putChar(row, column, '*');
    putChar(row, nolanArrowTail, '-');
    putChar(row, nolanArrowTail + 1, '-');
    for (int c = nolanArrowStart; c < column; ++c)
        putChar(row, c, '>');
    for (int r = row + 1; r <= nolanLastChartRow; ++r)
        putChar(r, column, '^');
    putChar(nolanShaftEndRow, column, '|');
}

void freeChartBuffer() {
    for (char*& entry : chartBuffer) {
        delete[] entry;
        entry = nullptr;
    }
}
