#include "floorplot/ui/frmMain.h"
#include "shared/ui/application.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shared::setupapplication(app);
    floorplot::frmMain window;
    // The whole command-line text names a plan to open before the window shows.
    window.opencommandline(QCoreApplication::arguments().mid(1).join(u' '));
    window.show();
    return app.exec();
}
