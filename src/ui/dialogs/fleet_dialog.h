#pragma once
// Program > Fleet...: the configuration in the main window written to
// several radios at once, each with its row of the values table, a row per
// port showing its radio's serial number, values, state and progress.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "core/app/prompt.h"
#include "core/data/workspace.h"
#include "platform/fleet_runner.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tevra {

using FleetPortLister = std::function<std::vector<FleetPort>()>;

class FleetDialog : public QDialog {
    Q_OBJECT
public:
    // An empty lister offers the ports of the port list ("COMn").
    FleetDialog(Workspace& ws, Prompt& prompt, QWidget* parent = nullptr,
                FleetPortLister ports = {});
    ~FleetDialog() override;

    void LoadValues(const QString& file);
    void SaveValues(const QString& file);
    // Checks everything and starts; false when it was refused (said why).
    bool Start();
    // Asks, then stops every radio.
    void AskStop();
    bool Running() const;

    void reject() override;

private:
    void AddValuesRow(const FleetRow& row);
    std::string ValuesText(std::vector<int>* firstLines = nullptr) const;
    FleetPlace RowPlace(std::vector<int> firstLines) const;
    void Show(const FleetProgress& progress);
    void ShowPercent(int row, int percent);
    void ShowTally();
    void Finished();
    void SetRunning(bool running);

    Workspace& ws_;
    Prompt& prompt_;
    std::vector<FleetPort> ports_;
    std::vector<FleetPort> chosen_;
    std::unique_ptr<FleetRunner> runner_;
    QListWidget* portList_;
    QTableWidget* values_;
    QTableWidget* radios_;
    QCheckBox* backup_;
    QCheckBox* verify_;
    QCheckBox* keepGoing_;
    QLineEdit* report_;
    QPushButton* start_;
    QPushButton* stop_;
    QLabel* summary_;
    QString warning_;                 // the last backup, history entry or report not kept
    std::vector<QWidget*> settings_;  // disabled while the fleet runs
};

}  // namespace tevra
