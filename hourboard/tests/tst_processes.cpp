// hourboard as a real program in processes of its own, on a private X server.

#include "shared/testsupport/otherprograms.h"
#include "shared/testsupport/testsupport.h"

class ProcessesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A second start (the Tools menu of sweepbook, used twice) brings the running timetable to
    // the front instead of running a second copy that would overwrite its files at exit.
    void secondstartbringsthefirsttofront()
    {
        testsupport::checksecondstartbringsfirsttofront(QStringLiteral(HOURBOARD_PROGRAM),
                                                        QStringLiteral("Hourboard"),
                                                        QStringLiteral("schedule.ini"));
    }
};

SUITE_TEST_MAIN(ProcessesTest)
#include "tst_processes.moc"
