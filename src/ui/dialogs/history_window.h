#pragma once
// Program > History...: every read, write, restore and information read,
// newest first, filtered by serial number and operation; the selected
// entry's backup opened, compared with the current configuration or
// restored to a radio.
#include <QDialog>
#include <filesystem>
#include <functional>

#include "core/data/workspace.h"
#include "platform/link_history.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tevra {

// What the buttons do with the selected entry. A restore runs on after the
// call returns; it calls `done` once it has ended.
struct HistoryActions {
    std::function<void(const HistoryEntry&)> open;
    std::function<void(const HistoryEntry&)> compare;
    std::function<void(const HistoryEntry&, std::function<void()> done)> restore;
};

// The entry's time as the user reads it: local, with the zone.
QString HistoryTime(const HistoryEntry& entry);

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(const Workspace& ws, const std::filesystem::path& file, HistoryActions actions,
                  QWidget* parent = nullptr);

    // The entries listed, in their order. The list shows the newest at once
    // and takes the rest in on the event loop, so a long file never holds
    // the window up.
    const std::vector<const HistoryEntry*>& Listed() const { return listed_; }
    // The file read again, as after a restore from this window.
    void Reload();

private:
    void ReadFile();
    void Fill();
    // The rows from `from` on, a run at a time, while `generation` is the latest fill.
    void FillOn(int generation, std::size_t from);
    void AddRows(std::size_t from, std::size_t to);
    void SelectionChanged();
    const HistoryEntry* Selected() const;

    const Workspace& ws_;
    std::filesystem::path file_;
    HistoryActions actions_;
    HistoryRead history_;
    std::vector<const HistoryEntry*> listed_;
    int filling_ = 0;  // the generation of the running fill, so a newer one ends it
    QLabel* notice_;
    QLineEdit* serial_;
    QComboBox* operation_;
    QTreeWidget* list_;
    QLabel* noMatch_;
    QLabel* reason_;
    QPushButton* open_;
    QPushButton* compare_;
    QPushButton* restore_;
};

}  // namespace tevra
