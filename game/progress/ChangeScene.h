#pragma once
// Navigation between the four screens, placed in every scene with the references that
// screen needs. Every navigation action plays the click sound first, writes the player's
// choice ("questType", "levelNumber") and loads the next scene by number (0 home, 1 quests,
// 2 levels, 3 game). Before its first frame it may show the rate prompt, starts the Play
// button's pulse, creates the sound manager once per run, restores the level list's scroll
// position and 0.1 s later makes sure the background music plays. On the home screen the
// back key quits the app (while the host bridge allows it); it also opens the privacy
// policy and terms of use links of the build settings.
//
// It also holds the hint balance (the static property `Hints`, flushed on every change),
// writes the hint labels it is given, and carries the rate and like actions: each opens its
// page and pays two hints the first time only.

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace tessavel {

class ChangeScene : public Component {
    TESSAVEL_COMPONENT(ChangeScene)
public:
    Template SoundManager;
    ObjectHandle PlayBtn;
    ObjectHandle RatePanel;
    std::shared_ptr<AudioClip> BtnSound;
    std::shared_ptr<AudioClip> BG;
    Handle<Text> HintText;
    Handle<Text> GameHintText;
    ObjectHandle ScrollerPosition;
    int questType = 0;

    // The sound manager object has been created in this run.
    static bool instantiated;
    // Per quest, the last world position of the level list's content; (0, 0, 0) is none.
    static std::vector<glm::vec3> LastScrollPostion;
    // The maker's page inside the Facebook app, and on the web; empty: the build settings'
    // "makerAppLink" and "makerPage".
    static std::string fb;
    static std::string facebook;

    // The hint balance: "Hints", 10 for a new player. Setting it stores and flushes it.
    static int getHints();
    static void setHints(int hints);

    void homeScene();
    void questScene();
    void levelScene(int quest);
    void levelScene();
    void gameScene(int level);
    // Opens the My pictures screen.
    void myPicturesScene();
    // Opens the Settings screen, whose Back returns to scene `from` (this screen's number).
    void settingsScene(int from);
    void ButtonSound();
    void SoundOnOff();
    bool isMoveTowardsGame(int level);
    // Open the "privacyPolicy" and "termsOfUse" links of the build settings.
    void privacyPolicy();
    void termofUse();
    void playBG();
    // One more hint; rewrites the labels that are set.
    void Reward();
    // Rewrites the labels that are set and shows "Hints Added"; the balance is not changed.
    void UpdateText();
    // Opens the game's store page; the first time, two hints.
    void RateUs();
    // Opens the maker's page (in the Facebook app when it is installed); the first time, two hints.
    void LikeUs();

    // "unlocked_quest" + quest: writes 1, then reads it (so every quest asked about is open).
    static int GetUnlocked_quest(int quest);
    // Writes 1 and flushes for quests up to 13; does nothing above.
    static void SetUnlocked_quest(int quest);

protected:
    void start() override;
    void update() override;

private:
    void clickSound();
    int currentQuest() const;
    void rememberScroll();
    void openSetting(const char* key);
    void writeHintLabels();
    void payOnce(const char* flagKey, int hints);
    void openLink(const std::string& link);
};

} // namespace tessavel
