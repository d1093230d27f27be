// A Qt 6 text field for the typing tests: a window titled by the first
// argument whose only control is a multi-line text field with the keyboard
// focus. On each change it writes the field's whole text to the file named
// by the second argument (replaced at once, never half written). Qt reads
// the keyboard through the X server's keyboard extension, as most desktop
// programs do.
#include <QApplication>
#include <QPlainTextEdit>
#include <QSaveFile>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    const QString output = arguments.at(2);
    QPlainTextEdit field;
    field.setWindowTitle(arguments.at(1));
    field.resize(480, 240);
    QObject::connect(&field, &QPlainTextEdit::textChanged, [&field, &output]() {
        QSaveFile file(output);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(field.toPlainText().toUtf8());
            file.commit();
        }
    });
    field.show();
    return application.exec();
}
