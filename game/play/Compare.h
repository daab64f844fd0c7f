#pragma once
// The drop evaluation and the level-complete flow of a piece.
//
// Every piece of the colour tray carries a Compare beside its Drag. When a drag ends,
// compare() gives back the board cells the piece covered, probes the board under each of
// its cells and either snaps the piece onto the free cells found (tagging them "Full",
// with a sound, a particle burst per cell and a shake) or sends it back to its tray slot.
// 0.01 s after an accepted drop moveNextLevel() tests whether every piece lies accepted on
// the board; when so, dragging stops, the hidden cells grow in every 0.1 s, and 3 s later
// the praise and the level-complete panel appear. The solve is recorded (and flushed) as
// soon as the level is complete; the panel's buttons record it too, which then writes
// nothing, and go on.

#include "engine/assets/AudioClip.h"
#include "engine/assets/Picture.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/state/PlayedLevel.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace tessavel {

class ColliderCollision;
class ParticleBurst;

class Compare : public Component {
    TESSAVEL_COMPONENT(Compare)
public:
    ObjectHandle panel;
    ObjectHandle BlocksParent;
    std::vector<Handle<ColliderCollision>> children;
    std::vector<ObjectHandle> collideObjects;
    bool Replace = false;
    glm::vec3 center{0.0f};
    int levelNumber = 0;
    int questType = 0;
    int levelSolved = 0;
    std::shared_ptr<AudioClip> TransitionSound;
    std::shared_ptr<AudioClip> CompleteSound;
    std::shared_ptr<AudioClip> PanelSound;
    std::shared_ptr<AudioClip> PopSound;
    Handle<ParticleBurst> CompleteParticle;
    Template PlaceParticle;
    Handle<Canvas> UiCanvas;
    std::vector<SpritePtr> Complements;
    Handle<Image> ComplementImage;
    Handle<Image> ComplementImageCompletion;
    // The shared picture (kShareWidth x kShareHeight, made anew at every share) and the level's finished
    // picture it was copied from.
    std::shared_ptr<Picture> tex;
    std::shared_ptr<Picture> Imag_Tex;

    void valueInitialization();
    void compare();
    // The board cells a drop would take if the piece were released now, one per cell in the
    // order compare() probes them, or none when that drop would be refused: the same probe
    // as compare(), with the cells this piece covers now counted free, as compare() gives
    // them back before it probes. Changes nothing.
    std::vector<SceneObject*> landingPlace() const;
    // The piece's way home, for a refused drop and for a hint that finds it at a wrong place:
    // gives back the board cells it covers (tagged "Empty" again), is no longer taken as
    // placed, and sits in its tray slot at the tray's scale.
    void sendToTray();
    // Where this piece's last accepted drop comes in the order of every accepted drop of
    // the run (later drops count higher); 0 while the piece lies in its tray.
    std::uint64_t placedAt() const { return placedAt_; }
    // The scale of a piece lying in its tray: half the board's, unless the level's pieces
    // would not fit the tray's rows at that size (then less, the same for every piece).
    static constexpr float kTrayScale = 0.5f;
    float trayScale = kTrayScale;
    // The shared picture's size: the board's shape, as every level picture is stored.
    static constexpr int kShareWidth = 432;
    static constexpr int kShareHeight = 504;
    void moveNextLevel();
    Routine ImageComplete();
    void WaitForCompleteImage();
    void CompletePanel();
    void nextLevel();
    void sameLevel();
    void UpdatelastLevelPref();
    void levelscene();
    // Copies the level's finished picture into `tex` and hands it to the Test component of
    // the main camera, which writes and shares it.
    void ShareImage();

protected:
    void start() override;

private:
    std::uint64_t placedAt_ = 0;
    static inline std::uint64_t acceptedDrops_ = 0;

    void recordSolve();
    // The level this screen plays: an own picture's as chosen, a quest's by this component's
    // questType and levelNumber.
    PlayedLevel played();
    void playEffect(const std::shared_ptr<AudioClip>& clip);
};

} // namespace tessavel
