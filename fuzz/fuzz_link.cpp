// The radio conversation on a hostile line, with an oracle. The fuzz input
// picks the operation and, packet by packet, whether the radio mishears a
// data byte of a write (and refuses it) and what the line does to the bytes
// coming back: a stray byte before the echo or after the answer, a byte lost
// or changed, the answer lost, the answer late (arriving after the next
// packet went out), the bytes handed over in pieces of any size. The
// simulated radio adds faults of its own, and the input answers Retry/Cancel
// and may stop the operation. Whatever happens the conversation ends with the
// port closed, and a success is true: a read holds the radio's memory, a
// write left the built image in the radio. A failed read leaves the working
// data as they were.
//
// Neither the line nor the radio makes up an acknowledgement (0x06): a radio
// that refused a block followed by a line that turns the refusal into 0x06
// cannot be told from a radio that took it, by this program or any other.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>

#include "core/link/link_session.h"
#include "core/link/receive_buffer.h"
#include "fuzz_support.h"
#include "sim/radio_simulator.h"

namespace tevra::fuzz {
namespace {

constexpr int kStepLimit = 400000;

void Check(bool holds) {
    if (!holds) std::abort();
}

enum class LineFault { StrayBefore, StrayAfter, DropByte, ChangeByte, LoseAnswer, Late, None };

// The port: the simulated radio behind a line that spoils what comes back as
// the input says, handing the bytes over in pieces at the receive threshold.
class HostileLine : public Port {
public:
    HostileLine(sim::RadioSimulator& radio, FuzzedDataProvider& input)
        : radio_(radio), input_(input) {}

    bool Open(int) override { return open_ = true; }
    void Close() override {
        open_ = false;
        Discard();
        late_.clear();
    }
    bool IsOpen() const override { return open_; }
    void Discard() override {
        buffer_.Clear();
        arriving_.clear();
    }
    bool Write(std::span<const uint8_t> bytes) override {
        if (!open_) return false;
        auto back = radio_.Feed(Heard(bytes));
        std::copy(bytes.begin(), bytes.end(), back.begin());  // the echo is what went out
        Spoil(bytes.size(), back);
        // What was late comes now, before the echo of this packet.
        arriving_.insert(arriving_.end(), late_.begin(), late_.end());
        late_ = pendingLate_;
        pendingLate_.clear();
        arriving_.insert(arriving_.end(), back.begin(), back.end());
        // A serial driver mostly reports bytes one at a time.
        piece_ = input_.ConsumeBool() ? 1 : input_.ConsumeIntegralInRange<std::size_t>(2, 32);
        return true;
    }
    void SetReceiveThreshold(std::size_t bytes) override { buffer_.SetThreshold(bytes); }

    // The next answer that reaches the threshold; empty when none does.
    std::vector<uint8_t> Deliver() {
        while (!arriving_.empty()) {
            std::size_t n = std::min(piece_, arriving_.size());
            buffer_.Append(std::span(arriving_).first(n));
            arriving_.erase(arriving_.begin(), arriving_.begin() + static_cast<std::ptrdiff_t>(n));
            if (auto answer = buffer_.TakeIfReady(); !answer.empty()) return answer;
        }
        return {};
    }

private:
    uint8_t Noise() {
        auto b = input_.ConsumeIntegral<uint8_t>();
        return b == kAck ? 0x00 : b;
    }

    // What the radio receives: now and then a data byte of a write garbled,
    // so that the radio refuses the block while the echo is clean.
    std::vector<uint8_t> Heard(std::span<const uint8_t> bytes) {
        std::vector<uint8_t> heard(bytes.begin(), bytes.end());
        bool write = heard.size() == kLinkBlockSize + 6 && heard[0] == 'W';
        if (write && input_.remaining_bytes() > 0 && input_.ConsumeIntegralInRange<int>(0, 3) == 0)
            heard[4 + input_.ConsumeIntegralInRange<std::size_t>(0, kLinkBlockSize - 1)] ^= 0x01;
        return heard;
    }

    void Spoil(std::size_t echo, std::vector<uint8_t>& back) {
        if (input_.remaining_bytes() == 0 || back.empty()) return;
        auto fault = static_cast<LineFault>(
            std::min(input_.ConsumeIntegralInRange<int>(0, 15), static_cast<int>(LineFault::None)));
        auto at = [&] { return input_.ConsumeIntegralInRange<std::size_t>(0, back.size() - 1); };
        auto end = static_cast<std::ptrdiff_t>(std::min(echo, back.size()));
        switch (fault) {
            case LineFault::StrayBefore:
                back.insert(back.begin(), Noise());
                break;
            case LineFault::StrayAfter:
                back.push_back(Noise());
                break;
            case LineFault::DropByte:
                back.erase(back.begin() + static_cast<std::ptrdiff_t>(at()));
                break;
            case LineFault::ChangeByte:
                back[at()] = Noise();
                break;
            case LineFault::LoseAnswer:
                back.resize(static_cast<std::size_t>(end));
                break;
            case LineFault::Late:
                pendingLate_.assign(back.begin() + end, back.end());
                back.resize(static_cast<std::size_t>(end));
                break;
            case LineFault::None:
                break;
        }
    }

    sim::RadioSimulator& radio_;
    FuzzedDataProvider& input_;
    bool open_ = false;
    ReceiveBuffer buffer_;
    std::vector<uint8_t> arriving_;
    std::vector<uint8_t> late_;         // arrives after the next packet went out
    std::vector<uint8_t> pendingLate_;  // held back from the packet just sent
    std::size_t piece_ = 1;
};

class ManualTimer : public Timer {
public:
    void Start(int) override { running = true; }
    void Stop() override { running = false; }
    bool running = false;
};

// Retry or Cancel as the input says (Cancel once it is used up); every other
// question gets its first button.
class InputPrompt : public QuietPrompt {
public:
    explicit InputPrompt(FuzzedDataProvider& input) : input_(input) {}
    Answer Ask(const std::string& text, Buttons buttons, Icon icon,
               const std::string& title) override {
        if (buttons != Buttons::RetryCancel) return QuietPrompt::Ask(text, buttons, icon, title);
        return input_.ConsumeBool() ? Answer::Retry : Answer::Cancel;
    }

private:
    FuzzedDataProvider& input_;
};

class QuietUi : public LinkUi {
public:
    void OpenProgress(const std::string&, const std::string&) override {}
    void SetProgressValue(int) override {}
    void CloseProgress() override {}
    void AskPassword(std::string&) override {}
    void Finished(Operation, bool success) override {
        ended = true;
        ok = success;
    }
    bool ended = false;
    bool ok = false;
};

class Copies : public ImageBackup {
public:
    void Keep(std::span<const uint8_t> image, std::string_view kind) override {
        (kind == "read" ? read : written).assign(image.begin(), image.end());
    }
    std::vector<uint8_t> read;
    std::vector<uint8_t> written;
};

sim::RadioMemory PatternMemory() {
    sim::RadioMemory memory{};
    for (std::size_t a = 0; a < memory.size(); ++a)
        memory[a] = static_cast<uint8_t>((a * 7 + a / 251 + 1) & 0xFF);
    return memory;
}

bool Same(std::span<const uint8_t> a, std::span<const uint8_t> b, std::size_t from,
          std::size_t to) {
    return a.size() >= to && b.size() >= to &&
           std::equal(a.begin() + static_cast<std::ptrdiff_t>(from),
                      a.begin() + static_cast<std::ptrdiff_t>(to),
                      b.begin() + static_cast<std::ptrdiff_t>(from));
}

// The radio's own faults that never invent an acknowledgement.
constexpr sim::FaultKind kRadioFaults[] = {
    sim::FaultKind::NoAnswer, sim::FaultKind::Drop,    sim::FaultKind::Garbage,
    sim::FaultKind::Checksum, sim::FaultKind::Address, sim::FaultKind::Repeat,
    sim::FaultKind::HangUp,
};

}  // namespace
}  // namespace tevra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tevra;
    using namespace tevra::fuzz;
    FuzzedDataProvider input(data, size);
    auto op = static_cast<Operation>(input.ConsumeIntegralInRange<int>(1, 3));
    bool verify = input.ConsumeBool();
    bool factory = input.ConsumeBool();
    int stopAt = input.ConsumeIntegralInRange<int>(0, 40000);
    sim::SimOptions options;
    options.memory = PatternMemory();
    options.password = "";
    for (int n = input.ConsumeIntegralInRange<int>(0, 3); n > 0; --n) {
        auto kind = kRadioFaults[input.ConsumeIntegralInRange<std::size_t>(0, 6)];
        options.faults.push_back({kind, input.ConsumeIntegralInRange<int>(1, 2100)});
    }
    sim::RadioSimulator radio(options);
    Workspace ws = StartWorkspace();
    ws.state.FactoryMode = factory;
    const Configuration before = ws.working;

    HostileLine line(radio, input);
    ManualTimer timer;
    InputPrompt prompt(input);
    QuietUi ui;
    Copies copies;
    LinkSession session(ws, line, timer, prompt, ui);
    session.SetImageBackup(&copies);
    session.SetVerifyAfterWrite(verify);
    if (op == Operation::Read)
        session.StartRead();
    else if (op == Operation::Write)
        session.StartWrite();
    else
        session.ReadRadioInfo();

    for (int step = 0; session.CurrentOperation() != Operation::Idle; ++step) {
        Check(step < kStepLimit);
        if (step == stopAt) {
            session.Stop();
            continue;
        }
        if (auto answer = line.Deliver(); !answer.empty()) {
            session.OnBytes(answer);
            continue;
        }
        Check(timer.running);  // waiting without a time-out would wait for ever
        timer.running = false;
        radio.LineIdle();
        session.OnTimeout();
    }
    Check(ui.ended && !line.IsOpen() && !timer.running);

    const auto& memory = radio.Memory();
    if (ui.ok && op == Operation::Read) {
        Check(Same(copies.read, memory, 0x10, 0x4000));
        if (factory) Check(Same(ws.working.test, memory, 0, 16));
    }
    if (ui.ok && op == Operation::ReadInfo) Check(Same(ws.image.bytes, memory, 0x10, 0x100));
    if (ui.ok && op == Operation::Write) Check(Same(copies.written, memory, 0x100, 0x4000));
    if (!ui.ok && op != Operation::Write) {
        Check(ws.working.radio == before.radio && ws.working.channels == before.channels &&
              ws.working.test == before.test);
    }
    return 0;
}
