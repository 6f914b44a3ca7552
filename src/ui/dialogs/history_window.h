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

// What the buttons do with the selected entry.
struct HistoryActions {
    std::function<void(const HistoryEntry&)> open;
    std::function<void(const HistoryEntry&)> compare;
    std::function<void(const HistoryEntry&)> restore;
};

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(const Workspace& ws, const std::filesystem::path& file, HistoryActions actions,
                  QWidget* parent = nullptr);

    // The entries listed, in their order.
    const std::vector<const HistoryEntry*>& Listed() const { return listed_; }

private:
    void Fill();
    void SelectionChanged();
    const HistoryEntry* Selected() const;

    const Workspace& ws_;
    HistoryActions actions_;
    HistoryRead history_;
    std::vector<const HistoryEntry*> listed_;
    QLabel* notice_;
    QLineEdit* serial_;
    QComboBox* operation_;
    QTreeWidget* list_;
    QLabel* reason_;
    QPushButton* open_;
    QPushButton* compare_;
    QPushButton* restore_;
};

}  // namespace tevra
