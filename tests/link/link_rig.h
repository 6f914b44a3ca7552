#pragma once
// The conversation against the in-process radio simulator: a port that feeds
// the simulator and hands its answers over at the receive threshold, a
// time-out the rig fires itself, and recording dialogs.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/files/configuration_commands.h"
#include "core/link/link_session.h"
#include "core/link/receive_buffer.h"
#include "core/scripted_prompt.h"
#include "sim/radio_simulator.h"

namespace tevra::testing {

class SimPort : public Port {
public:
    explicit SimPort(sim::RadioSimulator& radio) : radio_(radio) {}

    bool Open(int comPort) override {
        ++opens;
        openedNumber = comPort;
        if (failOpen) return false;
        open_ = true;
        return true;
    }
    void Close() override {
        open_ = false;
        Discard();
        late_.clear();
    }
    bool IsOpen() const override { return open_; }
    void Discard() override {
        buffer_.Clear();
        inFlight_.clear();
    }
    bool Write(std::span<const uint8_t> bytes) override {
        if (!open_ || (failWriteAt && packets.size() + 1 >= *failWriteAt)) return false;
        packets.emplace_back(bytes.begin(), bytes.end());
        thresholds.push_back(threshold_);
        auto answer = radio_.Feed(bytes);
        if (tamper) tamper(packets.back(), answer);
        // The echo comes at once; an answer held back arrives behind the next echo.
        const auto echoEnd =
            answer.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), answer.size()));
        inFlight_.insert(inFlight_.end(), answer.begin(), echoEnd);
        inFlight_.insert(inFlight_.end(), late_.begin(), late_.end());
        late_.clear();
        if (late && late(packets.size()))
            late_.assign(echoEnd, answer.end());
        else
            inFlight_.insert(inFlight_.end(), echoEnd, answer.end());
        return true;
    }
    void SetReceiveThreshold(std::size_t bytes) override {
        threshold_ = bytes;
        buffer_.SetThreshold(bytes);
    }
    PortError LastError() const override { return error; }
    std::optional<std::vector<uint8_t>> Unanswered() override { return buffer_.Bytes(); }

    // What the driver hands over next: all that arrived, once it reaches the
    // threshold. Trickling, the bytes arrive one by one as on a real line:
    // the answer goes the moment the threshold is reached, the rest waits.
    std::vector<uint8_t> Deliver() {
        if (!trickle) {
            buffer_.Append(inFlight_);
            inFlight_.clear();
            return buffer_.TakeIfReady();
        }
        while (!inFlight_.empty()) {
            buffer_.Append(std::span(inFlight_).first(1));
            inFlight_.erase(inFlight_.begin());
            if (auto answer = buffer_.TakeIfReady(); !answer.empty()) return answer;
        }
        return {};
    }

    int opens = 0;
    int openedNumber = 0;
    bool failOpen = false;
    std::optional<std::size_t> failWriteAt;  // the write of packet n (1-based) fails
    PortError error;                         // what LastError reports
    bool trickle = false;
    std::vector<Bytes> packets;
    std::vector<std::size_t> thresholds;  // the receive threshold when each packet went out
    // May change what comes back for a packet (echo included).
    std::function<void(const Bytes& packet, std::vector<uint8_t>& answer)> tamper;
    // Whether the radio answers packet n (1-based) late: after the PC's next packet.
    std::function<bool(std::size_t n)> late;

private:
    sim::RadioSimulator& radio_;
    bool open_ = false;
    std::size_t threshold_ = 1;
    ReceiveBuffer buffer_;
    std::vector<uint8_t> inFlight_;
    std::vector<uint8_t> late_;
};

class FakeTimer : public Timer {
public:
    void Start(int milliseconds) override {
        running = true;
        lastMs = milliseconds;
    }
    void Stop() override { running = false; }
    bool running = false;
    int lastMs = 0;
};

class RecordingUi : public LinkUi {
public:
    void OpenProgress(const std::string& t, const std::string&) override {
        title = t;
        progressOpen = true;
    }
    void SetProgressValue(int percent) override { progress.push_back(percent); }
    void CloseProgress() override { progressOpen = false; }
    void AskPassword(std::string& password) override {
        passwordShown.push_back(password);
        if (whileAsking) whileAsking();
        if (passwordAnswers.empty()) return;
        if (passwordAnswers.front()) password = *passwordAnswers.front();
        passwordAnswers.pop_front();
    }
    void FeaturesChanged() override { ++featureUpdates; }
    bool OfferToSaveChanges() override { return !cancelSaveOffer; }
    void Finished(Operation operation, bool ok) override { finished.push_back({operation, ok}); }

    std::string title;
    bool progressOpen = false;
    std::vector<int> progress;
    std::vector<std::string> passwordShown;
    std::deque<std::optional<std::string>> passwordAnswers;  // nullopt = Cancel
    std::function<void()> whileAsking;  // events of the dialog's own event loop
    int featureUpdates = 0;
    bool cancelSaveOffer = false;  // Cancel on "Save them now?"
    std::vector<std::pair<Operation, bool>> finished;
};

// Records whether the port was open when each question was asked.
class PortWatchingPrompt : public ScriptedPrompt {
public:
    explicit PortWatchingPrompt(const Port& port) : port_(port) {}
    Answer Ask(const std::string& text, Buttons buttons, Icon icon,
               const std::string& title) override {
        portOpenWhenAsked.push_back(port_.IsOpen());
        if (whenAsked) whenAsked(text);
        return ScriptedPrompt::Ask(text, buttons, icon, title);
    }
    std::vector<bool> portOpenWhenAsked;
    std::function<void(const std::string& text)> whenAsked;

private:
    const Port& port_;
};

// The images as they were read from or about to be written to the radio.
class CapturingBackup : public ImageBackup {
public:
    void Keep(std::span<const uint8_t> image, std::string_view kind) override {
        (kind == "read" ? read : written).assign(image.begin(), image.end());
    }
    std::vector<uint8_t> read;
    std::vector<uint8_t> written;
};

// Every outcome the conversation reports, with its bytes copied.
class RecordingJournal : public LinkJournal {
public:
    void Record(const LinkOutcome& outcome) override {
        outcomes.push_back(outcome);
        bytes.emplace_back(outcome.bytes.begin(), outcome.bytes.end());
        outcomes.back().bytes = {};
    }
    std::vector<LinkOutcome> outcomes;
    std::vector<std::vector<uint8_t>> bytes;
};

struct LinkRig {
    explicit LinkRig(sim::SimOptions options) : radio(std::move(options)) {
        session.SetImageBackup(&backup);
        session.SetJournal(&journal);
        if (const char* source = std::getenv("TEVRA_SOURCE_DIR"))
            ws.paths = ProgramPaths::At(std::filesystem::path(source) / "resources");
        ws.state.ComPort = 3;
        NewConfiguration(ws);
    }

    // Hands over one answer or fires the time-out; false if neither can happen.
    bool Step() {
        auto answer = port.Deliver();
        if (!answer.empty()) {
            session.OnBytes(answer);
            return true;
        }
        if (!timer.running) return false;
        timer.running = false;
        ++timeouts;
        radio.LineIdle();
        session.OnTimeout();
        return true;
    }

    // Runs the conversation to its end; false if it would wait forever.
    bool Run(int limit = 100000) {
        for (int i = 0; i < limit && session.CurrentOperation() != Operation::Idle; ++i)
            if (!Step()) return false;
        return session.CurrentOperation() == Operation::Idle;
    }

    std::string Other(int key) const { return LinkText(ws, key); }
    std::string LastMessage() const { return prompt.asked.empty() ? "" : prompt.asked.back().text; }
    bool Finished(Operation op, bool ok) const {
        return ui.finished.size() == 1 && ui.finished[0] == std::pair{op, ok};
    }
    int Count(const Bytes& packet) const {
        int n = 0;
        for (const auto& p : port.packets) n += p == packet;
        return n;
    }

    Workspace ws;
    sim::RadioSimulator radio;
    SimPort port{radio};
    FakeTimer timer;
    PortWatchingPrompt prompt{port};
    RecordingUi ui;
    CapturingBackup backup;
    RecordingJournal journal;
    LinkSession session{ws, port, timer, prompt, ui};
    int timeouts = 0;
};

// A radio memory where every block differs from the image fill.
inline sim::RadioMemory PatternMemory() {
    sim::RadioMemory memory{};
    for (std::size_t a = 0; a < memory.size(); ++a)
        memory[a] = static_cast<uint8_t>((a * 7 + a / 251 + 1) & 0xFF);
    return memory;
}

// How a case table's name and failure say the operation.
inline const char* OperationWord(Operation op) {
    switch (op) {
        case Operation::Read:
            return "read";
        case Operation::Write:
            return "write";
        case Operation::ReadInfo:
            return "information read";
        case Operation::Idle:
            break;
    }
    return "idle";
}

inline sim::SimOptions PatternRadio() {
    sim::SimOptions options;
    options.memory = PatternMemory();
    options.password = "";
    return options;
}

}  // namespace tevra::testing
