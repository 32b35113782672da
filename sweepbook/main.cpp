#include "sweepbook/ui/frmFrame.h"
#include "shared/ui/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shared::setupapplication(app);
    sweepbook::frmFrame window;
    window.show();
    return app.exec();
}
