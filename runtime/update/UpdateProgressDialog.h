// "Velkaro Update": the small window that shows an installer download's
// progress, with Abort. Modeless; Abort (or Escape, or the close box) hides it
// and emits abortClicked().
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

class UpdateProgressDialog : public QDialog {
    Q_OBJECT

public:
    // Control numbers (the controlId property).
    static constexpr int kDialogId = 150;
    static constexpr int kProgressBarId = 1101;
    static constexpr int kProgressTextId = 1102;
    static constexpr int kAbortId = 2;

    explicit UpdateProgressDialog(QWidget* parent = nullptr);

    // `total` 0 or less: the size is unknown (the bar runs busy).
    void showProgress(std::int64_t bytes, std::int64_t total);

    QString progressText() const;
    // -1 while busy.
    int progressPercent() const;

signals:
    void abortClicked();

public slots:
    void reject() override;

private:
    QProgressBar* bar_;
    QLabel* text_;
    QPushButton* abort_;
};
