/*
 * Brings up the critical error box from inside real calls that fail, a file opened on drive A or a
 * byte sent to a full printer, and answers it with scripted keys and mouse steps. The answers are
 * queued before the call, because the call does not return until the box has been answered. A
 * counting screen-save hook tells how often the box came up, which is how a Retry is told from a
 * Cancel or from input that was ignored. The remaining checks are on the box's message, its error
 * record and the screen state it leaves behind.
 */
#include "promptkitFixture.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Shared by the hook and the tests, and set back to 0 by startWithDriveA, so it counts from the
// latest start and not over a whole test.
int showings = 0;

// Still does the real save after counting, since restoreUnder needs a saved picture to put back
// when the box closes.
void countingSave(int x1, int y1, int x2, int y2) {
    ++showings;
    saveUnder(x1, y1, x2, y2);
}

class CriticalBoxTest : public PromptkitTest {
protected:
    void SetUp() override {
        PromptkitTest::SetUp();
        folder = makeTempFolder("promptkitDrive");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        PromptkitTest::TearDown();
    }
    // A new machine with these steps, drive A an empty floppy drive (a folder that does not
    // exist) or a write-protected disk, and the box's screen hooks set as start-up sets them.
    void startWithDriveA(const std::vector<std::string>& steps, bool writeProtected) {
        // The machine is started first: the drive mapping below is made on the host that is
        // current after this call.
        start(steps);
        if (writeProtected)
            Host::get().files.mapDrive('A', folder.string(), true);
        else
            Host::get().files.mapDrive('A', (folder / "no-disk").string());
        showings = 0;
        criticalErrorBox.saveScreen = countingSave;
        criticalErrorBox.restoreScreen = restoreUnder;
    }

    std::filesystem::path folder;
};

TEST_F(CriticalBoxTest, EmptyDriveShowsNotReadyAndCancelFailsTheCall) {
    startWithDriveA({"key c"}, false);
    EXPECT_EQ(Host::get().files.open("A:\\PROMPT.TXT", "r"), nullptr);
    EXPECT_STREQ(criticalErrorBox.message, "Drive not ready (15h) - Drive A");
    EXPECT_EQ(showings, 1);
    // The record survives the box and is read after the failed call. Taking it also resets it, so
    // a second take gives 0.
    EXPECT_EQ(criticalErrorBox.takeLastError(), 2);
    EXPECT_EQ(criticalErrorBox.takeLastError(), 0) << "taking it clears it";
}

TEST_F(CriticalBoxTest, RetryTriesAgainAndOnlyTheFirstLettersAnswer) {
    // Esc, Enter and O leave the first box up, R closes it and repeats the open, and the capital C
    // cancels the second box. That makes two showings from five keys.
    startWithDriveA({"key Esc", "key Enter", "key o", "key r", "key C"}, false);
    EXPECT_EQ(Host::get().files.open("A:\\PROMPT.TXT", "r"), nullptr);
    EXPECT_EQ(showings, 2) << "R retried once; Esc, Enter and O did nothing";
    EXPECT_EQ(criticalErrorBox.lastError, 2);
}

TEST_F(CriticalBoxTest, WriteProtectedDiskLeavesNoErrorAfterCancel) {
    startWithDriveA({"key c"}, true);
    EXPECT_EQ(Host::get().files.open("A:\\AUTOEXEC.BAT", "w"), nullptr);
    EXPECT_STREQ(criticalErrorBox.message, "Disk write-protected (13h) - Drive A");
    EXPECT_EQ(showings, 1);
    EXPECT_EQ(criticalErrorBox.lastError, 0);
}

// The record is the save's: a printer's error, Retried or Cancelled (one can come while the save
// waits in its Replace box, from a printout's command that failed), leaves the disk's record as
// it was.
TEST_F(CriticalBoxTest, APrinterErrorLeavesTheRecordOfTheDiskErrorAsItWas) {
    // Without a disk error the printer's two boxes use up "r" and "c" and the record stays 0. With
    // one, the first "c" cancels the disk's box, the printer takes the other two keys, and the
    // record must still be 2 after three showings.
    for (int disk : {0, 1}) {
        startWithDriveA(disk ? std::vector<std::string>{"key c", "key r", "key c"}
                             : std::vector<std::string>{"key r", "key c"},
                        false);
        if (disk) {
            EXPECT_EQ(Host::get().files.open("A:\\PROMPT.TXT", "r"), nullptr);
        }
        // On Linux /dev/full refuses every write for lack of space, so the Retry fails as well and
        // the box comes up a second time.
        Printer full(Host::get().errors, "file:/dev/full", Host::get().timer);
        EXPECT_FALSE(full.putByte('x'));
        EXPECT_STREQ(criticalErrorBox.message, "Printer out of paper (1Ch)");
        EXPECT_EQ(showings, disk + 2);
        EXPECT_EQ(criticalErrorBox.takeLastError(), disk ? 2 : 0);
    }
}

struct ClickCase {
    const char* name;
    std::vector<std::string> steps;
    // 2 if the mouse steps chose Retry, as the open then fails again; 1 if they chose Cancel or
    // did nothing.
    int showings;
};

class CriticalBoxClickTest : public CriticalBoxTest,
                             public testing::WithParamInterface<ClickCase> {};

// Retry spans 219 +- 32 and Cancel 419 +- 32, from row 279 to 303, on a screen centred on
// (319, 239).
TEST_P(CriticalBoxClickTest, MouseAnswersInsideAButton) {
    startWithDriveA(GetParam().steps, false);
    EXPECT_EQ(Host::get().files.open("A:\\PROMPT.TXT", "r"), nullptr);
    EXPECT_EQ(showings, GetParam().showings);
}

// The closing "key c" ends whichever box is still up, so ignored clicks do not leave the test
// waiting; a click on Cancel needs none. Column 251 is 219 + 32, the edge itself, which does not
// count as inside. The release at row 350 is below the button's last row, 303, so the press before
// it has no effect.
INSTANTIATE_TEST_SUITE_P(
    Clicks, CriticalBoxClickTest,
    testing::Values(ClickCase{"fastClickOnRetry", {"click 219 291", "key c"}, 2},
                    ClickCase{"clickOnCancel", {"click 419 291"}, 1},
                    ClickCase{"pressOnRetryReleasedOutside",
                              {"press 219 291", "move 219 350", "release 219 350", "key c"},
                              1},
                    ClickCase{"clickOnTheButtonEdge", {"click 251 291", "key c"}, 1},
                    ClickCase{"rightClickIgnored", {"click right 219 291", "key c"}, 1}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(CriticalBoxTest, ScreenPointerAndColourComeBackAsTheyWere) {
    startWithDriveA({"key c"}, false);
    gfxSetColor(5);
    // The arguments are left, right, top, bottom. The block lies under both buttons, so a restore
    // that merely cleared the area to one background would show up in the comparison.
    gfxFillRect(100, 540, 150, 330);
    gfxSetColor(7);
    showPointer();
    hidePointer();
    hidePointer(); // nested inside a drawing routine: -1, hidden
    // One byte a pixel. The copy is taken with the pointer already hidden, so no pointer image is
    // part of what has to come back.
    std::vector<uint8_t> before(Host::get().video.page(0), Host::get().video.page(0) + 640 * 480);
    EXPECT_EQ(Host::get().files.open("A:\\PROMPT.TXT", "r"), nullptr);
    EXPECT_EQ(pointerHideCount, -1);
    EXPECT_FALSE(Host::get().mouse.visible());
    EXPECT_EQ(gfxGetColor(), 7);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Host::get().video.page(0)));
}

} // namespace
