#pragma once
// Message boxes with the programs' own titles, texts, icons and buttons.
//
// Test seam: tests queue the answers in advance; a queued answer is taken instead of showing
// the box, and every box asked for is recorded. In automatic mode (set by test programs) a box
// with no queued answer is not shown either: it is recorded and answered with its safe choice
// (OK, or Cancel where there is one), so that no test can hang on a modal box.

#include <QList>
#include <QString>

class QWidget;

namespace shared::messages {

enum class Answer { Ok, Cancel, Yes, No };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Critical, Question };

Answer show(QWidget *parent, const QString &title, const QString &text, Icon icon = Icon::None,
            Buttons buttons = Buttons::Ok);

// After a save at the end of the program failed: shows failure (which file, and why) and
// asks whether to try again, to end without saving or not to end.
enum class AfterFailedSave { Retry, Discard, Stay };
AfterFailedSave askafterfailedsave(QWidget *parent, const QString &title, const QString &failure);

// Before a document with unsaved changes is closed or replaced: the one question of every
// program, "ファイル <name> の内容は変更されています。" / "保存しますか。", with はい (save,
// then go on), いいえ (go on without saving) and キャンセル (stay; also Esc and closing the box).
enum class UnsavedChanges { Save, Discard, Stay };
UnsavedChanges askunsavedchanges(QWidget *parent, const QString &title, const QString &name);

// Before a save over a file the user marked read-only: "<path> は読み取り専用です。" and whether
// to save over it all the same, as an editor asks. はい saves (true); いいえ, Esc and closing
// the box leave the file as it is (false).
bool askoverwritereadonly(QWidget *parent, const QString &title, const QString &path);

// The about box of a program: its title, "ﾊﾞｰｼﾞｮﾝ " and the version, and what it is for, with
// an OK button, under the title "バージョン情報".
void showabout(QWidget *parent, const QString &programtitle, const QString &version,
               const QString &description);

struct Shown
{
    QString title;
    QString text;
    Icon icon;
    Buttons buttons;
    Answer answer;
};

void setautomatic(bool automatic);
void queueanswer(Answer answer);
QList<Shown> shown();
void clearshown();

} // namespace shared::messages
