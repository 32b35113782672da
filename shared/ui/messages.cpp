/*
 * Shows a QMessageBox, or lets a test seam answer in its place, and maps the module's Answer,
 * Buttons and Icon enums to and from QMessageBox values. Every question helper here builds its
 * text, calls show, and turns the Answer into its own result. So all of them are recorded and
 * answerable through the same seam.
 */
#include "shared/ui/messages.h"

#include "shared/ui/dialogs.h"

#include <QMessageBox>
#include <QQueue>

namespace shared::messages {

namespace {

struct Seam
{
    bool automatic = false;
    QQueue<Answer> answers;
    QList<Shown> shown;
};

Seam &seam()
{
    static Seam instance;
    return instance;
}

// Each of these switches ends with a fallback return that is reached only for a value outside the
// enum.
QMessageBox::StandardButtons standardbuttons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageicon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The answer for a box closed without a button, or answered automatically: Ok for the lone OK
// button, No for YesNo, and Cancel wherever the box has a Cancel button.
Answer safeanswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::Ok;
}

Answer fromstandard(int button, Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return safeanswer(buttons); // closed with Esc or the close box
    }
}

} // namespace

Answer show(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons)
{
    Seam &s = seam();
    // A queued answer wins over automatic mode. It is returned as it is, even when the box has no
    // such button.
    if (!s.answers.isEmpty() || s.automatic) {
        const Answer answer = s.answers.isEmpty() ? safeanswer(buttons) : s.answers.dequeue();
        s.shown.append({title, text, icon, buttons, answer});
        return answer;
    }
    QMessageBox box(messageicon(icon), title, text, standardbuttons(buttons), parent, dialogflags);
    // With Cancel among the buttons, Esc presses Cancel, which fromstandard maps to
    // Answer::Cancel.
    if (buttons == Buttons::YesNoCancel || buttons == Buttons::OkCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    return fromstandard(box.exec(), buttons);
}

AfterFailedSave askafterfailedsave(QWidget *parent, const QString &title, const QString &failure)
{
    const Answer answer =
        show(parent, title,
             failure +
                 QStringLiteral("\n\n"
                                "はい: もう一度保存する\n"
                                "いいえ: 保存しないで終了する(前回の保存から後の変更は失われます)\n"
                                "キャンセル: 終了をやめる"),
             Icon::Warning, Buttons::YesNoCancel);
    // Only Yes and No lead anywhere. Cancel, and an Ok that can come only from a queued answer,
    // keep the program open.
    switch (answer) {
    case Answer::Yes:
        return AfterFailedSave::Retry;
    case Answer::No:
        return AfterFailedSave::Discard;
    case Answer::Ok:
    case Answer::Cancel:
        break;
    }
    return AfterFailedSave::Stay;
}

UnsavedChanges askunsavedchanges(QWidget *parent, const QString &title, const QString &name)
{
    const Answer answer = show(parent, title,
                               QStringLiteral("ファイル ") + name +
                                   QStringLiteral(" の内容は変更されています。\r\n保存しますか。"),
                               Icon::Warning, Buttons::YesNoCancel);
    // Same mapping as in askafterfailedsave: any answer but Yes or No means staying.
    switch (answer) {
    case Answer::Yes:
        return UnsavedChanges::Save;
    case Answer::No:
        return UnsavedChanges::Discard;
    case Answer::Ok:
    case Answer::Cancel:
        break;
    }
    return UnsavedChanges::Stay;
}

bool askoverwritereadonly(QWidget *parent, const QString &title, const QString &path)
{
    // Only Yes gives true. A closed box maps to No through safeanswer, so it also gives false.
    return show(parent, title,
                QStringLiteral("%1 は読み取り専用です。\n"
                               "読み取り専用のまま、上書きして保存しますか。\n\n"
                               "はい: 上書きして保存する\n"
                               "いいえ: このファイルは保存しない")
                    .arg(path),
                Icon::Warning, Buttons::YesNo) == Answer::Yes;
}

void showabout(QWidget *parent, const QString &programtitle, const QString &version,
               const QString &description)
{
    // Uses the defaults of show, so the box has a single OK button.
    show(parent, QStringLiteral("バージョン情報"),
         QStringLiteral("%1\nﾊﾞｰｼﾞｮﾝ %2\n%3").arg(programtitle, version, description),
         Icon::Information);
}

void setautomatic(bool automatic)
{
    seam().automatic = automatic;
}

void queueanswer(Answer answer)
{
    seam().answers.enqueue(answer);
}

QList<Shown> shown()
{
    return seam().shown;
}

void clearshown()
{
    // Also drops pending answers, so that answers one test queued but did not use are not taken by
    // the next.
    seam().shown.clear();
    seam().answers.clear();
}

} // namespace shared::messages
