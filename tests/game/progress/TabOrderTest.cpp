// Tab and Shift+Tab on every screen of the game: Tab visits everything that can hold the
// focus once, in reading order, the same whether a list was scrolled or not, and round;
// Shift+Tab is exactly that order backwards. On the game screen the pieces are visited where
// the tray lies in that order, each lifted in turn.

#include "tests/game/GameFixture.h"

#include "engine/core/ObjectPath.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/KeyInput.h"
#include "engine/ui/ScrollView.h"
#include "game/mypics/MyPictures.h"
#include "game/state/CurrentLevel.h"
#include "game/play/PieceKeys.h"

namespace tessavel::test {
namespace {

struct ScreenCase {
    const char* name;
    const char* scene;
    int number;
    int ownPictures;    // added before the screen opens
    const char* scroll; // the scroll view scrolled to its bottom first, or none
    std::vector<std::string> order;
};

std::vector<std::string> numbered(const std::string& prefix, int count, const std::string& suffix = {}) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A row of the My pictures list: its remove button, then its five level buttons.
std::vector<std::string> pictureRows(int count) {
    std::vector<std::string> out;
    for (int p = 0; p < count; ++p) {
        const std::string row = "Canvas/PictureScroll/pictureList/Picture" + std::to_string(p);
        out.push_back(row + "/Remove");
        for (const std::string& level : numbered(row + "/Level", 5)) out.push_back(level);
    }
    return out;
}

const std::vector<std::string> kLevelList =
    joined({{"Canvas/TopBar/BackButton"}, numbered("Canvas/LevelScroll/levelList/Level", 30)});
// Board cells 1-3 and 7-9, hurdle 9; pieces {1,2} {3} {7,8}.
const TestLevel kGameLevel{"9", "1,2,3,7,8,9", "1,2-3-7,8"};

class TabOrder : public GameFixture, public testing::WithParamInterface<ScreenCase> {
protected:
    void TearDown() override {
        playQuestLevels();
        GameFixture::TearDown();
    }
    void key(UiKey k) {
        engine->service<KeyInput>()->push(k);
        engine->step();
    }
    FocusNavigator& focus() { return *engine->service<FocusNavigator>(); }
    // What holds the focus: an object's path, or the lifted piece's.
    std::string focused() {
        const Component* c = focus().ringShown() ? focus().focused() : nullptr;
        if (!c) return "none";
        if (const auto* keys = dynamic_cast<const PieceKeys*>(c)) return keys->held ? pathOf(*keys->held.get()) : "no piece";
        return pathOf(c->object());
    }
    void addPictures(int count) {
        for (int i = 0; i < count; ++i) {
            auto picture = std::make_shared<Picture>(64, 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    picture->setPixel(x, y, Rgba8{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                                  static_cast<std::uint8_t>(i * 40), 255});
            std::string error;
            const AddOutcome added = myPicturesOf(*engine)->add(picture->encodePng(error));
            ASSERT_TRUE(added.added) << added.detail;
        }
    }
};

TEST_P(TabOrder, VisitsEverythingOnceInReadingOrderAndShiftTabRetracesIt) {
    const ScreenCase& c = GetParam();
    addPictures(c.ownPictures);
    if (c.number == 3) {
        writeLevel(1, 4, kGameLevel);
        store().setInt("questType", 1);
        store().setInt("levelNumber", 4);
    }
    ASSERT_TRUE(engine->loadSceneFileNow(assetsDir() / "scenes" / c.scene, c.number));
    stepSeconds(0.5); // past the game screen's layout freeze and the home screen's prompt delay
    if (SceneObject* prompt = resolvePath(*engine, "Canvas/RatePanel")) prompt->setActive(false);
    if (c.scroll) {
        ScrollView* scroll = at(c.scroll)->getComponent<ScrollView>();
        scroll->setVerticalNormalizedPosition(0.0f);
        engine->step();
    }
    // The ring on the last of the order, so one Tab round starts with the first.
    SceneObject* last = at(c.order.back());
    if (c.number == 3) {
        key(UiKey::Next); // the first piece
        while (focused() != c.order.back() && focused() != "none") key(UiKey::Next);
    } else {
        Component* button = nullptr;
        for (std::size_t i = 0; i < last->componentCount() && !button; ++i)
            if (dynamic_cast<Focusable*>(last->component(i))) button = last->component(i);
        focus().setFocus(*engine, button);
        engine->step();
    }
    ASSERT_EQ(focused(), c.order.back());

    std::vector<std::string> forwards, backwards;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        key(UiKey::Next);
        forwards.push_back(focused());
    }
    EXPECT_EQ(forwards, c.order);
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        backwards.insert(backwards.begin(), focused());
        key(UiKey::Previous);
    }
    EXPECT_EQ(backwards, c.order) << "Shift+Tab is Tab backwards";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TabOrder,
    testing::Values(
        ScreenCase{"Home", "home.json", 0, 0, nullptr,
                   {"Canvas/Play", "Canvas/SoundText", "Canvas/MyPictures", "Canvas/ShopButton", "Canvas/Settings",
                    "Canvas/PrivacyPolicy", "Canvas/TermsOfUse"}},
        ScreenCase{"Quests", "quests.json", 1, 0, nullptr,
                   joined({{"Canvas/TopBar/BackButton"}, numbered("Canvas/Quests/Quest", 10)})},
        ScreenCase{"LevelList", "levels.json", 2, 0, nullptr, kLevelList},
        ScreenCase{"LevelListScrolled", "levels.json", 2, 0, "Canvas/LevelScroll", kLevelList},
        ScreenCase{"Game", "game.json", 3, 0, nullptr,
                   {"Canvas/TopBar/LevelsButton", "Canvas/TopBar/SettingsButton", "Canvas/TopBar/UndoButton", "Canvas/TopBar/RestartButton",
                    "Canvas/TopBar/HintButton", "Canvas/ColorTray/Row0/Slot0/Piece",
                    "Canvas/ColorTray/Row0/Slot1/Piece", "Canvas/ColorTray/Row0/Slot2/Piece"}},
        ScreenCase{"MyPictures", "mypics.json", 4, 2, nullptr,
                   joined({{"Canvas/TopBar/BackButton"}, pictureRows(2), {"Canvas/AddPicture"}})},
        ScreenCase{"Settings", "settings.json", 5, 0, nullptr,
                   {"Canvas/Back", "Canvas/Card/MusicVolume", "Canvas/Card/EffectsVolume", "Canvas/Card/ReducedMotion"}},
        ScreenCase{"MyPicturesScrolled", "mypics.json", 4, 6, "Canvas/PictureScroll",
                   joined({{"Canvas/TopBar/BackButton"}, pictureRows(6), {"Canvas/AddPicture"}})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessavel::test
