/*
 * Lets the user choose the serial port: a list of the ports present plus the chosen one when it is
 * unplugged, and a label describing the port shown. A timer calls Refresh every kRefreshMs while
 * the dialog is open, re-listing ports and refilling the list only when its texts change. The
 * lister and describer are function objects; when no lister is passed they query the system
 * through ws.paths. portId_ tracks the port whose details are shown; OK stores the chosen number
 * in ws.state.ComPort and saves it.
 */
#include "ui/dialogs/serial_port_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "platform/port_details.h"
#include "platform/port_list.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

QString KnownQ(const Workspace& ws, Known known) {
    // Known::Yes and Known::No have their own texts; any other value reads as unknown.
    return OtherText(ws, known == Known::Yes  ? text::other::kPortYes
                         : known == Known::No ? text::other::kPortNo
                                              : text::other::kPortUnknown);
}

QString OrUnknown(const Workspace& ws, const std::string& text) {
    return text.empty() ? OtherText(ws, text::other::kPortUnknown) : VisibleQ(text);
}

// One line per fact; the ids, names and paths as the system gives them.
QString DetailsText(const Workspace& ws, const PortDetails& port) {
    auto line = [&](int key, const QString& value) {
        return OtherText(ws, key) + " " + value + "\n";
    };
    QString holders;
    // Each holder reads "pid (name)", joined by commas; a missing name reads as unknown.
    for (const auto& holder : port.holders)
        holders += (holders.isEmpty() ? "" : ", ") + QString::number(holder.pid) + " (" +
                   OrUnknown(ws, holder.name) + ")";
    // No holder listed: unknown when the system hid them, otherwise none.
    if (holders.isEmpty())
        holders = port.holdersHidden ? OtherText(ws, text::other::kPortUnknown)
                                     : OtherText(ws, text::other::kPortNone);
    QString text = line(text::other::kPortDevice, VisibleQ(port.device));
    // The stable-name line appears only when the system gives one.
    if (!port.stableName.empty())
        text += line(text::other::kPortStableName, VisibleQ(port.stableName));
    text += line(text::other::kPortUsb,
                 port.usb ? ToQ(UsbIdText(*port.usb) + " ") + ChipFamilyQ(ws, port.usb)
                          : OtherText(ws, text::other::kPortNone));
    text += line(text::other::kPortManufacturer, OrUnknown(ws, port.manufacturer));
    text += line(text::other::kPortSerial, OrUnknown(ws, port.serial));
    text += line(text::other::kPortMayOpen, KnownQ(ws, port.mayOpen));
    text += line(text::other::kPortHeldBy, holders);
    // trimmed drops the newline left after the last line.
    return text.trimmed();
}

}  // namespace

QString ChipFamilyQ(const Workspace& ws, const std::optional<UsbId>& usb) {
    auto family = ChipFamily(usb);
    // The value ChipFamily gives for no id counts as unknown, whatever id produced it.
    return family == ChipFamily(std::nullopt) ? OtherText(ws, text::other::kPortUnknown)
                                              : ToQ(family);
}

// The chosen port stays in the list where it is not plugged in: a cable
// unplugged for a moment must not lose its place in the settings.
std::vector<std::pair<int, QString>> PortEntries(const Workspace& ws,
                                                 const std::vector<int>& present, int chosen) {
    std::vector<std::pair<int, QString>> entries;
    for (int n : present) entries.emplace_back(n, QString("COM%1").arg(n));
    // A chosen number of 0 or below means no port is set, and nothing is added.
    if (chosen > 0 && std::find(present.begin(), present.end(), chosen) == present.end()) {
        // Inserted before the first higher number: present {1, 3, 5} with chosen 4 gives COM1,
        // COM3, COM4 (not plugged in), COM5; a chosen number above all of them goes last.
        auto at = std::find_if(entries.begin(), entries.end(),
                               [chosen](const auto& entry) { return entry.first > chosen; });
        entries.emplace(
            at, chosen,
            OtherText(ws, text::other::kPortNotPluggedIn).arg(QString("COM%1").arg(chosen)));
    }
    return entries;
}

SerialPortDialog::SerialPortDialog(Workspace& ws, QWidget* parent, PortLister lister,
                                   PortDescriber describer)
    : QDialog(parent),
      ws_(ws),
      lister_(lister ? std::move(lister) : SystemPortLister(ws.paths)),
      describer_(describer ? std::move(describer)
                 : lister  ? PortDescriber([](int) { return std::nullopt; })
                           : SystemPortDescriber(ws.paths)) {
    setObjectName("FrmComSet");
    setWindowTitle(OtherText(ws, text::other::kSerialPortTitle));
    FitTitle(this);
    auto* label = new QLabel(OtherText(ws, text::other::kPort), this);
    label->setObjectName("Label1");
    combo_ = new QComboBox(this);
    combo_->setObjectName("Combo1");
    combo_->setMinimumWidth(140);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo_, 1);
    details_ = new QLabel(this);
    details_->setObjectName("PortDetails");
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(details_);
    layout->addWidget(MakeOkCancel(this, ws));
    // activated is emitted only for the user's own pick, not for Fill's setCurrentIndex.
    connect(combo_, &QComboBox::activated, this, &SerialPortDialog::OnPicked);
    connect(this, &QDialog::accepted, this, &SerialPortDialog::OnOk);

    // Starts with the saved port selected.
    Fill(Entries(), ws_.state.ComPort);
    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &SerialPortDialog::Refresh);
    // Stops polling once the dialog closes, whatever the result.
    connect(this, &QDialog::finished, timer_, &QTimer::stop);
    timer_->start();
}

// The ports present, and the chosen one where it is not plugged in: a cable
// unplugged for a moment must not lose its place in the settings.
std::vector<std::pair<int, QString>> SerialPortDialog::Entries() const {
    return PortEntries(ws_, lister_(), ws_.state.ComPort);
}

void SerialPortDialog::Fill(const std::vector<std::pair<int, QString>>& entries, int wanted) {
    combo_->clear();
    // Each entry's port number rides along as item data.
    for (const auto& [n, text] : entries) combo_->addItem(text, n);
    // An empty list leaves no port shown and clears the details.
    if (combo_->count() == 0) {
        portId_ = 0;
        ShowDetails();
        return;
    }
    int i = combo_->findData(wanted);
    // A wanted port missing from the list falls back to the first entry.
    combo_->setCurrentIndex(i < 0 ? 0 : i);
    portId_ = combo_->currentData().toInt();
    ShowDetails();
}

void SerialPortDialog::ShowDetails() {
    // No port, or a port the describer cannot find, leaves the label empty.
    auto port = portId_ > 0 ? describer_(portId_) : std::nullopt;
    details_->setText(port ? DetailsText(ws_, *port) : QString());
}

// Refilling an unchanged list would reset an open drop-down every second.
void SerialPortDialog::Refresh() {
    auto entries = Entries();
    // Compares texts only: a port that becomes "not plugged in" changes its text and so triggers a
    // refill.
    bool same = static_cast<int>(entries.size()) == combo_->count();
    for (int i = 0; same && i < combo_->count(); ++i)
        same = combo_->itemText(i) == entries[static_cast<std::size_t>(i)].second;
    if (!same)
        Fill(entries, portId_);
    else
        ShowDetails();  // another program may have taken or left the port
}

void SerialPortDialog::OnPicked(int index) {
    // Index -1 (no item) clears the shown port.
    portId_ = index < 0 ? 0 : combo_->itemData(index).toInt();
    ShowDetails();
}

void SerialPortDialog::OnOk() {
    // No entry at all clears the setting without saving it.
    if (combo_->currentIndex() < 0) {
        ws_.state.ComPort = 0;
        return;
    }
    // A port number below 1 leaves the setting as it was.
    if (int n = combo_->currentData().toInt(); n > 0) {
        ws_.state.ComPort = static_cast<int16_t>(n);
        SaveComPort(ws_.paths, n);
    }
}

}  // namespace tevra

namespace tevra {

PortLister SystemPortLister(const ProgramPaths& paths) {
    // The lambda holds its own copy of paths, so it still works after the caller's object is gone.
    return [paths] {
        std::vector<int> numbers;
        for (const auto& entry : ListPorts(paths)) numbers.push_back(entry.number);
        return numbers;
    };
}

PortDescriber SystemPortDescriber(const ProgramPaths& paths) {
    return [paths](int number) -> std::optional<PortDetails> {
        auto device = DeviceForPort(paths, number);
        // A number with no device gives no details.
        if (!device) return std::nullopt;
        return DescribePort({number, *device});
    };
}

}  // namespace tevra
