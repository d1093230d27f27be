/*
 * Reads a background picture behind two guards. First, the size the file announces is priced at
 * four bytes a pixel and refused above the megabyte limit before anything is decoded. Then the
 * decode runs under QImageReader's allocation limit, which a scoped guard sets for that one read
 * and puts back afterwards. Every refusal comes back as a null image with a message naming the
 * path and the reason.
 */
#include "editor/dialogs/actions/GridPictureFile.h"

#include <QImageReader>

namespace velkaro::editor {
namespace {

// QImageReader's limit holds for the whole program; it is set for one read.
class AllocationLimit {
public:
    // The program-wide limit in force is taken before the new one is set, so the destructor can
    // put it back.
    explicit AllocationLimit(int megabytes) : m_before(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_before); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_before;
};

QString problemWith(const QString& path, const QString& reason) {
    return QStringLiteral("The picture \"%1\" cannot be shown: %2").arg(path, reason);
}

}  // namespace

GridPicture readGridPicture(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const qint64 limit = qint64(kGridPictureLimitMegabytes) * 1024 * 1024;
    // Example: 4096 x 4096 x 4 is exactly 64 MiB, which is not above the limit and so passes,
    // while one more row is refused. The product is taken in qint64, so a large announced size
    // cannot overflow int. An invalid size skips this check, and the allocation limit is then the
    // only guard.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limit) {
        return {{},
                problemWith(path, QStringLiteral("at %1 x %2 pixels it is larger than %3 MB.")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(kGridPictureLimitMegabytes))};
    }
    QImage image;
    {
        // The inner block ends the guard right after the read, so the limit covers only this
        // decode.
        const AllocationLimit limited(kGridPictureLimitMegabytes);
        if (!reader.read(&image)) return {{}, problemWith(path, reader.errorString() + QLatin1Char('.'))};
    }
    // A read that reports success can still leave a null image, and that is refused as well.
    if (image.isNull()) return {{}, problemWith(path, QStringLiteral("it holds no picture."))};
    return {image, {}};
}

}  // namespace velkaro::editor
