#pragma once
// Programs a fleet: one complete conversation per port, side by side on the
// Qt event loop. Each port has its own workspace, link, prompt and progress;
// the ports share only the rows still free and the report, both touched
// between operations on the one thread. A radio that fails never stops the
// others.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/app/text_numbers.h"
#include "core/data/workspace.h"
#include "core/fleet/fleet_report.h"
#include "core/fleet/fleet_values.h"
#include "core/io/safe_write.h"

namespace tevra {

struct FleetPort {
    std::string name;    // as the user gave it
    std::string device;  // the device path to open
    int comNumber = 0;   // "COMn" names a number; 0 for a path
};

struct FleetOptions {
    std::vector<FleetPort> ports;
    bool backup = false;  // read what the radio held before writing it
    bool verify = false;
    // A port whose radio is finished waits for the next one.
    bool wait = false;
    int waitIntervalMs = 1500;
    std::filesystem::path report;  // empty: no report file
    FleetPlace place;              // how a refusal names a line of the values
};

enum class FleetState {
    Identifying,
    Reading,  // the backup of what the radio held
    Writing,
    Waiting,  // for the next radio
    Done,
    Failed,
    Skipped,
    Stopped
};
// The state's English word (standard error, reports) and its language text.
const char* FleetStateName(FleetState state);
int FleetStateText(FleetState state);

struct FleetProgress {
    std::size_t port = 0;  // index into FleetOptions::ports
    std::string serial;    // empty until the radio named it
    std::string label;     // of the row the radio took
    std::string values;    // FleetValuesText of that row
    FleetState state = FleetState::Identifying;
    int percent = 0;
    std::string message;        // why it failed
    bool stateChanged = false;  // else only the percent moved
};

struct FleetTally {
    int done = 0;
    int failed = 0;
    int skipped = 0;
    int stopped = 0;
};
// "done 7, failed 1, skipped 2" (stopped only when some were).
std::string FleetTallyText(const FleetTally& tally);

class FleetRunner {
public:
    // `templateWs` is the configuration written to every radio (its
    // password included); `report` the rows of an earlier run of the same
    // fleet, kept and extended.
    FleetRunner(const Workspace& templateWs, std::vector<FleetRow> rows,
                std::vector<FleetReportRow> report, FleetOptions options);
    ~FleetRunner();
    FleetRunner(const FleetRunner&) = delete;
    FleetRunner& operator=(const FleetRunner&) = delete;

    void OnProgress(std::function<void(const FleetProgress&)> told) { progress_ = std::move(told); }
    // A backup, a history entry or the report that could not be kept.
    void OnWarning(std::function<void(const std::string&)> told) { warning_ = std::move(told); }
    // Every port has ended (never with `wait` until Stop).
    void OnFinished(std::function<void()> told) { finished_ = std::move(told); }

    void Start();
    // Stops every port: a running radio is reported stopped, a waiting port ends.
    void Stop();

    bool Finished() const;
    const FleetTally& Tally() const { return tally_; }
    // Why no radio was written: the report cannot be kept or is in use, a
    // row would give an ID a radio done earlier has, too few rows for the
    // radios identified.
    const std::optional<std::string>& Refusal() const { return refusal_; }
    // The report could not be kept after some radio.
    bool ReportLost() const { return reportLost_; }
    const std::vector<FleetReportRow>& Report() const { return report_; }

private:
    class PortRun;
    friend class PortRun;

    // A port's radio named itself; the first round waits for every port.
    void Identified(PortRun& run);
    void AssignFirstRound();
    void Assign(PortRun& run);
    void Ended(PortRun& run, FleetResult result, const std::string& message);
    void PortOver();
    void Tell(const FleetProgress& progress) const;
    void Warn(const std::string& warning) const;
    std::optional<std::string> TakeReport();

    Workspace template_;
    FleetAssignment rows_;
    std::vector<FleetReportRow> report_;
    FleetOptions options_;
    std::set<std::string> done_;              // serial numbers done, earlier or now, as reported
    std::set<std::string> claimed_;           // serial numbers being written now
    std::set<std::filesystem::path> spared_;  // backups the fleet made or its report names
    std::unique_ptr<FileLock> reportLock_;
    bool reportLost_ = false;
    std::vector<std::unique_ptr<PortRun>> runs_;
    bool firstRound_ = true;
    std::optional<std::string> refusal_;
    FleetTally tally_;
    std::function<void(const FleetProgress&)> progress_;
    std::function<void(const std::string&)> warning_;
    std::function<void()> finished_;
};

}  // namespace tevra
