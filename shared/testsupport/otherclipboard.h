#pragma once
// The desktop's clipboard as another program sees it. Tests that exchange text with other
// processes run on a private X server (suite_add_test ... XSERVER); these helpers put text on
// its clipboard and read it back through xclip, a process of its own, so nothing in this
// process stands in for the real clipboard.
//
// X accepts a new clipboard owner only with a time later than the last change, and a Qt program
// learns the server's time from the events of its windows: show a window (and wait until it is
// exposed) before this process copies after another one did.

#include <QString>
#include <optional>

namespace testsupport {

// Puts text (UTF-8) on the clipboard from another process, which keeps owning it until
// someone else takes the clipboard. Returns false when xclip could not do it.
bool putonclipboardfromanotherprocess(const QString &text);

// The clipboard's text as another process reads it, or nothing when it could not be read.
// This process's events are served meanwhile, so text this process owns can be handed over.
std::optional<QString> clipboardasanotherprocessreadsit();

} // namespace testsupport
