#pragma once
// A quiet line at the foot of a window for what happened without the user's doing: a file
// read again because another program (the sync engine bringing another PC's change) changed
// it, or what a merge took from where. It is no message box: nothing waits for it, and the
// work goes on. Where there are details (what came from where, what was kept only here), they
// show in the line's tooltip and, on "詳細", in a box under the line. A new notice takes the
// line, and the notices shown before it (since the line was last closed) are kept in its
// details, newest first, each with its time. "×" closes the line; a lone notice without details
// goes by itself after a while.
//
// The owner places the line (its height is its sizeHint while shown) and lays out again when
// heightchanged is sent.

#include <QFrame>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolButton;

namespace shared {

class NoticeLine : public QFrame
{
    Q_OBJECT
public:
    explicit NoticeLine(QWidget *parent = nullptr);

    // Shows the notice (texts are shown as they are, never read as markup).
    void shownotice(const QString &text, const QString &details = {});
    void dismiss();

    // A notice with buttons, one for each choice, in the order given.
    struct Choice
    {
        QString text;
        std::function<void()> run;
    };
    void showchoice(const QString &text, const QString &details, const QList<Choice> &choices);
    // The choices' texts while they are offered.
    QStringList choices() const;

    QString text() const { return m_text; }       // the newest notice
    QString details() const { return m_details; } // its details and those of the earlier ones
    bool detailsshown() const;
    void showdetails(bool shown);

    // How long a notice without details stays, in milliseconds.
    static constexpr int defaultstaytime = 20000;
    void setstaytime(int milliseconds);

Q_SIGNALS:
    // Shown, closed, or the details opened or closed: the owner lays out again.
    void heightchanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // How many notices the details keep.
    static constexpr int keptnotices = 20;

private:
    void elide();
    void setchoices(const QList<Choice> &choices);
    QString combineddetails() const;

    struct Entry
    {
        QTime time;
        QString text;
        QString details;
    };
    QList<Entry> m_entries; // newest first

    QString m_text;
    QString m_details;
    QLabel *m_label = nullptr;
    QToolButton *m_detailsbutton = nullptr;
    QToolButton *m_closebutton = nullptr;
    QHBoxLayout *m_line = nullptr;
    QList<QToolButton *> m_choicebuttons; // named "noticechoice0", "noticechoice1" …
    QPlainTextEdit *m_detailsbox = nullptr;
    QTimer *m_staytimer = nullptr;
};

} // namespace shared
