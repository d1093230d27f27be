// Pictures of the action dialogs and the grid editors, to look at them as a
// user sees them (run it under Xvfb: scripts/with-xvfb.sh):
//   editor_action_screenshots OUTDIR
// writes one PNG per action dialog (named after its type, opened for a new
// action through the dialog factory as the Bindings page opens it) and
// sheet-N.png, six dialogs to a sheet.
#include <QTest>

#include "editor/dialogs/ActionTypes.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/model/CZVKAction.h"
#include "gui/ToolTips.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <functional>

namespace {

using namespace velkaro::editor;

// Runs the action on the next modal window, once it is shown.
void onNextModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

QImage grabbed(QWidget* dialog) {
    if (!QTest::qWaitForWindowExposed(dialog)) std::fprintf(stderr, "a dialog was not shown\n");
    QTest::qWait(100);
    return dialog->grab().toImage();
}

QString fileNameOf(const char* displayName) {
    QString name = QString::fromLatin1(displayName).toLower();
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return name + QStringLiteral(".png");
}

bool saveSheets(const std::vector<QImage>& pictures, const QString& out) {
    constexpr int kPerSheet = 6;
    constexpr int kColumns = 2;
    constexpr int kGap = 16;
    bool ok = true;
    for (size_t first = 0; first < pictures.size(); first += kPerSheet) {
        const size_t end = std::min(pictures.size(), first + kPerSheet);
        int cellWidth = 0;
        int cellHeight = 0;
        for (size_t i = first; i < end; ++i) {
            cellWidth = std::max(cellWidth, pictures[i].width());
            cellHeight = std::max(cellHeight, pictures[i].height());
        }
        const int rows = static_cast<int>((end - first + kColumns - 1) / kColumns);
        QImage sheet(kColumns * (cellWidth + kGap) + kGap, rows * (cellHeight + kGap) + kGap, QImage::Format_RGB32);
        sheet.fill(QColor(90, 90, 90));
        QPainter painter(&sheet);
        for (size_t i = first; i < end; ++i) {
            const int slot = static_cast<int>(i - first);
            painter.drawImage(kGap + (slot % kColumns) * (cellWidth + kGap),
                              kGap + (slot / kColumns) * (cellHeight + kGap), pictures[i]);
        }
        painter.end();
        ok = sheet.save(out + QStringLiteral("sheet-%1.png").arg(first / kPerSheet + 1)) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: editor_action_screenshots OUTDIR\n");
        return 2;
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new ToolTipTimingStyle(QStringLiteral("Fusion")));
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');

    dialogtest::FakeEditorContext context;
    std::vector<QImage> pictures;
    bool ok = true;
    for (const ActionType& type : actionTypes()) {
        const std::string name = type.displayName;
        if (name == "Key" || name.find("Grid") != std::string::npos) continue;
        std::unique_ptr<CZVKAction> action = type.create();
        onNextModal([&](QWidget* dialog) {
            pictures.push_back(grabbed(dialog));
            ok = pictures.back().save(out + fileNameOf(type.displayName)) && ok;
            dialog->close();
        });
        DialogFactory::standard().editAction(context, nullptr, *action, true);
    }
    ok = saveSheets(pictures, out) && ok;
    return ok ? 0 : 1;
}
