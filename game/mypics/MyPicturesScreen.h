#pragma once
// The My pictures screen: one row per picture the player added, the newest first, each with
// its picture, how many of its five levels are solved, a button per level (solved ones green
// with a tick, the one reached orange, the rest white) and Remove, which asks before it
// deletes the picture and its progress. Without pictures it says how to add one.
//
// Rows are copies of the `row` template under `list` (the scroll view's content), whose
// height follows the rows. The screen rebuilds its rows before its first frame and whenever
// refresh() is called (a picture was added or removed while it is open). A message left in
// `pendingToast` (a picture dropped on a screen without a toast) is shown when it opens.
//
// Add a picture opens the system's file chooser where the platform has one (FilePicker; the
// chosen file comes in as a dropped one does), else it says how pictures come in. The
// screen's notes follow the same question: `withPicker` objects are shown only where there
// is a chooser, `withoutPicker` ones only where there is none.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace tessavel {

class MyPicturesScreen : public Component {
    TESSAVEL_COMPONENT(MyPicturesScreen)
public:
    ObjectHandle list;
    Template row;
    ObjectHandle emptyNote;
    ObjectHandle removePanel;
    std::vector<ObjectHandle> withPicker;
    std::vector<ObjectHandle> withoutPicker;
    float rowHeight = 250.0f;
    // The picture Remove was pressed for, while the question is open.
    std::string pendingRemoval;

    static std::string pendingToast;

    void refresh();
    // Opens the question for this picture.
    void askRemove(const std::string& picture);
    void removeConfirmed();
    void removeCancelled();
    // The Add a picture button.
    void addPicture();

protected:
    void start() override;
};

// One row of the My pictures screen: the picture it shows and what its buttons do.
class MyPictureRow : public Component {
    TESSAVEL_COMPONENT(MyPictureRow)
public:
    std::string picture;

    // Opens the picture's level on the game screen.
    void play(int level);
    void askRemove();
};

} // namespace tessavel
