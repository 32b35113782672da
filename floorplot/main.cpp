#include "floorplot/ui/frmMain.h"
#include "shared/ui/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shared::setupapplication(app);
    floorplot::frmMain window;
    window.show();
    return app.exec();
}
