/*
 * Gives the linked image its sprite once, at start, and does nothing when no image is linked.
 */
#include "game/play/FinishedPicture.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/mypics/MyPictures.h"
#include "game/state/ProgressKeys.h"
#include "game/state/CurrentLevel.h"

namespace tessavel {

void FinishedPicture::describe(TypeBuilder<FinishedPicture>& type) { type.field("picture", &FinishedPicture::picture); }

void FinishedPicture::start() {
    Image* image = picture.get();
    if (!image) return;
    // Compare::ShareImage takes its picture from the same call, so both use the same source.
    image->sprite = playedLevelPicture(engine());
}

} // namespace tessavel
