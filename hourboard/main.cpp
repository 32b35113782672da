/*
 * Runs the Qt application with the shared setup and one timetable window, opened on the program
 * folder and shown as loaded.
 */
#include "hourboard/ui/frmTime.h"
#include "shared/core/programfolder.h"
#include "shared/ui/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shared::setupapplication(app);
    hourboard::frmTime window(shared::programfolder());
    window.showasloaded();
    return app.exec();
}
