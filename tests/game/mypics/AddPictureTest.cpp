// The My pictures screen's Add a picture button, on a platform with a file chooser (as the web
// page has) and on one without: with one, a press opens it for the kinds of picture the game
// reads, and the file it hands over (a copy, as the page writes it) is added or refused with
// the same toasts as a dropped file, and removed after; without one, the press says how
// pictures come in. The screen's notes follow what the platform has.

#include "tests/game/GameFixture.h"

#include "engine/assets/Picture.h"
#include "engine/platform/DroppedFiles.h"
#include "engine/platform/FilePicker.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/mypics/MyPictures.h"

namespace tessavel::test {
namespace {

namespace fs = std::filesystem;

class RecordingPicker : public FilePicker {
public:
    bool open(const std::vector<std::string>& mediaTypes, std::size_t maxBytes) override {
        ++opened;
        types = mediaTypes;
        limit = maxBytes;
        return opens;
    }
    bool opens = true;
    int opened = 0;
    std::vector<std::string> types;
    std::size_t limit = 0;
};

class AddPicture : public GameFixture {
protected:
    void openScreen(std::shared_ptr<FilePicker> picker) {
        setUpGame(*engine);
        if (picker) engine->setService<FilePicker>(std::move(picker));
        ASSERT_TRUE(engine->loadSceneFileNow(assetsDir() / "scenes" / "mypics.json", kMyPicturesScene));
        engine->step();
    }
    void pressAdd() {
        SceneObject* button = this->at("Canvas/AddPicture");
        ASSERT_NE(button, nullptr);
        const glm::vec2 at = screen(button);
        pointer(PointerEvent::Down, at);
        pointer(PointerEvent::Up, at);
    }
    std::string toast() {
        SceneObject* label = at("Canvas/Toast/Label");
        return label ? label->getComponent<Text>()->text : "";
    }
    bool shown(const std::string& path) {
        SceneObject* object = at(path);
        return object && object->activeInHierarchy();
    }
    // A file the chooser hands over, written where the page writes its copies.
    fs::path pick(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path file = dataDir / "picked" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        engine->service<DroppedFiles>()->pushCopy(file);
        engine->step();
        return file;
    }
    std::size_t pictureCount() { return myPicturesOf(*engine)->list().size(); }
};

TEST_F(AddPicture, WithAChooserAddOpensItAndItsFileIsAddedOrRefusedThenRemoved) {
    auto picker = std::make_shared<RecordingPicker>();
    ASSERT_NO_FATAL_FAILURE(openScreen(picker));
    EXPECT_TRUE(shown("Canvas/EmptyNote/WithPicker"));
    EXPECT_FALSE(shown("Canvas/EmptyNote/WithoutPicker"));
    EXPECT_FALSE(shown("Canvas/AddHint"));

    pressAdd();
    ASSERT_EQ(picker->opened, 1);
    EXPECT_EQ(picker->types, (std::vector<std::string>{"image/png", "image/jpeg", "image/webp"}));
    EXPECT_EQ(picker->limit, kMaxImportBytes);

    Picture sky(120, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) sky.setPixel(x, y, y < 45 ? Rgba8{90, 160, 230, 255} : Rgba8{70, 150, 60, 255});
    std::string error;
    const fs::path good = pick("1-beach.png", sky.encodePng(error));
    EXPECT_EQ(toast(), "Picture added: five new levels in My pictures");
    ASSERT_EQ(pictureCount(), 1u);
    EXPECT_EQ(myPicturesOf(*engine)->list()[0].levels.size(), 5u);
    EXPECT_TRUE(shown("Canvas/PictureScroll/pictureList/Picture0"));
    EXPECT_FALSE(fs::exists(good)) << "the chooser's copy outlived its import";

    const std::string text = "not a picture at all";
    const fs::path bad = pick("2-notes.png", std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(toast(), "This file is not a picture (PNG, JPEG or WebP)");
    EXPECT_EQ(pictureCount(), 1u);
    EXPECT_FALSE(fs::exists(bad));
    EXPECT_EQ(engine->scene().name(), "MyPictures");
}

// A photo large enough to take a moment: the player is told it is being added, and the
// import waits until that toast has faded in; the copy stays until then.
TEST_F(AddPicture, ALargeFileSaysItIsBeingAddedBeforeTheImportsPause) {
    ASSERT_NO_FATAL_FAILURE(openScreen(nullptr));
    Picture noise(800, 800);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, Rgba8{std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), 255});
        }
    std::string error;
    const std::vector<std::uint8_t> png = noise.encodePng(error);
    ASSERT_GT(png.size(), 1u << 20) << "the fixture must be a large file";
    const fs::path file = pick("3-photo.png", png);
    EXPECT_EQ(toast(), "Adding the picture\u2026");
    EXPECT_EQ(pictureCount(), 0u);
    EXPECT_TRUE(fs::exists(file)) << "the copy went before it was added";
    const double announced = engine->clock().realTime();
    while (pictureCount() == 0 && engine->clock().realTime() < announced + 1.0) engine->step();
    EXPECT_EQ(pictureCount(), 1u);
    EXPECT_GE(engine->clock().realTime(), announced + 0.3) << "added before the toast could be seen";
    EXPECT_EQ(toast(), "Picture added: five new levels in My pictures");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(AddPicture, WithoutAChooserAddSaysHowPicturesComeIn) {
    ASSERT_NO_FATAL_FAILURE(openScreen(nullptr));
    EXPECT_FALSE(shown("Canvas/EmptyNote/WithPicker"));
    EXPECT_TRUE(shown("Canvas/EmptyNote/WithoutPicker"));
    EXPECT_TRUE(shown("Canvas/AddHint"));
    pressAdd();
    EXPECT_EQ(toast(), "Drop a picture on the window, or start the game with --import FILE");
}

TEST_F(AddPicture, AChooserThatCannotOpenSaysSo) {
    auto picker = std::make_shared<RecordingPicker>();
    picker->opens = false;
    ASSERT_NO_FATAL_FAILURE(openScreen(picker));
    pressAdd();
    EXPECT_EQ(picker->opened, 1);
    EXPECT_EQ(toast(), "The file chooser could not be opened");
}

} // namespace
} // namespace tessavel::test
