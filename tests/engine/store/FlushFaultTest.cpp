/*
 * Makes each step of PreferenceStore's flush fail in turn and checks that the old file, the
 * pending values and the reported reason survive, and that a later flush succeeds. FaultyFiles
 * passes calls on to the real StoreFile until a test arms it, then fails one matching call and
 * disarms itself, so the retry needs no reset. Two further set-ups cover writes that take a few
 * bytes at a time and a small tmpfs that really runs full. Stores keep using the file object they
 * are given, so it is declared before them.
 */
#include "engine/store/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace tessavel {
namespace {

using test::ErrorLines;
using test::ScratchFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Write and WriteNothing are two ways for the same write call to go wrong; the other steps match
// one StoreFile operation each.
enum class Step { CreateFolder, CreateTemp, Write, WriteNothing, SyncFile, Close, Rename, SyncFolder };

// The real file system, except that the next call of one chosen step fails with a chosen
// error (or, for WriteNothing, reports that no byte went out), once armed.
class FaultyFiles : public StoreFile {
public:
    // Called after the set-up flush, which would otherwise use up the fault. Arming again replaces
    // a fault that has not fired.
    void arm(Step step, int error) {
        step_ = step;
        error_ = error;
        armed_ = true;
    }
    int createDirectories(const std::filesystem::path& dir) override {
        return fault(Step::CreateFolder) ? error_ : StoreFile::createDirectories(dir);
    }
    int create(const std::filesystem::path& file, int& fd) override {
        return fault(Step::CreateTemp) ? error_ : StoreFile::create(file, fd);
    }
    int write(int fd, std::string_view data, std::size_t& written) override {
        // Success with zero bytes written. As the fault fires once, a writer that simply tried
        // again would finish and the flush would return true; the test demands that no progress
        // counts as a failure.
        if (fault(Step::WriteNothing)) {
            written = 0;
            return 0;
        }
        // Asking about two steps in a row is harmless: fault() uses up the fault only when the
        // step matches.
        if (fault(Step::Write)) {
            // Half the bytes first, as a disk that fills up mid-file would.
            StoreFile::write(fd, data.substr(0, data.size() / 2), written);
            return error_;
        }
        return StoreFile::write(fd, data, written);
    }
    int sync(int fd) override { return fault(Step::SyncFile) ? error_ : StoreFile::sync(fd); }
    int close(int fd) override {
        if (fault(Step::Close)) {
            // The descriptor is really closed before the error is reported, so the test does not
            // leak it.
            StoreFile::close(fd);
            return error_;
        }
        return StoreFile::close(fd);
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return fault(Step::Rename) ? error_ : StoreFile::rename(from, to);
    }
    int syncDirectory(const std::filesystem::path& dir) override {
        return fault(Step::SyncFolder) ? error_ : StoreFile::syncDirectory(dir);
    }

private:
    // Answers true once for each arm() and clears the flag before returning, which is what lets
    // the second flush in the test go through.
    bool fault(Step step) {
        if (!armed_ || step != step_) return false;
        armed_ = false;
        return true;
    }
    Step step_ = Step::Write;
    int error_ = 0;
    bool armed_ = false;
};

struct FaultCase {
    const char* name;
    Step step;
    // For WriteNothing this value is never returned by a call; it only gives the error text that
    // the log line must contain.
    int error;
    // Whether the failure comes before the new file is in place.
    bool beforeRename;
    friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class FlushFault : public ::testing::TestWithParam<FaultCase> {};

// The first flush sets the baseline. The second has both a changed key and a new one pending when
// the fault strikes, and the third shows that nothing was lost.
TEST_P(FlushFault, IsReportedAndKeepsTheOldFileAndThePendingValues) {
    const FaultCase& c = GetParam();
    ScratchFolder folder;
    FaultyFiles files;
    const auto file = folder / "prefs.json";
    PreferenceStore store(file, files);
    store.setInt("Hints", 10);
    store.setFloat("volume", 1.0f);
    ASSERT_TRUE(store.flush());
    const std::string oldBytes = test::readBytes(file);
    const PreferenceMap oldValues = store.values();

    store.setInt("Hints", 7);
    store.setInt("Solved05", 1);
    // Created after the set-up, so the count of one covers just the failing flush.
    ErrorLines errors;
    files.arm(c.step, c.error);
    EXPECT_FALSE(store.flush());

    auto lines = errors.get();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("preference store: " + file.string() + ": could not "));
    EXPECT_THAT(lines[0], HasSubstr(std::strerror(c.error)));
    // The store keeps the reason for those who answer for it (the drive's flush and quit).
    EXPECT_EQ(store.lastError(), lines[0]);
    // This holds for FolderSyncFails too: the new file is in place by then, but a flush that
    // reported failure must stay pending.
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.getInt("Hints"), 7);
    EXPECT_EQ(store.getInt("Solved05"), 1);
    // The temporary file has to be gone whichever step failed.
    EXPECT_THAT(folder.entries(), ElementsAre("prefs.json"));
    // Once the rename has happened the path may already hold the new values, so the old bytes are
    // demanded only for failures before it.
    if (c.beforeRename) {
        EXPECT_EQ(test::readBytes(file), oldBytes);
        EXPECT_EQ(store.flushedValues(), oldValues);
        EXPECT_EQ(PreferenceStore(file).getInt("Hints"), 10);
    }

    ASSERT_TRUE(store.flush());
    // A successful flush clears the earlier reason.
    EXPECT_EQ(store.lastError(), "");
    EXPECT_FALSE(store.isDirty());
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.values(), store.values());
    EXPECT_EQ(reopened.getInt("Solved05"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FlushFault,
    ::testing::Values(FaultCase{"FolderCannotBeCreated", Step::CreateFolder, EACCES, true},
                      FaultCase{"TempCannotBeCreated", Step::CreateTemp, EROFS, true},
                      FaultCase{"DiskFullMidWrite", Step::Write, ENOSPC, true},
                      FaultCase{"WriteMakesNoProgress", Step::WriteNothing, ENOSPC, true},
                      FaultCase{"FileSyncFails", Step::SyncFile, EIO, true},
                      FaultCase{"CloseReportsALostWrite", Step::Close, EIO, true},
                      FaultCase{"RenameRefused", Step::Rename, EXDEV, true},
                      FaultCase{"FolderSyncFails", Step::SyncFolder, EIO, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes that take only a few bytes at a time are legal; the flush must carry on to the end.
class TrickleFiles : public StoreFile {
public:
    // With 8 bytes left the calls take 3, 3 and 2, since substr stops at the end of the data. A
    // caller that ignored written would lose the rest.
    int write(int fd, std::string_view data, std::size_t& written) override {
        return StoreFile::write(fd, data.substr(0, 3), written);
    }
};

TEST(FlushFault, ShortWritesStillWriteTheWholeFile) {
    ScratchFolder folder;
    TrickleFiles files;
    PreferenceStore store(folder / "prefs.json", files);
    for (int i = 0; i < 50; ++i) store.setInt("Solved" + std::to_string(i), i);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(folder / "prefs.json").values(), store.values());
}

// A real full disk: a tiny tmpfs holding an old store file and a filler that leaves too
// little room for the new one.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // Root may still be refused the mount, for instance in a container, so both conditions
        // skip the test and do not fail it.
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
        if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, "size=16k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        mounted_ = true;
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skip, so the flag keeps it from unmounting what
        // was never mounted. This runs before folder_ is destroyed.
        if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
    }
    ScratchFolder folder_;
    bool mounted_ = false;
};

TEST_F(FullDisk, FlushFailsWithNoSpaceAndSucceedsOnceSpaceIsFreed) {
    const auto file = folder_ / "prefs.json";
    PreferenceStore store(file);
    store.setInt("Hints", 10);
    ASSERT_TRUE(store.flush());
    const std::string oldBytes = test::readBytes(file);
    // With 4 KiB pages the disk has four: the old store file takes one and the filler two. The 300
    // new entries need over 4300 bytes even without indentation, more than the one page left.
    test::writeBytes(folder_ / "filler", std::string(8192, 'x'));

    for (int i = 0; i < 300; ++i) store.setInt("Solved" + std::to_string(i), 1);
    ErrorLines errors;
    EXPECT_FALSE(store.flush());
    auto lines = errors.get();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr(std::strerror(ENOSPC)));
    EXPECT_EQ(test::readBytes(file), oldBytes);
    // The partly written temporary file must be removed, or it would go on holding scarce space.
    EXPECT_THAT(folder_.entries(), ElementsAre("filler", "prefs.json"));
    EXPECT_TRUE(store.isDirty());

    std::filesystem::remove(folder_ / "filler");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(file).getInt("Solved199"), 1);
}

} // namespace
} // namespace tessavel
