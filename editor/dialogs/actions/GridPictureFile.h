// Reads the picture a user chose as the background of a grid editor: with
// QImageReader, under an explicit limit on the memory the decoded picture
// may take, so that a file announcing a huge picture is refused before it is
// decoded. A file that cannot be read gives a message that says why.
#pragma once

#include <QImage>
#include <QString>

namespace velkaro::editor {

// The most memory a decoded background picture may take.
inline constexpr int kGridPictureLimitMegabytes = 64;

struct GridPicture {
    QImage image;     // null when the file could not be read
    QString problem;  // what to tell the user then
};

GridPicture readGridPicture(const QString& path);

}  // namespace velkaro::editor
