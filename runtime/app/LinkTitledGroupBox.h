// A group box whose title is a link: a link label lies over the title where
// the box draws it, and a click on it emits titleLinkActivated.
#pragma once

#include <QGroupBox>

class QLabel;

class LinkTitledGroupBox : public QGroupBox {
    Q_OBJECT

public:
    LinkTitledGroupBox(const QString& title, QWidget* parent = nullptr);

    QLabel* titleLink() const { return link_; }

signals:
    void titleLinkActivated();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeLink();

    QLabel* link_;
};
