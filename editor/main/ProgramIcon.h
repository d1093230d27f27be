// The editor's program icon, drawn here: a controller's outline with a pencil.
#pragma once

#include <QIcon>

namespace velkaro::editor {

QIcon programIcon();

}  // namespace velkaro::editor
