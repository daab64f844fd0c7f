#pragma once
// The game fixture with the screens around the game: opens a scene of the scene list as the
// game does and runs its first frame.

#include "tests/game/GameFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessavel::test {

class ScreensFixture : public GameFixture {
public:
    static const char* sceneName(int number) {
        static const char* names[] = {"Home", "Quests", "Levels", "Game"};
        return names[number];
    }

protected:
    // Loads scene `number` (0 home, 1 quests, 2 levels, 3 game) and runs its first frame.
    void openScene(int number) {
        engine->loadScene(number);
        engine->step();
        ASSERT_EQ(engine->scene().name(), sceneName(number));
        engine->step();
    }
    // Runs the frame in which a navigation action's load takes effect, then the new scene's first frame.
    void followLoad() {
        engine->step();
        engine->step();
    }
    ChangeScene& navigation() { return *at("Navigation")->getComponent<ChangeScene>(); }
    std::string spriteOf(const std::string& path) {
        const auto& sprite = at(path)->getComponent<Image>()->sprite;
        return sprite ? sprite->referenceName() : "";
    }
    std::string textOf(const std::string& path) { return at(path)->getComponent<Text>()->text; }
};

} // namespace tessavel::test
