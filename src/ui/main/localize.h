#pragma once
// Localisation of windows from the language file, and the shared caption
// and drop-down helpers every dialog uses.
#include <QString>

#include "core/data/workspace.h"

class QWidget;
class QComboBox;

namespace tevra {

// The name of the dynamic property that holds a control's text number.
inline constexpr const char* kTagProperty = "tag";
// Where a tooltip's text number is kept once the tooltip shows its text.
inline constexpr const char* kTipTagProperty = "tipTag";
// The same for an accessible name given as a text number.
inline constexpr const char* kNameTagProperty = "nameTag";

// Caption from the window's tag, the font of other::kFontName and kFontSize on the
// window and every control, then every control's caption and tooltip from
// its text number, and accessible names given as text numbers. Menu items whose caption is a number
// get that number moved into their tag, so the window can be localised again later.
void LocalizeWindow(QWidget* window, const Workspace& ws);

// A menu text as a tooltip shows it: no "&" marker, no "(&X)" form and no
// trailing "...". "&&" stands for one "&".
QString WithoutAccelerator(const QString& text);

// CommandOK and CommandCancel get other::kOk and kCancel.
void SetOkCancelCaptions(QWidget* window, const Workspace& ws);
// CommandClose and CommandHelp get the fixed captions of the current language.
void SetCloseHelpCaptions(QWidget* window, const Workspace& ws);

// The entry equal to `text` (case-sensitive), else the first entry; empty
// when the list is empty.
QString ComboItemByText(const QComboBox* list, const QString& text);
// Entry i when it exists, else the first entry; empty when the list is empty.
QString ComboItemByIndex(const QComboBox* list, int i);

}  // namespace tevra
