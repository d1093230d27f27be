// The launcher's request to show a file, on a private session bus of the
// test's own (dbus-daemon): a file manager that takes ShowItems gets the
// file's address; without one, the file's folder goes to the desktop's opener
// (a probe in xdg-open's place on PATH that records its arguments, so nothing
// is really opened).
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "gui/QtProgramLauncher.h"
#include "tests/support/SignalProbe.h"
#include "tests/support/TempFolder.h"

namespace {

// The file manager's service, as the desktop's file managers offer it.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;

public slots:
    Q_SCRIPTABLE void ShowItems(const QStringList& uris, const QString&) { shown += uris; }
};

class FileManagerRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "no dbus-daemon on this system";
        bus_.start(daemon, {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(bus_.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([this]() { return bus_.canReadLine(); }, 10000));
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        // The launcher's first use of the session bus reads it from here.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        velkarotest::placeSignalProbe(opener());
        qputenv("PATH", QByteArray::fromStdString(opener().parent_path().string()) + ":" + path_);
    }
    void TearDown() override
    {
        qputenv("PATH", path_);
        if (bus_.state() != QProcess::NotRunning) {
            bus_.kill();
            bus_.waitForFinished();
        }
    }

    std::filesystem::path opener() const { return std::filesystem::path(folder_.path()) / "xdg-open"; }
    bool openerRan() const { return std::filesystem::exists(velkarotest::probeRecordPath(opener())); }

    QProcess bus_;
    QString address_;
    velkarotest::TempFolder folder_{"velkaro-opener"};
    const QByteArray path_ = qgetenv("PATH");
};

TEST_F(FileManagerRequest, TheFileManagerShowsTheFile)
{
    QDBusConnection fileManagerBus = QDBusConnection::connectToBus(address_, QStringLiteral("fileManager"));
    ASSERT_TRUE(fileManagerBus.isConnected());
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManagerBus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                              QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(fileManagerBus.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    QtProgramLauncher launcher;
    const QString file = QStringLiteral("/home/someone/configs/my game #1.zvk");
    EXPECT_TRUE(launcher.showInFileManager(file));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !fileManager.shown.isEmpty(); }, 10000));
    EXPECT_EQ(fileManager.shown, QStringList{QUrl::fromLocalFile(file).toString()});
    EXPECT_FALSE(openerRan());
    QDBusConnection::disconnectFromBus(QStringLiteral("fileManager"));
}

TEST_F(FileManagerRequest, WithoutAFileManagerTheFolderIsOpened)
{
    QtProgramLauncher launcher;
    EXPECT_TRUE(launcher.showInFileManager(QStringLiteral("/home/someone/configs/racing.zvk")));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return openerRan(); }, 10000));
    const auto record = velkarotest::waitForProbeRecord(opener(), std::chrono::milliseconds(0));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->arguments, std::vector<std::string>{"/home/someone/configs"});
    EXPECT_FALSE(launcher.showInFileManager(QString()));
}

}  // namespace

#include "file_manager_test.moc"
