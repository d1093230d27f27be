#include "editor/dialogs/keys/KeySelector.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/keys/KeyEventNaming.h"
#include "gui/ControlIdentity.h"
#include "platform/os/X11KeyboardTakeover.h"
#include "runtime/keys/KeyNameTables.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>

namespace velkaro::editor {
namespace {

constexpr std::string_view kDefaultKey = "a";

}  // namespace

KeySelector::~KeySelector() = default;

KeySelector::KeySelector(QWidget* dialog, QWidget* area, int firstControlId)
    : QObject(dialog),
      m_dialog(dialog),
      m_keyBox(identify(new QLineEdit(area), "keyBox", firstControlId)),
      m_record(identify(new QCheckBox(QStringLiteral("Record"), area), "record", firstControlId + 1)) {
    auto* prompt = identify(new QLabel(QStringLiteral("Press a key"), area), "pressAKey", kStaticControlId);
    auto* label = identify(new QLabel(QStringLiteral("Key"), area), "keyLabel", kStaticControlId);
    label->setBuddy(m_keyBox);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(prompt, 0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_keyBox, 1, 1);
    grid->addWidget(m_record, 1, 2);
    grid->setColumnStretch(1, 1);
    // A click, or Space while Record has the focus and no key is awaited.
    connect(m_record, &QCheckBox::clicked, this, [this] { OnRecord(); });
}

void KeySelector::SetKey(const std::string& name) {
    key = name;
    m_restore = name;
}

void KeySelector::open() {
    if (!key.empty()) m_keyBox->setText(shownText(key));
    // Every control of the dialog exists now; the keys the dialog gets reach
    // one of them, or the dialog itself.
    m_dialog->installEventFilter(this);
    for (QWidget* control : m_dialog->findChildren<QWidget*>()) control->installEventFilter(this);
    watchKeyboardTakeover();
    if (m_restore.empty()) {
        startRecording();
    } else {
        m_keyBox->setFocus();
    }
    // What switching Record off shows when nothing was captured.
    m_restore = std::string(kDefaultKey);
}

void KeySelector::startRecording() {
    m_keyBox->setText(QString::fromLatin1(kAwaitingText));
    m_keyBox->setFocus();
    m_keyBox->setEnabled(false);
    m_capturing = true;
    m_record->setChecked(true);
    beginWait();
}

void KeySelector::beginWait() {
    if (m_takeover) m_takeover->beginWait();
}

bool KeySelector::pressedSinceWait(const QKeyEvent& event) {
    // Qt tells a repeat by the release just before it, and may miss it (read
    // before the repeat's press, or left from a key let go in another
    // window); the X11 watch follows the presses themselves.
    if (!m_takeover || event.nativeScanCode() == 0) return !event.isAutoRepeat();
    return m_takeover->pressedSinceWait(event.nativeScanCode());
}

void KeySelector::OnRecord() {
    m_keyBox->setFocus();
    m_capturing = m_record->isChecked();
    m_keyBox->setEnabled(!m_capturing);
    if (m_capturing) {
        beginWait();
        m_restore = storedText(m_keyBox->text(), m_restore);
        m_keyBox->setText(QString::fromLatin1(kAwaitingText));
    } else if (!m_restore.empty()) {
        m_keyBox->setText(shownText(m_restore));
    }
}

void KeySelector::StopCapture() {
    m_keyBox->setText(shownText(key));
    m_keyBox->setEnabled(true);
    m_capturing = false;
    m_record->setChecked(false);
    m_keyBox->setFocus();
}

void KeySelector::watchKeyboardTakeover() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
    m_takeover = os::X11KeyboardTakeover::open(m_dialog->winId());
    if (!m_takeover) return;
    m_takeoverNotifier = std::make_unique<QSocketNotifier>(m_takeover->descriptor(), QSocketNotifier::Read);
    connect(m_takeoverNotifier.get(), &QSocketNotifier::activated, this, [this] { readKeyboardTakeover(); });
}

void KeySelector::readKeyboardTakeover() {
    captureTakenKey(m_takeover->takenKeys());
    // A broken connection would wake the notifier again and again.
    if (m_takeover->lost()) m_takeoverNotifier->setEnabled(false);
}

void KeySelector::captureTakenKey(const std::vector<unsigned>& heldKeycodes) {
    // Nothing held: the keyboard went to a menu of the dialog's own, say.
    const unsigned keycode = takenKeycode(heldKeycodes);
    if (!m_capturing || keycode == 0) return;
    m_heldKey = HeldKey{0, keycode};
    SetKey(std::string(keyNameOfPress(0, false, keycode)));
    StopCapture();
}

bool KeySelector::acceptTyped() {
    SetKey(storedText(m_keyBox->text(), key));
    return keys::virtualKeyCodeFromString(key) != 0;
}

bool KeySelector::isCapturedKey(const QKeyEvent& event) const {
    if (!m_heldKey) return false;
    if (m_heldKey->nativeKeycode != 0) return event.nativeScanCode() == m_heldKey->nativeKeycode;
    return event.key() == m_heldKey->qtKey;
}

bool KeySelector::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    const auto& keyEvent = *static_cast<QKeyEvent*>(event);

    // Keys reach the dialog only while it is the active window; the test
    // keeps anything else out as well.
    if (type == QEvent::KeyPress && m_capturing && m_dialog->isActiveWindow()) {
        if (!pressedSinceWait(keyEvent)) {
            // A repeat, or a key held since before the wait or pressed in
            // another window: kept, not captured. The events read meanwhile
            // may tell of a takeover.
            readKeyboardTakeover();
            event->accept();
            return true;
        }
        m_heldKey = HeldKey{keyEvent.key(), keyEvent.nativeScanCode()};
        SetKey(std::string(keyNameOfPress(keyEvent.key(), keyEvent.modifiers().testFlag(Qt::KeypadModifier),
                                          keyEvent.nativeScanCode())));
        StopCapture();
        return true;
    }
    const bool kept = m_capturing || isCapturedKey(keyEvent);
    if (type == QEvent::KeyRelease && !keyEvent.isAutoRepeat() && isCapturedKey(keyEvent)) m_heldKey.reset();
    if (!kept) return false;
    // A shortcut taken as the dialog's own key press comes here as that
    // press, and is kept.
    event->accept();
    return true;
}

}  // namespace velkaro::editor
