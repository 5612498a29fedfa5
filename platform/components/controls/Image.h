#pragma once

#include "platform/components/skins/SkinnableComponent.h"

#include <QImage>

namespace platform {

// A picture class's instance: "mx.core.BitmapAsset". A picture class derives from it and
// hands its pixels (an embedded resource or a file of the package) to the constructor.
class BitmapAsset : public Object {
public:
    BitmapAsset() = default;
    explicit BitmapAsset(QImage image) : m_image(std::move(image)) {}
    explicit BitmapAsset(const QString& resourcePath) : m_image(resourcePath) {}
    static const Class& staticClass();
    QString className() const override { return staticClass().name(); }
    const QImage& image() const { return m_image; }

protected:
    QImage m_image;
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
    const QImage& bitmap() const { return m_bitmap; }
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
    QImage m_bitmap;
    QString m_scaleMode = QStringLiteral("letterbox");
    bool m_smooth = false;
    bool m_sourceChanged = false;
};

} // namespace platform
