#pragma once

#include <QDialog>

class ProgramLauncher;
class QLabel;

// The about box: the program's and the engine library's version texts, the
// maker's lines and a link to the maker's web site (opened by the desktop).
class AboutBox : public QDialog {
    Q_OBJECT

public:
    AboutBox(const QString& programVersion, const QString& engineVersion, ProgramLauncher& launcher,
             QWidget* parent = nullptr);

    QString programVersionText() const;
    QString engineVersionText() const;

private:
    QLabel* programVersion_;
    QLabel* engineVersion_;
};
