/*
 * Expands the VELKARO_POINTER_DIALOG_VALUES table once per use, one entry per row in table order.
 * That order keeps the defaults, the reads from a pointer, the writes back and the keyword array
 * aligned with the PointerKey enum.
 */
#include "editor/dialogs/PointerValues.h"

#include "editor/model/EditorMousePointer.h"

namespace velkaro::editor {

PointerValues::PointerValues()
    : m_texts{{
#define VELKARO_POINTER_DEFAULT(Name, keyword, initial) initial,
          VELKARO_POINTER_DIALOG_VALUES(VELKARO_POINTER_DEFAULT)
#undef VELKARO_POINTER_DEFAULT
      }} {
}

void PointerValues::setMode(const std::string& mode) { set(PointerKey::Mode, mode.empty() ? "wand" : mode); }

PointerValues PointerValues::of(const EditorMousePointer& pointer) {
    PointerValues values;
#define VELKARO_POINTER_READ(Name, keyword, initial) values.set(PointerKey::Name, pointer.get##Name());
    VELKARO_POINTER_DIALOG_VALUES(VELKARO_POINTER_READ)
#undef VELKARO_POINTER_READ
    values.setMode(pointer.getMode());
    return values;
}

void PointerValues::storeInto(EditorMousePointer& pointer) const {
#define VELKARO_POINTER_WRITE(Name, keyword, initial) pointer.set##Name((*this)[PointerKey::Name]);
    VELKARO_POINTER_DIALOG_VALUES(VELKARO_POINTER_WRITE)
#undef VELKARO_POINTER_WRITE
}

const char* PointerValues::keyword(PointerKey key) {
    static const char* const kKeywords[] = {
#define VELKARO_POINTER_KEYWORD(Name, keyword, initial) #keyword,
        VELKARO_POINTER_DIALOG_VALUES(VELKARO_POINTER_KEYWORD)
#undef VELKARO_POINTER_KEYWORD
    };
    // The key indexes the array directly; the array has one keyword per table row,
    // kPointerKeyCount in all.
    return kKeywords[static_cast<size_t>(key)];
}

}  // namespace velkaro::editor
