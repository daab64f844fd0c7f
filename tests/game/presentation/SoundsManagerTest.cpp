// The sound manager: one per run, its switches and the volumes it applies.

#include "tests/game/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"

namespace tessavel::test {
namespace {

// Checks the sound manager on the game screen: the volumes its three sources get, what the sound
// button stores and draws, and how effects overlap. A test that needs stored volumes writes them
// before open(), because the manager is set up in there. Presses go through ChangeScene, and the
// results are read from the manager's static sources, the store and the switch image.
class SoundsTest : public GameFixture {
protected:
    // Opens the game screen (whose navigation creates the sound manager) with a "SoundText"
    // switch image, and runs until the sound manager is set up.
    void open() {
        writeLevel(0, 0, {"", "1,2", "1,2"});
        openGame(0, 0);
        SceneObject* icon = engine->createObject("SoundText", at("Canvas"));
        icon->addComponent<Image>();
        stepSeconds(0.2);
        ASSERT_NE(SoundsManager::instance.get(), nullptr);
    }
    SoundsManager& sounds() { return *SoundsManager::instance; }
    std::string switchPicture() {
        const auto& sprite = at("Canvas/SoundText")->getComponent<Image>()->sprite;
        return sprite ? sprite->referenceName() : "";
    }
    void pressSoundButton() { at("Navigation")->getComponent<ChangeScene>()->SoundOnOff(); }
};

TEST_F(SoundsTest, FreshInstallPlaysEverythingAtFullVolume) {
    open();
    sounds().SetImages();
    EXPECT_EQ(SoundsManager::musicSource->volume, 1.0f);
    EXPECT_EQ(SoundsManager::sfxSource->volume, 1.0f);
    EXPECT_EQ(SoundsManager::sfxSource1->volume, 1.0f);
    EXPECT_EQ(switchPicture(), "Buttons/sound_on");
    EXPECT_TRUE(SoundsManager::musicSource->isPlaying()) << "the game screen's music started";
}

TEST_F(SoundsTest, TheSoundButtonSwitchesBothAndShowsIt) {
    open();
    pressSoundButton();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store().getFloat("volume", -1), 0.0f);
    EXPECT_EQ(store().getFloat("volume1", -1), 0.0f);
    EXPECT_FALSE(store().isDirty()) << "each switch flushes";
    EXPECT_EQ(SoundsManager::musicSource->volume, 0.0f);
    EXPECT_EQ(SoundsManager::sfxSource->volume, 0.0f);
    EXPECT_EQ(SoundsManager::sfxSource1->volume, 0.0f);
    EXPECT_EQ(switchPicture(), "Buttons/sound_off");
    EXPECT_TRUE(SoundsManager::musicSource->isPlaying()) << "muted music keeps running";
    pressSoundButton();
    EXPECT_EQ(store().getFloat("volume", -1), 1.0f);
    EXPECT_EQ(SoundsManager::musicSource->volume, 1.0f);
    EXPECT_EQ(switchPicture(), "Buttons/sound_on");
}

TEST_F(SoundsTest, AStoredHalfIsAppliedAndTheNextToggleTurnsItOff) {
    // A stored 0.5 counts as on: it shows the on picture, and the next press goes to 0, not up to
    // 1.
    store().setFloat("volume", 0.5f);
    store().setFloat("volume1", 0.5f);
    open();
    EXPECT_EQ(SoundsManager::musicSource->volume, 0.5f);
    EXPECT_EQ(switchPicture(), "Buttons/sound_on");
    pressSoundButton();
    EXPECT_EQ(store().getFloat("volume", -1), 0.0f);
    EXPECT_EQ(SoundsManager::musicSource->volume, 0.0f);
}

TEST_F(SoundsTest, TheMusicLimitCapsTheMusicVolume) {
    open();
    sounds().maxMusicVolume = 0.6f;
    // The limit was set after open(), so two presses apply the volumes afresh: the first gives 0,
    // the second full volume, of which the music gets 0.6 and the effects 1.
    pressSoundButton();
    pressSoundButton();
    EXPECT_EQ(SoundsManager::musicSource->volume, 0.6f);
    EXPECT_EQ(SoundsManager::sfxSource->volume, 1.0f);
}

// Two effects started in one frame (the praise and the panel's chime) are both heard to
// their ends; an effect started in a later frame still cuts the one before.
TEST_F(SoundsTest, EffectsOfOneFrameAreMixedAndLaterOnesCut) {
    open();
    AudioSystem& audio = AudioSystem::of(*engine);
    auto clip = [](double seconds) { return std::make_shared<AudioClip>("Sounds/test", "missing.wav", seconds); };
    // The screen's music is already playing, so effects are counted on top of this number.
    const std::size_t music = audio.playingCount();
    sounds().PlaySFX1(clip(1.0));
    sounds().PlaySFX1(clip(0.3));
    EXPECT_EQ(audio.playingCount(), music + 2);
    stepSeconds(0.5);
    EXPECT_EQ(audio.playingCount(), music + 1) << "the short one ended, the long one plays on";
    // 0.5 s and 0.45 s make 0.95 s, just short of the long clip's 1.0 s; the next 0.1 s takes it
    // past its end.
    stepSeconds(0.45);
    EXPECT_TRUE(SoundsManager::sfxSource->isPlaying());
    stepSeconds(0.1);
    EXPECT_FALSE(SoundsManager::sfxSource->isPlaying());

    sounds().PlaySFX1(clip(1.0));
    // This frame between the calls is what lets the second effect cut the first, which has most of
    // its 1.0 s left; mixed, they would count as music + 2.
    engine->step();
    sounds().PlaySFX1(clip(0.3));
    EXPECT_EQ(audio.playingCount(), music + 1) << "a click a frame later cuts the effect before it";
}

TEST_F(SoundsTest, OneSoundManagerSurvivesSceneLoads) {
    open();
    SoundsManager* first = SoundsManager::instance.get();
    openGame(0, 0);
    stepSeconds(0.2);
    EXPECT_EQ(SoundsManager::instance.get(), first);
    // An unchanged pointer alone would not rule out a second manager made by the reload.
    EXPECT_EQ(engine->findComponents<SoundsManager>(true).size(), 1u);
    EXPECT_TRUE(SoundsManager::musicSource->isPlaying());
}

} // namespace
} // namespace tessavel::test
