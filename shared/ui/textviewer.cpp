/*
 * Opens a plain-text file in a read-only window that belongs to the owner's top-level window.
 * showfile looks among that window's children for a visible viewer of the same path, or builds a
 * new one, and then calls load. If loading fails, a new viewer is deleted and the result is
 * returned. If it succeeds, the viewer is titled, a new one is sized to its text by sizetotext,
 * and it is shown in front. Closing the window deletes it.
 */
#include "shared/ui/textviewer.h"

#include "shared/core/textfile.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace shared {

namespace {
// The window's size in characters of the text: wide enough for the usual help line, never
// wider than this (longer lines wrap) nor taller than this (the rest scrolls).
constexpr int widestcharacters = 64;
constexpr int narrowestcharacters = 24;
constexpr int mostlines = 36;
constexpr int fewestlines = 8;
} // namespace

// The parent is the owner's top-level window, with Qt::Window, so the viewer is a separate window
// over it that showfile can find among its children; a null owner gives a window with no parent.
TextViewer::TextViewer(QWidget *owner, const QString &path)
    : QWidget(owner ? owner->window() : nullptr, Qt::Window)
    , m_path(path)
{
    setObjectName(QStringLiteral("textviewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtText"));
    m_text->setReadOnly(true);
    // The box is read-only, but selection by mouse and keyboard stays on, so text can still be
    // copied.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

platform::LaunchResult TextViewer::showfile(QWidget *owner, const QString &path,
                                            const QString &title)
{
    TextViewer *viewer = nullptr;
    if (owner) {
        // The search covers only the owner's window, so a null owner always gets a new viewer; if
        // several match, the last one found is used.
        for (TextViewer *open : owner->window()->findChildren<TextViewer *>()) {
            if (open->path() == path && open->isVisible()) // not one closed, awaiting deletion
                viewer = open;
        }
    }
    const bool isnew = !viewer;
    if (isnew)
        viewer = new TextViewer(owner, path);
    // An existing viewer reads the file again; if that fails it keeps its old text and stays open,
    // since only a new viewer is deleted.
    const platform::LaunchResult result = viewer->load();
    if (!result.ok) {
        if (isnew)
            delete viewer;
        return result;
    }
    viewer->setWindowTitle(title);
    // Only a new viewer is sized, so an open one keeps its current size.
    if (isnew)
        viewer->sizetotext();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return result;
}

platform::LaunchResult TextViewer::load()
{
    const textfile::ReadResult read = textfile::read(m_path);
    if (!read.exists)
        return {false, QStringLiteral("%1 が見つかりません。").arg(m_path)};
    if (!read.ok)
        return {false, QStringLiteral("%1 を読めません。\n%2").arg(m_path, read.error)};
    // The lines from splitlines are joined again with '\n', so the box gets one kind of line
    // break.
    m_text->setPlainText(textfile::splitlines(read.text).join(u'\n'));
    return {true, {}};
}

void TextViewer::sizetotext()
{
    const QFontMetrics metrics(m_text->font());
    // The bounds are counted in full-width characters: with a 16-pixel character, the text width
    // falls between 384 and 1024 pixels.
    const int character = metrics.horizontalAdvance(QChar(0x3042)); // a full-width character
    int widest = 0;
    const QStringList lines = m_text->toPlainText().split(u'\n');
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int textwidth =
        std::clamp(widest, narrowestcharacters * character, widestcharacters * character);
    // A 3-line file gets the height of 8 lines; a 100-line file gets 36 lines and scrolls.
    const int textheight =
        std::clamp(int(lines.size()), fewestlines, mostlines) * metrics.lineSpacing();
    const int margins = 2 * (m_text->frameWidth() + int(m_text->document()->documentMargin())) +
                        2 * metrics.averageCharWidth();
    // Room for the vertical scroll bar is always added, whether or not the text needs one.
    QSize size(textwidth + margins + m_text->verticalScrollBar()->sizeHint().width(),
               textheight + margins);
    // With a screen, the window is capped at four fifths of its free area; with no screen, there
    // is no cap.
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableSize() * 4 / 5);
    resize(size);
}

void TextViewer::keyPressEvent(QKeyEvent *event)
{
    // Only Esc with no modifier closes the window; anything else goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace shared
