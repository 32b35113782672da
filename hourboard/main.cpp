#include "hourboard/ui/frmTime.h"
#include "shared/ui/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shared::setupapplication(app);
    hourboard::frmTime window;
    window.show();
    return app.exec();
}
