#pragma once
// Pieces the small dialogs share.
#include <QDialogButtonBox>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/sections/value_list.h"
#include "core/data/workspace.h"
#include "ui/dialogs/text_keys.h"

class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QWidget;

namespace tevra {

// OK and Cancel buttons named CommandOK and CommandCancel, captioned from
// the language file and wired to accept and reject.
QDialogButtonBox* MakeOkCancel(QDialog* dialog, const Workspace& ws);

// A drop-down list with the given objectName, wide enough for its entries.
QComboBox* NewList(QWidget* parent, const QString& name);
// Replaces the entries with a value list, its language texts looked up.
void FillList(QComboBox* list, const ValueList& values, const Workspace& ws);
void FillList(QComboBox* list, const std::vector<std::string>& entries);
// Entry `index`, or the first entry when there is no such entry.
void SelectEntryOrFirst(QComboBox* list, int index);
// The memory channels of the table as "number  frequency  name" entries,
// ascending; each entry holds its displayed number as its data.
void FillChannelList(QComboBox* list, const Workspace& ws);
// The entry of channel number `channelNumber` (displayed number + 1), else
// the first entry.
void SelectChannel(QComboBox* list, int channelNumber);
// The channel number of the chosen entry; 0 when none is chosen.
uint8_t ChosenChannel(const QComboBox* list);
// Adds `field` in `column` + 1 of `row` with a right-aligned label before it.
QLabel* AddLabelled(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field);
// A box for channel names and the power-on message: the characters the radio
// holds, and a word beside the box naming those it refused.
FilteredTextBox* NewNameBox(QWidget* parent, const Workspace& ws);
// A text box whose typed printable characters go through `map`: the
// character to insert, or nullopt to drop it. The other rules of
// FilteredTextBox (clipboard keys, characters above 127, no menu) hold.
class MappedTextBox : public FilteredTextBox {
public:
    using CharMap = std::function<std::optional<char>(char16_t)>;
    explicit MappedTextBox(CharMap map, QWidget* parent = nullptr);
    void SetMap(CharMap map) { map_ = std::move(map); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CharMap map_;
};

// Runs `action` as `w` gains (true) or loses (false) the focus.
void OnFocusChange(QWidget* w, std::function<void(bool gained)> action);

}  // namespace tevra
