#pragma once

#include <QWidget>

class QPlainTextEdit;

// The console: a window of the program that shows what it writes to standard
// output and standard error, the last 250 lines.
class ConsoleWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLines = 250;

    explicit ConsoleWindow(QWidget* parent = nullptr);

    // Appends text as it arrives (it may end inside a line).
    void appendText(const QString& text);
    QString text() const;

signals:
    // The user closed it with its close box: it is only hidden.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* view_;
};
