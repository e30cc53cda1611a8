#pragma once

class QWidget;

namespace kw::gui {

// Gives an embedded form's window the move-by-dragging setting: a left press on the form's own
// background, or on a control that leaves presses to its parent (a label, a group box, a
// picture), moves the window inside its parent while the button is held, as dragging a caption
// would; the mouse point stays inside the parent. Setting it twice changes nothing; the setting
// ends with the window.
void SetMoveByDragging(QWidget *window);
bool HasMoveByDragging(const QWidget *window);

} // namespace kw::gui
