// The 2-Tone editor: controls, layout, showing the data and OK.
#include "ui/dialogs/two_tone_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/text_numbers.h"
#include "core/data/sections/channel.h"
#include "core/editors/channel_tone_refs.h"
#include "core/editors/tone2_edit.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/tone_dialog_parts.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// The header row plus one row per code, as CodeGrid counts rows.
constexpr int kGridRows = 1 + kTone2Codes;
constexpr int kToneChars = 6;
constexpr int kNameChars = 7;
// Listed in the order of decodeResponse's indexes: index i shows the text of kResponseKeys[i].
constexpr std::array<int, 3> kResponseKeys = {
    text::option::kResponseNone, text::option::kResponseRing, text::option::kResponseAutoReply};

void AddTexts(QComboBox* list, const std::vector<std::string>& texts) {
    for (const auto& t : texts) list->addItem(ToQ(t));
}

}  // namespace

TwoToneDialog::TwoToneDialog(Workspace& ws, QWidget* parent, std::function<void()> listChanged)
    : QDialog(parent), listChanged_(std::move(listChanged)), ws_(ws), edit_(ws.working.radio) {
    setObjectName("Frm2Tone");
    setWindowTitle(Option(text::option::kTwoToneTitle));
    // Controls come before MoveFocusOnEnter so every button and settings box gets its Enter
    // filter. The grid's cell editors are created after it and keep their own Enter actions from
    // OnEnter.
    CreateControls();
    MoveFocusOnEnter(this);
    CreateGrid();
    ShowData();
    // loaded_ turns true only once ShowData has filled every control.
    loaded_ = true;
}

QString TwoToneDialog::Option(int key) const {
    return LangText(ws_, "OPTION", key);
}

void TwoToneDialog::CreateControls() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(SettingsPage(), Option(text::option::kSettingsTab));
    auto* codes = new QWidget;
    auto* codesLayout = new QVBoxLayout(codes);
    grid_ =
        new CodeGrid(kGridRows,
                     {Option(text::option::kNumberHeader), Option(text::option::kFirstToneHeader),
                      Option(text::option::kSecondToneHeader), Option(text::option::kTwoToneName)},
                     codes);
    grid_->setObjectName("MSHFlexGrid1");
    codesLayout->addWidget(grid_);
    tabs_->addTab(codes, Option(text::option::kCallCodesTab));

    auto* buttons = MakeOkCancel(this, ws_);
    buttons->button(QDialogButtonBox::Ok)->setText(Option(text::option::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(Option(text::option::kCancel));
    // OK decides itself whether the dialog closes.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &TwoToneDialog::OnOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

QWidget* TwoToneDialog::SettingsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto combo = [page](const char* name) {
        auto* list = new QComboBox(page);
        list->setObjectName(name);
        list->setMaxVisibleItems(12);
        return list;
    };
    int row = 0;
    // Each row places a label at column and its field at column + 1. The durations use columns 0-1
    // and the call settings 3-4, with column 2 as a gap.
    auto add = [&](const QString& label, QWidget* field, int column) {
        grid->addWidget(new QLabel(label, page), row, column);
        grid->addWidget(field, row, column + 1);
    };
    const std::array<const char*, 5> names = {"Combo1_0", "Combo1_1", "Combo1_2", "Combo1_3",
                                              "Combo1_4"};
    const std::array<int, 5> labels = {
        text::option::kFirstToneDuration, text::option::kSecondToneDuration,
        text::option::kLongToneDuration, text::option::kToneInterval, text::option::kAutoResetTime};
    for (std::size_t i = 0; i < durations_.size(); ++i) {
        durations_[i] = combo(names[i]);
        add(Option(labels[i]), durations_[i], 0);
        ++row;
    }
    // The first three lists take the tone durations, list 3 the interval texts, and list 4, the
    // auto reset time, the tenth-second texts.
    for (int i = 0; i < 3; ++i)
        AddTexts(durations_[static_cast<std::size_t>(i)], Tone2DurationTexts());
    AddTexts(durations_[3], Tone2IntervalTexts());
    AddTexts(durations_[4], TenthSecondTexts());

    // The right-hand column starts again at row 0.
    row = 0;
    callFormat_ = combo("Combo2_0");
    for (const auto& f : Tone2CallFormats()) callFormat_->addItem(f.text);
    add(Option(text::option::kCallFormat), callFormat_, 3);
    ++row;
    decodeResponse_ = combo("Combo2_1");
    for (int key : kResponseKeys) decodeResponse_->addItem(Option(key));
    add(Option(text::option::kDecodeResponse), decodeResponse_, 3);
    ++row;
    for (std::size_t i = 0; i < tones_.size(); ++i) {
        auto* box = new FilteredTextBox(DigitOrPoint, page);
        box->setObjectName(QString("Text2_%1").arg(i));
        box->setMaxLength(kToneChars);
        tones_[i] = box;
        // Box i is labelled with the prefix and letter i, so box 0 is A and box 2 is C.
        add(Option(text::option::kTonePrefix) + QChar('A' + static_cast<int>(i)), box, 3);
        // Leaving a tone box rewrites its text in the form ToneBoxOnLeave returns.
        OnFocusOut(box, [box] { box->setText(ToQ(ToneBoxOnLeave(FromQ(box->text())))); });
        ++row;
    }
    sideTone_ = new QCheckBox(Option(text::option::kSideTone), page);
    sideTone_->setObjectName("Check1");
    grid->addWidget(sideTone_, row, 3, 1, 2);
    grid->setColumnMinimumWidth(2, 24);
    // The row below both the duration rows and the side-tone row takes the spare height, and
    // column 5, past the fields, takes the spare width.
    grid->setRowStretch(std::max(row, 5) + 1, 1);
    grid->setColumnStretch(5, 1);
    // Changing the call format re-enables the tone boxes it uses.
    connect(callFormat_, &QComboBox::currentIndexChanged, this, &TwoToneDialog::EnableToneBoxes);
    return page;
}

void TwoToneDialog::CreateGrid() {
    auto* header = grid_->horizontalHeader();
    // Column 0 stays 44 pixels wide for the code numbers; the three data columns share the rest.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    grid_->setColumnWidth(0, 44);
    for (int c = 1; c < 4; ++c) header->setSectionResizeMode(c, QHeaderView::Stretch);
    // Both editors are children of the viewport, as PlaceEditor needs, and they start hidden.
    auto* frequency = new FilteredTextBox(DigitOrPoint, grid_->viewport());
    frequency->setObjectName("Text1");
    frequency->setMaxLength(kToneChars);
    auto* name = new FilteredTextBox(NameCharacter, grid_->viewport());
    name->setObjectName("Text3");
    name->setMaxLength(kNameChars);
    frequencyEditor_ = frequency;
    nameEditor_ = name;
    HideEditors();
    OnEnter(frequency, [this] { OnFrequencyEnter(); });
    OnEnter(name, [this] { OnNameEnter(); });
    for (QWidget* editor : {static_cast<QWidget*>(frequency), static_cast<QWidget*>(name)})
        CancelOnEscape(editor, [this] { CancelCellEdit(); });
    connect(grid_, &CodeGrid::CellEntered, this, &TwoToneDialog::OnCellEntered);
    connect(grid_, &CodeGrid::Scrolled, this, &TwoToneDialog::OnScrolled);
    setMinimumSize(560, 420);
}

void TwoToneDialog::ShowData() {
    auto& t = edit_.Tone2;
    for (int r = 1; r < kGridRows; ++r) {
        // Grid row r shows code r - 1, so row 1 is code 0.
        auto row = Tone2RowOf(t.Codes[static_cast<std::size_t>(r - 1)]);
        grid_->SetTextMatrix(r, 1, ToQ(row.tone1));
        grid_->SetTextMatrix(r, 2, ToQ(row.tone2));
        grid_->SetTextMatrix(r, 3, FixedTextToQ(row.name));
    }
    const auto lists = Tone2ListsOf(t);
    const std::array<int, 5> items = {lists.duration1, lists.duration2, lists.duration3,
                                      lists.interval, lists.duration4};
    // The five lists were created in the order of names, so items[3], the interval, goes to
    // Combo1_3.
    for (std::size_t i = 0; i < durations_.size(); ++i) durations_[i]->setCurrentIndex(items[i]);
    callFormat_->setCurrentIndex(lists.callFormat);
    decodeResponse_->setCurrentIndex(lists.decodeResponse);
    // The list indexes are read before RepairTone2ForEditing changes t; the side tone and letter
    // tones are read after it.
    RepairTone2ForEditing(t);
    sideTone_->setChecked(t.SideTone == 1);
    // Called directly because setting an index equal to the current one emits no
    // currentIndexChanged.
    EnableToneBoxes();
    for (int letter = 0; letter < 4; ++letter)
        tones_[static_cast<std::size_t>(letter)]->setText(ToQ(TenthsText(Tone2Letter(t, letter))));
}

void TwoToneDialog::EnableToneBoxes() {
    for (auto* box : tones_) box->setEnabled(false);
    // With no format chosen (index -1), the first format is used.
    int index = std::max(callFormat_->currentIndex(), 0);
    const auto& format = Tone2CallFormats()[static_cast<std::size_t>(index)];
    // Only the letter boxes of the chosen format stay enabled: the first always, the second when
    // the format has one.
    tones_[static_cast<std::size_t>(format.first)]->setEnabled(true);
    if (format.second) tones_[static_cast<std::size_t>(*format.second)]->setEnabled(true);
}

void TwoToneDialog::OnOk() {
    Tone2Settings s;
    s.lists.duration1 = durations_[0]->currentIndex();
    s.lists.duration2 = durations_[1]->currentIndex();
    s.lists.duration3 = durations_[2]->currentIndex();
    s.lists.interval = durations_[3]->currentIndex();
    s.lists.duration4 = durations_[4]->currentIndex();
    s.lists.callFormat = callFormat_->currentIndex();
    s.lists.decodeResponse = decodeResponse_->currentIndex();
    s.sideTone = sideTone_->isChecked();
    for (std::size_t i = 0; i < tones_.size(); ++i) s.tones[i] = FromQ(tones_[i]->text());
    // StoreTone2Settings writes the settings into edit_.Tone2 and returns the text for each tone
    // box, which replaces what was typed.
    auto boxes = StoreTone2Settings(edit_.Tone2, s);
    for (std::size_t i = 0; i < tones_.size(); ++i) tones_[i]->setText(ToQ(boxes[i]));
    // Saves the cell being edited before edit_ goes back to the workspace.
    SaveCell(editRow_, editCol_);
    // edit_ goes back into the working radio, FixToneRefs then updates the tone references across
    // the working data, and listChanged_ tells the owner.
    StoreSettingsSections(ws_.working.radio, edit_);
    FixToneRefs(ws_.working);
    listChanged_();
    // This path always closes the dialog.
    accept();
}

}  // namespace tevra
