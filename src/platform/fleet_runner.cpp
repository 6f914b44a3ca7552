/*
 * Writes one template configuration to many radios across several ports at once. FleetRunner
 * builds a PortRun for each port, and each run identifies the radio on its port by serial number.
 * The run then gets a row of values through Identified and Assign, optionally reads a backup, and
 * writes the template with that row applied. Each radio's end goes through Ended, which appends a
 * report row, counts it and rewrites the report file. In the first round no row is handed out
 * until every port has identified once. With the wait option a port polls on a timer for its next
 * radio, and PortOver calls the finished callback once every run is over.
 */
#include "platform/fleet_runner.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>

#include "core/data/sections/emg.h"
#include "core/editors/emg_show.h"
#include "platform/qt_link.h"

namespace tevra {
namespace {

// A CRLF pair becomes one space because the '\r' is skipped and the '\n' replaced: "a\r\nb" gives
// "a b". A lone '\r' or '\n' also becomes a space.
std::string OneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line.push_back(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
    }
    return line;
}

// The serial is taken from the information area of a comm image, as EMGShownText shows it; radios
// are told apart by comparing these strings.
std::string SerialOf(const CommData& image) {
    EMGData information;
    EMGFromImage(image, information);
    return EMGShownText(information.SerialNumber);
}

}  // namespace

namespace {

struct FleetStateWords {
    const char* english;
    int text;
};

// In the order of FleetState.
constexpr FleetStateWords kFleetStateWords[] = {
    {"identifying", text::other::kFleetStateIdentifying},
    {"reading backup", text::other::kFleetStateReading},
    {"writing", text::other::kFleetStateWriting},
    {"waiting", text::other::kFleetStateWaiting},
    {"done", text::other::kFleetStateDone},
    {"failed", text::other::kFleetStateFailed},
    {"skipped", text::other::kFleetStateSkipped},
    {"stopped", text::other::kFleetStateStopped},
};
// The table's length must equal Stopped + 1, so a state added before Stopped fails the build until
// its entry is added here.
static_assert(std::size(kFleetStateWords) == static_cast<std::size_t>(FleetState::Stopped) + 1);

}  // namespace

const char* FleetStateName(FleetState state) {
    return kFleetStateWords[static_cast<std::size_t>(state)].english;
}

int FleetStateText(FleetState state) {
    return kFleetStateWords[static_cast<std::size_t>(state)].text;
}

// For example done 3, failed 1, skipped 0, stopped 0 gives "done 3, failed 1, skipped 0"; stopped
// is appended only when it is nonzero.
std::string FleetTallyText(const FleetTally& t) {
    std::string text = "done " + std::to_string(t.done) + ", failed " + std::to_string(t.failed) +
                       ", skipped " + std::to_string(t.skipped);
    if (t.stopped > 0) text += ", stopped " + std::to_string(t.stopped);
    return text;
}

// One port: its radios one after another, each a fresh copy of the
// template. Questions are answered as a script would (go on, no retry);
// the password cannot be asked again, so a wrong one fails the radio.
class FleetRunner::PortRun : public LinkUi, public Prompt, public LinkJournal {
public:
    // ws_ is declared before link_, so the link is built on the template copy, with this object as
    // its UI and prompt. Writes are recorded under "fleet", and the backups share the runner's set
    // of backup files already named in the report.
    PortRun(FleetRunner& fleet, std::size_t index)
        : fleet_(fleet), index_(index), ws_(fleet.template_), link_(ws_, *this, *this) {
        const auto& port = fleet.options_.ports[index];
        link_.UsePort(port.device, port.name, [this](const std::string& w) { fleet_.Warn(w); });
        link_.History().NameWrites("fleet");
        link_.Session().SetJournal(this);
        link_.Session().SetVerifyAfterWrite(fleet.options_.verify);
        link_.Backups().Spare(&fleet.spared_);
        // A production line starts with empty ports: it waits for radios.
        waiting_ = fleet.options_.wait;
        waitTimer_.setSingleShot(true);
        // The handler is tied to context_, so a pending retry is dropped together with the port.
        QObject::connect(&waitTimer_, &QTimer::timeout, &context_, [this] { Identify(); });
    }

    // The radio on the port names itself.
    void Identify() {
        // Each identification starts from a fresh template copy, which clears the configuration,
        // row and backup left by the previous radio.
        ws_ = fleet_.template_;
        ws_.state.ComPort = static_cast<int16_t>(fleet_.options_.ports[index_].comNumber);
        row_.reset();
        backupFile_.clear();
        // While the port is polling, the state shown is Waiting rather than Identifying.
        Run(Stage::Identify, waiting_ ? FleetState::Waiting : FleetState::Identifying,
            [](LinkSession& s) { return s.ReadRadioInfo(); });
    }

    // The row for the identified radio: backup, then write.
    void Proceed(const FleetRow& row) {
        row_ = row;
        // The workspace is saved before the read because the read replaces its configuration;
        // After restores it before writing.
        if (fleet_.options_.backup) {
            beforeRead_ = ws_;
            Run(Stage::Backup, FleetState::Reading, [](LinkSession& s) { return s.StartRead(); });
            return;
        }
        Write();
    }

    void End(FleetResult result, const std::string& message) {
        stage_ = Stage::None;
        const auto state = result == FleetResult::Done      ? FleetState::Done
                           : result == FleetResult::Skipped ? FleetState::Skipped
                           : result == FleetResult::Stopped ? FleetState::Stopped
                                                            : FleetState::Failed;
        message_ = message;
        // Counted before it is shown, so a running count includes it.
        fleet_.Ended(*this, result, message);
        SetState(state);
        // In wait mode the port goes back to polling for another radio instead of ending.
        if (fleet_.options_.wait && !stopping_) {
            // The row shows how the radio ended until the next one names itself.
            waiting_ = true;
            waitTimer_.start(fleet_.options_.waitIntervalMs);
            return;
        }
        Over();
    }

    // Ends the port without a report of its own: nothing was under way.
    void Over() {
        waitTimer_.stop();
        stage_ = Stage::None;
        // Over can be reached from Stop, Assign, AssignFirstRound and End, but only the first call
        // tells the runner.
        if (over_) return;
        over_ = true;
        // A port stopped while polling or identifying shows Stopped; one that already ended keeps
        // its result.
        if (stopping_ && (state_ == FleetState::Waiting || state_ == FleetState::Identifying))
            SetState(FleetState::Stopped);
        fleet_.PortOver();
    }

    void Stop() {
        stopping_ = true;
        waitTimer_.stop();
        // Stopping a running operation leads through Finished to After, where stopping_ turns the
        // outcome into Stopped.
        if (link_.Session().CurrentOperation() != Operation::Idle)
            link_.Session().Stop();
        else if (stage_ == Stage::None || stage_ == Stage::Assign)
            Over();
        // Otherwise the step just ended goes on to see `stopping_`.
    }

    // LinkUi
    void OpenProgress(const std::string&, const std::string&) override {}
    // While polling, no progress is sent, so tries at an empty port stay silent.
    void SetProgressValue(int percent) override {
        percent_ = percent;
        if (!waiting_) fleet_.Tell(Progress(false));
    }
    void CloseProgress() override {}
    void AskPassword(std::string&) override { passwordRefused_ = true; }
    void Finished(Operation, bool ok) override {
        finishedSeen_ = true;
        // The session is still inside its own handler: go on once it is out.
        QTimer::singleShot(0, &context_, [this, ok] { After(ok); });
    }

    // Prompt
    Answer Ask(const std::string& text, Buttons buttons, Icon, const std::string&) override {
        // An Ok message is kept as one line for Failure. OkCancel and yes/no questions are
        // accepted, and a retry is refused.
        switch (buttons) {
            case Buttons::Ok:
                told_ = OneLine(text);
                return Answer::Ok;
            case Buttons::OkCancel:
                return Answer::Ok;
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return Answer::Yes;
            case Buttons::RetryCancel:
                return Answer::Cancel;
        }
        return Answer::Cancel;
    }

    // LinkJournal: tries at a port waiting for a radio leave no entries,
    // nor does the radio it already had.
    void Record(const LinkOutcome& outcome) override {
        // The serial compared is the one the read just put into ws_.image, so polling an empty
        // port or the same radio adds no history entry.
        if (waiting_ && outcome.operation == Operation::ReadInfo &&
            (outcome.result != LinkOutcome::Result::Done || SerialOf(ws_.image) == lastSerial_))
            return;
        link_.History().Record(outcome);
    }

    // changed is true only when sent from SetState; percent updates send false.
    FleetProgress Progress(bool changed) const {
        return {index_,
                serial_,
                row_ ? row_->label : "",
                row_ ? FleetValuesText(*row_) : "",
                state_,
                percent_,
                message_,
                changed};
    }

    std::size_t Index() const { return index_; }
    const std::string& Serial() const { return serial_; }
    const std::optional<FleetRow>& Row() const { return row_; }
    const std::string& BackupFile() const { return backupFile_; }
    const LinkHistory& History() { return link_.History(); }
    // True after a successful identification with a serial, until Assign gives a row or End resets
    // the stage.
    bool AwaitingRow() const { return stage_ == Stage::Assign && !row_; }
    bool FirstIdentification() const { return firstIdentification_; }
    bool IsOver() const { return over_; }
    bool Stopping() const { return stopping_; }

private:
    enum class Stage { None, Identify, Assign, Backup, Write };

    // Per-step flags are reset for each step. While waiting after a radio has ended, the state is
    // left alone so its result stays shown.
    void Run(Stage stage, FleetState state, bool (*start)(LinkSession&)) {
        stage_ = stage;
        finishedSeen_ = passwordRefused_ = false;
        told_.clear();
        if (!waiting_ || !Ended()) {
            percent_ = 0;
            SetState(state);
        }
        // If the step did not start and no Finished came, After(false) is queued, so every step
        // ends through After.
        if (!start(link_.Session()) && !finishedSeen_)
            QTimer::singleShot(0, &context_, [this] { After(false); });
    }

    void Write() {
        // The row's values go into the working radio of the freshly restored template copy.
        ApplyFleetRow(*row_, ws_.working.radio);
        // The row is the identified radio's: another put on the port since
        // is refused before anything is written.
        link_.Session().IdentifyBeforeWrite(
            [this](const CommData& information) -> std::optional<std::string> {
                const auto found = SerialOf(information);
                if (found == serial_) return std::nullopt;
                return "the radio on the port (serial " + ReportedFleetText(found) +
                       ") is not the one identified; not written";
            });
        Run(Stage::Write, FleetState::Writing, [](LinkSession& s) { return s.StartWrite(); });
    }

    // A password refusal takes precedence over any message; with neither, a generic text is used.
    std::string Failure() const {
        if (passwordRefused_) return "the radio's programming password does not match";
        return told_.empty() ? "the operation did not start" : told_;
    }

    void After(bool ok) {
        switch (stage_) {
            case Stage::Identify:
                return AfterIdentify(ok);
            case Stage::Backup:
                if (!ok)
                    return End(stopping_ ? FleetResult::Stopped : FleetResult::Failed, Failure());
                // The backup name comes from the last history entry, which the read just recorded.
                backupFile_ = link_.History().Last() ? link_.History().Last()->backup : "";
                // The read put the radio's configuration in; the write takes the template's.
                ws_ = beforeRead_;
                // A stop takes effect only after the workspace is restored, and no write is
                // started.
                if (stopping_) return End(FleetResult::Stopped, {});
                if (backupFile_.empty())
                    return End(FleetResult::Failed,
                               "what the radio held could not be kept as a backup; not written");
                return Write();
            case Stage::Write:
                if (ok) return End(FleetResult::Done, {});
                return End(stopping_ ? FleetResult::Stopped : FleetResult::Failed, Failure());
            case Stage::None:
            case Stage::Assign:
                return;
        }
    }

    void AfterIdentify(bool ok) {
        // first is captured before being cleared, so the runner hears of each port's first
        // identification even when it failed.
        const bool first = firstIdentification_;
        firstIdentification_ = false;
        const std::string serial = ok ? SerialOf(ws_.image) : "";
        if (stopping_) {
            Over();
        } else if (waiting_ && (!ok || serial == lastSerial_)) {
            // No radio yet, or still the one it had: try again. Once the
            // port was empty, the radio it had may come back to be written.
            if (!ok) lastSerial_.clear();
            stage_ = Stage::None;
            waitTimer_.start(fleet_.options_.waitIntervalMs);
        } else {
            waiting_ = false;
            serial_ = serial;
            if (ok) lastSerial_ = serial;
            stage_ = Stage::Assign;
            if (!ok)
                End(FleetResult::Failed, Failure());
            else if (serial.empty())
                End(FleetResult::Failed,
                    "the radio has no serial number in its information area; a fleet tells its "
                    "radios apart by it");
        }
        // The runner is told on the first identification, whatever its result, and whenever a row
        // is needed.
        if (first || AwaitingRow()) fleet_.Identified(*this);
    }

    bool Ended() const {
        return state_ == FleetState::Done || state_ == FleetState::Failed ||
               state_ == FleetState::Skipped || state_ == FleetState::Stopped;
    }

    void SetState(FleetState state) {
        // A repeated state is ignored, except Identifying, which is sent again so that each new
        // identification shows.
        if (state == state_ && state != FleetState::Identifying) return;
        state_ = state;
        // The message survives only for Failed; every other state clears it.
        if (state != FleetState::Failed) message_.clear();
        fleet_.Tell(Progress(true));
    }

    FleetRunner& fleet_;
    const std::size_t index_;
    Workspace ws_;
    QtLink link_;
    QObject context_;  // deferred steps die with the port
    QTimer waitTimer_;
    Workspace beforeRead_;
    Stage stage_ = Stage::None;
    FleetState state_ = FleetState::Identifying;
    std::string serial_;
    std::string lastSerial_;  // the radio the port had last
    std::optional<FleetRow> row_;
    std::string backupFile_;
    std::string message_;
    std::string told_;  // the last message the operation showed
    int percent_ = 0;
    bool waiting_ = false;
    bool firstIdentification_ = true;
    bool finishedSeen_ = false;
    bool passwordRefused_ = false;
    bool stopping_ = false;
    bool over_ = false;
};

FleetRunner::FleetRunner(const Workspace& templateWs, std::vector<FleetRow> rows,
                         std::vector<FleetReportRow> report, FleetOptions options)
    : template_(templateWs),
      rows_(std::move(rows)),
      report_(std::move(report)),
      options_(std::move(options)) {
    // Each serial the report already shows as done is counted once. Its written values are taken
    // out of rows_, and any errors are joined with newlines into refusal_, which makes Start do
    // nothing.
    std::vector<FleetRow> written;
    for (const auto& row : report_) {
        if (!row.backup.empty()) spared_.insert(row.backup);
        if (FleetRowDone(row) && done_.insert(row.serial).second)
            written.push_back(WrittenFleetValues(row));
    }
    std::string refused;
    for (const auto& error : rows_.TakeDone(written))
        refused += (refused.empty() ? "" : "\n") + FleetErrorText(error, options_.place);
    if (!refused.empty()) refusal_ = refused;
}

FleetRunner::~FleetRunner() = default;

// The report is kept by this run alone, and can be written, before any radio is.
std::optional<std::string> FleetRunner::TakeReport() {
    const auto& file = options_.report;
    const auto lockFile = file.string() + ".lock";
    auto lock = std::make_unique<FileLock>(lockFile);
    // The report is written once with the rows read in before any radio is touched, so a report
    // that cannot be kept stops the fleet.
    if (lock->InUse()) return file.string() + ": another fleet is using it (" + lockFile + ")";
    if (auto failure = WriteFleetReport(file, report_))
        return "the report cannot be kept: " + failure->file.string() + ": " + failure->reason;
    if (!lock->Held()) return lockFile + ": " + lock->Error();
    // The lock is held until PortOver finds every port over.
    reportLock_ = std::move(lock);
    return std::nullopt;
}

void FleetRunner::Start() {
    // A refusal from the constructor skips taking the report.
    if (!refusal_ && !options_.report.empty()) refusal_ = TakeReport();
    if (refusal_) return;
    // Every run exists before any identifies, because Identified checks all runs_ for a pending
    // first identification.
    for (std::size_t i = 0; i < options_.ports.size(); ++i)
        runs_.push_back(std::make_unique<PortRun>(*this, i));
    for (auto& run : runs_) run->Identify();
}

void FleetRunner::Stop() {
    for (auto& run : runs_) run->Stop();
}

bool FleetRunner::Finished() const {
    return std::all_of(runs_.begin(), runs_.end(), [](const auto& run) { return run->IsOver(); });
}

void FleetRunner::Identified(PortRun& run) {
    // After the first round, each port is assigned a row as soon as it identifies.
    if (!firstRound_) {
        if (run.AwaitingRow()) Assign(run);
        return;
    }
    if (std::any_of(runs_.begin(), runs_.end(),
                    [](const auto& r) { return r->FirstIdentification(); }))
        return;
    firstRound_ = false;
    AssignFirstRound();
}

// Every radio of the first round is known before any is written, so rows
// are handed out in the order of the ports and too few rows write nothing.
void FleetRunner::AssignFirstRound() {
    // needing holds distinct serials that are not done and not named by any row. For example,
    // three such radios with two free rows set refusal_ and end every port without a write.
    std::set<std::string> needing;
    for (const auto& run : runs_)
        if (run->AwaitingRow() && !done_.count(ReportedFleetText(run->Serial())) &&
            !rows_.Named(run->Serial()))
            needing.insert(run->Serial());
    if (needing.size() > rows_.FreeRows()) {
        refusal_ = std::to_string(needing.size()) + " radios need a row without a serial number, " +
                   std::to_string(rows_.FreeRows()) + " such rows are left";
        for (auto& run : runs_) run->Over();
        return;
    }
    for (auto& run : runs_)
        if (run->AwaitingRow()) Assign(*run);
}

// Checks run in order: stopping, already done (skipped), the same serial on another port (failed),
// then no row left (failed).
void FleetRunner::Assign(PortRun& run) {
    const auto& serial = run.Serial();
    if (run.Stopping()) return run.Over();
    if (done_.count(ReportedFleetText(serial))) return run.End(FleetResult::Skipped, {});
    if (claimed_.count(serial))
        return run.End(FleetResult::Failed,
                       "a radio with the same serial number is being written on another port");
    auto row = rows_.Take(serial);
    if (!row) return run.End(FleetResult::Failed, "no row of values is left for this radio");
    // The claim keeps a second port from writing the same serial until Ended releases it.
    claimed_.insert(serial);
    run.Proceed(*row);
}

void FleetRunner::Ended(PortRun& run, FleetResult result, const std::string& message) {
    FleetReportRow row;
    // The time is stored in UTC, in ISO form.
    row.time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    row.port = options_.ports[run.Index()].name;
    row.serial = run.Serial();
    // A skipped radio carries no values in its report row.
    if (run.Row() && result != FleetResult::Skipped) PutFleetValues(row, *run.Row());
    row.result = FleetResultText(result, message);
    const auto& last = run.History().Last();
    const bool done = result == FleetResult::Done;
    // "yes" only when the radio is done and its last history entry was verified.
    row.verified = done && last && last->verified ? "yes" : "no";
    row.backup = run.BackupFile();
    if (done && last) row.sha256 = last->sha256;
    report_.push_back(row);
    claimed_.erase(row.serial);
    switch (result) {
        case FleetResult::Done:
            ++tally_.done;
            done_.insert(ReportedFleetText(row.serial));
            break;
        case FleetResult::Failed:
            ++tally_.failed;
            break;
        case FleetResult::Skipped:
            ++tally_.skipped;
            break;
        case FleetResult::Stopped:
            ++tally_.stopped;
            break;
    }
    // The report is rewritten after every end. A failure only warns and sets reportLost_, and the
    // fleet goes on.
    if (!options_.report.empty())
        if (auto failure = WriteFleetReport(options_.report, report_)) {
            reportLost_ = true;
            Warn("report not kept: " + failure->file.string() + ": " + failure->reason);
        }
}

void FleetRunner::PortOver() {
    if (!Finished()) return;
    // The report lock is released once the last port is over.
    reportLock_.reset();
    if (finished_) finished_();
}

void FleetRunner::Tell(const FleetProgress& progress) const {
    if (progress_) progress_(progress);
}

void FleetRunner::Warn(const std::string& warning) const {
    if (warning_) warning_(warning);
}

}  // namespace tevra
