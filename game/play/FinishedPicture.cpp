#include "game/play/FinishedPicture.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/progress/ProgressKeys.h"

namespace tessavel {

void FinishedPicture::describe(TypeBuilder<FinishedPicture>& type) { type.field("picture", &FinishedPicture::picture); }

void FinishedPicture::start() {
    Image* image = picture.get();
    if (!image) return;
    const PreferenceStore* store = engine().service<PreferenceStore>();
    ResourceLoader* loader = engine().service<ResourceLoader>();
    const int quest = store ? store->getInt(keys::kQuestType, 0) : 0;
    const int level = store ? store->getInt(keys::kLevelNumber, 0) : 0;
    image->sprite = loader ? loader->sprite(keys::picturePath(quest, level)) : nullptr;
}

} // namespace tessavel
