// Undo and redo of the working configuration, and the list's context menu.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <optional>

#include "core/app/text_numbers.h"
#include "core/data/files/change_detection.h"
#include "ui/main/channel_list.h"
#include "ui/main/localize.h"
#include "ui/main/main_window.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// The menu text naming a dialog.
int DialogTextKey(DialogId id) {
    // Each listed dialog maps to its menu text. Any other id, the channel editor among them, falls
    // through to the radio information tree text.
    switch (id) {
        case DialogId::FunctionOptions:
            return text::other::kMenuFunctionOptions;
        case DialogId::Dtmf:
            return text::other::kMenuDtmf;
        case DialogId::TwoTone:
            return text::other::kMenuTwoTone;
        case DialogId::FiveTone:
            return text::other::kMenuFiveTone;
        case DialogId::Scan:
            return text::other::kMenuScan;
        case DialogId::Alert:
            return text::other::kMenuAlarm;
        case DialogId::CommunicationBook:
            return text::other::kMenuCommuBook;
        case DialogId::TestData:
            return text::other::kMenuTestData;
        case DialogId::ProductionExport:
            return text::other::kMenuProductionExport;
        case DialogId::PrintSelection:
            return text::other::kMenuPrint;
        default:
            return text::other::kTreeRadioInformation;
    }
}

}  // namespace

// The channel editor's step carries the edited row's label as a literal argument. Every other
// dialog's step carries its menu text's number as argKey, so StepText looks that text up in the
// language current when the step is shown.
StepName MainWindow::DialogStepName(DialogId id, int arg) {
    if (id == DialogId::ChannelEditor)
        return {text::other::kStepEditChannel, ToQ(ChannelRowLabel(arg))};
    return {text::other::kStepChangesIn, {}, DialogTextKey(id)};
}

// A change made while another is recorded belongs to that step.
void MainWindow::ApplyChange(const StepName& name, const std::function<void()>& change) {
    // While changing_ is above zero, an outer ApplyChange is recording. The nested change runs
    // directly, so the outer call's one snapshot covers both and the history gets a single step.
    if (changing_ > 0) return change();
    // The whole configuration is copied before the change, so Record receives both the state to
    // restore and the state after it.
    const Configuration before = ws_.working;
    ++changing_;
    change();
    --changing_;
    // The menu items are refreshed only when Record returns true. The caption is shown again in
    // either case.
    if (history_.Record(EncodeStepName(name), before, ws_.working)) UpdateUndoActions();
    ShowCaption();
}

void MainWindow::Undo() {
    // Undo and redo are refused while a change is being recorded. On success, history_ has written
    // the restored state into ws_.working and the list is redrawn from it.
    if (changing_ > 0 || !history_.Undo(ws_.working)) return;
    ShowListByData();
    UpdateUndoActions();
}

void MainWindow::Redo() {
    if (changing_ > 0 || !history_.Redo(ws_.working)) return;
    ShowListByData();
    UpdateUndoActions();
}

void MainWindow::ClearUndoHistory() {
    history_.Clear();
    UpdateUndoActions();
}

// The items name the step they take back or do again.
void MainWindow::UpdateUndoActions() {
    // Each pair is a menu command and whether it is the undo side, so one loop serves both items.
    const std::pair<MenuCommand, bool> items[] = {{MenuCommand::EditUndo, true},
                                                  {MenuCommand::EditRedo, false}};
    for (const auto& [command, undo] : items) {
        const bool can = undo ? history_.CanUndo() : history_.CanRedo();
        const auto& step = undo ? history_.UndoName() : history_.RedoName();
        // When a step is available, the text is the "undo %1" or "redo %1" form filled with the
        // step's name in the current language. Otherwise it is the plain word and the item is
        // disabled.
        QString text =
            can ? OtherText(ws_, undo ? text::other::kMenuUndoStep : text::other::kMenuRedoStep)
                      .arg(StepText(ws_, step))
                : OtherText(ws_, undo ? text::other::kMenuUndo : text::other::kMenuRedo);
        QAction* item = Action(command);
        item->setText(text);
        item->setEnabled(can);
        // The toolbar button is found by object name, and its tooltip drops the menu text's
        // accelerator mark. Without such a child, only the menu item changes.
        if (auto* button = toolBar_->findChild<QAction*>(undo ? "TUndo" : "TRedo")) {
            button->setToolTip(WithoutAccelerator(text));
            button->setEnabled(can);
        }
    }
}

void MainWindow::ShowGridMenu(const QPoint& at) {
    QMenu menu(this);
    menu.setObjectName("GridMenu");
    using enum MenuCommand;
    // Each nullopt becomes a separator. The menu reuses the window's own QActions, so it shows the
    // same texts and enabled states as the Edit menu.
    const std::optional<MenuCommand> items[] = {
        EditChannel,  std::nullopt,           EditUndo,
        EditRedo,     std::nullopt,           ChannelCut,
        ChannelCopy,  ChannelPaste,           ChannelDelete,
        std::nullopt, ChannelInsertRow,       ChannelRemoveRow,
        std::nullopt, ChannelSortByFrequency, ChannelSortByName};
    for (const auto& item : items) {
        if (item)
            menu.addAction(Action(*item));
        else
            menu.addSeparator();
    }
    // `at` is in the list viewport's coordinates and is mapped to the screen. exec blocks until
    // the menu closes, after which the stack menu is destroyed.
    menu.exec(list_->viewport()->mapToGlobal(at));
}

}  // namespace tevra
