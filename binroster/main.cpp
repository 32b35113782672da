#include "binroster/ui/frmMain.h"
#include "shared/core/programfolder.h"
#include "shared/ui/application.h"
#include "shared/ui/singleinstance.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A second copy would write the same files at its exit: a second start brings the running
    // window to the front instead.
    shared::SingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.acquireoractivaterunning())
        return 0;
    shared::setupapplication(app);
    binroster::frmMain window(shared::programfolder());
    instance.bringtofrontonlaterstarts(&window);
    window.showasloaded();
    return app.exec();
}
