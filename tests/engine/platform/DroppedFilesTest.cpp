// Files handed to the game: a chooser's copy is removed at the end of the frame that took it,
// never before, and a file the player dropped is never touched.

#include "engine/platform/DroppedFiles.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;

TEST(DroppedFiles, RemovesAChoosersCopyOnceTakenAndNoDroppedFile) {
    const fs::path dir = fs::temp_directory_path() / ("tessavel-dropped-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dropped = dir / "dropped.png", copy = dir / "copy.png";
    std::ofstream(dropped) << "x";
    std::ofstream(copy) << "x";

    Engine engine;
    DroppedFiles files;
    files.push(dropped);
    files.pushCopy(copy);
    files.endFrame(engine); // not taken yet: the game has not seen it
    EXPECT_TRUE(fs::exists(copy));

    EXPECT_EQ(files.take(), (std::vector<fs::path>{dropped, copy}));
    EXPECT_TRUE(fs::exists(copy)) << "removed before the frame that took it ended";
    files.endFrame(engine);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(dropped));

    // A copy already gone (the game moved it, say) is only forgotten.
    files.pushCopy(dir / "gone.png");
    files.take();
    files.endFrame(engine);
    fs::remove_all(dir);
}

} // namespace
} // namespace tessavel::test
