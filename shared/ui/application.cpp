/*
 * Prepares a running program: sets the interface font, installs Qt's Japanese translations when
 * found, and uses the compiled-in SVG named after the application for window icons and the desktop
 * file name.
 */
#include "shared/ui/application.h"

#include "shared/ui/appearance.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTranslator>

namespace shared {

QIcon programicon(const QString &program)
{
    const QString file = QStringLiteral(":/icons/%1.svg").arg(program);
    if (!QFile::exists(file))
        return {};
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    // Drawn once at each size rather than scaled, so that small icons stay sharp.
    QIcon icon;
    // Each size is rendered afresh onto a transparent image, the renderer filling the whole image
    // with the SVG.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void setupapplication(QApplication &app)
{
    app.setFont(appearance::uifont());
    // Parented to the application so it lives as long as it; if the catalogue cannot be loaded,
    // nothing is installed and Qt's texts stay untranslated.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    const QString program = QCoreApplication::applicationName();
    const QIcon icon = programicon(program);
    // Without an icon the desktop file name is left unset as well, so such a program is not paired
    // with a menu entry.
    if (!icon.isNull()) {
        QApplication::setWindowIcon(icon);
        QGuiApplication::setDesktopFileName(QStringLiteral("household-") + program);
    }
}

} // namespace shared
