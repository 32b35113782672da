#pragma once
// The suite's own reader for plain-text files in code page 932, such as the programs' help
// texts (desktop text viewers often cannot read that code page). A window of its own over the
// program's window: read-only, though the text can be selected and copied, scrollable, in the
// program's font, closed with Esc or its close box.

#include "shared/ui/platform.h"

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace shared {

class TextViewer : public QWidget
{
    Q_OBJECT
public:
    // Shows the file at path, titled title, in a viewer over owner's window: the viewer that
    // already shows that file, read again and brought to the front, or a new one. A file that
    // is missing or cannot be read opens no window; the result says why, for the user.
    static platform::LaunchResult showfile(QWidget *owner, const QString &path,
                                           const QString &title);

    QString path() const { return m_path; }
    QPlainTextEdit *textbox() const { return m_text; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TextViewer(QWidget *owner, const QString &path);
    platform::LaunchResult load();
    void sizetotext();

    QString m_path;
    QPlainTextEdit *m_text = nullptr;
};

} // namespace shared
