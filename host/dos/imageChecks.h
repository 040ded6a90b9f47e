#pragma once
// What a drive on a disk image checks before it replaces the image: that no other program has
// the image open for writing (an emulator running the disk, which takes no lock and would go on
// writing into the old file), that the tools it runs are installed, and that the image's FAT file
// system is consistent, so that a change never builds on damage.

#include <cstdint>
#include <string>
#include <vector>

enum class OpenForWriting { no, yes, unknown };

// Whether any process has the file of fd open for writing, asked of the kernel: it grants a read
// lease only while nobody has the file open for writing, which needs no help from the other
// program and sees every process of every user. The lease is given back at once. The caller
// holds the file read-only (its own writing counts too). Unknown where the kernel gives no lease:
// a file of another owner without the lease capability, a file system without leases.
OpenForWriting openForWritingByLease(int fd);
// The same from the open files that /proc lists, in processes other than this one: it sees only
// the processes this user may look into. Unknown when some could not be looked into.
OpenForWriting openForWritingInProc(uint64_t device, uint64_t inode);
// The lease, and where it says nothing the open files under /proc.
OpenForWriting openForWritingElsewhere(int fd);

// The path of a tool: found on PATH, or, for a file system checker, in the system folders that a
// user's PATH often leaves out; empty when it is nowhere.
std::string findTool(const std::string& name);
// The packages whose tools a drive on a disk image needs and cannot find: mtools to read and
// change the image, and (when writing) dosfstools to check it first.
std::vector<std::string> missingDiskTools(bool writing);

enum class FatCheck { clean, damaged, noChecker };

// Checks the FAT volume that fills the file at path, read only (fsck.fat -n). A finding that says
// nothing about the files (the dirty bit, the free-cluster count kept as a hint, a boot sector
// backup that differs, the volume label) counts as clean; anything else as damaged.
FatCheck checkFat(const std::string& path);
// Whether the checker's report on device names only findings of that harmless kind.
bool onlyHarmlessFindings(const std::string& report, const std::string& device);
