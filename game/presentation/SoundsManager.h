#pragma once
// The one sound manager of a run: plays the music and every sound effect. Created once
// from a template by the navigation component, it survives every scene load. Its children
// 0, 1 and 2 carry the music source, the effects source and the looping-effects source.
// Music and effects each have a stored switch ("volume", "volume1": 1 on, 0 off); the
// volume applied is the smaller of the switch and the matching upper limit, scaled by the
// volume level chosen on the Settings screen.

#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace tessavel {

class SoundsManager : public Component {
    TESSAVEL_COMPONENT(SoundsManager)
public:
    std::vector<SpritePtr> bgs; // sound switch picture: 0 off, 1 on
    float maxMusicVolume = 1.0f;
    float maxSfxVloume = 1.0f;
    float musicVolume = 0.0f;
    float sfxVolume = 0.0f;
    Handle<Image> text;
    // Shown by no operation; kept so scenes may set them.
    Handle<Image> text1;
    std::vector<SpritePtr> sfxs;
    std::vector<std::string> strings;

    static Handle<SoundsManager> instance;
    static Handle<AudioSource> musicSource;
    static Handle<AudioSource> sfxSource;
    static Handle<AudioSource> sfxSource1;
    static bool MusicActive;

    // The stored switches; writing one stores the float and flushes the store.
    float volume() const;
    void setVolume(float v);
    float volume1() const;
    void setVolume1(float v);

    // Applies both volumes to the sources now: each switch, capped by its upper limit, scaled
    // by the Settings screen's level ("musicLevel", "effectsLevel"; 1 unless set).
    void applyVolumes();
    void SetupSources();
    void SetImages();
    void SetImages1();
    void ChangeVolume();
    void ChangeSfx();
    void PlaySFX(std::shared_ptr<AudioClip> clip);
    // A short effect, once, on the effects source: it cuts what that source played before,
    // but not another effect started in the same frame (the praise and the panel's chime
    // open together and are both heard in full).
    void PlaySFX1(std::shared_ptr<AudioClip> clip);
    void PlaySFX();
    void PlaySFX2(std::shared_ptr<AudioClip> clip);
    void StopSFX2();
    void stopSFX(std::shared_ptr<AudioClip> clip);

protected:
    void start() override;

private:
    // A stored switch (default 1, on); writing one flushes the store.
    float storedSwitch(const char* key) const;
    void storeSwitch(const char* key, float v);
};

} // namespace tessavel
