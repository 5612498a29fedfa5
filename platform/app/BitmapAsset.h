#pragma once

#include "platform/core/Object.h"

#include <QImage>

namespace platform {

// A picture embedded in the application. A picture class derives from it and adds nothing;
// its pixels are those embedded under its class name.
class BitmapAsset : public Object {
public:
    BitmapAsset() = default;
    QString className() const override { return QStringLiteral("mx.core.BitmapAsset"); }

    // The pixels, read from the embedded file the first time they are asked for.
    const QImage& bitmapData() const;

    // Embeds the picture at `resourcePath` (a Qt resource, ":/...") under a class name.
    static void embed(const QString& className, const QString& resourcePath);
    static QString embeddedPath(const QString& className);

private:
    mutable QImage m_image;
    mutable bool m_loaded = false;
};

} // namespace platform
