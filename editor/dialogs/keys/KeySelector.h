// The key choice of the two key dialogs (the key action's and the key-press
// condition's): the text "Press a key", the Key box and the Record check
// box, with the key text, its restore copy and the capture flag.
//
// Capture reads the dialog's own key events only: an event filter on the
// dialog and its controls sees the keys Qt delivers to the dialog, which it
// does only while the dialog is the active window, so keys typed into
// another program are never seen. While the capture flag is on, the next
// key pressed in the dialog becomes the key (named by the key-name tables),
// and neither its press nor its release reaches a control: Esc, Enter or
// Space are captured, not acted on. The flag follows Record.
//
// Only a key pressed in the dialog after the wait began is captured: on X11
// a key already down then (the Enter that confirmed the New Condition
// picker, held on) is kept from the controls but not captured, nor are its
// repeats, until it has been let go and pressed again.
//
// A key the desktop takes for a shortcut of its own (Print, say) never
// reaches the dialog; on X11 the dialog learns that the desktop took the
// keyboard from it, and the key held at that moment, pressed since the wait
// began, is captured (platform/os/X11KeyboardTakeover.h).
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QSocketNotifier;
class QWidget;

namespace velkaro::os {
class X11KeyboardTakeover;
}

namespace velkaro::editor {

class KeySelector : public QObject {
    Q_OBJECT

public:
    // The box's text while a key is awaited.
    static constexpr const char* kAwaitingText = "PRESS A KEY";

    // Builds the controls in the area (the dialog's ownArea()).
    KeySelector(QWidget* dialog, QWidget* area, int firstControlId);
    ~KeySelector() override;

    // The key text and its restore copy; the caller's key goes in before
    // the dialog opens.
    std::string key = "a";
    void SetKey(const std::string& name);

    // Opening: shows the key; with no key handed in, recording starts.
    void open();
    // OK's first step: the box's text (typed or captured) becomes the key.
    // True when the key tables know the name (compared exactly).
    bool acceptTyped();

    bool capturing() const { return m_capturing; }
    QLineEdit* keyBox() const { return m_keyBox; }
    QCheckBox* recordBox() const { return m_record; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnRecord();
    void StopCapture();
    void startRecording();
    // A wait for a key begins: keys already down are not captured.
    void beginWait();
    bool pressedSinceWait(const QKeyEvent& event);
    bool isCapturedKey(const QKeyEvent& event) const;
    void watchKeyboardTakeover();
    void readKeyboardTakeover();
    void captureTakenKey(const std::vector<unsigned>& heldKeycodes);

    QWidget* m_dialog;
    QLineEdit* m_keyBox;
    QCheckBox* m_record;
    std::string m_restore;
    bool m_capturing = false;
    // The key last captured, until it is released: its repeats and its
    // release are kept from the controls too.
    struct HeldKey {
        int qtKey;
        quint32 nativeKeycode;
    };
    std::optional<HeldKey> m_heldKey;
    std::unique_ptr<os::X11KeyboardTakeover> m_takeover;
    std::unique_ptr<QSocketNotifier> m_takeoverNotifier;  // goes before the connection it reads
};

}  // namespace velkaro::editor
