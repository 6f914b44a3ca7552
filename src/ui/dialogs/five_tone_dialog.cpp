// The 5-Tone editor: controls, layout and showing the data.
#include "ui/dialogs/five_tone_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "core/editors/tone2_edit.h"
#include "core/editors/tone5_standards.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/tone_dialog_parts.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// Row 0 is the header; rows 1 to kTone5Codes show Codes[0] to Codes[kTone5Codes - 1].
constexpr int kGridRows = 1 + kTone5Codes;
constexpr int kSelfIdChars = static_cast<int>(kTone5IdDigits);
constexpr int kInfoCodeChars = static_cast<int>(kTone5InfoCodeChars);
constexpr int kNameChars = 7;
constexpr int kOffText = text::other::kOff;  // OTHER: the "off" item
// Item order of the response list s[2]; ShowSettings sets its index from Tone5ListsOf's
// decodeResponse.
constexpr std::array<int, 3> kResponseKeys = {
    text::option::kResponseNone, text::option::kResponseRing, text::option::kResponseAutoReply};
// Item order of the function list Combo7_0 in the information-code frame.
constexpr std::array<int, 7> kFunctionKeys = {
    text::option::kFunctionNone, text::option::kIndividualCall, text::option::kGroupCall,
    text::option::kRemoteKill,   text::option::kRemoteStun,     text::option::kWakeUp,
    text::option::kAllCall};

void AddTexts(QComboBox* list, const std::vector<std::string>& texts) {
    for (const auto& t : texts) list->addItem(ToQ(t));
}

// Standard lists follow Tone5Standards() order, so an item index is a standard number. ShowPttIds
// and ShowGrid both rely on this.
void AddStandards(QComboBox* list) {
    for (const auto& s : Tone5Standards()) list->addItem(s.name);
}

}  // namespace

// The steps run in this order: controls, grid editors, rules, values, the info text for the shown
// standard, then column widths fitted to the shown texts. prevSelfId_ takes the self ID after
// ShowData has run. loaded_ turns true only after everything is shown.
FiveToneDialog::FiveToneDialog(Workspace& ws, Prompt& prompt, QWidget* parent,
                               std::function<void()> listChanged)
    : QDialog(parent),
      prompt_(prompt),
      listChanged_(std::move(listChanged)),
      ws_(ws),
      edit_(ws.working.radio) {
    setObjectName("Frm5Tone");
    setWindowTitle(Option(text::option::kFiveToneTitle));
    CreateControls();
    MoveFocusOnEnter(this);
    CreateGrid();
    ConnectRules();
    ShowData();
    ShowStandard(settings_[1]->currentIndex());
    FitGrid();
    prevSelfId_ = edit_.Tone5.SelfId.Value();
    loaded_ = true;
}

QString FiveToneDialog::Option(int key) const {
    return LangText(ws_, "OPTION", key);
}

QString FiveToneDialog::SelfIdText() const {
    return selfId_->text();
}

// The data-call option text is handed to SpecialKindText, which returns the special-call column
// text for kind.
QString FiveToneDialog::KindText(SpecialKind kind) const {
    return ToQ(SpecialKindText(kind, FromQ(Option(text::option::kDataCall))));
}

QComboBox* FiveToneDialog::Combo(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // An open list shows at most 12 items before it scrolls.
    list->setMaxVisibleItems(12);
    return list;
}

void FiveToneDialog::CreateControls() {
    auto* top = new QHBoxLayout;
    top->addWidget(SettingsArea(), 1);
    info_ = new QPlainTextEdit(this);
    info_->setObjectName("Text1");
    info_->setReadOnly(true);
    // The read-only info box holds the selected standard's details, written by ShowStandard.
    info_->setFixedWidth(190);
    top->addWidget(info_);

    auto* middle = new QHBoxLayout;
    middle->addWidget(PttFrame(0));
    middle->addWidget(PttFrame(1));
    middle->addWidget(InfoFrame());

    grid_ =
        new CodeGrid(kGridRows,
                     {Option(text::option::kNumberHeader), Option(text::option::kSpecialCall),
                      Option(text::option::kCode), Option(text::option::kStandard),
                      Option(text::option::kTonePeriodHeader), Option(text::option::kCallCodeName)},
                     this);
    grid_->setObjectName("MSHFlexGrid1");
    auto* special = new QPushButton(Option(text::option::kSpecialCall), this);
    special->setObjectName("Command1");
    // The grid's special-call button passes 0; the PTT ID begin and end frames pass 1 and 2.
    connect(special, &QPushButton::clicked, this, [this] { OpenSpecial(0); });

    auto* buttons = MakeOkCancel(this, ws_);
    buttons->button(QDialogButtonBox::Ok)->setText(Option(text::option::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(Option(text::option::kCancel));
    // OK goes to OnOk instead of closing the dialog directly.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &FiveToneDialog::OnOk);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(special);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
}

QWidget* FiveToneDialog::SettingsArea() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* selfId = new FilteredTextBox(DigitOnly, area);
    selfId->setObjectName("Text2");
    selfId->setMaxLength(kSelfIdChars);
    selfId_ = selfId;
    // settings_[0] is never created: the lists start at index 1 as Combo1_1, and ShowSettings also
    // loops from 1.
    for (int i = 1; i < static_cast<int>(settings_.size()); ++i)
        settings_[static_cast<std::size_t>(i)] =
            Combo(("Combo1_" + std::to_string(i)).c_str(), area);
    auto& s = settings_;
    AddStandards(s[1]);
    for (int key : kResponseKeys) s[2]->addItem(Option(key));
    AddTexts(s[3], Tone5PeriodTexts());
    AddTexts(s[4], Tone5TimeTexts());
    AddTexts(s[5], TenthSecondTexts());
    AddTexts(s[6], Tone5TimeTexts());
    // The time-3 and pause-digit lists start with an Off item, so their other texts begin at item
    // 1.
    s[7]->addItem(OtherText(ws_, kOffText));
    AddTexts(s[7], Tone5Time3Texts());
    AddTexts(s[8], Tone5TimeTexts());
    AddTexts(s[9], Tone5PauseTimeTexts());
    s[10]->addItem(OtherText(ws_, kOffText));
    AddTexts(s[10], Tone5PauseDigitTexts());
    AddTexts(s[11], Tone5DecodeTimeTexts());
    sideTone_ = new QCheckBox(Option(text::option::kSideTone), area);
    sideTone_->setObjectName("Check1");

    struct Field {
        int label;
        QWidget* field;
    };
    // Each row pairs a left and a right setting. The right column puts the pause digit (s[10])
    // above its time (s[9]).
    const std::array<Field, 6> left = {{{text::option::kSelfId, selfId_},
                                        {text::option::kStandard, s[1]},
                                        {text::option::kResponse, s[2]},
                                        {text::option::kTonePeriodLabel, s[3]},
                                        {text::option::kPreSendDelay, s[4]},
                                        {text::option::kAutoResetTime, s[5]}}};
    const std::array<Field, 6> right = {{{text::option::kPostSendDelay, s[6]},
                                         {text::option::kPauseTime, s[7]},
                                         {text::option::kFirstDigitDelay, s[8]},
                                         {text::option::kPauseDigit, s[10]},
                                         {text::option::kPauseDigitTime, s[9]},
                                         {text::option::kDecodeTime, s[11]}}};
    for (int r = 0; r < 6; ++r) {
        const auto& l = left[static_cast<std::size_t>(r)];
        const auto& rt = right[static_cast<std::size_t>(r)];
        grid->addWidget(new QLabel(Option(l.label), area), r, 0);
        grid->addWidget(l.field, r, 1);
        grid->addWidget(new QLabel(Option(rt.label), area), r, 3);
        grid->addWidget(rt.field, r, 4);
    }
    grid->addWidget(sideTone_, 6, 4);
    // Column 2 is an empty gap of at least 16 pixels between the two halves. The field columns 1
    // and 4 take any spare width.
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    return area;
}

QWidget* FiveToneDialog::PttFrame(int i) {
    auto* frame = new QGroupBox(
        Option(i == 0 ? text::option::kPttIdBeginCode : text::option::kPttIdEndCode), this);
    frame->setObjectName(i == 0 ? "Frame1" : "Frame2");
    auto* grid = new QGridLayout(frame);
    auto& p = ptt_[static_cast<std::size_t>(i)];
    // PTT code boxes take hex digits in upper case, up to kTone5PttDigitRoom characters.
    auto* code = new UpperCaseTextBox(HexDigit, frame);
    code->setObjectName(QString("Text4_%1").arg(i));
    code->setMaxLength(static_cast<int>(kTone5PttDigitRoom));
    p.code = code;
    p.standard = Combo(("Combo4_" + std::to_string(i)).c_str(), frame);
    AddStandards(p.standard);
    p.period = Combo(("Combo5_" + std::to_string(i)).c_str(), frame);
    AddTexts(p.period, Tone5PeriodTexts());
    auto* special = new QPushButton(Option(text::option::kSpecialCall), frame);
    special->setObjectName(i == 0 ? "Command2" : "Command3");
    connect(special, &QPushButton::clicked, this, [this, i] { OpenSpecial(i + 1); });
    grid->addWidget(new QLabel(Option(text::option::kCode), frame), 0, 0);
    grid->addWidget(code, 0, 1);
    grid->addWidget(new QLabel(Option(text::option::kStandard), frame), 1, 0);
    grid->addWidget(p.standard, 1, 1);
    grid->addWidget(new QLabel(Option(text::option::kTonePeriodLabel), frame), 2, 0);
    grid->addWidget(p.period, 2, 1);
    grid->addWidget(special, 3, 1);
    return frame;
}

QWidget* FiveToneDialog::InfoFrame() {
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* number = new QHBoxLayout;
    infoNumber_ = Combo("Combo6", area);
    // The information-code list numbers its items from 1, while ShowData selects code 0, the first
    // one.
    for (int n = 1; n <= kTone5InfoCodes; ++n) infoNumber_->addItem(QString::number(n));
    number->addWidget(new QLabel(Option(text::option::kInformationCode), area));
    number->addWidget(infoNumber_);
    number->addStretch();
    layout->addLayout(number);
    infoFrame_ = new QGroupBox(area);
    infoFrame_->setObjectName("Frame3");
    auto* grid = new QGridLayout(infoFrame_);
    function_ = Combo("Combo7_0", infoFrame_);
    for (int key : kFunctionKeys) function_->addItem(Option(key));
    response_ = Combo("Combo7_1", infoFrame_);
    auto* code = new UpperCaseTextBox(HexDigit, infoFrame_);
    code->setObjectName("Text5");
    code->setMaxLength(kInfoCodeChars);
    infoCode_ = code;
    auto* name = new FilteredTextBox(AnyCharacter, infoFrame_);
    name->setObjectName("Text7");
    name->setMaxLength(kNameChars);
    infoName_ = name;
    const std::array<std::pair<int, QWidget*>, 4> fields = {
        {{text::option::kFunction, function_},
         {text::option::kResponse, response_},
         {text::option::kInfoCode, infoCode_},
         {text::option::kInfoCodeName, infoName_}}};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(Option(fields[static_cast<std::size_t>(r)].first), infoFrame_),
                        r, 0);
        grid->addWidget(fields[static_cast<std::size_t>(r)].second, r, 1);
    }
    layout->addWidget(infoFrame_);
    return area;
}

void FiveToneDialog::CreateGrid() {
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumHeight(220);
    // The cell editors are children of the grid's viewport so they can sit over its cells.
    // HideEditors keeps them hidden until they are used.
    auto* viewport = grid_->viewport();
    auto* code = new UpperCaseTextBox(HexDigit, viewport);
    code->setObjectName("Text3");
    code->setMaxLength(static_cast<int>(kTone5CodeChars));
    codeEditor_ = code;
    standardEditor_ = Combo("Combo2", viewport);
    AddStandards(standardEditor_);
    periodEditor_ = Combo("Combo3", viewport);
    AddTexts(periodEditor_, Tone5PeriodTexts());
    auto* name = new FilteredTextBox(NameCharacter, viewport);
    name->setObjectName("Text6");
    name->setMaxLength(kNameChars);
    nameEditor_ = name;
    HideEditors();
}

// Columns as wide as their headers, their texts and the editors placed
// over their cells, in the language of the moment.
void FiveToneDialog::FitGrid() {
    // The number and special-call columns have no editor, so they pass 0. Each other column fits
    // at least its editor's size hint.
    FitColumnsToTexts(grid_,
                      {0, 0, codeEditor_->sizeHint().width(), standardEditor_->sizeHint().width(),
                       periodEditor_->sizeHint().width(), nameEditor_->sizeHint().width()});
}

void FiveToneDialog::ShowStandard(int index) {
    const auto* standard = Tone5StandardAt(index);
    // An index with no standard leaves the info text as it was.
    if (!standard) return;
    // The info labels are loaded from the paths and state on each call.
    auto lines = ShowStandardInfo(standard->name, LoadStandardInfoLabels(ws_.paths, ws_.state));
    QStringList text;
    for (const auto& line : lines) text << ToQ(line);
    info_->setPlainText(text.join('\n'));
}

void FiveToneDialog::ShowData() {
    ShowSettings();
    ShowPttIds();
    SelectInfoCode(0);
    ShowGrid();
}

void FiveToneDialog::ShowSettings() {
    auto& t = edit_.Tone5;
    selfId_->setText(ToQ(t.SelfId.Value()));
    // Tone5ListsOf turns the stored record, together with the radio's OptionTail[0], into item
    // indexes. items[0] only fills the slot of the unused settings_[0].
    const auto l = Tone5ListsOf(t, ws_.working.radio.OptionTail[0]);
    const std::array<int, 12> items = {
        0,       l.standard, l.decodeResponse,  l.tonePeriod, l.time1,      l.duration4,
        l.time2, l.time3,    l.firstDigitDelay, l.pauseTime,  l.pauseDigit, l.decodeTime};
    for (std::size_t i = 1; i < settings_.size(); ++i) settings_[i]->setCurrentIndex(items[i]);
    // The pause-digit time can be edited only while a pause digit other than Off is chosen.
    settings_[9]->setEnabled(settings_[10]->currentIndex() != 0);
    sideTone_->setChecked(t.SideTone == 1);
}

void FiveToneDialog::ShowPttIds() {
    auto& t = edit_.Tone5;
    // The PTT ID records are repaired before they are shown. A standard at or past kTone5Standards
    // still shows as item 0.
    RepairTone5ForEditing(t);
    const std::array<const Tone5CodeRecord*, 2> records = {&t.PttIdBegin, &t.PttIdEnd};
    for (std::size_t i = 0; i < ptt_.size(); ++i) {
        ptt_[i].code->setText(ToQ(CodeBoxText(*records[i])));
        ptt_[i].standard->setCurrentIndex(
            records[i]->Standard < kTone5Standards ? records[i]->Standard : 0);
        ptt_[i].period->setCurrentIndex(PttIdPeriodItem(*records[i]));
    }
}

void FiveToneDialog::ShowGrid() {
    // Rows are built with the self ID taken from the box, not from the data.
    const std::string selfId = FromQ(selfId_->text());
    for (int r = 1; r < kGridRows; ++r) {
        auto row = Tone5RowOf(edit_.Tone5.Codes[static_cast<std::size_t>(r - 1)], selfId);
        QString code = ToQ(row.code);
        // Data calls show the code, eight spaces, the message prefix, then the message bytes read
        // as Latin-1.
        if (row.kind == SpecialKind::Data)
            code +=
                QString(8, ' ') + Option(text::option::kMessagePrefix) +
                QString::fromLatin1(row.message.data(), static_cast<qsizetype>(row.message.size()));
        // Column 0, the number column, is not written here.
        grid_->SetTextMatrix(r, 1, KindText(row.kind));
        grid_->SetTextMatrix(r, 2, code);
        grid_->SetTextMatrix(r, 3, Tone5Standards()[static_cast<std::size_t>(row.standard)].name);
        grid_->SetTextMatrix(r, 4, QString::number(row.periodMs));
        grid_->SetTextMatrix(r, 5, FixedTextToQ(row.name));
    }
}

}  // namespace tevra
