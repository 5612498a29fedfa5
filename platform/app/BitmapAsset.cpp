/*
 * Maps class names to resource paths in one shared table and loads an object's picture on first
 * use.
 */
#include "platform/app/BitmapAsset.h"

#include <QHash>

namespace platform {

namespace {
QHash<QString, QString>& embedded()
{
    static QHash<QString, QString> table;
    return table;
}
} // namespace

void BitmapAsset::embed(const QString& className, const QString& resourcePath)
{
    embedded().insert(className, resourcePath);
}

QString BitmapAsset::embeddedPath(const QString& className)
{
    return embedded().value(className);
}

const QImage& BitmapAsset::bitmapData() const
{
    if (!m_loaded) {
        // Set before loading, so a missing path or failed load leaves a null image that isn't
        // tried again.
        m_loaded = true;
        const QString path = embeddedPath(className());
        if (!path.isEmpty())
            m_image.load(path);
    }
    return m_image;
}

} // namespace platform
