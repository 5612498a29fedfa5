#pragma once

// Writes a picture of a widget as it shows on screen to <build>/screenshots/<name>.png, for
// people to look at and for tests that sample its pixels.

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

namespace testsupport {

inline QString screenshotDir()
{
#ifdef TOLV_SCREENSHOT_DIR
    return QStringLiteral(TOLV_SCREENSHOT_DIR);
#else
    return QDir::current().filePath(QStringLiteral("screenshots"));
#endif
}

// The path written, or an empty text when the picture could not be saved.
inline QString saveScreenshot(QWidget* widget, const QString& name, QImage* image = nullptr)
{
    QDir().mkpath(screenshotDir());
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (image)
        *image = picture;
    const QString path = QDir(screenshotDir()).filePath(name + QStringLiteral(".png"));
    return picture.save(path) ? path : QString();
}

} // namespace testsupport
