// The image-format plugin of TestImageFormat.h.
#include "TestImageFormat.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QThread>

namespace {

bool StartsWithMagic(QIODevice *device)
{
    // peek leaves the device position unchanged, so a declined probe consumes nothing. sizeof
    // counts the terminating zero, hence the minus one: the eleven magic characters are compared.
    return device
        && device->peek(qsizetype(sizeof kwtest::TestImageMagic) - 1) == kwtest::TestImageMagic;
}

class TestImageHandler final : public QImageIOHandler
{
public:
    bool canRead() const override
    {
        if (!StartsWithMagic(device()))
            return false;
        // Sets the format name during the probe, so Qt learns it when it asks canRead.
        setFormat("kwtest");
        return true;
    }

    bool read(QImage *image) override
    {
        if (!StartsWithMagic(device()))
            return false;
        // Consumes the rest of the data; anything after the magic does not affect the picture.
        device()->readAll();
        const QCoreApplication *app = QCoreApplication::instance();
        // With no application instance the picture reads as decoded on a worker.
        const bool gui = app && QThread::currentThread() == app->thread();
        *image = QImage(8, 8, QImage::Format_RGB32);
        image->fill(Qt::darkCyan);
        image->setText(QLatin1StringView(kwtest::DecodedOnKey),
            gui ? QStringLiteral("gui") : QStringLiteral("worker"));
        return true;
    }
};

} // namespace

class TestImagePlugin final : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "TestImagePlugin.json")

public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override
    {
        // Only reading is claimed, and only when "kwtest" is asked for by name or no format is
        // given and the data begins with the magic.
        if (format == "kwtest" || (format.isEmpty() && StartsWithMagic(device)))
            return CanRead;
        return {};
    }

    QImageIOHandler *create(QIODevice *device, const QByteArray &format) const override
    {
        auto *handler = new TestImageHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

#include "TestImagePlugin.moc"
