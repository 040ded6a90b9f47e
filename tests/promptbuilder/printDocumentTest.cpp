// Printing a text to the printer port: title, margin, page lengths, form feeds, ESC and a
// printer that fails.

#include "promptbuilder/screens/printDocument.h"
#include "host/keyboard/biosKeys.h"
#include "promptbuilder/screens/programState.h"
#include "promptbuilder/texts/aboutTexts.h"
#include "promptbuilder/texts/helpText.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "promptkit/HintBar.h"
#include "promptkit/screen.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const uint16_t hintColours[5] = {11, 10, 15, 4, 1};

class PrintDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        printerFile = testOutputFile("printDocument-" + testName() + ".prn");
        std::filesystem::remove(printerFile);
        startHost("file:" + printerFile);
    }
    void TearDown() override {
        delete hintBar;
        hintBar = nullptr;
    }

    void startHost(const std::string& printer) {
        HostSettings settings = HostSettings::headlessDefaults();
        settings.printer = printer;
        Host::start(settings);
        gfxSetMode(18);
        loadPromptPalette();
        gfxSetColor(11);
        gfxFillPage();
        delete hintBar;
        hintBar = new HintBar(3, 440, 636, 470, hintColours);
        hintBar->setText("the title line");
    }

    std::string printed() {
        Host::get().printer.flush();
        return readWholeFile(printerFile);
    }

    std::string printerFile;
};

// Splits the printout at its form feeds; the piece after the last one is the rest.
std::vector<std::string> pagesOf(const std::string& out) {
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t ff; (ff = out.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(out.substr(start, ff - start));
    pages.push_back(out.substr(start));
    return pages;
}

int lineEnds(const std::string& page) {
    int n = 0;
    for (size_t at = 0; (at = page.find("\r\n", at)) != std::string::npos; at += 2)
        ++n;
    return n;
}

TEST_F(PrintDocumentTest, HelpTextHasTheTitleTheMarginAndPagesOfFiftySevenThenFiftyNine) {
    printDocument(helpText, helpTitle);
    const std::string out = printed();
    // The title centred on 79 columns: right-aligned in (79 + 12) / 2 = 45.
    const std::string head = "\r" + std::string(33, ' ') + "Kivoran Help\r\n\n";
    ASSERT_EQ(out.substr(0, head.size()), head);

    const std::vector<std::string> pages = pagesOf(out.substr(head.size()));
    ASSERT_EQ(pages.size(), 3u); // two form-fed pages and nothing after the last feed
    EXPECT_EQ(lineEnds(pages[0]), 57);
    EXPECT_EQ(lineEnds(pages[1]), helpTextLineCount - 57);
    EXPECT_EQ(pages[2], "");

    // A plain line behind eleven spaces, a centred one centred over the 56 columns.
    EXPECT_NE(pages[0].find(
                  "\r\n           Kivoran builds your DOS prompt, the text DOS shows while\r\n"),
              std::string::npos);
    EXPECT_EQ(pages[0].substr(0, 11 + 19 + 17), std::string(11 + 19, ' ') + "WHAT KIVORAN DOES");
    EXPECT_EQ(out.find('\x03'), std::string::npos);
    EXPECT_STREQ(hintBar->hintText, "the title line");
}

TEST_F(PrintDocumentTest, EscStopsAfterTheLineBeingSentAndEjectsThePage) {
    Host::get().keyboard.push(kbEsc);
    printDocument(warrantyText, warrantyPageTitle);
    const std::string out = printed();
    const size_t body = out.find("\r\n\n") + 3;
    // One line, its line end, and the form feed of the page begun.
    const std::string rest = out.substr(body);
    EXPECT_EQ(lineEnds(rest), 1);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), '\f');
    EXPECT_NE(out.find("Warranty and Dislcaimer"), std::string::npos);
}

TEST_F(PrintDocumentTest, TheScreenUnderThePrintingBoxComesBack) {
    // A pattern where the box appears, to see that it is put back exactly.
    for (int y = 213; y <= 267; ++y)
        for (int x = 170; x <= 470; ++x)
            Host::get().video.page(0)[y * 640 + x] = uint8_t((x + y) % 16);
    std::vector<uint8_t> before(Host::get().video.page(0), Host::get().video.page(0) + 640 * 480);
    printDocument(makerText, makerPageTitle);
    std::vector<uint8_t> after(Host::get().video.page(0), Host::get().video.page(0) + 640 * 480);
    EXPECT_TRUE(before == after);
    EXPECT_FALSE(printed().empty());
}

struct MarginCase {
    int width, margin;
};

TEST(PrintMarginTest, CentresTheLongestLineWithAtLeastOneSpace) {
    for (MarginCase c :
         {MarginCase{56, 11}, {58, 10}, {59, 10}, {1, 39}, {78, 1}, {79, 1}, {90, 1}})
        EXPECT_EQ(printMargin(c.width), c.margin) << c.width;
}

} // namespace
