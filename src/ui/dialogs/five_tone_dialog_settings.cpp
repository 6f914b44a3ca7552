// The 5-Tone editor: its rules, the self-ID change, the information codes
// and OK.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <algorithm>

#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/channel.h"
#include "core/editors/channel_tone_refs.h"
#include "core/editors/tone2_edit.h"
#include "core/editors/tone5_standards.h"
#include "ui/dialogs/five_tone_dialog.h"
#include "ui/dialogs/tone_dialog_parts.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

constexpr int kSelfIdChars = static_cast<int>(kTone5IdDigits);
// This order is the item order of the response combo. OnFunctionChosen trims items from the end of
// it.
constexpr std::array<int, 3> kResponseKeys = {
    text::option::kResponseNone, text::option::kResponseRing, text::option::kResponseAutoReply};

// An unknown standard index gives an empty text, which matches no period item.
QString PeriodText(int standard) {
    const auto* s = Tone5StandardAt(standard);
    return s ? QString::number(s->periodMs) : QString();
}

}  // namespace

void FiveToneDialog::ConnectRules() {
    auto* standard = settings_[1];
    // activated fires only on a user's choice, so setting the combos in ShowData leaves the period
    // as stored.
    connect(standard, &QComboBox::activated, this, [this](int i) {
        ShowStandard(i);
        settings_[3]->setCurrentText(PeriodText(i));
    });
    for (auto& p : ptt_) {
        auto* period = p.period;
        connect(p.standard, &QComboBox::activated, this,
                [period](int i) { period->setCurrentText(PeriodText(i)); });
        auto* code = p.code;
        // On leaving a PTT-ID box, its text is re-encoded against the self ID that is typed at
        // that moment.
        OnFocusOut(code, [this, code] {
            code->setText(ToQ(EncodeCode(FromQ(code->text()), FromQ(selfId_->text()))));
        });
    }
    // currentIndexChanged also fires on programmatic changes. The pause-time combo therefore
    // follows the pause digit whenever it is shown, and is enabled only for an index above 0.
    connect(settings_[10], &QComboBox::currentIndexChanged, this,
            [this](int i) { settings_[9]->setEnabled(i > 0); });
    OnFocusOut(selfId_, [this] { OnSelfIdLeft(); });
    connect(infoNumber_, &QComboBox::activated, this, &FiveToneDialog::SelectInfoCode);
    connect(function_, &QComboBox::activated, this, &FiveToneDialog::OnFunctionChosen);
    // Choosing a cell standard writes its period straight into the grid. This is why
    // CancelCellEdit reloads the grid from the data.
    connect(standardEditor_, &QComboBox::activated, this, [this](int i) {
        ShowStandard(i);
        if (curRow_ >= 1) grid_->SetTextMatrix(curRow_, 4, PeriodText(i));
    });
    connect(grid_, &CodeGrid::CellEntered, this, &FiveToneDialog::OnCellEntered);
    connect(grid_, &CodeGrid::CellDoubleClicked, this, &FiveToneDialog::OnDoubleClick);
    connect(grid_, &CodeGrid::Scrolled, this, &FiveToneDialog::OnScrolled);
    for (QWidget* editor :
         {static_cast<QWidget*>(codeEditor_), static_cast<QWidget*>(standardEditor_),
          static_cast<QWidget*>(periodEditor_), static_cast<QWidget*>(nameEditor_)})
        CancelOnEscape(editor, [this] { CancelCellEdit(); });
    // Enter on an empty code moves to the same column of the next row; otherwise it moves on to
    // the standard column.
    OnEnter(codeEditor_, [this] {
        if (curRow_ < 1) return;
        if (codeEditor_->text().isEmpty())
            grid_->SetCurrent(grid_->NextRow(curRow_), curCol_);
        else
            grid_->SetCurrent(curRow_, curCol_ + 1);
    });
    OnEnter(standardEditor_, [this] {
        if (curRow_ >= 1) grid_->SetCurrent(curRow_, curCol_ + 1);
    });
    OnEnter(periodEditor_, [this] {
        if (curRow_ >= 1) grid_->SetCurrent(grid_->NextRow(curRow_), 2);
    });
    OnEnter(nameEditor_, [this] {
        if (curRow_ >= 1) grid_->SetCurrent(grid_->NextRow(curRow_), 1);
    });
}

void FiveToneDialog::TellShortId() {
    prompt_.Tell(LanguageText(ws_.paths, ws_.state, "MSG", text::msg::kIdTooShort),
                 Icon::Exclamation);
}

void FiveToneDialog::TellOption(int key) {
    prompt_.Tell(FromQ(Option(key)), Icon::Exclamation);
}

void FiveToneDialog::OnSelfIdLeft() {
    // Nothing is checked while the dialog is hidden, while the box still has focus, or when focus
    // went to OK or Cancel, since OnOk makes its own check. A short ID keeps the focus in the box
    // and is not taken over.
    if (!isVisible() || selfId_->hasFocus() || FocusOnOkOrCancel()) return;
    if (selfId_->text().size() < kSelfIdChars) {
        TellShortId();
        selfId_->setFocus();
        return;
    }
    TakeNewSelfId();
}

void FiveToneDialog::TakeNewSelfId() {
    const std::string selfId = FromQ(selfId_->text());
    // Leaving an unchanged ID changes nothing.
    if (selfId == edit_.Tone5.SelfId.Value()) return;
    // The old ID is kept before StoreSettings overwrites SelfId, because RewriteSelfId needs both
    // IDs. The open cell is saved first so that StoreSettings reads its new text from the grid.
    prevSelfId_ = edit_.Tone5.SelfId.Value();
    SaveCell(curRow_, curCol_);
    HideEditors();
    curRow_ = curCol_ = 0;
    StoreSettings();
    RewriteSelfId(edit_.Tone5, prevSelfId_, selfId);
    ShowData();
}

// The call codes' standard, period and name are read back from the grid text, not from the
// records. A cell still being edited must therefore be saved first.
void FiveToneDialog::StoreSettings() {
    auto& t = edit_.Tone5;
    const std::string selfId = FromQ(selfId_->text());
    t.SelfId.Set(selfId);
    t.SelfIdLength = static_cast<uint8_t>(selfId.size());
    const auto& s = settings_;
    Tone5Lists l;
    l.standard = s[1]->currentIndex();
    l.decodeResponse = s[2]->currentIndex();
    l.tonePeriod = s[3]->currentIndex();
    l.time1 = s[4]->currentIndex();
    l.duration4 = s[5]->currentIndex();
    l.time2 = s[6]->currentIndex();
    l.time3 = s[7]->currentIndex();
    l.firstDigitDelay = s[8]->currentIndex();
    l.pauseTime = s[9]->currentIndex();
    l.pauseDigit = s[10]->currentIndex();
    l.decodeTime = s[11]->currentIndex();
    StoreTone5Lists(t, l, sideTone_->isChecked());
    // Not part of the edit copy: it goes straight to the working data.
    ws_.working.radio.OptionTail[0] = static_cast<uint8_t>(l.decodeTime);

    std::array<Tone5CodeRecord*, 2> ptt = {&t.PttIdBegin, &t.PttIdEnd};
    for (std::size_t i = 0; i < ptt.size(); ++i) {
        const std::string code = EncodeCode(FromQ(ptt_[i].code->text()), selfId);
        ptt[i]->Code.Set(code);
        ptt[i]->CodeLength = static_cast<uint8_t>(code.size());
        ptt[i]->Standard = static_cast<uint8_t>(std::max(ptt_[i].standard->currentIndex(), 0));
        // Period index 0 is stored as 3, so, for example, index 2 is stored as 5.
        ptt[i]->TonePeriod = static_cast<uint8_t>(std::max(ptt_[i].period->currentIndex(), 0) + 3);
    }
    for (int r = 1; r <= kTone5Codes; ++r) {
        auto& c = t.Codes[static_cast<std::size_t>(r - 1)];
        const std::string code = CallCodeOnOk(c.Code.Value(), selfId);
        c.Code.Set(code);
        // Code keeps the whole string, but the length is capped at kTone5CodeChars.
        c.CodeLength = static_cast<uint8_t>(std::min(code.size(), kTone5CodeChars));
        c.Standard =
            static_cast<uint8_t>(Tone5StandardIndex(FromQ(grid_->TextMatrix(r, 3))).value_or(0));
        c.TonePeriod = PeriodOfCell(FromQ(grid_->TextMatrix(r, 4)));
        c.Name.Set(NameBytes(grid_->TextMatrix(r, 5)));
    }
}

void FiveToneDialog::SelectInfoCode(int index) {
    // The controls go back into the code shown before, which is numbered 1-8; curInfoCodeId_ is 0
    // while none has been shown yet. Index 3, for example, becomes code 4 with the frame title
    // ending in 4.
    if (curInfoCodeId_ > 0) SaveInfoCode(curInfoCodeId_);
    index = std::clamp(index, 0, kTone5InfoCodes - 1);
    curInfoCodeId_ = index + 1;
    infoNumber_->setCurrentIndex(index);
    infoFrame_->setTitle(OtherText(ws_, text::other::kInfoCodeFrame) +
                         QString::number(curInfoCodeId_));
    ShowInfoCode();
}

void FiveToneDialog::SaveInfoCode(int n) {
    tevra::SaveInfoCode(
        edit_.Tone5, n,
        {std::max(function_->currentIndex(), 0), std::max(response_->currentIndex(), 0),
         FromQ(infoCode_->text()), NameBytes(infoName_->text())});
}

void FiveToneDialog::ShowInfoCode() {
    // This reads Combo6's 0-based index directly; an empty combo gives -1 and nothing is shown.
    const int n = infoNumber_->currentIndex();
    if (n < 0) return;
    const auto shown = InfoCodeShown(edit_.Tone5.InfoCodes[static_cast<std::size_t>(n)]);
    // A stored function or response beyond the list falls back to item 0.
    function_->setCurrentIndex(shown.function < function_->count() ? shown.function : 0);
    // The response list is rebuilt for the function before the stored response is selected in it.
    OnFunctionChosen();
    // The stored response, not the one the function would preset.
    response_->setCurrentIndex(shown.response < response_->count() ? shown.response : 0);
    infoCode_->setText(ToQ(shown.code));
    infoName_->setText(FixedTextToQ(shown.name));
}

void FiveToneDialog::OnFunctionChosen() {
    // The three responses are added again and then cut to rule.items. A forced response wins;
    // otherwise the earlier choice is kept if it is still in range, else item 0. For example, with
    // 2 items an earlier index of 2 becomes 0.
    const int keep = response_->currentIndex();
    response_->clear();
    for (int key : kResponseKeys) response_->addItem(Option(key));
    const auto rule = InfoResponseRuleOf(function_->currentIndex());
    while (response_->count() > rule.items) response_->removeItem(response_->count() - 1);
    response_->setCurrentIndex(rule.forced.value_or(keep >= 0 && keep < rule.items ? keep : 0));
    response_->setEnabled(rule.responseEnabled);
    infoName_->setEnabled(rule.nameEnabled);
    if (!rule.nameEnabled) infoName_->clear();
}

// Both messages can appear at once before false is returned.
bool FiveToneDialog::IsInfoKillStunWakenOK() {
    const auto check = CheckInfoKillStunWaken(edit_.Tone5);
    if (check.noWakeUp) TellOption(text::option::kKillNeedsWakeUp);
    if (check.codeClash) TellOption(text::option::kFunctionCodesDiffer);
    return check.ok();
}

void FiveToneDialog::OnOk() {
    // The length must be exactly kSelfIdChars here, while leaving the box only rejects IDs that
    // are too short.
    if (selfId_->text().size() != kSelfIdChars) {
        TellShortId();
        selfId_->setFocus();
        return;
    }
    // OK pressed straight from the self-ID box: the box was not left yet.
    TakeNewSelfId();
    SaveCell(curRow_, curCol_);
    StoreSettings();
    if (curInfoCodeId_ > 0) SaveInfoCode(curInfoCodeId_);
    // A failed check keeps the dialog open, with edit_ already updated. The working data changes
    // only after this point.
    if (!IsInfoKillStunWakenOK()) return;
    StoreSettingsSections(ws_.working.radio, edit_);
    FixToneRefs(ws_.working);
    FixAlertToneRef(ws_.working);
    listChanged_();
    accept();
}

}  // namespace tevra
