#pragma once
// Whether a panel is the frame's active child window. The room panel and the memo window
// write back what is typed only then, so that filling their boxes for a newly selected row
// never writes anything back.

class QWidget;

namespace sweepbook {

bool isactivechild(const QWidget *panel);

} // namespace sweepbook
