/*
 * Edits the factory test record as one two-digit hexadecimal box per byte, working on copy_, a
 * private copy of ws.working.test. ShowBoxes writes copy_ into the boxes, and ReadBoxes parses
 * them back, failing on the first text HexByteValue refuses, such as an empty box. Load replaces
 * copy_ from a .ted file, Save writes the parsed boxes to one, and only OK stores them into the
 * workspace.
 */
#include "ui/dialogs/test_data_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "core/data/files/test_data_file.h"
#include "core/factory/test_record_file.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/text_keys.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"
#include "ui/main/save_file_name.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// Shown boxes fill six rows, then start the next pair of grid columns.
constexpr int kRowsPerColumn = 6;

bool HexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// A two-digit hexadecimal box: a-f are entered as A-F.
class HexByteBox : public FilteredTextBox {
public:
    explicit HexByteBox(QWidget* parent) : FilteredTextBox(HexDigit, parent) {
        setMaxLength(2);
        setFixedWidth(fontMetrics().horizontalAdvance("WWW") + 8);
        setAlignment(Qt::AlignCenter);
    }

protected:
    // Lower-case a-f is passed on as a copy of the key event with upper-case text, so the box
    // shows A-F; the copy's acceptance is handed back so the original event propagates as the base
    // class decided.
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        if (text.size() != 1 || text.front() < u'a' || text.front() > u'f')
            return FilteredTextBox::keyPressEvent(event);
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), text.toUpper(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        FilteredTextBox::keyPressEvent(&upper);
        event->setAccepted(upper.isAccepted());
    }
};

}  // namespace

TestDataDialog::TestDataDialog(Workspace& ws, Prompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), ws_(ws), copy_(ws.working.test) {
    setObjectName("FrmTestData");
    // LanguageIndex 2 selects the Chinese captions; every other index uses English.
    const bool chinese = ws_.state.LanguageIndex == 2;
    setWindowTitle(chinese ? "测试数据" : "Test Data");
    FitTitle(this);
    auto* load = new QPushButton(chinese ? "加载(&L)" : "&Load", this);
    load->setObjectName("CommandLoad");
    auto* save = new QPushButton(chinese ? "保存(&S)" : "&Save", this);
    save->setObjectName("CommandSave");
    auto* buttons = MakeOkCancel(this, ws_);
    // OK is rewired to OnOk, which keeps the dialog open when a box cannot be read.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &TestDataDialog::OnOk);
    connect(load, &QPushButton::clicked, this, &TestDataDialog::OnLoad);
    connect(save, &QPushButton::clicked, this, &TestDataDialog::OnSave);

    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(load);
    fileButtons->addWidget(save);
    fileButtons->addStretch();
    fileButtons->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(LayBoxes());
    layout->addLayout(fileButtons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Called after every button exists, so all of them lose their default role and get the Enter
    // filter.
    MoveFocusOnEnter(this);
    ShowBoxes();
}

QGridLayout* TestDataDialog::LayBoxes() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
        auto* box = new HexByteBox(this);
        box->setObjectName(QString("Text1_%1").arg(i));
        boxes_[static_cast<std::size_t>(i)] = box;
        // Hidden boxes are still filled by ShowBoxes and read by ReadBoxes, so their bytes from
        // copy_ go back out with the shown ones.
        if (IsRadioTestByte(i)) {
            box->hide();
            continue;
        }
        // The first shown byte is 2. For example, byte 9 gives shown 7, row 7 % 6 = 1 and grid
        // column 2 * (7 / 6) = 2, which is the second group.
        const int shown = i - 2;
        QString caption = ToQ(std::string(TestDataLabel(i, ws_.state.LanguageIndex)));
        auto* label =
            AddLabelled(grid, shown % kRowsPerColumn, 2 * (shown / kRowsPerColumn), caption, box);
        label->setObjectName(QString("Label1_%1").arg(i));
    }
    // Widens column 2, where the second group starts, by 24 pixels to part the groups.
    grid->setColumnMinimumWidth(2, grid->columnMinimumWidth(2) + 24);
    return grid;
}

QString TestDataDialog::FileFilter() const {
    return QString(ws_.state.LanguageIndex == 2 ? "测试数据文件" : "Test Data File") + " (*.ted)";
}

void TestDataDialog::ShowBoxes() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setText(ToQ(HexByteText(copy_[i])));
}

std::optional<TestRecord> TestDataDialog::ReadBoxes() const {
    TestRecord record = copy_;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        auto value = HexByteValue(FromQ(boxes_[i]->text()));
        if (!value) return std::nullopt;
        record[i] = *value;
    }
    return record;
}

void TestDataDialog::OnLoad() {
    QString path = ChooseFile(this, ws_.paths, false, {}, FileFilter(), "ted");
    if (path.isEmpty()) return;
    // The file name is remembered only after a successful load; the boxes are redrawn from copy_
    // either way, which drops typing not yet saved.
    if (LoadTestRecord(FromQ(path), copy_)) ws_.files.TestDataFileName = FromQ(path);
    ShowBoxes();
}

// An empty box writes nothing and says nothing.
void TestDataDialog::OnSave() {
    auto record = ReadBoxes();
    if (!record) return;
    // copy_ takes the boxes' bytes before the file dialog opens, and the last file name is offered
    // as the default.
    copy_ = *record;
    QString path =
        ChooseFile(this, ws_.paths, true, ToQ(ws_.files.TestDataFileName), FileFilter(), "ted");
    if (path.isEmpty()) return;
    if (auto failure = WriteFile(TestRecordWrite(FromQ(path), copy_)))
        prompt_.Tell(FileErrorText(*failure, ws_.state.LanguageIndex), Icon::Exclamation);
    else
        ws_.files.TestDataFileName = FromQ(path);
}

// An empty box cannot be stored: the dialog stays open and says so.
void TestDataDialog::OnOk() {
    auto record = ReadBoxes();
    if (!record) {
        prompt_.Tell(FromQ(OtherText(ws_, text::other::kTestDataBoxEmpty)), Icon::Exclamation);
        // The focus goes to the first empty box; when none is empty, the dialog simply stays open.
        for (auto* box : boxes_)
            if (box->text().isEmpty()) return box->setFocus();
        return;
    }
    ws_.working.test = *record;
    accept();
}

}  // namespace tevra
