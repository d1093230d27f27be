// Where Save As starts: the name taken from a game, the user's configuration
// folder made when missing, and the save dialog opening in that folder with
// that name (never with the folder's name as the file name).
#include <gtest/gtest.h>

#include "editor/main/QtEditorServices.h"
#include "editor/main/SuggestedFileName.h"
#include "gui/FakeHelpService.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/support/TempFolder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <filesystem>

namespace {

using namespace velkaro::editor;

// Characters that cannot appear in a plain name are dropped, and a run of them between words
// becomes one space: "C:\\Games\\Quake" gives "C Games Quake". Leading dots and outer blanks go.
// An existing ".ZVK" in any case is kept as it is, and non-ASCII letters stay. A game name with
// nothing usable left gives an empty string rather than ".zvk".
TEST(SuggestedFileName, APlainFileNameFromTheGamesName) {
    const struct {
        std::string game;
        const char* file;
    } cases[] = {
        {"Alpha", "Alpha.zvk"},
        {"**NEWGAME**", "NEWGAME.zvk"},
        {"Half-Life 2: Episode One", "Half-Life 2 Episode One.zvk"},
        {"../../etc/passwd", "etc passwd.zvk"},
        {"C:\\Games\\Quake", "C Games Quake.zvk"},
        {"  two\t\nlines\x01  ", "two lines.zvk"},
        {".hidden", "hidden.zvk"},
        {"Mine.ZVK", "Mine.ZVK"},
        {"Ωmega 🎮", "Ωmega 🎮.zvk"},
        {"", ""},
        {" .. ", ""},
        {"???", ""},
        {std::string(500, 'N'), nullptr},
    };
    for (const auto& c : cases) {
        const QString name = suggestedFileName(c.game);
        // A null file marks the long case: 500 N's are cut to kMaxSuggestedNameLength before
        // ".zvk" is added.
        if (c.file) {
            EXPECT_EQ(name.toStdString(), c.file) << c.game;
        } else {
            EXPECT_EQ(name, QString(kMaxSuggestedNameLength, QLatin1Char('N')) + ".zvk");
        }
    }
}

// Points the documents folder at a private home for the test's length.
class PrivateHome {
public:
    // Keeps the old HOME and XDG_CONFIG_HOME, then points both into the temporary folder, so the
    // documents and config paths resolve there.
    PrivateHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", QByteArray::fromStdString(folder_.path()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder_.path() + "/.config"));
    }
    // The destructor body restores the variables first; folder_ is destroyed after it, removing
    // the private home once nothing points there.
    ~PrivateHome() {
        qputenv("HOME", home_);
        qputenv("XDG_CONFIG_HOME", config_);
    }
    std::string path() const { return folder_.path(); }

private:
    velkarotest::TempFolder folder_{"velkaro-home"};
    QByteArray home_;
    QByteArray config_;
};

TEST(QtSaveDialog, TheConfigurationFolderIsMadeAndTheDialogStartsInItWithTheName) {
    PrivateHome home;
    FakeHelpService help;
    QtEditorServices services(help, nullptr);
    const std::filesystem::path user = std::filesystem::path(home.path()) / "Documents/Tavrin Entertainment/Velkaro 2";
    // The fresh home has no user folder, so finding one afterwards shows that
    // configurationFolder() made it.
    ASSERT_FALSE(std::filesystem::exists(user));

    const QString folder = services.configurationFolder();
    EXPECT_EQ(folder.toStdString(), (user / "configs").string());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The call also makes a sibling "configuration_resources" folder next to "configs".
    EXPECT_TRUE(std::filesystem::is_directory(user / "configuration_resources"));

    // The three cases are: an existing folder with a name, the same folder with no name, and a
    // folder that does not exist. In the last case only the name is checked, and it must stay
    // "Alpha.zvk" rather than "configs".
    const struct {
        QString folder;
        QString fileName;
        QString directory;  // empty: the dialog's own choice
    } cases[] = {
        {folder, QStringLiteral("Alpha.zvk"), folder},
        {folder, QString(), folder},
        // A folder that cannot be there: its name is not taken for a file.
        {QString::fromStdString(home.path() + "/missing/configs"), QStringLiteral("Alpha.zvk"), QString()},
    };
    for (const auto& c : cases) {
        QString directory;
        QString typed;
        // The callback records the folder the dialog opened in and the text of its name field,
        // then rejects the dialog, so the save returns an empty name.
        qttest::onNextModal([&](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            directory = dialog->directory().absolutePath();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            typed = name->text();
            dialog->reject();
        });
        const QString chosen =
            services.saveFileName(nullptr, {QStringLiteral("Save As"), c.folder, QStringLiteral("zvk Files: (*.zvk)"),
                                            QStringLiteral("zvk"), c.fileName});
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(typed.toStdString(), c.fileName.toStdString()) << c.folder.toStdString();
        // An empty expected directory means the folder the dialog picks is not checked.
        if (!c.directory.isEmpty()) {
            EXPECT_EQ(directory.toStdString(), c.directory.toStdString());
        }
    }
}

}  // namespace
