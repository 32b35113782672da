#include "shared/core/programfolder.h"
#include "shared/ui/application.h"
#include "shared/ui/singleinstance.h"
#include "sweepbook/ui/frmFrame.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A second start ends at once, without a word; the running one is left alone.
    shared::SingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.acquire())
        return 0;
    shared::setupapplication(app);
    sweepbook::frmFrame frame(shared::programfolder());
    QObject::connect(&frame, &sweepbook::frmFrame::programended, &app,
                     [] { QCoreApplication::exit(0); });
    frame.start();
    return app.exec();
}
