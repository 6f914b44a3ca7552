#pragma once
// Toolbar pictures: the style's standard icons where it has one, simple
// drawn ones for the channel clipboard keys.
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

}  // namespace tevra
