#pragma once
// The Settings screen: the music and effects volumes (two sliders), reduced motion and
// high-contrast outlines (two on/off buttons), and the way back to the screen the player
// came from (the Back button or the back key).
//
// The volumes are stored as "musicLevel" and "effectsLevel" (0 to 1, default 1) and scale
// what the sound switches ("volume", "volume1") let through; a change is applied to the
// sound manager's sources at once and stored, and the store is flushed when the screen is
// left, so a drag writes the file once, not at every step. The switches "reducedMotion" and
// "highContrast" (0 off, 1 on, default 0) are stored the same way. (The high-contrast row
// stays hidden in the scene until the outlines it switches are drawn.)

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>

namespace tessavel {

class SettingsScreen : public Component {
    TESSAVEL_COMPONENT(SettingsScreen)
public:
    Handle<Slider> musicSlider;
    Handle<Slider> effectsSlider;
    // The labels of the on/off buttons, which show "On" or "Off".
    Handle<Text> reducedMotionLabel;
    Handle<Text> highContrastLabel;
    std::shared_ptr<AudioClip> BtnSound;

    // The scene Back returns to; set by whoever opens the screen (home by default).
    static int returnScene;

    // Bound to the sliders: store the slider's value and apply it.
    void musicChanged();
    void effectsChanged();
    void toggleReducedMotion();
    void toggleHighContrast();
    // Click sound, flush, and the screen the player came from.
    void back();

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void showSwitches();
    void flush();
};

} // namespace tessavel
