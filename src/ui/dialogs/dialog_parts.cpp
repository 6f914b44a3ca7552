/*
 * Shared pieces of the small dialogs. They cover the OK/Cancel box, the name box, filling and
 * choosing drop-down entries, and labelled grid fields. The channel list stores each entry's
 * displayed number, which is the channel number minus one, as its data; SelectChannel and
 * ChosenChannel convert in each direction. MappedTextBox rewrites or drops typed printable
 * characters through its map before the base box sees them. OnFocusChange reports focus changes
 * through an event filter.
 */
#include "ui/dialogs/dialog_parts.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/app/text_numbers.h"
#include "core/data/sections/channel.h"
#include "core/data/sections/values.h"
#include "core/editors/scan_alert_edit.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// An event filter that reports focus gained or lost. It is parented to the watched widget, so it
// is deleted with that widget.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void(bool)> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            action_(event->type() == QEvent::FocusIn);
        // Returning false lets the widget still handle its own focus events.
        return false;
    }

private:
    std::function<void(bool)> action_;
};

}  // namespace

QDialogButtonBox* MakeOkCancel(QDialog* dialog, const Workspace& ws) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setObjectName("CommandOK");
    box->button(QDialogButtonBox::Cancel)->setObjectName("CommandCancel");
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    SetOkCancelCaptions(box, ws);
    return box;
}

FilteredTextBox* NewNameBox(QWidget* parent, const Workspace& ws) {
    auto* box = new FilteredTextBox(NameCharacter, parent);
    box->SetRefusalHint(OtherText(ws, text::other::kCharactersRefused));
    return box;
}

QComboBox* NewList(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

void FillList(QComboBox* list, const ValueList& values, const Workspace& ws) {
    list->clear();
    for (const auto& entry : values)
        list->addItem(ToQ(EntryText(entry, [&ws](int key) { return FromQ(OtherText(ws, key)); })));
}

void FillList(QComboBox* list, const std::vector<std::string>& entries) {
    list->clear();
    for (const auto& entry : entries) list->addItem(ToQ(entry));
}

void SelectEntryOrFirst(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

void FillChannelList(QComboBox* list, const Workspace& ws) {
    list->clear();
    for (int shown : MemoryChannelDisplayNumbers(ws.working)) {
        // Displayed number n is channel n + 1, e.g. displayed 0 is looked up as channel 1.
        const auto* ch = FindChannel(ws.working, shown + 1);
        // The frequency part is left out when the channel is missing or its stored receive value
        // yields no units.
        const auto units = ch ? StoredFrequencyUnits(ch->RxFre.Value()) : std::nullopt;
        QStringList parts{QString::number(shown)};
        if (units) parts << ToQ(FormatReceive(*units));
        if (ch && !ch->ChName.Value().empty()) parts << FixedTextToQ(ch->ChName.Value());
        list->addItem(parts.join("  "), shown);
    }
}

void SelectChannel(QComboBox* list, int channelNumber) {
    // The data holds channelNumber - 1; when no entry matches, findData gives -1 and max turns it
    // into the first entry.
    list->setCurrentIndex(std::max(0, list->findData(channelNumber - 1)));
}

uint8_t ChosenChannel(const QComboBox* list) {
    if (list->currentIndex() < 0) return 0;
    // Adds back the one subtracted for display, e.g. data 4 gives channel 5.
    return static_cast<uint8_t>(list->currentData().toInt() + 1);
}

QLabel* AddLabelled(QGridLayout* grid, int row, int column, const QString& caption,
                    QWidget* field) {
    auto* label = new QLabel(caption, field->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
    return label;
}

}  // namespace tevra

namespace tevra {

MappedTextBox::MappedTextBox(CharMap map, QWidget* parent)
    : FilteredTextBox([](char16_t) { return true; }, parent), map_(std::move(map)) {}

void MappedTextBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const char16_t c = text.size() == 1 ? text.front().unicode() : 0;
    // Keys without exactly one printable ASCII character, such as Backspace or Ctrl+C, pass to the
    // base box unmapped.
    if (c < 32 || c >= 127) return FilteredTextBox::keyPressEvent(event);
    const auto mapped = map_(c);
    // A dropped character is consumed without inserting anything.
    if (!mapped) return event->accept();
    if (*mapped == c) return FilteredTextBox::keyPressEvent(event);
    // A copy of the event carries the mapped character instead, e.g. a map that upper-cases turns
    // a typed 'a' into 'A'.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(QChar(*mapped)));
    FilteredTextBox::keyPressEvent(&replaced);
}

void OnFocusChange(QWidget* w, std::function<void(bool gained)> action) {
    w->installEventFilter(new FocusWatch(w, std::move(action)));
}

}  // namespace tevra
