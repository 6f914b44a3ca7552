#pragma once
// Toolbar pictures: the style's standard icons where it has one, simple
// drawn ones for the channel clipboard keys; the program's own picture for
// its windows. The drawn ones are sharp at every scale.
#include <QIcon>

class QStyle;

namespace tevra {

enum class ToolIcon {
    New,
    Open,
    Save,
    Read,
    Port,
    Write,
    Cut,
    Copy,
    Paste,
    Delete,
    Undo,
    Redo,
    About
};

QIcon MakeToolIcon(ToolIcon kind, const QStyle* style);
QIcon MakeProgramIcon();

}  // namespace tevra
