/*
 * Locates and creates the per-user folder tree, putting each filesystem error into an error code
 * so that creation goes as far as it can.
 */
#include "gui/UserFolders.h"

#include <QStandardPaths>

#include <system_error>

std::filesystem::path standardUserFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return std::filesystem::path(documents.toStdString()) / "Tavrin Entertainment" / "Velkaro 2";
}

void makeUserFolders(const std::filesystem::path& userFolder, const std::filesystem::path& programTemplate) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(userFolder, error);
    // Without the top folder nothing below it can be made, so it stops here.
    if (!fs::is_directory(userFolder, error)) return;
    fs::create_directories(userFolder / "configs", error);
    const fs::path resources = userFolder / "configuration_resources";
    // An existing resources folder is left wholly alone, even when its template or css/ is
    // missing.
    if (!fs::exists(resources, error)) {
        fs::create_directories(resources, error);
        fs::copy_file(programTemplate, resources / "zvk_template.zvk", fs::copy_options::skip_existing, error);
        fs::create_directories(resources / "css", error);
    }
}
