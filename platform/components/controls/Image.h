#pragma once

#include "platform/components/skins/SkinnableComponent.h"

#include <QImage>

#include <future>

namespace platform {

// A picture class's instance: "mx.core.BitmapAsset". A picture class derives from it and
// hands its pixels (an embedded resource or a file of the package) to the constructor.
class BitmapAsset : public Object {
public:
    BitmapAsset();
    explicit BitmapAsset(QImage image);
    // The picture's size is read at once; its pixels are decoded on a worker thread, so that
    // a picture on the first screen decodes while the rest of the screen is built.
    explicit BitmapAsset(const QString& resourcePath);
    static const Class& staticClass();
    QString className() const override { return staticClass().name(); }
    // Waits for the pixels.
    const QImage& image() const { return m_pixels.get(); }
    QSize size() const { return m_size; }
    // The pixels, ready or still decoding.
    const std::shared_future<QImage>& pixels() const { return m_pixels; }

private:
    QSize m_size{0, 0};   // a null image's
    std::shared_future<QImage> m_pixels;
};

// Shows a picture. `source` is a picture class (a BitmapAsset subclass), a BitmapAsset, or
// the path of a file of the application package, loaded at the next validation pass
// ("complete" on success, "ioError" when it cannot be read). scaleMode: "stretch" fills the
// component, "letterbox" fits the whole picture, centred; "zoom" covers the component,
// centred, and crops what overflows. `smooth` filters the scaled pixels.
class Image : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Image(QWidget* parent = nullptr);

    Value source() const { return m_source; }
    void setSource(const Value& source);
    void setSourceImage(const QImage& image);
    // Waits for pixels still decoding.
    const QImage& bitmap() const;
    QString scaleMode() const { return m_scaleMode; }
    void setScaleMode(const QString& mode);
    bool smooth() const { return m_smooth; }
    void setSmooth(bool on);

    // Where the picture is drawn, in component coordinates (may reach past the bounds).
    QRectF drawRect() const;
    // The part of the picture that shows.
    QRectF visibleSourceRect() const;

    // Relative source paths are read from here: the package folder (the executable's).
    static QString packageRoot();
    static void setPackageRoot(const QString& dir);
    // The file a relative path names inside the package, or empty when it leads outside.
    static QString resolvePackagePath(const QString& path);

protected:
    void commitProperties() override;
    void measure() override;
    void paintEvent(QPaintEvent* e) override;

private:
    Value m_source;
    // The picture's pixels come from m_pending until they are first needed.
    mutable QImage m_bitmap;
    mutable std::shared_future<QImage> m_pending;
    QSize m_bitmapSize;
    QString m_scaleMode = QStringLiteral("letterbox");
    bool m_smooth = false;
    bool m_sourceChanged = false;
};

} // namespace platform
