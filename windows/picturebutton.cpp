#include "picturebutton.h"

namespace velq::windows {

void makePictureButton(platform::Picture &picture, std::function<void()> action)
{
    // The handlers keep a handle of their own, so the caller's handle may move.
    picture.onMouseDown([handle = picture]() mutable { handle.setBorder(true); });
    picture.onMouseUp([handle = picture]() mutable { handle.setBorder(false); });
    picture.onClick(std::move(action));
}

} // namespace velq::windows
