#pragma once
// A save into AUTOEXEC.BAT on drive C, a FAT floppy image of the test's own with an AUTOEXEC.BAT
// that has a PROMPT command, which the save is answered to replace.

#include "tests/promptbuilder/model/saveFixture.h"

#include "host/dos/ImageDrive.h"

#include <filesystem>
#include <set>
#include <string>

inline const std::string oldText =
    "@ECHO OFF\r\nPATH C:\\DOS\r\nPROMPT $P$G\r\nSET TEMP=C:\\TEMP\r\n";

class ImageSave : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        image = scratch / "boot.img";
        std::string output;
        ASSERT_EQ(runTool({"mkfs.fat", "-C", image.string(), "1440"}, &output), 0) << output;
        writeHost(scratch / "old.bat", oldText);
        ASSERT_EQ(runTool({"mcopy", "-i", image.string(), (scratch / "old.bat").string(),
                           "::/AUTOEXEC.BAT"},
                          &output),
                  0)
            << output;
        std::filesystem::remove(scratch / "old.bat");
        std::string why;
        files.mapImage('C', ImageDrive::open(image.string(), 0, &why));
        ASSERT_TRUE(files.driveMapped('C')) << why;
        dialogs.answers = {ReplaceAnswer::yes};
    }
    std::string autoexec() {
        std::string output;
        runTool({"mtype", "-i", image.string(), "::/AUTOEXEC.BAT"}, &output);
        return output;
    }
    bool clean() {
        std::string output;
        return runTool({"fsck.fat", "-n", image.string()}, &output) == 0;
    }
    // The image is alone beside the drive folders: no copy of it stayed.
    void expectNoCopies() {
        EXPECT_EQ(namesIn(scratch), (std::set<std::string>{"boot.img", "c", "d"}));
    }
    std::filesystem::path image;
    const std::string newText = "@ECHO OFF\r\nPATH C:\\DOS\r\n\r\nREM  PROMPT $P$G\r\n" +
                                command("x") + "\r\nSET TEMP=C:\\TEMP\r\n";
};
