/*
 * Loads pictures and paints them scaled into a component. A BitmapAsset reads the picture's size
 * at once and has the pixels decoded on the thread pool, handing them out as a shared future.
 * Image notes a new source in setSource() and resolves it in commitProperties(), where a class or
 * asset gives its size and future, and a path is read on the spot. Layout works from m_bitmapSize
 * alone, so the wait for pixels is put off until bitmap() is called, normally by the first paint.
 */
#include "platform/components/controls/Image.h"

#include "platform/components/core/PropertyHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>

namespace platform {

namespace {
// Wraps an image that is already there, so that users of the future need not tell decoded pictures
// from those still in work.
std::shared_future<QImage> ready(QImage image)
{
    std::promise<QImage> p;
    p.set_value(std::move(image));
    return p.get_future().share();
}

// The format the name gives, without a read of the contents to guess it: the plugins that
// would guess are not even loaded for a picture whose name is right.
void byName(QImageReader& reader, const QString& path)
{
    reader.setFileName(path);
    reader.setFormat(QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

QImage decode(const QString& path)
{
    QImageReader reader;
    byName(reader, path);
    QImage img = reader.read();
    // When the name misleads, such as a JPEG saved as .png, a second reader looks at the contents
    // to find the format.
    return img.isNull() ? QImageReader(path).read() : img;
}

// On the shared pool, whose threads the painter starts anyway for large fills.
std::shared_future<QImage> decodeInPool(const QString& path)
{
    // The pool takes a copyable function and a packaged_task can only be moved, so the task is
    // held by a shared pointer. The path is captured by value because the task outlives this call.
    auto task = std::make_shared<std::packaged_task<QImage()>>([path] { return decode(path); });
    std::shared_future<QImage> pixels = task->get_future().share();
    // Without a pool the task runs right here. It must run somewhere, or get() on the future would
    // block for good.
    if (QThreadPool* pool = QThreadPool::globalInstance())
        pool->start([task] { (*task)(); });
    else
        (*task)();
    return pixels;
}

QSize sizeOf(const QString& path)
{
    QImageReader reader;
    byName(reader, path);
    const QSize size = reader.size();
    return size.isValid() ? size : QImageReader(path).size();
}

QString& packageRootRef()
{
    static QString root;
    return root;
}
} // namespace

BitmapAsset::BitmapAsset() : m_pixels(ready(QImage())) {}

// m_size is declared before m_pixels and so is initialized first, while the image still has its
// contents. Swapping the two members would read the size of a moved-from image.
BitmapAsset::BitmapAsset(QImage image) : m_size(image.size()), m_pixels(ready(std::move(image))) {}

BitmapAsset::BitmapAsset(const QString& resourcePath)
{
    // A missing file gives a null picture of size 0 by 0, with no error raised.
    if (!QFileInfo::exists(resourcePath)) {
        m_pixels = ready(QImage());
        return;
    }
    // The size comes first because layout needs it before the pixels are there.
    m_size = sizeOf(resourcePath);
    if (m_size.isValid()) {
        m_pixels = decodeInPool(resourcePath);
        return;
    }
    // A header that tells no size: the pixels tell it.
    QImage img = decode(resourcePath);
    m_size = img.size();
    m_pixels = ready(std::move(img));
}

const Class& BitmapAsset::staticClass()
{
    static const Class c(QStringLiteral("mx.core.BitmapAsset"), nullptr, [] { return std::make_unique<BitmapAsset>(); });
    return c;
}

const Class& Image::staticClass()
{
    static const Class c(QStringLiteral("spark.components.Image"), &SkinnableComponent::staticClass(),
                         [] { return std::make_unique<Image>(); });
    return c;
}

const PropertyTable& Image::staticProperties()
{
    using I = Image;
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        t.add(propertyOf<I>("source", PropType::Any, [](const I& i) { return i.source(); },
                            [](I& i, const Value& v) { i.setSource(v); }, true));
        t.add(propertyOf<I>("scaleMode", PropType::String, [](const I& i) { return i.scaleMode(); },
                            [](I& i, const Value& v) { i.setScaleMode(v.toString()); }));
        t.add(propertyOf<I>("smooth", PropType::Boolean, [](const I& i) { return i.smooth(); },
                            [](I& i, const Value& v) { i.setSmooth(v.toBoolean()); }));
        return t;
    }();
    return table;
}

Image::Image(QWidget* parent) : SkinnableComponent(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

QString Image::packageRoot()
{
    const QString& r = packageRootRef();
    return r.isEmpty() ? QCoreApplication::applicationDirPath() : r;
}

void Image::setPackageRoot(const QString& dir) { packageRootRef() = dir; }

QString Image::resolvePackagePath(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    // With the root /app, "img/../a.png" becomes /app/a.png and passes, while "../b.png" becomes
    // /b.png and gives an empty result. The slash added to the root in the test matters: without
    // it "../app2/c.png" would pass as well, since /app2 also starts with /app.
    const QString root = QDir::cleanPath(QDir(packageRoot()).absolutePath());
    const QString full = QDir::cleanPath(root + QLatin1Char('/') + path);
    // A relative path stays inside the package.
    if (!full.startsWith(root + QLatin1Char('/')))
        return {};
    return full;
}

void Image::setSource(const Value& source)
{
    Value old = m_source;
    if (old.strictEquals(source))
        return;
    m_source = source;
    // Nothing is loaded yet, so of several sources set before the next pass just the last one is
    // read.
    m_sourceChanged = true;
    invalidateProperties();
    if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("source"), old, source);
}

const QImage& Image::bitmap() const
{
    // get() blocks until the decoding is done. The future is then dropped, so later calls return
    // m_bitmap directly; both members are mutable because this happens in a const getter.
    if (m_pending.valid()) {
        m_bitmap = m_pending.get();
        m_pending = {};
    }
    return m_bitmap;
}

void Image::setSourceImage(const QImage& image)
{
    m_source = Value::null();
    // Cancels a source that was set but not yet committed; otherwise the next pass would replace
    // this image with it.
    m_sourceChanged = false;
    m_bitmap = image;
    m_pending = {};
    m_bitmapSize = image.size();
    invalidateSize();
    invalidateParentSizeAndDisplayList();
    update();
}

void Image::setScaleMode(const QString& mode)
{
    m_scaleMode = mode;
    update();
}

void Image::setSmooth(bool on)
{
    m_smooth = on;
    update();
}

void Image::commitProperties()
{
    SkinnableComponent::commitProperties();
    if (!m_sourceChanged)
        return;
    m_sourceChanged = false;
    QImage img;
    std::shared_future<QImage> pending;
    QSize size;
    bool failed = false;
    if (const Class* cls = m_source.asClass()) {
        // The instance is needed just for its size and its future. The future shares ownership of
        // the result, so the pixels arrive even after the asset is gone.
        if (auto asset = cls->createAs<BitmapAsset>()) {
            pending = asset->pixels();
            size = asset->size();
        }
    } else if (auto* asset = m_source.as<BitmapAsset>()) {
        pending = asset->pixels();
        size = asset->size();
    } else if (m_source.isString()) {
        const QString file = resolvePackagePath(m_source.toString());
        QImageReader reader(file);
        // The orientation stored in the file is applied, so the size taken below is that of the
        // turned picture.
        reader.setAutoTransform(true);
        if (file.isEmpty() || !reader.read(&img))
            failed = true;
        size = img.size();
    }
    m_bitmap = img;
    m_pending = pending;
    m_bitmapSize = size;
    invalidateSize();
    invalidateParentSizeAndDisplayList();
    update();
    // Sent last, so that a listener finds the new size and bitmap in place. Classes and assets
    // send neither event.
    if (m_source.isString())
        dispatchSimpleEvent(failed ? QStringLiteral("ioError") : QStringLiteral("complete"));
}

void Image::measure()
{
    setMeasuredWidth(m_bitmapSize.isValid() ? m_bitmapSize.width() : 0);
    setMeasuredHeight(m_bitmapSize.isValid() ? m_bitmapSize.height() : 0);
    // A minimum of 0 lets a layout make the component smaller than the picture, which is then
    // scaled down.
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(0);
}

QRectF Image::drawRect() const
{
    const double w = getWidth(), h = getHeight();
    if (m_bitmapSize.isEmpty() || w <= 0 || h <= 0)
        return {};
    const double iw = m_bitmapSize.width(), ih = m_bitmapSize.height();
    if (m_scaleMode == QLatin1String("stretch"))
        return {0, 0, w, h};
    const double sx = w / iw, sy = h / ih;
    // A 200 by 100 picture in a 100 by 100 component has the factors 0.5 and 1. Letterbox takes
    // the smaller and gives (0, 25, 100, 50); zoom takes the larger and gives (-50, 0, 200, 100).
    // A mode that is neither "stretch" nor "zoom" is treated as letterbox.
    const double s = m_scaleMode == QLatin1String("zoom") ? std::max(sx, sy) : std::min(sx, sy);
    const double dw = iw * s, dh = ih * s;
    return {(w - dw) / 2, (h - dh) / 2, dw, dh};
}

QRectF Image::visibleSourceRect() const
{
    const QRectF d = drawRect();
    if (d.isEmpty())
        return {};
    const QRectF shown = d.intersected(QRectF(0, 0, getWidth(), getHeight()));
    // Factors from drawn to picture pixels. In the zoom case above, the shown part (0, 0, 100,
    // 100) lies 50 into the drawn rectangle, so the result is (50, 0, 100, 100) of the picture.
    const double kx = m_bitmapSize.width() / d.width(), ky = m_bitmapSize.height() / d.height();
    return {(shown.x() - d.x()) * kx, (shown.y() - d.y()) * ky, shown.width() * kx, shown.height() * ky};
}

void Image::paintEvent(QPaintEvent*)
{
    // An empty rectangle returns before bitmap() is called, so a component without area does not
    // wait for its pixels.
    const QRectF d = drawRect();
    if (d.isEmpty())
        return;
    QPainter p(this);
    p.setClipRect(rect());
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    p.drawImage(d, bitmap());
}

} // namespace platform
