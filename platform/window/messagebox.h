// A message box without an owner window, for start-up failures: the text
// always goes to stderr; a modal box is shown as well when a display is
// there and boxes are not turned off.
#pragma once

#include <string>

namespace platform::window {

void ShowSystemMessageBox(const std::string& title, const std::string& text);
// The same text and box for a failure the program goes on from, without
// waiting: the box (only in a box process, see below) stays open beside the
// program until the user closes it or CloseSystemNotices.
void ShowSystemNotice(const std::string& title, const std::string& text);
// Closes the notices still open (the program calls it before it ends).
void CloseSystemNotices();
// Turns the modal box off (true) for non-interactive runs; stderr stays.
void SetSystemMessageBoxesQuiet(bool quiet);

// Boxes in a process of their own: the program passes its arguments to
// RunMessageBoxProcess first thing in main (true: it was started to show a
// box, which has been closed, and ends) and then turns the box processes on.
// The program waits for its box process, and a quit signal (SIGTERM,
// SIGINT) ends the box as if cancelled. Without them the box is shown in
// the calling process and waits for the user alone.
bool RunMessageBoxProcess(int argc, char** argv);
void UseMessageBoxProcesses(bool on);

}  // namespace platform::window
