// The quiet notice line: shown, with details on demand, closed by the user or going by itself,
// texts shown as they are.

#include "shared/testsupport/testsupport.h"
#include "shared/ui/noticeline.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

using shared::NoticeLine;

namespace {

// A window holding the line, as the programs hold it.
struct Window
{
    QWidget window;
    NoticeLine *line = new NoticeLine(&window);
    Window()
    {
        window.resize(600, 300);
        line->setGeometry(0, 250, 600, 50);
        window.show();
    }
    QToolButton *button(const char *name) { return line->findChild<QToolButton *>(name); }
    QLabel *label() { return line->findChild<QLabel *>("noticetext"); }
};

} // namespace

class NoticeLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hiddenuntilthereisanotice()
    {
        Window w;
        QVERIFY(w.line->isHidden());
    }

    // The details of a merge show on "詳細", in the tooltip too, and the line keeps them until
    // the user closes it; each change of height is told to the window.
    void detailsondemand()
    {
        Window w;
        QSignalSpy heights(w.line, &NoticeLine::heightchanged);
        w.line->shownotice(QStringLiteral("binroster.ini をまとめました。"),
                           QStringLiteral("毎週指定曜日 2: 月曜日\n第一週曜日 1: 火曜日"));
        QVERIFY(w.line->isVisible());
        QCOMPARE(heights.size(), 1);
        QVERIFY(w.button("noticedetails")->isVisible());
        QVERIFY(w.label()->toolTip().contains(QStringLiteral("第一週曜日 1: 火曜日")));
        const int closedheight = w.line->sizeHint().height();

        QTest::mouseClick(w.button("noticedetails"), Qt::LeftButton);
        QVERIFY(w.line->detailsshown());
        QCOMPARE(heights.size(), 2);
        QVERIFY(w.line->sizeHint().height() > closedheight);
        const auto *box = w.line->findChild<QPlainTextEdit *>("noticedetailsbox");
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->toPlainText(), w.line->details());

        QTest::mouseClick(w.button("noticedetails"), Qt::LeftButton);
        QVERIFY(!w.line->detailsshown());
        QCOMPARE(heights.size(), 3);

        QTest::mouseClick(w.button("noticeclose"), Qt::LeftButton);
        QVERIFY(w.line->isHidden());
        QCOMPARE(heights.size(), 4);
    }

    // A notice may offer choices: one button each, pressing one runs it once and takes the
    // buttons away; a question does not go by itself; closing the line takes them away too.
    void choices_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::newRow("the first") << 0;
        QTest::newRow("the second") << 1;
        QTest::newRow("none: closed") << -1;
    }
    void choices()
    {
        QFETCH(int, pressed);
        Window w;
        w.line->setstaytime(1);
        QList<int> ran;
        w.line->showchoice(QStringLiteral("居間.shp が変更されました。"), {},
                           {{QStringLiteral("読み直す"), [&ran] { ran.append(0); }},
                            {QStringLiteral("この画面の図面を残す"), [&ran] { ran.append(1); }}});
        QCOMPARE(w.line->choices(),
                 (QStringList{QStringLiteral("読み直す"), QStringLiteral("この画面の図面を残す")}));
        QTest::qWait(20);
        QVERIFY(w.line->isVisible());
        if (pressed < 0) {
            QTest::mouseClick(w.button("noticeclose"), Qt::LeftButton);
            QVERIFY(w.line->isHidden());
        } else {
            QToolButton *button = w.button(pressed == 0 ? "noticechoice0" : "noticechoice1");
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(ran, pressed < 0 ? QList<int>{} : QList<int>{pressed});
        QVERIFY(w.line->choices().isEmpty());
    }

    // A notice without details ("reloaded") goes by itself; one with details stays.
    void goesbyitselfwithoutdetails_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("stays");
        QTest::newRow("reloaded") << QString() << false;
        QTest::newRow("merged") << QStringLiteral("何か") << true;
    }
    void goesbyitselfwithoutdetails()
    {
        QFETCH(QString, details);
        QFETCH(bool, stays);
        Window w;
        w.line->setstaytime(50);
        w.line->shownotice(QStringLiteral("読み直しました。"), details);
        QVERIFY(w.button("noticedetails")->isHidden() == details.isEmpty());
        QTest::qWait(200);
        QCOMPARE(w.line->isVisible(), stays);
    }

    // A new notice takes the line, details closed, and the earlier ones stay in its details,
    // newest first, until the line is closed. Texts from files (names, labels) are shown as
    // they are, and a long one ends in "…" in the line, whole in the tooltip.
    void texts()
    {
        Window w;
        w.line->shownotice(QStringLiteral("first"), QStringLiteral("first details"));
        w.line->showdetails(true);
        const QString text = QStringLiteral("<b>binroster.ini</b> ") + QString(300, u'長');
        w.line->shownotice(text);
        QCOMPARE(w.line->text(), text);
        QVERIFY(!w.line->detailsshown());
        const QStringList lines = w.line->details().split(u'\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].endsWith(u' ' + text));
        QVERIFY(lines[1].endsWith(QStringLiteral(" first")));
        QCOMPARE(lines[2], QStringLiteral("    first details"));
        QCOMPARE(w.label()->textFormat(), Qt::PlainText);
        QVERIFY(w.label()->text().startsWith(QStringLiteral("<b>binroster.ini</b>")));
        QVERIFY(w.label()->text().contains(u'…'));
        QVERIFY(w.label()->toolTip().contains(text));

        w.line->dismiss();
        w.line->shownotice(QStringLiteral("again"));
        QCOMPARE(w.line->details(), QString());
        QVERIFY(w.button("noticedetails")->isHidden());
    }

    void accessiblenames()
    {
        Window w;
        w.line->shownotice(QStringLiteral("x"), QStringLiteral("y"));
        w.line->showdetails(true);
        QCOMPARE(testsupport::accessible::unnamed(&w.window), QStringList());
    }
};

SUITE_TEST_MAIN(NoticeLineTest)
#include "tst_noticeline.moc"
